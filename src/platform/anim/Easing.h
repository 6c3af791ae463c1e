#pragma once
#include <cstdint>

#include "platform/core/EnumNames.h"

namespace tb {

// The named easing curves of the tween facility. Templates and assets name them as
// written here ("OutQuint").
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The easing table: every curve the tweens use, in one place. A curve maps progress
// p in [0, 1] to eased progress; it is 0 at 0 and 1 at 1, and Back and Elastic leave
// [0, 1] in between. Nothing outside the tween facility shares this table (the game
// has its own easing helpers).
class Easing {
public:
    static float Evaluate(Ease ease, float p);
};

}  // namespace tb

TB_ENUM_NAMES(tb::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic",
              "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint",
              "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
              "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce");
