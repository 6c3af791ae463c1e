/*
 * Decides whether selectables may react by walking up the hierarchy; opacity and pointer blocking
 * are applied by the canvas walk instead.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace tb {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts).Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        // Tested before ignoreParentGroups, so a non-interactable group blocks even when it
        // ignores its parents. With no active group above, or a null object, interaction is
        // allowed.
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

TB_REGISTER_COMPONENT(CanvasGroup);

}  // namespace tb
