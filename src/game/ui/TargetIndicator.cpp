/*
 * Maps a hit rating to one text and colour pair and writes both to the label before the indicator
 * is switched on. The pairs are registered by name in Reflect.
 */
#include "game/ui/TargetIndicator.h"

#include <stdexcept>

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void TargetIndicator::Reflect(TypeBuilder<TargetIndicator>& t) {
    t.Base<OverlayIndicatorScript>()
        .Field("okColor", &TargetIndicator::okColor)
        .Field("goodColor", &TargetIndicator::goodColor)
        .Field("perfectColor", &TargetIndicator::perfectColor)
        .Field("okText", &TargetIndicator::okText)
        .Field("goodText", &TargetIndicator::goodText)
        .Field("perfectText", &TargetIndicator::perfectText)
        .Field("_tmpText", &TargetIndicator::_tmpText);
}

void TargetIndicator::SetTarget(TargetRing::TargetResult targetResult) {
    // Pointers spare a copy of the string. An unknown rating throws before the label or the active
    // state is touched, so the indicator stays as it was.
    const std::string* text = nullptr;
    const Color* color = nullptr;
    switch (targetResult) {
        case TargetRing::TargetResult::Ok: text = &okText, color = &okColor; break;
        case TargetRing::TargetResult::Good: text = &goodText, color = &goodColor; break;
        case TargetRing::TargetResult::Perfect: text = &perfectText, color = &perfectColor; break;
        default: throw std::out_of_range("targetResult");
    }
    // Without a label the indicator is still switched on.
    if (_tmpText) {
        _tmpText->text = *text;
        _tmpText->color = *color;
    }
    ToggleActive(true);
}

TB_REGISTER_COMPONENT(TargetIndicator);

}  // namespace tb::game
