/*
 * Gives drawable elements the canvas they belong to and a default hit test over the whole
 * rectangle, whatever their alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace tb {

Graphic::Graphic() : UIBehaviour(Role::Graphic) {}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const {
    // Starts at this object; a disabled canvas is passed over, so an enabled one further up can
    // still answer.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

}  // namespace tb
