#pragma once
#include <cstdint>

#include "platform/core/EnumNames.h"

namespace tb::game {

// The bird's looks the administrator's screen steps through. The game draws the one
// bird it has; the choice is stored and shown there until the bird gets its skins.
enum class Skin : int32_t { Classic, Robin, Bluebird, Goldfinch };

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::Skin, "Classic", "Robin", "Bluebird", "Goldfinch");
