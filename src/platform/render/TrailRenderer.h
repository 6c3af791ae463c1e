#pragma once
#include "platform/render/Renderer.h"
#include "platform/render/TrailRibbon.h"

namespace tb {

// A ribbon behind its object as it moves: `time` seconds long (settable at any time,
// shorter takes effect at once), startWidth to endWidth and startColor to endColor
// from the object back, drawn with its first material (plain white fading out when
// it has none). Its points follow the transform once per frame after LateUpdate.
class TrailRenderer : public Renderer, public TrailRibbon {
public:
    Bounds bounds() const override;
    void Submit(RenderFrame& frame, Vector3 cameraPosition, float now) const override;
    // Render module side: lays a point where the object is now.
    void Follow(float now);

    static const std::vector<TrailRenderer*>& all();
    static const Material& DefaultMaterial();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<TrailRenderer>& b);
};

}  // namespace tb
