#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb::game {

// One easing curve, called as Ease(a, b, t, d): a + (b − a) × g(t / d), where a is the
// start value, b the end value (not the change), t the elapsed time and d the duration.
// Vectors and colours get the same g for every component. t is not clamped: routines
// keep it within [0, d], and d must not be 0. `Extra` are curve arguments that come
// between t and d (an elastic curve's amplitude and period, a back curve's overshoot).
//
// Plain single-precision arithmetic with no allocation: many routines call these every
// frame.
template <class... Extra>
class EaseCurve {
public:
    // g(p): the share of the way from a to b at normalised time p.
    using Shape = float (*)(float p, Extra... extra);
    constexpr explicit EaseCurve(Shape g) : g_(g) {}

    float operator()(float a, float b, float t, Extra... extra, float d) const {
        return Mathf::LerpUnclamped(a, b, g_(t / d, extra...));
    }
    Vector2 operator()(Vector2 a, Vector2 b, float t, Extra... extra, float d) const {
        return Vector2::LerpUnclamped(a, b, g_(t / d, extra...));
    }
    Vector3 operator()(Vector3 a, Vector3 b, float t, Extra... extra, float d) const {
        return Vector3::LerpUnclamped(a, b, g_(t / d, extra...));
    }
    Color operator()(Color a, Color b, float t, Extra... extra, float d) const {
        return Color::LerpUnclamped(a, b, g_(t / d, extra...));
    }

    // The curve itself, for callers that already hold a normalised time.
    float Share(float p, Extra... extra) const { return g_(p, extra...); }

private:
    Shape g_;
};

// The game's easing curves (Robert Penner's family), all in this one place: routines
// loop a normalised time through one of these instead of writing their own lerp.
class KelLerp {
public:
    // g(p) of each curve; the members below apply them.
    static float Linear(float p);
    static float InOut(float p);
    static float InQuad(float p);
    static float OutQuad(float p);
    static float InCubic(float p);
    static float OutCubic(float p);
    static float InOutCubic(float p);
    static float InQuart(float p);
    static float OutQuart(float p);
    static float InOutQuart(float p);
    static float InQuint(float p);
    static float OutQuint(float p);
    static float InOutQuint(float p);
    static float InSine(float p);
    static float OutSine(float p);
    static float InOutSine(float p);
    static float InExpo(float p);
    static float OutExpo(float p);
    static float InOutExpo(float p);
    static float InCirc(float p);
    static float OutCirc(float p);
    static float InOutCirc(float p);
    // m: the amplitude as a multiple of the change b − a (below 1 counts as 1);
    // period: the period as a share of the duration (0 or less picks 0.3).
    static float InElastic(float p, float m, float period);
    static float OutElastic(float p, float m, float period);
    static float InOutElastic(float p, float m, float period);
    // s: the overshoot (1.70158 overshoots by about 10 %).
    static float InBack(float p, float s);
    static float OutBack(float p, float s);
    static float InOutBack(float p, float s);
    static float InBounce(float p);
    static float OutBounce(float p);
    static float InOutBounce(float p);

    static constexpr EaseCurve<> LinearTween{&Linear};
    static constexpr EaseCurve<> EaseInOut{&InOut};
    static constexpr EaseCurve<> EaseInQuad{&InQuad};
    static constexpr EaseCurve<> EaseOutQuad{&OutQuad};
    static constexpr EaseCurve<> EaseInOutQuad{&InOut};
    static constexpr EaseCurve<> EaseInCubic{&InCubic};
    static constexpr EaseCurve<> EaseOutCubic{&OutCubic};
    static constexpr EaseCurve<> EaseInOutCubic{&InOutCubic};
    static constexpr EaseCurve<> EaseInQuart{&InQuart};
    static constexpr EaseCurve<> EaseOutQuart{&OutQuart};
    static constexpr EaseCurve<> EaseInOutQuart{&InOutQuart};
    static constexpr EaseCurve<> EaseInQuint{&InQuint};
    static constexpr EaseCurve<> EaseOutQuint{&OutQuint};
    static constexpr EaseCurve<> EaseInOutQuint{&InOutQuint};
    static constexpr EaseCurve<> EaseInSine{&InSine};
    static constexpr EaseCurve<> EaseOutSine{&OutSine};
    static constexpr EaseCurve<> EaseInOutSine{&InOutSine};
    static constexpr EaseCurve<> EaseInExpo{&InExpo};
    static constexpr EaseCurve<> EaseOutExpo{&OutExpo};
    static constexpr EaseCurve<> EaseInOutExpo{&InOutExpo};
    static constexpr EaseCurve<> EaseInCirc{&InCirc};
    static constexpr EaseCurve<> EaseOutCirc{&OutCirc};
    static constexpr EaseCurve<> EaseInOutCirc{&InOutCirc};
    static constexpr EaseCurve<float, float> EaseInElastic{&InElastic};
    static constexpr EaseCurve<float, float> EaseOutElastic{&OutElastic};
    static constexpr EaseCurve<float, float> EaseInOutElastic{&InOutElastic};
    static constexpr EaseCurve<float> EaseInBack{&InBack};
    static constexpr EaseCurve<float> EaseOutBack{&OutBack};
    static constexpr EaseCurve<float> EaseInOutBack{&InOutBack};
    static constexpr EaseCurve<> EaseInBounce{&InBounce};
    static constexpr EaseCurve<> EaseOutBounce{&OutBounce};
    static constexpr EaseCurve<> EaseInOutBounce{&InOutBounce};

    // For code that eases a colour through the vector overloads; alpha is not carried.
    static Vector3 Color2Vector(Color c) { return {c.r, c.g, c.b}; }
    static Color Vector2Color(Vector3 v, float alpha = 1.0f) { return {v.x, v.y, v.z, alpha}; }
};

}  // namespace tb::game
