#pragma once
#include <memory>

#include "platform/core/EnumNames.h"
#include "platform/render/Mesh.h"

namespace tb {
// None: a mesh filter that brings its own mesh.
enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad };
}  // namespace tb
TB_ENUM_NAMES(tb::PrimitiveType, "None", "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad");

namespace tb {

// Procedural meshes with the component engine's sizes: a unit cube, a sphere of radius
// 0.5, a capsule and a cylinder 2 high of radius 0.5 along y, a plane of 10 x 10 facing
// up, a unit quad facing back (-z, towards a default camera). The cone (ours) is 1 high,
// base radius 0.5 at y = -0.5, apex up. Each face is wound so its front is outside.
class MeshFactory {
public:
    // Null for None.
    static std::unique_ptr<Mesh> Create(PrimitiveType type);
    static std::unique_ptr<Mesh> Box(Vector3 size = Vector3::one());
    static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::unique_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::unique_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static std::unique_ptr<Mesh> Plane(float size = 10.0f, int divisions = 10);
    static std::unique_ptr<Mesh> Quad(float size = 1.0f);
    // Shared instances for renderers that do not bring their own; null for None.
    static const Mesh* Shared(PrimitiveType type);
};

}  // namespace tb
