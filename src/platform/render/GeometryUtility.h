#pragma once
#include "platform/render/Bounds.h"
#include "platform/render/Frustum.h"

namespace tb {

class Camera;

// The component engine's frustum test: is a renderer's box in a camera's view.
//   GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(cam), r->bounds())
class GeometryUtility {
public:
    static Frustum CalculateFrustumPlanes(const Camera& camera);
    static bool TestPlanesAABB(const Frustum& planes, const Bounds& bounds) { return planes.Intersects(bounds); }
};

}  // namespace tb
