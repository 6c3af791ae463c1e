/*
 * Collects draw records that point to meshes and materials without owning them, along with shared
 * arrays of dynamic geometry.
 */
#include "platform/render/RenderFrame.h"

#include "platform/render/Mesh.h"

namespace tb {

// Camera, sun and environment keep their values, so whoever reuses the frame must set them again.
void RenderFrame::Clear() {
    spots.clear();
    items.clear();
    dynamicDraws.clear();
    dynamicVertices.clear();
    dynamicIndices.clear();
}

void RenderFrame::Add(const Mesh& mesh, const Material& material, const glm::mat4& model, int sortingOrder,
                      bool castShadows, int subMesh) {
    items.push_back({&mesh, &material, model, mesh.bounds().Transformed(model), sortingOrder, castShadows, subMesh});
}

// `firstIndex` is the size of `dynamicIndices` before appending, not BeginDynamic's result, which
// counts vertices.
void RenderFrame::EndDynamic(const Material& material, uint32_t firstIndex, int sortingOrder, Vector3 sortPoint) {
    const uint32_t count = static_cast<uint32_t>(dynamicIndices.size()) - firstIndex;
    if (count == 0) return;
    dynamicDraws.push_back({&material, firstIndex, count, sortingOrder, sortPoint});
}

}  // namespace tb
