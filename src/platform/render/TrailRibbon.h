#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace tb {

class Material;
struct RenderFrame;

// A ribbon behind a moving point: a new point is laid whenever the head has moved
// minVertexDistance from the last one, each point lives `time` seconds, and the strip
// turns to face the camera. Width and colour run from the head (0) to the tail (1).
class TrailRibbon {
public:
    float time = 0.4f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.25f, endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    bool emitting = true;

    // The head is at `position` at time `now` (seconds of game time).
    void Advance(Vector3 position, float now);
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    void AppendTo(RenderFrame& frame, const Material& material, Vector3 cameraPosition, float now,
                  int sortingOrder = 0) const;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    std::vector<Point> points_;  // oldest first; the last one follows the head
};

}  // namespace tb
