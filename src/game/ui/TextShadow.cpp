#include "game/ui/TextShadow.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void TextShadow::Reflect(TypeBuilder<TextShadow>& t) { t.Field("source", &TextShadow::source); }

void TextShadow::Awake() {
    text_ = GetComponent<Text>();
    if (!source && transform()->parent()) source = transform()->parent()->gameObject()->GetComponent<Text>();
    LateUpdate();
}

void TextShadow::LateUpdate() {
    // Copies only on a change: the comparison costs no allocation.
    if (text_ && source && text_->text != source->text) text_->text = source->text;
}

TB_REGISTER_COMPONENT(TextShadow);

}  // namespace tb::game
