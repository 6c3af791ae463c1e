#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Sizes a rectangle on a canvas of screen pixels (one without a scaler, such as the
// joystick's) as the same share of the screen's width on every phone: its designed size
// holds on a screen `referenceWidth` pixels wide and grows in proportion on wider ones.
// Applied when created, before anything reads the size at its start, and again whenever
// the screen's width changes.
class ScaleWithScreenWidth : public Component {
public:
    float referenceWidth = 540.0f;

    void Awake() override;
    void Update() override;

    static void Reflect(TypeBuilder<ScaleWithScreenWidth>& t);

private:
    void Apply();
    Vector2 designSize_{};
    int appliedWidth_ = 0;
};

}  // namespace tb::game
