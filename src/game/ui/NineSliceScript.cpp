/*
 * Places and scales the slab's pieces from `size` and `radius`. Start lays them out once; Update
 * then turns and thickens the whole slab each frame and, in the editor, calls LayOut again when
 * the fields differ from the copies in `_size` and `_radius`.
 */
#include "game/ui/NineSliceScript.h"

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"

namespace tb::game {
namespace {

void Place(Transform* piece, Vector3 position, float yaw, Vector3 scale) {
    if (!piece) return;
    piece->setLocalPosition(position);
    piece->setLocalEulerAngles({0.0f, yaw, 0.0f});
    piece->setLocalScale(scale);
}

}  // namespace

void NineSliceScript::Reflect(TypeBuilder<NineSliceScript>& t) {
    t.Field("size", &NineSliceScript::size)
        .Field("rotation", &NineSliceScript::rotation)
        .Field("axis", &NineSliceScript::axis)
        .Field("radius", &NineSliceScript::radius)
        .Field("center", &NineSliceScript::center)
        .Field("topLeft", &NineSliceScript::topLeft)
        .Field("top", &NineSliceScript::top)
        .Field("topRight", &NineSliceScript::topRight)
        .Field("right", &NineSliceScript::right)
        .Field("bottomRight", &NineSliceScript::bottomRight)
        .Field("bottom", &NineSliceScript::bottom)
        .Field("bottomLeft", &NineSliceScript::bottomLeft)
        .Field("left", &NineSliceScript::left);
}

void NineSliceScript::Start() { LayOut(); }

void NineSliceScript::Update() {
    transform()->setEulerAngles(axis * rotation);
    // Thickness is scaled here on the parent, which is why LayOut leaves every piece at a y scale
    // of 1.
    transform()->setLocalScale({1.0f, size.y, 1.0f});
    // Laying out is the editor's work; a playing game keeps the layout it started with.
    if (!Application::isEditor()) return;
    // The squared length is compared, so 1e-10 stands for a change of about 0.00001 in size.
    if ((size - _size).sqrMagnitude() >= 1e-10f || radius != _radius) LayOut();
}

void NineSliceScript::LayOut() {
    // The clamped size is written back to the field before it is copied, so a negative entry
    // settles at 0 and doesn't set off a new layout every frame.
    size = {Mathf::Max(size.x, 0.0f), Mathf::Max(size.y, 0.0f), Mathf::Max(size.z, 0.0f)};
    _size = size;
    _radius = radius;
    const float sx = size.x, sz = size.z, r = radius;
    const Vector3 corner{r, 1.0f, r};
    Place(topLeft.get(), {-sx / 2, 0, sz / 2}, 0, corner);
    Place(topRight.get(), {sx / 2, 0, sz / 2}, 90, corner);
    Place(bottomRight.get(), {sx / 2, 0, -sz / 2}, 180, corner);
    Place(bottomLeft.get(), {-sx / 2, 0, -sz / 2}, 270, corner);
    // Edges span what the two corners leave free. With size.x 6 and radius 1, the top and bottom
    // pieces are scaled to 4 and centred between corners at x -3 and 3.
    Place(top.get(), {0, 0, sz / 2}, 180, {sx - 2 * r, 1, 1});
    Place(right.get(), {sx / 2, 0, 0}, 270, {sz - 2 * r, 1, 1});
    Place(bottom.get(), {0, 0, -sz / 2}, 0, {sx - 2 * r, 1, 1});
    Place(left.get(), {-sx / 2, 0, 0}, 90, {sz - 2 * r, 1, 1});
    // The centre reaches one radius short in depth, not two: the pieces' models meet so.
    if (Transform* c = center.get()) c->setLocalScale({sx - 2 * r, 1, sz - r});
}

TB_REGISTER_COMPONENT(NineSliceScript);

}  // namespace tb::game
