#include "platform/render/TrailRibbon.h"

#include <algorithm>

#include "platform/render/ColorSpace.h"
#include "platform/render/RenderFrame.h"

namespace tb {

void TrailRibbon::Advance(Vector3 position, float now) {
    // Points older than the trail's time fall off the tail; a shortened time takes
    // effect at once.
    const auto firstAlive =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < time; });
    points_.erase(points_.begin(), firstAlive);
    if (!emitting) return;
    if (points_.size() < 2) {
        points_.push_back({position, now});
        return;
    }
    // The head follows the object; once it is far enough from the last laid point it
    // stays there and a new head is laid.
    Point& head = points_.back();
    const Point& laid = points_[points_.size() - 2];
    head = {position, now};
    if (Vector3::Distance(laid.position, position) >= minVertexDistance) points_.push_back({position, now});
}

void TrailRibbon::AppendTo(RenderFrame& frame, const Material& material, Vector3 cameraPosition, float now,
                           int sortingOrder) const {
    const size_t n = points_.size();
    if (n < 2 || time <= 0.0f) return;
    const uint32_t firstIndex = static_cast<uint32_t>(frame.dynamicIndices.size());
    const uint32_t base = frame.BeginDynamic();
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points_[i];
        const Vector3 tangent = points_[std::min(i + 1, n - 1)].position - points_[i > 0 ? i - 1 : 0].position;
        Vector3 side = Vector3::Cross(tangent, cameraPosition - p.position).normalized();
        const float age = Mathf::Clamp01((now - p.time) / time);  // 0 at the head
        const float half = Mathf::LerpUnclamped(startWidth, endWidth, age) * 0.5f;
        const Color c = ColorSpace::ToLinear(Color::LerpUnclamped(startColor, endColor, age));
        side *= half;
        const Vector3 a = p.position - side, b = p.position + side;
        frame.dynamicVertices.push_back({{a.x, a.y, a.z}, {age, 0.0f}, {c.r, c.g, c.b, c.a}});
        frame.dynamicVertices.push_back({{b.x, b.y, b.z}, {age, 1.0f}, {c.r, c.g, c.b, c.a}});
        if (i + 1 < n) {
            const uint32_t k = base + uint32_t(i) * 2;
            frame.dynamicIndices.insert(frame.dynamicIndices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
        }
    }
    frame.EndDynamic(material, firstIndex, sortingOrder, points_.back().position);
}

}  // namespace tb
