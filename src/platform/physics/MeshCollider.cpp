/*
 * Turns a list of triangle vertices into a Bullet mesh shape and answers normal and nearest-point
 * queries from the same list. The shape is built in layers: the triangle mesh, a bounding tree
 * over it, and a thin wrapper that carries the scale. Each layer refers to the one below, so the
 * lower ones must outlive the wrapper. The queries read the vertices directly and apply the scale
 * themselves, so they need no shape.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace tb {
namespace {

// Nearest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Tests in turn whether p is nearest to a corner, an edge or the face, from dot products along
    // ab and ac. With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is
    // -128, so edge ab answers at 4/16 of its length: (1,0,0).
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // No corner or edge was nearest, so p projects into the face; the three areas become weights.
    // For p (1,1,3) over the same triangle, va, vb and vc are 128, 64 and 64, giving (1,1,0).
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

TB_REGISTER_COMPONENT(MeshCollider);

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
    // The shape refers to the mesh: let go of it while the mesh is still there.
    if (binding().world) binding().world->RemoveCollider(this);
    // Members of this class are destroyed before the base's binding, so the shape cannot wait for
    // the base destructor. The object goes first because it points to the shape.
    binding().object.reset();
    binding().shape.reset();
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    t.Field("triangles", &MeshCollider::triangles_);
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices) {
    triangles_ = std::move(vertices);
    ShapeChanged();
}

Vector3 MeshCollider::FaceNormal(int index) const {
    const size_t i = static_cast<size_t>(index) * 3;
    // Triangle 2 uses vertices 6 to 8; an index outside the whole triangles gives a zero vector.
    if (index < 0 || i + 2 >= triangles_.size()) return Vector3::zero();
    const Vector3 s = transform()->lossyScale();
    // Scaling comes before the cross product, because uneven scale tilts a face.
    const Vector3 a = Vector3::Scale(triangles_[i], s);
    const Vector3 b = Vector3::Scale(triangles_[i + 1], s);
    const Vector3 c = Vector3::Scale(triangles_[i + 2], s);
    return (transform()->rotation() * Vector3::Cross(b - a, c - a)).normalized();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) {
    if (triangles_.size() % 3 != 0)
        Debug::LogWarning("MeshCollider on '" + gameObject()->name() + "': " + std::to_string(triangles_.size()) +
                          " vertices are not whole triangles; the last " + std::to_string(triangles_.size() % 3) +
                          " are left out");
    // Nothing to meet, but in the world like any collider, so that it comes and goes alike.
    if (triangles_.size() < 3) return std::make_unique<btEmptyShape>();
    mesh_ = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
        mesh_->addTriangle(bullet::ToBt(triangles_[i]), bullet::ToBt(triangles_[i + 1]), bullet::ToBt(triangles_[i + 2]));
    bvh_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
    // The tree is built from unscaled vertices and the scale lives in the wrapper alone, so
    // FitShape can change it without a rebuild.
    return std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), bullet::ToBt(scale));
}

void MeshCollider::FitShape(btCollisionShape& shape, Vector3 scale) const {
    // The empty shape made for a mesh without triangles has no scale to fit and is left as it is.
    if (shape.getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
        static_cast<btScaledBvhTriangleMeshShape&>(shape).setLocalScaling(bullet::ToBt(scale));
}

// A surface encloses no volume, so no sphere is surely inside.
float MeshCollider::InnerRadius(Vector3) const { return 0.0f; }

Vector3 MeshCollider::ClosestPointLocal(Vector3 p, Vector3 scale) const {
    // Without a whole triangle p itself comes back, which ClosestPoint then treats as lying
    // inside.
    Vector3 best = p;
    float bestDistance = -1.0f;
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vector3 a = Vector3::Scale(triangles_[i], scale);
        const Vector3 b = Vector3::Scale(triangles_[i + 1], scale);
        const Vector3 q = ClosestOnTriangle(p, a, b, Vector3::Scale(triangles_[i + 2], scale));
        const float d = (q - p).sqrMagnitude();
        // A negative distance means no triangle has been measured yet; on a tie the earlier
        // triangle wins.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

}  // namespace tb
