#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Object.h"

namespace tb {

class LoadContext;
template <class V>
class StructBuilder;

// What a curve of a clip drives on its transform.
enum class ClipProperty : uint8_t { LocalPosition, LocalEulerAngles, LocalRotation, LocalScale, Active };
// Between two keys: straight, or a cubic through the neighbouring keys (flat at the
// first and last key). Quaternion curves ease in and out instead; "active" curves step.
enum class CurveInterpolation : uint8_t { Linear, Smooth };

}  // namespace tb

TB_ENUM_NAMES(tb::ClipProperty, "localPosition", "localEulerAngles", "localRotation", "localScale", "active");
TB_ENUM_NAMES(tb::CurveInterpolation, "Linear", "Smooth");

namespace tb {

// One keyed property of one transform, named by its path below the animated object
// ("" is the object itself). Keys are written [time, value...]: three numbers for
// positions, Euler angles and scales, four (x, y, z, w) for rotations, one for
// "active" (0 hides the object, 1 shows it).
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<std::vector<float>> keys;  // as read; split into times and values at load

    std::vector<float> times;
    std::vector<float> values;  // width numbers per key
    int width = 3;
    // Set at load when Sample gives the same numbers, to the bit, at every time (every
    // key holds the same value and the curve's interpolation keeps it exactly): then the
    // value and, for Euler angles, its rotation are kept instead of sampled every frame.
    bool still = false;
    float stillValue[4] = {0, 0, 0, 0};
    Quaternion stillRotation = Quaternion::identity();
    // For a still rotation: the rotation a transform holds once posed by it (normalised as
    // transforms keep them), so a pose that holds it already is seen without normalising.
    Quaternion stillPosed = Quaternion::identity();

    // The curve's value at `time` (held before the first and after the last key).
    void Sample(float time, float* out) const;
    static int WidthOf(ClipProperty p);
    static void Reflect(StructBuilder<ClipCurve>& b);

    // Works out `still` and its values from the keys.
    void FindStillValue();

private:
    float Tangent(size_t key, int component) const;
};

// Any JSON value, handed to the event's operation as it stands (null: none).
struct ClipEventArgument {
    std::shared_ptr<const nlohmann::json> value;
};

// At `time` seconds into the clip, the operation `function` of the components on the
// animated object is called (with `argument` when the operation takes one).
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    ClipEventArgument argument;
    static void Reflect(StructBuilder<ClipEvent>& b);
};

// A keyframed clip: curves of child transforms and animation events, played by an
// Animator state. Loaded from assets/Animation/ by Resources::Load<AnimationClip>.
class AnimationClip : public Object {
public:
    float length = 0.0f;  // seconds; the last key or event when the file gives none
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time

    // Builds a clip from its JSON; faults go to `ctx` (null when there were any).
    static std::unique_ptr<AnimationClip> Read(const nlohmann::json& j, LoadContext& ctx);

private:
    bool Finish(LoadContext& ctx, bool lengthGiven);
};

}  // namespace tb
