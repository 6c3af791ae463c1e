/*
 * Only registers the component type, which adds nothing to its base.
 */
#include "game/flow/KelNotificationManager.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {
TB_REGISTER_COMPONENT(KelNotificationManager);
}
