/*
 * Sets a panel's top and bottom offsets from the screen's aspect. Awake takes the camera first,
 * since Start and OnEnable both measure through it.
 */
#include "game/ui/SafeZone.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

void SafeZone::Reflect(TypeBuilder<SafeZone>& t) {
    t.Field("topMargin", &SafeZone::topMargin).Field("bottomMargin", &SafeZone::bottomMargin);
}

void SafeZone::Awake() { cam = Camera::main(); }

void SafeZone::Start() { UpdatePanel(); }

void SafeZone::OnEnable() { UpdatePanel(); }

float SafeZone::CurrentAspect() const {
    if (const Camera* c = cam.get()) return c->aspect();
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void SafeZone::UpdatePanel() {
    const float a = CurrentAspect();
    // Skips the repeat call from Start or OnEnable; margins changed at the same aspect are not
    // applied either.
    if (a == aspect) return;
    aspect = a;
    auto* panel = dynamic_cast<RectTransform*>(transform());
    if (!panel) return;
    // 1080 by 2160 gives exactly 0.5 and is inset; 1080 by 1920 gives 0.5625 and is not.
    const bool tall = a <= kTallAspect;
    panel->setOffsetMax({0.0f, tall ? -topMargin : 0.0f});
    panel->setOffsetMin({0.0f, tall ? bottomMargin : 0.0f});
}

TB_REGISTER_COMPONENT(SafeZone);

}  // namespace tb::game
