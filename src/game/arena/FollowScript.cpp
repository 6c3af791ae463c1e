/*
 * Registers the follower component, whose behaviour is all inline in its header.
 */
#include "game/arena/FollowScript.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {
TB_REGISTER_COMPONENT(FollowScript);
}
