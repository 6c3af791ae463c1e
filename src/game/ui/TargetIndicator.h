#pragma once
#include <string>

#include "game/level_objects/TargetRing.h"
#include "game/ui/OverlayIndicatorScript.h"
#include "platform/ui/Text.h"

namespace tb::game {

// An overlay indicator that also shows how well a target ring was hit: one text and one
// colour for each rating.
class TargetIndicator : public OverlayIndicatorScript {
public:
    Color okColor = Color::white();
    Color goodColor = Color::white();
    Color perfectColor = Color::white();
    std::string okText, goodText, perfectText;
    // Shows the rating.
    Ref<Text> _tmpText;

    // Shows the rating's text in its colour and switches the indicator on. A value
    // outside the three ratings throws std::out_of_range ("targetResult").
    void SetTarget(TargetRing::TargetResult targetResult);

    static void Reflect(TypeBuilder<TargetIndicator>& t);
};

}  // namespace tb::game
