/*
 * Turns the mesh of the object's filter into draw items for a frame. Both the bounds and the
 * submission look the mesh up afresh and carry its local bounds into world space with the object's
 * matrix.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderFrame.h"

namespace tb {

TB_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b) { b.Base<Renderer>(); }

const Mesh* MeshRenderer::DrawnMesh() const {
    // Looked up each time: a filter may be added or removed after the renderer.
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = DrawnMesh();
    const Transform* t = transform();
    // With nothing to draw, the bounds shrink to a point at the object's position.
    if (!mesh) return Bounds(t->position(), Vector3::zero());
    return mesh->bounds().Transformed(t->localToWorldMatrix());
}

void MeshRenderer::Submit(RenderFrame& frame, Vector3, float) const {
    const Mesh* mesh = DrawnMesh();
    // Without a submesh the clamp below would give index -1.
    if (!mesh || mesh->subMeshCount() == 0) return;
    const glm::mat4& model = transform()->localToWorldMatrix();
    const Bounds world = mesh->bounds().Transformed(model);
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        const Material* m = sharedMaterials[i];
        if (!m) continue;
        // Two submeshes and three materials draw submeshes 0, 1, 1. An empty slot draws nothing
        // but still keeps its number.
        const int subMesh = std::min(int(i), mesh->subMeshCount() - 1);
        frame.items.push_back({mesh, m, model, world, sortingOrder, castShadows, subMesh});
    }
}

}  // namespace tb
