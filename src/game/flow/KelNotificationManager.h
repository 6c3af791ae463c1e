#pragma once
#include "platform/core/Component.h"

namespace tb::game {

// Has no behaviour; the game scene carries one for the publisher's notification set-up.
class KelNotificationManager : public Component {};

}  // namespace tb::game
