#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

namespace tb {

class Material;
struct RenderFrame;
template <class T>
class TypeBuilder;

// What a drawn thing has in common: its materials, whether it draws (enabled), its
// sorting order among blended things, whether it casts shadows, and its bounds.
//
// Materials come in two kinds, as in the component engine: sharedMaterials are the
// assets, shared with every renderer that names them; material() and materials() give
// this renderer's own copies, made on first use and put in place of the shared ones,
// so that changing them changes this object only. The copies live as long as the
// renderer. A copy of a live object makes copies of its own.
//   OnEnable / OnDisable: the renderer joins and leaves what is drawn.
class Renderer : public Component {
public:
    std::vector<Material*> sharedMaterials;
    int sortingOrder = 0;
    bool castShadows = true;

    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void setSharedMaterial(Material* m);
    // This renderer's own copy of its first material (null when it has none).
    Material* material();
    // Puts `m` itself in the first slot (no copy is made).
    void setMaterial(Material* m) { setSharedMaterial(m); }
    // Own copies of every material.
    std::vector<Material*> materials();

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Adds this renderer's draws to a camera's frame. `cameraPosition` is for ribbons
    // and sorting; `now` is game time.
    virtual void Submit(RenderFrame& frame, Vector3 cameraPosition, float now) const = 0;

    static const std::vector<Renderer*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<Renderer>& b);

private:
    Material* OwnCopy(size_t slot);
    std::vector<std::unique_ptr<Material>> ownCopies_;
};

}  // namespace tb
