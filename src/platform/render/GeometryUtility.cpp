/*
 * Passes on the camera's own frustum for testing boxes against.
 */
#include "platform/render/GeometryUtility.h"

#include "platform/render/Camera.h"

namespace tb {

Frustum GeometryUtility::CalculateFrustumPlanes(const Camera& camera) { return camera.frustum(); }

}  // namespace tb
