/*
 * Loads animation clips from JSON and works out the value of each curve at a given time. LoadClip,
 * registered as the .json loader for clips, parses the file and passes it to AnimationClip::Read,
 * which fills the reflected fields and then calls Finish. Finish turns each curve's raw keys into
 * the flat times and values arrays that Sample and Tangent read, so a curve can't be sampled
 * before it has run. Problems are gathered in the LoadContext rather than ending the load at the
 * first one, and a clip with an error is dropped as a whole.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationJson.h"
#include "platform/core/Debug.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb {

template <>
struct FieldCodec<ClipEventArgument> {
    static bool Read(const nlohmann::json& j, ClipEventArgument& v, LoadContext&) {
        // Keeps the argument as raw JSON of whatever shape, so reading it can't fail here. Copies
        // of the event share one immutable value.
        v.value = std::make_shared<const nlohmann::json>(j);
        return true;
    }
};

// Only what the JSON may state is listed; width, times, values and the still data are derived in
// Finish.
void ClipCurve::Reflect(StructBuilder<ClipCurve>& b) {
    b.Field("path", &ClipCurve::path).Field("property", &ClipCurve::property);
    b.Field("interpolation", &ClipCurve::interpolation).Field("keys", &ClipCurve::keys);
}

void ClipEvent::Reflect(StructBuilder<ClipEvent>& b) {
    b.Field("time", &ClipEvent::time).Field("function", &ClipEvent::function).Field("argument", &ClipEvent::argument);
}

// Floats per key, not counting its time. Sample writes this many to its output, so the two must
// agree on every property.
int ClipCurve::WidthOf(ClipProperty p) {
    switch (p) {
        case ClipProperty::LocalRotation: return 4;
        case ClipProperty::Active: return 1;
        default: return 3;
    }
}

// Slope per second at a key, taken across its two neighbours: with times 0, 1, 3 and values 0, 2,
// 6 the middle key gets (6 - 0) / (3 - 0) = 2. The first and last keys get 0, so the curve starts
// and ends flat. Times must strictly increase, or this divides by zero.
float ClipCurve::Tangent(size_t key, int c) const {
    if (key == 0 || key + 1 >= times.size()) return 0.0f;
    const size_t w = static_cast<size_t>(width);
    return (values[(key + 1) * w + c] - values[(key - 1) * w + c]) / (times[key + 1] - times[key - 1]);
}

// Marks the curve still only if Sample would give bit for bit the same floats at any time. Keys
// are therefore compared as bytes, which tells -0 from 0.
void ClipCurve::FindStillValue() {
    still = false;
    const size_t w = static_cast<size_t>(width);
    const size_t n = times.size();
    if (n == 0 || values.size() != n * w) return;
    for (size_t k = 1; k < n; ++k)
        if (std::memcmp(&values[k * w], &values[0], w * sizeof(float)) != 0) return;
    // Between two equal keys Sample computes a + (b - a) * s: exactly a for a finite a
    // other than -0. A step (Active) gives a; other interpolations may round: sampled.
    if (n > 1 && property != ClipProperty::Active) {
        if (interpolation != CurveInterpolation::Linear || property == ClipProperty::LocalRotation) return;
        for (size_t c = 0; c < w; ++c) {
            // Adding 0 turns -0 into +0, just as Sample's sum would, so the byte comparison turns
            // down a -0 that sampling would not give back.
            const float v = values[c], kept = v + 0.0f;
            if (!std::isfinite(v) || std::memcmp(&v, &kept, sizeof v) != 0) return;
        }
    }
    std::copy_n(values.begin(), w, stillValue);
    if (property == ClipProperty::LocalEulerAngles) stillRotation = Quaternion::Euler(stillValue[0], stillValue[1], stillValue[2]);
    if (property == ClipProperty::LocalRotation)
        stillRotation = Quaternion(stillValue[0], stillValue[1], stillValue[2], stillValue[3]);
    stillPosed = Quaternion::Normalize(stillRotation);
    still = true;
}

void ClipCurve::Sample(float time, float* out) const {
    const size_t n = times.size();
    const size_t w = static_cast<size_t>(width);
    // With no keys the caller's output is left untouched.
    if (n == 0) return;
    // Times outside the keys hold the nearest end key. These two returns also ensure that the
    // search below finds a key with another after it.
    if (n == 1 || time <= times[0]) return (void)std::copy_n(values.begin(), w, out);
    if (time >= times[n - 1]) return (void)std::copy_n(values.begin() + static_cast<long>((n - 1) * w), w, out);

    // The last key at or before `time`: with times 0, 1, 3 and time 1, upper_bound gives index 2,
    // so k is 1 and s is 0.
    const size_t k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    const float h = times[k + 1] - times[k];
    const float s = (time - times[k]) / h;
    const float* a = &values[k * w];
    const float* b = &values[(k + 1) * w];
    // A switch holds the earlier key's value until the next key's time, with no blending.
    if (property == ClipProperty::Active) {
        out[0] = a[0];
        return;
    }
    if (property == ClipProperty::LocalRotation) {
        // Smooth eases the blend at both ends: s = 0.25 becomes 0.0625 * 2.5 = 0.15625.
        const float u = interpolation == CurveInterpolation::Smooth ? s * s * (3.0f - 2.0f * s) : s;
        const Quaternion q = Quaternion::Slerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, u);
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        return;
    }
    if (interpolation == CurveInterpolation::Linear) {
        for (size_t c = 0; c < w; ++c) out[c] = a[c] + (b[c] - a[c]) * s;
        return;
    }
    // Cubic Hermite with tangents from the neighbouring keys.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    for (size_t c = 0; c < w; ++c) {
        const int ci = static_cast<int>(c);
        // Tangents are per second while s runs from 0 to 1, hence the factor h. With only two keys
        // both tangents are 0 and this is a plain ease from a to b.
        out[c] = h00 * a[c] + h10 * h * Tangent(k, ci) + h01 * b[c] + h11 * h * Tangent(k + 1, ci);
    }
}

std::unique_ptr<AnimationClip> AnimationClip::Read(const nlohmann::json& j, LoadContext& ctx) {
    if (!AnimationJson::CheckType(j, "AnimationClip", ctx)) return nullptr;
    auto clip = std::make_unique<AnimationClip>();
    bool lengthGiven = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.field = it.key();
        if (it.key() == "type") continue;
        if (it.key() == "length") {
            // Stays false if the value can't be read, so Finish then derives the length.
            lengthGiven = ReadValue(it.value(), clip->length, ctx);
        } else if (it.key() == "loop") {
            ReadValue(it.value(), clip->loop, ctx);
        } else if (it.key() == "curves") {
            ReadValue(it.value(), clip->curves, ctx);
        } else if (it.key() == "events") {
            ReadValue(it.value(), clip->events, ctx);
        } else {
            ctx.Error("unknown field (a clip has length, loop, curves and events)");
        }
    }
    ctx.field.clear();
    if (!clip->Finish(ctx, lengthGiven)) return nullptr;
    return clip;
}

// Splits the keys, checks their shape and order, and settles the length.
bool AnimationClip::Finish(LoadContext& ctx, bool lengthGiven) {
    float lastTime = 0.0f;
    for (size_t i = 0; i < curves.size(); ++i) {
        ClipCurve& c = curves[i];
        ctx.field = "curves[" + std::to_string(i) + "] (" + c.path + ")";
        c.width = ClipCurve::WidthOf(c.property);
        if (c.keys.empty()) ctx.Error("a curve needs at least one key");
        for (size_t k = 0; k < c.keys.size(); ++k) {
            const std::vector<float>& key = c.keys[k];
            if (key.size() != static_cast<size_t>(c.width) + 1) {
                ctx.Error("key " + std::to_string(k) + " has " + std::to_string(key.size()) + " numbers; " +
                          std::string(EnumNames<ClipProperty>::Name(c.property)) + " keys are [time, then " +
                          std::to_string(c.width) + " values]");
                // A misshapen key adds neither time nor values, which keeps the two arrays in
                // step.
                continue;
            }
            if (!c.times.empty() && key[0] <= c.times.back())
                ctx.Error("key " + std::to_string(k) + ": key times must increase");
            c.times.push_back(key[0]);
            c.values.insert(c.values.end(), key.begin() + 1, key.end());
        }
        // Must come before FindStillValue, which compares and stores the normalized values.
        if (c.property == ClipProperty::LocalRotation) {
            for (size_t k = 0; k + 3 < c.values.size(); k += 4) {
                Quaternion q = Quaternion::Normalize({c.values[k], c.values[k + 1], c.values[k + 2], c.values[k + 3]});
                c.values[k] = q.x, c.values[k + 1] = q.y, c.values[k + 2] = q.z, c.values[k + 3] = q.w;
            }
        }
        c.FindStillValue();
        // The raw keys are no longer needed once split, so their memory is released.
        c.keys.clear();
        c.keys.shrink_to_fit();
        if (!c.times.empty()) lastTime = std::max(lastTime, c.times.back());
    }
    ctx.field = "events";
    // Stable, so events at the same time keep their order in the file.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    for (const ClipEvent& e : events) {
        if (e.function.empty()) ctx.Error("an event needs the name of the operation it calls (\"function\")");
        if (e.time < 0.0f) ctx.Error("event '" + e.function + "' has a negative time");
        lastTime = std::max(lastTime, e.time);
    }
    if (!lengthGiven) {
        // Last key at 1.5 and last event at 2 give a length of 2. A stated length may be longer,
        // but not shorter.
        length = lastTime;
    } else if (length < lastTime) {
        ctx.field = "length";
        ctx.Error("the clip is shorter (" + std::to_string(length) + " s) than its last key or event (" +
                  std::to_string(lastTime) + " s)");
    }
    ctx.field.clear();
    return !ctx.failed();
}

namespace {

std::unique_ptr<Object> LoadClip(const std::filesystem::path& file, std::string_view path) {
    nlohmann::json j;
    if (!Resources::ReadJson(file, j)) return nullptr;
    LoadContext ctx(file.string());
    std::unique_ptr<AnimationClip> clip = AnimationClip::Read(j, ctx);
    if (!clip) {
        Debug::LogError(ctx.ErrorText());
        return nullptr;
    }
    // The clip is named after the last part of the resource path, while errors cite the file on
    // disk.
    clip->setName(std::filesystem::path(std::string(path)).filename().string());
    return clip;
}

// Initialising this constant registers the loader during static initialisation; its value is not
// used.
const bool kClipLoaderRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(AnimationClip), {".json"}, LoadClip);
    return true;
}();

}  // namespace

}  // namespace tb
