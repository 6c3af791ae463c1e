#pragma once
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/VertexLayout.h"

namespace tb {

// Consecutive copies of one submesh with one material: one instanced draw.
struct DrawBatch {
    const Mesh* mesh;
    const Material* material;
    int subMesh;
    int firstInstance;
    int instanceCount;
};

// Turns a frame's draw items into batches. Opaque items are ordered by sorting order,
// then by shader, material and mesh, so equal ones sit together and the draw count
// follows the number of materials, not of objects. Blended items are ordered by sorting
// order, then far to near, and merge only where neighbours share material and mesh.
// Needs no device; the vectors are reused from frame to frame.
class RenderQueue {
public:
    enum class Pass { Camera, ShadowCasters };

    // `cull` may be null (nothing culled). The shadow pass keeps opaque casters only.
    void Build(const std::vector<DrawItem>& items, const Frustum* cull, Vector3 viewPoint, Pass pass);

    const std::vector<DrawBatch>& opaque() const { return opaque_; }
    const std::vector<DrawBatch>& transparent() const { return transparent_; }
    // Instance data of every batch, batch after batch.
    const std::vector<InstanceData>& instances() const { return instances_; }
    int culledCount() const { return culled_; }
    // Union of the kept items' bounds (the shadow pass fits its volume to it).
    const Bounds& keptBounds() const { return keptBounds_; }

private:
    struct Entry {
        int index;
        float distance;
    };
    void Batch(const std::vector<DrawItem>& items, const std::vector<Entry>& order, std::vector<DrawBatch>& out);

    std::vector<Entry> opaqueOrder_, transparentOrder_;
    std::vector<DrawBatch> opaque_, transparent_;
    std::vector<InstanceData> instances_;
    Bounds keptBounds_;
    int culled_ = 0;
};

}  // namespace tb
