/*
 * Filters draw items, sorts the indices of those kept, and folds neighbours with the same mesh,
 * material and submesh into instanced batches. Build clears the previous results, fills one order
 * list for opaque and one for blended items, sorts both and passes them to Batch, opaque first.
 * Both passes append to one shared instance array, so a batch finds its copies by a start and a
 * count. References to the results see new contents after the next Build.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tb {
namespace {

void FillInstance(const glm::mat4& model, InstanceData& out) {
    std::memcpy(out.model, glm::value_ptr(model), sizeof out.model);
    // Normals need the inverse transpose once scale is not uniform.
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    // Each column of the 3x3 matrix takes four floats, the last a zero filler, so column 2 starts
    // at element 8.
    for (int c = 0; c < 3; ++c) {
        out.normalMatrix[c * 4 + 0] = n[c][0];
        out.normalMatrix[c * 4 + 1] = n[c][1];
        out.normalMatrix[c * 4 + 2] = n[c][2];
        out.normalMatrix[c * 4 + 3] = 0.0f;
    }
}

}  // namespace

void RenderQueue::Build(const std::vector<DrawItem>& items, const Frustum* cull, Vector3 viewPoint, Pass pass) {
    opaqueOrder_.clear();
    transparentOrder_.clear();
    opaque_.clear();
    transparent_.clear();
    instances_.clear();
    culled_ = 0;
    bool anyKept = false;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const DrawItem& item = items[size_t(i)];
        // The null checks must stay ahead of everything else: the lines below and both sort orders
        // dereference mesh and material unchecked.
        if (!item.mesh || !item.material || item.mesh->GetSubMesh(item.subMesh).indexCount == 0) continue;
        const bool blended = item.material->transparent();
        if (pass == Pass::ShadowCasters && (blended || !item.castShadows)) continue;
        if (cull && !cull->Intersects(item.worldBounds)) {
            // Counts frustum rejections only; items skipped by the two tests above are not
            // included.
            ++culled_;
            continue;
        }
        if (!anyKept) keptBounds_ = item.worldBounds, anyKept = true;
        else keptBounds_.Encapsulate(item.worldBounds);
        // Squared distance sorts the same as true distance and saves a square root.
        const float distance = (item.worldBounds.center - viewPoint).sqrMagnitude();
        (blended ? transparentOrder_ : opaqueOrder_).push_back({i, distance});
    }
    // Without this the bounds of the previous Build would remain when nothing is kept.
    if (!anyKept) keptBounds_ = Bounds();

    auto opaqueLess = [&items](const Entry& a, const Entry& b) {
        const DrawItem &x = items[size_t(a.index)], &y = items[size_t(b.index)];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        // Comparing addresses only brings equal shaders together; which shader comes first has no
        // meaning.
        if (x.material->shader != y.material->shader) return x.material->shader < y.material->shader;
        if (x.material->id() != y.material->id()) return x.material->id() < y.material->id();
        if (x.mesh->id() != y.mesh->id()) return x.mesh->id() < y.mesh->id();
        if (x.subMesh != y.subMesh) return x.subMesh < y.subMesh;
        return a.distance < b.distance;  // near first: the depth test rejects more
    };
    auto blendedLess = [&items](const Entry& a, const Entry& b) {
        const DrawItem &x = items[size_t(a.index)], &y = items[size_t(b.index)];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        // std::sort is not stable, so the index settles ties and equally distant blended items
        // keep their order in the list.
        return a.index < b.index;
    };
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), opaqueLess);
    std::sort(transparentOrder_.begin(), transparentOrder_.end(), blendedLess);
    Batch(items, opaqueOrder_, opaque_);
    Batch(items, transparentOrder_, transparent_);
}

void RenderQueue::Batch(const std::vector<DrawItem>& items, const std::vector<Entry>& order,
                        std::vector<DrawBatch>& out) {
    for (const Entry& e : order) {
        const DrawItem& item = items[size_t(e.index)];
        instances_.emplace_back();
        FillInstance(item.model, instances_.back());
        // Counted over the shared array: after 5 opaque instances the first blended batch starts
        // at 5.
        const int instance = static_cast<int>(instances_.size()) - 1;
        DrawBatch* last = out.empty() ? nullptr : &out.back();
        // Only the last batch is compared, so the order A A B A gives three batches, with start
        // and count 0 and 2, 2 and 1, 3 and 1.
        if (last && last->mesh == item.mesh && last->material == item.material && last->subMesh == item.subMesh) {
            ++last->instanceCount;
        } else {
            out.push_back({item.mesh, item.material, item.subMesh, instance, 1});
        }
    }
}

}  // namespace tb
