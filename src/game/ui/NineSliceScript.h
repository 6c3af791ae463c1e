#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector3.h"

namespace tb::game {

// A 3D slab with rounded corners made of nine pieces (four corners, four edges, a
// centre) in its local x-z plane, so that it resizes without stretching the corners.
// The pieces' models are shaped so that the scales set here join them. The layout is
// made when the slab starts (and again in the editor when the size or radius changes);
// while the game plays only the slab's turn and thickness follow the fields.
class NineSliceScript : public Component {
public:
    // Width (x), thickness (y) and depth (z).
    Vector3 size{1.0f, 1.0f, 1.0f};
    // Degrees about `axis`.
    float rotation = 0.0f;
    Vector3 axis{0.0f, 1.0f, 0.0f};
    // `size` at the last layout.
    Vector3 _size;
    // The size of the corner pieces.
    float radius = 1.0f;
    // Each optional.
    Ref<Transform> center, topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left;
    // `radius` at the last layout.
    float _radius = 1.0f;

    void Start() override;
    void Update() override;
    void LayOut();

    static void Reflect(TypeBuilder<NineSliceScript>& t);
};

}  // namespace tb::game
