#pragma once
#include <glm/mat4x4.hpp>
#include <memory>

#include "platform/render/RenderTarget.h"
#include "platform/render/ViewProjection.h"

namespace tb {

// The directional light's depth map. Its volume is a box along the light around what
// the camera sees within the shadow distance, cut down to the bounds of the visible
// objects (a small scene gets crisp shadows), grown in steps of whole units and moved
// in whole texels (edges do not crawl while the camera moves), and reaching `reach`
// units towards the light so that tall casters outside the view still throw their
// shadows in.
class ShadowMap {
public:
    struct Fit {
        glm::mat4 lightViewProjection{1.0f};
        glm::mat4 shadowMatrix{1.0f};  // world to map coordinates (0..1) and depth
        float texelSize = 0.0f;         // world units per texel
    };
    static Fit FitToView(const ViewProjection& camera, Vector3 lightDirection, float shadowDistance, int mapSize,
                         const Bounds* visible, float reach = 60.0f);

    // Makes (or remakes) the depth target; call with a current device.
    RenderTarget& Target(int mapSize);

private:
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace tb
