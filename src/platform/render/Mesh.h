#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/render/GpuHandle.h"

namespace tb {

// A range of a mesh's triangles drawn with one material (a bird's body and its beak).
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangles in the engine's left-handed world, wound clockwise when seen from the front.
// Kept in memory and uploaded to the device when first drawn after a change, so meshes
// can be built and held without one. Texture v = 0 is the bottom of a picture. An asset:
// Resources::Load<Mesh>("Meshes/Bird") reads "Meshes/Bird.obj".
class Mesh : public Object {
public:
    Mesh();
    ~Mesh() override;

    // Normals, uvs and colours are optional; missing ones read as up, (0, 0) and white.
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Three indices per triangle; indices past the vertex count leave the submesh empty
    // and log an error, so a broken asset cannot read outside the vertex buffer.
    // Setting submesh n makes the mesh have at least n + 1 submeshes.
    void SetTriangles(std::vector<uint32_t> t, int subMesh = 0);
    // Every submesh at once, in order (one join of the index buffer, however many parts).
    void SetSubMeshes(std::vector<std::vector<uint32_t>> parts);
    int subMeshCount() const { return static_cast<int>(subTriangles_.size()); }
    // The range of the index buffer a submesh covers; empty for a missing one.
    SubMesh GetSubMesh(int index) const;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Every submesh's triangles, one after another.
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int indexCount() const { return static_cast<int>(triangles_.size()); }

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Small number unique among live meshes; the renderer sorts and batches by it.
    uint32_t id() const { return id_; }

    // Render side: binds the vertex array (uploading first if needed).
    void Bind() const;

private:
    void Changed() { ++version_; }
    // Empties `t` (and logs why) unless it is whole triangles of existing vertices.
    void KeepIfValid(std::vector<uint32_t>& t) const;
    // Lays the submeshes' triangles out one after another in the index buffer.
    void JoinSubMeshes();
    void Upload() const;

    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subTriangles_;
    std::vector<uint32_t> triangles_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
    uint32_t id_;
    uint32_t version_ = 1;
    mutable GpuHandle gpu_;
    mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace tb
