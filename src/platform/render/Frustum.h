#pragma once
#include <array>
#include <glm/mat4x4.hpp>

#include "platform/render/Bounds.h"

namespace tb {

// The six planes of a view volume (left, right, bottom, top, near, far), normals pointing
// inwards, taken from a view-projection matrix in GL clip space.
class Frustum {
public:
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    // True when the box lies at least partly inside (boxes near a corner may pass).
    bool Intersects(const Bounds& bounds) const;
    bool Contains(Vector3 point) const;
    const std::array<glm::vec4, 6>& planes() const { return planes_; }

private:
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace tb
