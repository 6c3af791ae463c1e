/*
 * Keeps vertex streams and index lists on the CPU and copies them into GL buffers when the mesh is
 * bound for drawing. Setters replace whole arrays, and the triangle lists of the sub-meshes are
 * joined into one index array with a start and length for each. Bind creates GL objects for the
 * current device when needed and uploads if the uploaded version differs from the mesh's own.
 * Vertices must be set before triangles, because indices are checked against the vertices present
 * at that moment.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/VertexLayout.h"

namespace tb {
namespace {

uint32_t gNextMeshId = 1;

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}

Mesh::~Mesh() {
    // GL names belong to the device that made them; on another device the same numbers could name
    // other objects.
    if (!gpu_.ValidFor(GraphicsDevice::currentGeneration())) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    Changed();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Changed();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> t, int subMesh) {
    if (subMesh < 0) return;
    KeepIfValid(t);
    // Skipped slots become empty sub-meshes: index 2 with none set yet also creates 0 and 1.
    if (subTriangles_.size() <= size_t(subMesh)) subTriangles_.resize(size_t(subMesh) + 1);
    subTriangles_[size_t(subMesh)] = std::move(t);
    JoinSubMeshes();
}

void Mesh::SetSubMeshes(std::vector<std::vector<uint32_t>> parts) {
    for (auto& part : parts) KeepIfValid(part);
    subTriangles_ = std::move(parts);
    JoinSubMeshes();
}

// One index out of range, or a count not divisible by three, empties the whole list. The emptied
// part keeps its slot, so later sub-mesh indices do not shift.
void Mesh::KeepIfValid(std::vector<uint32_t>& t) const {
    const size_t count = vertices_.size();
    const bool inRange = std::all_of(t.begin(), t.end(), [count](uint32_t i) { return i < count; });
    if (inRange && t.size() % 3 == 0) return;
    Debug::LogError("mesh " + name() + ": triangle indices must come in threes and name existing vertices");
    t.clear();
}

void Mesh::JoinSubMeshes() {
    triangles_.clear();
    subMeshes_.clear();
    for (const auto& part : subTriangles_) {
        // The start is taken before the part is appended: parts of 6 and 3 indices give {0, 6} and
        // {6, 3}.
        subMeshes_.push_back({uint32_t(triangles_.size()), uint32_t(part.size())});
        triangles_.insert(triangles_.end(), part.begin(), part.end());
    }
    Changed();
}

SubMesh Mesh::GetSubMesh(int index) const {
    return index >= 0 && index < subMeshCount() ? subMeshes_[size_t(index)] : SubMesh{};
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Clockwise seen from the front: this cross product points out of the front.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product's length is twice the triangle's area, so larger faces weigh more in a
        // shared normal.
        n[a] += face, n[b] += face, n[c] += face;
    }
    // Vertices in no triangle, or whose faces cancel out, have no direction to normalize and get
    // up.
    for (Vector3& v : n) v = v.sqrMagnitude() > 0.0f ? v.normalized() : Vector3::up();
    normals_ = std::move(n);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    bounds_.SetMinMax(lo, hi);
}

void Mesh::Bind() const {
    const uint32_t generation = GraphicsDevice::currentGeneration();
    if (!gpu_.ValidFor(generation)) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        gpu_.generation = generation;
        gpu_.version = 0;
    }
    // Bound before Upload because the vertex array records the index buffer and attribute set-up
    // made there.
    glBindVertexArray(vao_);
    if (gpu_.version != version_) Upload();
}

void Mesh::Upload() const {
    std::vector<MeshVertex> data(vertices_.size());
    for (size_t i = 0; i < data.size(); ++i) {
        MeshVertex& d = data[i];
        const Vector3 p = vertices_[i];
        const Vector3 n = i < normals_.size() ? normals_[i] : Vector3::up();
        const Vector2 uv = i < uv_.size() ? uv_[i] : Vector2::zero();
        const Color c = i < colors_.size() ? colors_[i] : Color::white();
        d = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(MeshVertex)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(triangles_.size() * sizeof(uint32_t)), triangles_.data(),
                 GL_STATIC_DRAW);
    VertexLayout::BindMeshAttributes();
    gpu_.version = version_;
}

}  // namespace tb
