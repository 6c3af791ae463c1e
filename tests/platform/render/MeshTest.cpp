#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>

namespace tb {
namespace {

// Every triangle's front (clockwise, left-handed) must face the way its vertex
// normals point; a slip here shows as an inside-out or invisible face under culling.
void ExpectFrontsFaceOut(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    int wrong = 0, checked = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
        // In this order the cross product of two edges points out of a clockwise front. The loop
        // needs whole triples of indices and one normal for each vertex.
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // A triangle with almost no area has no reliable direction, so rounding alone could make
        // it count as wrong.
        if (face.sqrMagnitude() < 1e-12f) continue;  // pole slivers
        ++checked;
        // Summing the three corner normals gives a fair direction on curved surfaces, where each
        // corner differs. A face at right angles to the sum counts as wrong too.
        if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f) ++wrong;
    }
    // Without this, a mesh with no triangles, or with slivers only, would pass.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(wrong, 0) << mesh.name();
}

// The size is the full extent of the bounds, so flat shapes have a zero: the plane in y, the quad
// in z.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
};

TEST(MeshFactory, PrimitivesHaveTheirSizesAndOutwardFronts) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Cone, {1, 1, 1}},   {PrimitiveType::Plane, {10, 0, 10}},
        {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const PrimitiveCase& c : cases) {
        const std::unique_ptr<Mesh> mesh = MeshFactory::Create(c.type);
        SCOPED_TRACE(mesh->name());
        ExpectFrontsFaceOut(*mesh);
        const Vector3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(mesh->bounds().center.magnitude(), 0.0f, 1e-3f);
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
        EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    }
}

TEST(MeshFactory, PlaneFacesUpAndQuadFacesTheDefaultCamera) {
    EXPECT_EQ(MeshFactory::Plane()->normals()[0], Vector3::up());
    EXPECT_EQ(MeshFactory::Quad()->normals()[0], Vector3::back());
}

TEST(Mesh, TrianglesNamingMissingVerticesAreRefused) {
    test::LogCapture log;
    Mesh mesh;
    mesh.setName("broken");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles({0, 1, 7});
    EXPECT_EQ(mesh.indexCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    // Set all at once, a broken part is left empty and the others keep their triangles.
    mesh.SetSubMeshes({{0, 1, 2}, {0, 1}, {2, 1, 0}});
    ASSERT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 0u);
    EXPECT_EQ(mesh.GetSubMesh(2).firstIndex, 3u);
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2, 2, 1, 0}));
}

TEST(Mesh, SubMeshesAreRangesOfOneIndexBuffer) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Submesh 1 is set while submesh 0 is still empty. Filling submesh 0 with six indices then has
    // to push this range back, so that it starts at 6.
    mesh.SetTriangles({0, 1, 2}, 1);  // a beak before its body
    mesh.SetTriangles({1, 3, 2, 0, 1, 2});
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.GetSubMesh(0).firstIndex, 0u);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(mesh.GetSubMesh(1).firstIndex, 6u);
    EXPECT_EQ(mesh.GetSubMesh(1).indexCount, 3u);
    // Asking for a submesh past the last one gives an empty range.
    EXPECT_EQ(mesh.GetSubMesh(2).indexCount, 0u);
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{1, 3, 2, 0, 1, 2, 0, 1, 2}));
}

// The edges from the first corner are (2, 0, 0) and (2, -2, 0); their cross product is (0, 0, -4),
// which normalises to (0, 0, -1).
TEST(Mesh, RecalculatedNormalsPointOutOfClockwiseFronts) {
    Mesh mesh;
    // Seen from -z (a default camera), these run clockwise: top left, top right, bottom right.
    mesh.SetVertices({{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals()[0], Vector3::back());
}

// A unit square in the x-y plane facing +z in a right-handed tool (counter-clockwise).
constexpr const char* kSquareObj = R"(# exported
o Square
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
s off
f 1/1/1 2/2/1 3/3/1 4/4/1
)";

TEST(MeshFile, ObjFromARightHandedToolArrivesMirroredWithFrontsIntact) {
    std::string error;
    const std::unique_ptr<Mesh> mesh = MeshFile::Parse(kSquareObj, "Square.obj", &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->name(), "Square");
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->indexCount(), 6);                   // the quad is a fan of two triangles
    EXPECT_NEAR(mesh->bounds().min().x, -1.0f, 1e-6f);  // x mirrored
    EXPECT_EQ(mesh->normals()[0], Vector3::forward());
    ExpectFrontsFaceOut(*mesh);
}

TEST(MeshFile, NegativeIndicesAndMissingNormalsAreUnderstood) {
    std::string error;
    // Negative indices count back from the newest vertex, so -3 -2 -1 means the same as 1 2 3.
    // With no normals in the text, they have to come from the face.
    const std::unique_ptr<Mesh> mesh = MeshFile::Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", "t.obj", &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->indexCount(), 3);
    // Counter-clockwise about +z in a right-handed file: the front faces +z here too.
    EXPECT_NEAR(mesh->normals()[0].z, 1.0f, 1e-5f);
}

// A bird's body and its beak in one file: each material group is a submesh, so the
// renderer's second slot paints the beak alone (not the body a second time).
TEST(MeshFile, MaterialGroupsBecomeSubmeshesInTheOrderTheyAreFirstNamed) {
    struct Case {
        const char* text;
        std::vector<int> indexCounts;
    };
    const char* v = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n";
    const Case cases[] = {
        {"f 1 2 3\nf 2 4 3\n", {6}},                                            // no groups: one submesh
        {"usemtl Body\nf 1 2 3\nusemtl Beak\nf 2 4 3\n", {3, 3}},               // the empty front group goes
        {"f 1 2 3\nusemtl Beak\nf 2 4 3\n", {3, 3}},                            // faces before any group first
        {"usemtl A\nf 1 2 3\nusemtl B\nf 2 4 3\nusemtl A\nf 1 2 4\n", {6, 3}},  // a group named again
        {"usemtl A\nusemtl B\nf 1 2 3\n", {3}},                                 // a group with no faces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::unique_ptr<Mesh> mesh = MeshFile::Parse(std::string(v) + c.text, "g.obj", &error);
        ASSERT_TRUE(mesh) << error;
        ASSERT_EQ(mesh->subMeshCount(), int(c.indexCounts.size()));
        for (size_t i = 0; i < c.indexCounts.size(); ++i)
            EXPECT_EQ(int(mesh->GetSubMesh(int(i)).indexCount), c.indexCounts[i]) << "submesh " << i;
    }
    std::string error;
    EXPECT_FALSE(MeshFile::Parse(std::string(v) + "usemtl Body\n", "g.obj", &error));
    EXPECT_NE(error.find("no faces"), std::string::npos);
}

TEST(MeshFile, BrokenFilesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "bad.obj:3"},  // index past the vertices
        {"v 0 0\n", "bad.obj:1"},                      // too few coordinates
        {"v 0 0 0\nf 1 1\n", "bad.obj:2"},             // not a polygon
        {"# nothing\n", "no faces"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MeshFile::Parse(c.text, "bad.obj", &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(MeshFile, LoadsFromDisk) {
    test::TempDir dir;
    const auto file = dir.path() / "Square.obj";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(file) << kSquareObj;
    std::string error;
    EXPECT_TRUE(MeshFile::Load(file, &error)) << error;
    EXPECT_FALSE(MeshFile::Load(dir.path() / "missing.obj", &error));
    EXPECT_NE(error.find("missing.obj"), std::string::npos);
}

}  // namespace
}  // namespace tb
