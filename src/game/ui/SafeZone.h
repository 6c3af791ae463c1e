#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"

namespace tb::game {

// Insets a full-screen panel (anchored to stretch over the canvas) from the top and
// bottom on screens at least twice as tall as wide, where the notch and the home bar
// are. Looked at when the panel starts and each time it is enabled, not in between.
class SafeZone : public Component {
public:
    // Canvas units.
    float topMargin = 29.0f;
    float bottomMargin = 0.0f;
    // The aspect (width / height) last applied; 0 before the first.
    float aspect = 0.0f;
    // The main camera, taken when created; the screen's own aspect stands in without one.
    Ref<Camera> cam;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<SafeZone>& t);

private:
    static constexpr float kTallAspect = 0.5f;

    void UpdatePanel();
    float CurrentAspect() const;
};

}  // namespace tb::game
