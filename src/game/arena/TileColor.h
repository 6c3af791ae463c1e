#pragma once
#include "platform/core/EnumNames.h"

namespace tb::game {

// The colour of an arena cell; stored with the board, not yet read by play.
enum class TileColor { Red = 0, Yellow = 1, Green = 2, Cyan = 3, Blue = 4, Magenta = 5, All = 6, None = 7 };

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::TileColor, "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "All", "None");
