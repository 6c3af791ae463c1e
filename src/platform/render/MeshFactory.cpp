/*
 * Generates the primitive shapes from formulas. Each shape fills a MeshBuilder, mostly through
 * Grid, which samples a function into rows of vertices and joins neighbours with quads, while Cap
 * adds flat discs. The shapes supply positions and normals, and Triangle derives the winding from
 * those normals. Build then moves the arrays into a new Mesh. The caller owns what Create and the
 * named shapes return, whereas Shared keeps one mesh per type for everyone.
 */
#include "platform/render/MeshFactory.h"

#include <array>

namespace tb {
namespace {

// Collects vertices and triangles; every triangle is wound so that its front faces the
// way its vertices' normals point, which keeps the generators free of winding slips.
struct MeshBuilder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;

    // The three arrays grow together, so the returned index is valid in all of them.
    uint32_t Add(Vector3 p, Vector3 normal, Vector2 texcoord) {
        v.push_back(p), n.push_back(normal), uv.push_back(texcoord);
        return static_cast<uint32_t>(v.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // With normals up and a = (0,0,0), b = (1,0,0), c = (0,0,1), the cross product is (0,-1,0)
        // and its dot with the summed normals is -3, so b and c swap and the triangle faces up. A
        // triangle without area gives 0 and keeps its order.
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // The corners must follow the outline, in either direction; a to c is the shared diagonal.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { Triangle(a, b, c), Triangle(a, c, d); }
    // A grid of (columns + 1) x (rows + 1) vertices made by `at(u, v)` -> position, normal.
    template <class F>
    void Grid(int columns, int rows, F at, float vFrom = 0.0f, float vTo = 1.0f) {
        // Indices start after the vertices already present, which lets Capsule stack three grids
        // in one builder.
        const uint32_t base = static_cast<uint32_t>(v.size());
        // Both loops include their end. On a closed shape the last column repeats the first one's
        // positions with u = 1; sharing those vertices would squeeze the whole texture backwards
        // into the last segment.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                const float u = float(c) / columns, w = float(r) / rows;
                auto [p, normal] = at(u, w);
                Add(p, normal, {u, vFrom + (vTo - vFrom) * w});
            }
        const uint32_t stride = uint32_t(columns) + 1;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // With 2 columns the stride is 3, so the cell in row 1, column 0 has i = base + 3
                // and joins base + 3, 4, 7 and 6.
                const uint32_t i = base + uint32_t(r) * stride + uint32_t(c);
                Quad(i, i + 1, i + stride + 1, i + stride);
            }
    }
    std::unique_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_unique<Mesh>();
        mesh->setName(name);
        // Vertices go in before triangles, since SetTriangles rejects indices past the vertex
        // count. The arrays are moved out, so Build has to be the builder's last use.
        mesh->SetVertices(std::move(v));
        mesh->SetNormals(std::move(n));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(t));
        return mesh;
    }
};

struct Surface {
    Vector3 position, normal;
};

Vector3 Ring(float angle, float radius, float y) {
    return {Mathf::Cos(angle) * radius, y, Mathf::Sin(angle) * radius};
}

// A flat disc at height y facing `up` (+1) or down (-1).
void Cap(MeshBuilder& b, float radius, float y, float up, int segments) {
    const Vector3 normal(0, up, 0);
    const uint32_t center = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    // The rim gets vertices of its own: those of the side at the same places have outward normals,
    // and sharing them would shade the sharp edge as round.
    const uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Mathf::PI * i / segments;
        b.Add(Ring(a, radius, y), normal, {0.5f + 0.5f * Mathf::Cos(a), 0.5f + 0.5f * Mathf::Sin(a)});
    }
    // The rim holds segments + 1 vertices, so the last slice can use first + i + 1 without
    // wrapping round.
    for (int i = 0; i < segments; ++i) b.Triangle(center, first + uint32_t(i), first + uint32_t(i) + 1);
}

}  // namespace

std::unique_ptr<Mesh> MeshFactory::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None: return nullptr;
        case PrimitiveType::Cube: return Box();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Cone: return Cone();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
    }
    return nullptr;
}

std::unique_ptr<Mesh> MeshFactory::Box(Vector3 size) {
    MeshBuilder b;
    const Vector3 h = size * 0.5f;
    // Per face: outward normal and the up direction of its texture.
    const std::array<std::pair<Vector3, Vector3>, 6> faces = {{
        {Vector3::right(), Vector3::up()}, {Vector3::left(), Vector3::up()},
        {Vector3::forward(), Vector3::up()}, {Vector3::back(), Vector3::up()},
        {Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::back()},
    }};
    for (const auto& face : faces) {
        // Plain names, not a structured binding: the lambda below captures them (clang 14,
        // which builds the fuzz targets, cannot capture bindings).
        const Vector3 normal = face.first, up = face.second;
        // Seen from outside, looking along -normal: right = up x forward (left-handed).
        const Vector3 right = Vector3::Cross(up, -normal);
        auto corner = [&](float sx, float sy) {
            // p lies on a cube from -1 to 1 and is scaled by the half size on each axis: for size
            // (2, 1, 1), corner (1, 1, -1) lands at (1, 0.5, -0.5).
            const Vector3 p = normal + right * sx + up * sy;
            return b.Add(Vector3::Scale(p, h), normal, {0.5f + 0.5f * sx, 0.5f + 0.5f * sy});
        };
        // Each face adds four corners, 24 in all, so edges stay sharp. The calls may run in any
        // order, as each returns the index of its own corner.
        b.Quad(corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1));
    }
    return b.Build("Cube");
}

std::unique_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    b.Grid(segments, rings, [&](float u, float w) {
        // w = 0 is the bottom pole (theta = pi), 0.5 the equator and 1 the top pole, so texture v
        // rises with height.
        const float theta = Mathf::PI * (1.0f - w), phi = 2.0f * Mathf::PI * u;
        const Vector3 n(Mathf::Sin(theta) * Mathf::Cos(phi), Mathf::Cos(theta), Mathf::Sin(theta) * Mathf::Sin(phi));
        return Surface{n * radius, n};
    });
    return b.Build("Sphere");
}

std::unique_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int rings) {
    MeshBuilder b;
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below the
    // diameter gives 0, which leaves a sphere of the full radius.
    const float half = Mathf::Max(height * 0.5f - radius, 0.0f);
    const float total = 2.0f * half + Mathf::PI * radius;  // texture v runs along the outline
    auto hemisphere = [&](float sign, float vFrom, float vTo) {
        b.Grid(segments, rings, [&](float u, float w) {
            // w runs from the equator to the pole (bottom: from the pole up).
            const float lat = sign > 0 ? w * Mathf::PI * 0.5f : (w - 1.0f) * Mathf::PI * 0.5f;
            const float phi = 2.0f * Mathf::PI * u;
            const Vector3 n(Mathf::Cos(lat) * Mathf::Cos(phi), Mathf::Sin(lat), Mathf::Cos(lat) * Mathf::Sin(phi));
            return Surface{n * radius + Vector3(0, sign * half, 0), n};
        }, vFrom, vTo);
    };
    // The share of the outline that one quarter circle covers. For radius 0.5 and height 2 it is
    // 0.785 / 2.571, about 0.31, so the straight part spans v from 0.31 to 0.69 and the texture is
    // not stretched between parts.
    const float capV = (Mathf::PI * radius * 0.5f) / total;
    hemisphere(-1.0f, 0.0f, capV);
    b.Grid(segments, 1, [&](float u, float w) {
        const Vector3 n = Ring(2.0f * Mathf::PI * u, 1.0f, 0.0f);
        return Surface{n * radius + Vector3(0, -half + 2.0f * half * w, 0), n};
    }, capV, 1.0f - capV);
    hemisphere(1.0f, 1.0f - capV, 1.0f);
    return b.Build("Capsule");
}

std::unique_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    const float half = height * 0.5f;
    b.Grid(segments, 1, [&](float u, float w) {
        const Vector3 n = Ring(2.0f * Mathf::PI * u, 1.0f, 0.0f);
        return Surface{n * radius + Vector3(0, -half + height * w, 0), n};
    });
    Cap(b, radius, half, 1.0f, segments);
    Cap(b, radius, -half, -1.0f, segments);
    return b.Build("Cylinder");
}

std::unique_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    MeshBuilder b;
    const float half = height * 0.5f;
    // Side normals lean up by the slope; the apex gets one vertex per segment so each
    // slice keeps its own normal.
    const float slope = radius / height;
    b.Grid(segments, 1, [&](float u, float w) {
        const float a = 2.0f * Mathf::PI * u;
        // For radius 0.5 and height 1 the slope is 0.5. At angle 0 the normal runs along (1, 0.5,
        // 0), at right angles to the side's line (-0.5, 1, 0). The height must not be zero, as
        // slope divides by it.
        const Vector3 n = (Ring(a, 1.0f, 0.0f) + Vector3(0, slope, 0)).normalized();
        return Surface{Ring(a, radius * (1.0f - w), -half + height * w), n};
    });
    Cap(b, radius, -half, -1.0f, segments);
    return b.Build("Cone");
}

std::unique_ptr<Mesh> MeshFactory::Plane(float size, int divisions) {
    MeshBuilder b;
    b.Grid(divisions, divisions, [&](float u, float w) {
        return Surface{{(u - 0.5f) * size, 0.0f, (w - 0.5f) * size}, Vector3::up()};
    });
    return b.Build("Plane");
}

std::unique_ptr<Mesh> MeshFactory::Quad(float size) {
    MeshBuilder b;
    b.Grid(1, 1, [&](float u, float w) {
        // The square stands in the plane z = 0 and faces back, so it is seen when looking along
        // forward.
        return Surface{{(u - 0.5f) * size, (w - 0.5f) * size, 0.0f}, Vector3::back()};
    });
    return b.Build("Quad");
}

const Mesh* MeshFactory::Shared(PrimitiveType type) {
    // Slots are indexed by the enum's numeric value, so a new primitive type may need a larger
    // array.
    static std::array<std::unique_ptr<Mesh>, 8> meshes;
    auto& slot = meshes[static_cast<size_t>(type)];
    // Each mesh is made on first request and stays owned by the array, so callers must not delete
    // it. None yields null.
    if (!slot) slot = Create(type);
    return slot.get();
}

}  // namespace tb
