/*
 * Registers the arena's level asset type, whose fields are reflected in its header.
 */
#include "game/arena/LevelSO.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {
TB_REGISTER_ASSET(LevelSO);
}
