#include "game/ui/OverlayIndicatorScript.h"

#include "game/climber/NewPlayer.h"
#include "game/core/KelLerp.h"
#include "game/core/KelMath.h"
#include "game/ui/GameScreen.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace tb::game {

void OverlayIndicatorScript::Reflect(TypeBuilder<OverlayIndicatorScript>& t) {
    t.Field("target", &OverlayIndicatorScript::target)
        .Field("useTransform", &OverlayIndicatorScript::useTransform)
        .Field("targetPos", &OverlayIndicatorScript::targetPos)
        .Field("icon", &OverlayIndicatorScript::icon)
        .Field("margin2", &OverlayIndicatorScript::margin2)
        .Field("active", &OverlayIndicatorScript::active);
}

void OverlayIndicatorScript::Awake() {
    rTRN = dynamic_cast<RectTransform*>(transform());
    main = Camera::main();
}

void OverlayIndicatorScript::Init(Transform* followed) {
    target = followed;
    useTransform = true;
    AttachToOverlay();
}

void OverlayIndicatorScript::Init(Vector3 worldPoint) {
    targetPos = worldPoint;
    useTransform = false;
    AttachToOverlay();
}

// Under the overlay at its own size and unturned; the clamp keeps to the canvas's size
// of this moment.
void OverlayIndicatorScript::AttachToOverlay() {
    GameScreen* screen = GameScreen::view;
    if (!screen || !screen->overlay || !screen->canvas) {
        Debug::LogWarning("OverlayIndicatorScript on \"" + gameObject()->name() +
                          "\": no game screen with an overlay and a canvas to mark on");
        return;
    }
    transform()->SetParent(screen->overlay.get(), true);
    transform()->setLocalScale(Vector3::one());
    transform()->setLocalEulerAngles(Vector3::zero());
    const Rect r = screen->canvas->rect();
    sizeDelta = {r.width, r.height};
}

void OverlayIndicatorScript::Show(bool show) {
    if (!show || !gameObject()->activeInHierarchy()) return;
    StopCoroutine("Bounce_CR");
    StartCoroutine(Bounce_CR(), "Bounce_CR");
}

void OverlayIndicatorScript::ToggleActive(bool on) {
    active = on;
    gameObject()->SetActive(on);
    Show(on);
}

void OverlayIndicatorScript::LateUpdate() {
    if (!active) return;
    if (useTransform && !target) return;  // the target is gone: stay where it was last
    GameScreen* screen = GameScreen::view;
    if (!main) main = Camera::main();
    if (!main || !screen || !screen->canvas || !rTRN) return;

    const Vector3 world = useTransform ? target->position() : targetPos;
    const Vector2 pivot = screen->canvas->pivot();
    const Rect r = screen->canvas->rect();
    const Vector3 viewport = main->WorldToViewportPoint(world);
    const Vector3 offset{(viewport.x - pivot.x) * r.width, (viewport.y - pivot.y) * r.height, 0.0f};

    const float halfX = sizeDelta.x / 2.0f - margin2, halfY = sizeDelta.y / 2.0f - margin2;
    currentPos = {Mathf::Max(Mathf::Min(offset.x, halfX), -halfX), Mathf::Max(Mathf::Min(offset.y, halfY), -halfY),
                  0.0f};

    // The bird's offset stays in viewport units (within half a unit of the pivot), so the
    // arrow points from about the screen's middle. With no bird it points from the pivot.
    Vector2 bird{};
    if (NewPlayer::instance.present()) {
        const Vector3 b = main->WorldToViewportPoint(NewPlayer::instance->transform()->position());
        bird = {b.x - pivot.x, b.y - pivot.y};
    }
    angle = KelMath::GetAngle(bird.x - offset.x, bird.y - offset.y, false) + 180.0f;

    rTRN->setEulerAngles({0.0f, 0.0f, angle});
    if (icon) icon->setEulerAngles(Vector3::zero());
    rTRN->setAnchoredPosition({currentPos.x, currentPos.y});
}

// From a quarter of the size, bouncing up to full size over half a second. The frame
// that reaches the end applies no scale of its own: the last one shown is just short of
// full size.
Routine OverlayIndicatorScript::Bounce_CR() {
    float elapsed = 0.0f;
    while (elapsed < kBounceSeconds) {
        transform()->setLocalScale(Vector3::one() * KelLerp::EaseOutBounce(kBounceFrom, 1.0f, elapsed, kBounceSeconds));
        co_await EndOfFrame{};
        elapsed = Mathf::Min(elapsed + Time::deltaTime(), kBounceSeconds);
    }
}

TB_REGISTER_COMPONENT(OverlayIndicatorScript);

}  // namespace tb::game
