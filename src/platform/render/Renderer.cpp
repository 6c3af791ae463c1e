#include "platform/render/Renderer.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"

namespace tb {
namespace {

EnabledList<Renderer>& Renderers() {
    static EnabledList<Renderer> list;
    return list;
}

// Which renderer owns each own copy: a copied object must not keep pointers into the
// copies of the renderer it was copied from.
std::unordered_map<const Material*, const Renderer*>& CopyOwners() {
    static std::unordered_map<const Material*, const Renderer*> owners;
    return owners;
}

}  // namespace

void Renderer::Reflect(TypeBuilder<Renderer>& b) {
    b.Field("materials", &Renderer::sharedMaterials)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("castShadows", &Renderer::castShadows);
}

const std::vector<Renderer*>& Renderer::all() { return Renderers().items(); }

void Renderer::setSharedMaterial(Material* m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(m);
    else sharedMaterials[0] = m;
}

Material* Renderer::OwnCopy(size_t slot) {
    Material* current = sharedMaterials[slot];
    if (!current) return nullptr;
    auto it = CopyOwners().find(current);
    if (it != CopyOwners().end() && it->second == this) return current;
    ownCopies_.push_back(std::make_unique<Material>(*current));
    Material* copy = ownCopies_.back().get();
    CopyOwners()[copy] = this;
    sharedMaterials[slot] = copy;
    return copy;
}

Material* Renderer::material() { return sharedMaterials.empty() ? nullptr : OwnCopy(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(OwnCopy(i));
    return out;
}

void Renderer::Awake() {
    // A copy of a live object arrives with the original's own copies in its slots.
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        auto it = CopyOwners().find(sharedMaterials[i]);
        if (it != CopyOwners().end() && it->second != this) OwnCopy(i);
    }
}

void Renderer::OnEnable() { Renderers().Add(this); }
void Renderer::OnDisable() { Renderers().Remove(this); }

void Renderer::OnDestroy() {
    for (const auto& m : ownCopies_) CopyOwners().erase(m.get());
}

}  // namespace tb
