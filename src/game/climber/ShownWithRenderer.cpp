/*
 * Each LateUpdate compares the direct children's own active flags with the renderer's enabled
 * state and switches only those that differ; with no renderer set, the children are hidden.
 */
#include "game/climber/ShownWithRenderer.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ShownWithRenderer::Reflect(TypeBuilder<ShownWithRenderer>& t) { t.Field("renderer", &ShownWithRenderer::renderer); }

void ShownWithRenderer::LateUpdate() {
    const bool shown = renderer && renderer->enabled();
    for (int i = 0; i < transform()->childCount(); ++i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->activeSelf() != shown) child->SetActive(shown);
    }
}

TB_REGISTER_COMPONENT(ShownWithRenderer);

}  // namespace tb::game
