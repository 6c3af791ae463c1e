#pragma once
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleMesh;
class btBvhTriangleMeshShape;

namespace tb {

// A static triangle mesh: `triangles` lists vertices in local units, three per
// triangle, wound clockwise as seen from the side the surface faces (the engine's
// convention). Rays and casts meet only that side. Meant for level geometry that does
// not move, or moves kinematically.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::vector<Vector3>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<Vector3> vertices);
    // The unit normal (world) of the side triangle `index` faces.
    Vector3 FaceNormal(int index) const;

    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;
    void FitShape(btCollisionShape& shape, Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;
    bool isConvex() const override { return false; }

    static void Reflect(TypeBuilder<MeshCollider>& t);

protected:
    Vector3 ClosestPointLocal(Vector3 p, Vector3 scale) const override;

private:
    std::vector<Vector3> triangles_;
    // Built with the shape; the shape refers to both.
    std::unique_ptr<btTriangleMesh> mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};

}  // namespace tb
