#pragma once
#include <cstdint>

#include "platform/core/EnumNames.h"

namespace tb::game {

// The three rendering levels of the frame-rate governor; the number is also the
// renderer's quality-preset index. A higher number is a lower quality.
enum class Quality : int32_t { High, Medium, Low };

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::Quality, "High", "Medium", "Low");
