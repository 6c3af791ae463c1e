/*
 * Fits the plate's width to its text, once in Awake and then in each LateUpdate. The size is
 * written only when the width differs, and the height is kept. Without a rectangle or a source
 * nothing happens.
 */
#include "game/ui/PillBehindText.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void PillBehindText::Reflect(TypeBuilder<PillBehindText>& t) {
    t.Field("source", &PillBehindText::source).Field("padding", &PillBehindText::padding);
}

void PillBehindText::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!source && transform()->parent()) source = transform()->parent()->gameObject()->GetComponent<Text>();
    LateUpdate();
}

void PillBehindText::LateUpdate() {
    if (!rect_ || !source) return;
    const float width = source->preferredWidth() + padding;
    if (rect_->sizeDelta().x != width) rect_->setSizeDelta({width, rect_->sizeDelta().y});
}

TB_REGISTER_COMPONENT(PillBehindText);

}  // namespace tb::game
