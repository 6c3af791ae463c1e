/*
 * Sets the texture tiling once, at start, from the local x and y scale: at the default 0.5, a 4 by
 * 2 object gets 2 by 1 repeats.
 */
#include "game/level_objects/TilingScaler.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace tb::game {

void TilingScaler::Start() {
    auto* renderer = GetComponent<MeshRenderer>();
    Material* own = renderer ? renderer->material() : nullptr;
    if (!own) return;
    const Vector3 s = transform()->localScale();
    own->mainTextureScale = {s.x * increaseValue, s.y * increaseValue};
}

TB_REGISTER_COMPONENT(TilingScaler);

}  // namespace tb::game
