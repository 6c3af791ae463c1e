/*
 * Checks on the CPU how RenderQueue turns a frame's items into batches, with no device or drawing.
 * Tests add boxes and spheres to the frame, call Build and read the opaque and transparent batches
 * and the instance array they index into. Opaque items are grouped by sorting order, material and
 * mesh to save draws, while blended ones keep their depth order and merge only side by side. Each
 * Build starts the queue afresh.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderQueue.h"

namespace tb {
namespace {

glm::mat4 At(Vector3 p) { return glm::translate(glm::mat4(1.0f), p.glm()); }

// A camera at the origin looking along +z, 60 degrees, portrait.
ViewProjection Camera() {
    return ViewProjection::Perspective({}, Quaternion::identity(), 60.0f, 0.3f, 100.0f, {0, 0, 540, 960});
}

struct QueueFixture : testing::Test {
    std::unique_ptr<Mesh> box = MeshFactory::Box(), sphere = MeshFactory::Sphere();
    std::vector<std::unique_ptr<Material>> materials;
    RenderFrame frame;
    RenderQueue queue;

    Material& NewMaterial(BlendMode blend = BlendMode::Opaque) {
        // Each material has its own allocation, so references handed out earlier stay valid when
        // the vector grows.
        materials.push_back(std::make_unique<Material>());
        materials.back()->blendMode = blend;
        return *materials.back();
    }
    void Build(RenderQueue::Pass pass = RenderQueue::Pass::Camera, bool cull = true) {
        const Frustum f = Camera().frustum();
        // A null frustum turns culling off. The viewer stands at the origin, so an item's distance
        // for sorting is that from zero.
        queue.Build(frame.items, cull ? &f : nullptr, Vector3::zero(), pass);
    }
};

TEST_F(QueueFixture, FiveHundredObjectsOfFiveMaterialsMakeFiveBatches) {
    for (int i = 0; i < 5; ++i) NewMaterial();
    // Even with the 60 degrees taken vertically, the view at z = 20 reaches 20 * tan(30) * 540 /
    // 960 = 6.5 units to each side. With x from -5 to 4 nothing is culled, and each material gets
    // 100 boxes.
    for (int i = 0; i < 500; ++i)
        frame.Add(*box, *materials[size_t(i % 5)], At({float(i % 10) - 5.0f, float(i / 50) - 5.0f, 20.0f + i % 7}));
    Build();
    ASSERT_EQ(queue.opaque().size(), 5u);
    int total = 0;
    for (const DrawBatch& b : queue.opaque()) {
        EXPECT_EQ(b.instanceCount, 100);
        EXPECT_EQ(b.firstInstance, total);  // each batch's instances are contiguous
        total += b.instanceCount;
    }
    EXPECT_EQ(queue.instances().size(), 500u);
}

TEST_F(QueueFixture, OneMaterialOnTwoMeshesIsOneBatchPerMesh) {
    Material& m = NewMaterial();
    for (int i = 0; i < 6; ++i) frame.Add(i % 2 ? *box : *sphere, m, At({0, 0, 10.0f + i}));
    Build();
    EXPECT_EQ(queue.opaque().size(), 2u);
}

TEST_F(QueueFixture, SortingOrderComesBeforeMaterial) {
    Material& a = NewMaterial();
    Material& b = NewMaterial();
    frame.Add(*box, a, At({0, 0, 10}), 1);
    frame.Add(*box, b, At({0, 0, 11}), 0);
    frame.Add(*box, a, At({0, 0, 12}), 0);
    Build();
    // The two boxes of the first material share a mesh as well, but their sorting orders differ,
    // so they must not merge.
    ASSERT_EQ(queue.opaque().size(), 3u);
    EXPECT_EQ(queue.opaque()[2].material, &a);  // the order-1 item is drawn last
    EXPECT_EQ(queue.opaque()[2].instanceCount, 1);
}

TEST_F(QueueFixture, BlendedItemsGoFarToNearAndMergeOnlyWhenNeighbours) {
    Material& glass = NewMaterial(BlendMode::Transparent);
    Material& smoke = NewMaterial(BlendMode::Transparent);
    frame.Add(*box, glass, At({0, 0, 10}));
    frame.Add(*box, smoke, At({0, 0, 20}));
    frame.Add(*box, glass, At({0, 0, 30}));
    frame.Add(*box, glass, At({0, 0, 40}));
    Build();
    EXPECT_TRUE(queue.opaque().empty());
    // From far to near the items are glass 40, glass 30, smoke 20, glass 10. The near glass cannot
    // join the first two without being drawn before the smoke behind it.
    ASSERT_EQ(queue.transparent().size(), 3u);
    EXPECT_EQ(queue.transparent()[0].material, &glass);
    EXPECT_EQ(queue.transparent()[0].instanceCount, 2);  // 40 and 30
    EXPECT_EQ(queue.transparent()[1].material, &smoke);
    // In the check below, element 14 of the column-major matrix is the z of its translation.
    EXPECT_EQ(queue.transparent()[2].material, &glass);
    // The first instance of the first batch is the farthest box.
    EXPECT_FLOAT_EQ(queue.instances()[0].model[14], 40.0f);
}

TEST_F(QueueFixture, ObjectsOutsideTheViewAreCulledUnlessCullingIsOff) {
    Material& m = NewMaterial();
    frame.Add(*box, m, At({0, 0, 10}));    // in view
    frame.Add(*box, m, At({0, 0, -10}));   // behind
    frame.Add(*box, m, At({80, 0, 10}));   // far to the right
    frame.Add(*box, m, At({0, 0, 150}));   // past the far plane
    Build();
    EXPECT_EQ(queue.culledCount(), 3);
    EXPECT_EQ(queue.instances().size(), 1u);
    // The same frame without a frustum keeps all four.
    Build(RenderQueue::Pass::Camera, false);
    EXPECT_EQ(queue.instances().size(), 4u);
}

TEST_F(QueueFixture, ShadowPassKeepsOpaqueCastersOnly) {
    Material& solid = NewMaterial();
    Material& glass = NewMaterial(BlendMode::Transparent);
    frame.Add(*box, solid, At({0, 0, 10}), 0, true);
    frame.Add(*box, solid, At({1, 0, 10}), 0, false);
    frame.Add(*box, glass, At({2, 0, 10}), 0, true);
    // The second box is dropped for its cast flag, the third for its blend mode although the flag
    // is set.
    Build(RenderQueue::Pass::ShadowCasters);
    EXPECT_EQ(queue.instances().size(), 1u);
    EXPECT_TRUE(queue.transparent().empty());
}

TEST_F(QueueFixture, InstancesCarryTheInverseTransposeForNormals) {
    Material& m = NewMaterial();
    frame.Add(*box, m, glm::scale(At({0, 0, 10}), glm::vec3(2.0f, 1.0f, 1.0f)));
    Build();
    ASSERT_EQ(queue.instances().size(), 1u);
    // Stretching x by 2 shrinks the x of normals by 2.
    EXPECT_FLOAT_EQ(queue.instances()[0].normalMatrix[0], 0.5f);
    // Index 5 is the y diagonal of a matrix with four floats to a column; y is not stretched, so
    // it stays 1.
    EXPECT_FLOAT_EQ(queue.instances()[0].normalMatrix[5], 1.0f);
}

}  // namespace
}  // namespace tb
