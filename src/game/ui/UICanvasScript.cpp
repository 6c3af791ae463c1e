/*
 * Publishes this canvas on waking and withdraws it on destruction only if no newer one has taken
 * over.
 */
#include "game/ui/UICanvasScript.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void UICanvasScript::Awake() {
    instance = this;
    canvasTransform = dynamic_cast<RectTransform*>(transform());
}

void UICanvasScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

TB_REGISTER_COMPONENT(UICanvasScript);

}  // namespace tb::game
