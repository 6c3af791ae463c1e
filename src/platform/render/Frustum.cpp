#include "platform/render/Frustum.h"

#include <glm/glm.hpp>

namespace tb {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix; each plane is row 3 plus or minus row i (Gribb and Hartmann).
    const glm::mat4 t = glm::transpose(m);
    Frustum f;
    f.planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : f.planes_) p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    const glm::vec3 c = b.center.glm(), e = b.extents.glm();
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), point.glm()) + p.w < 0.0f) return false;
    return true;
}

}  // namespace tb
