#include "game/arena/DamageOverlay.h"

#include "game/arena/DamageScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {
namespace {
// One canvas for every enemy's indicator, so that thirty enemies add thirty small
// pictures and not thirty canvases; it goes with the scene.
Ref<Transform> sharedCanvas;
}  // namespace

void DamageOverlay::Reflect(TypeBuilder<DamageOverlay>& t) {
    t.Field("indicator", &DamageOverlay::indicator).Field("indicatorCanvas", &DamageOverlay::indicatorCanvas);
}

Transform* DamageOverlay::SharedCanvas() {
    if (!sharedCanvas && indicatorCanvas)
        if (GameObject* go = Instantiate(indicatorCanvas)) sharedCanvas = go->transform();
    return sharedCanvas.get();
}

// Before the DamageScript's own start, which hides the marker and the bar it was given.
void DamageOverlay::Awake() { Attach(); }

void DamageOverlay::Attach() {
    auto* damage = GetComponent<DamageScript>();
    Transform* canvas = SharedCanvas();
    if (!damage || !indicator || !canvas) {
        Debug::LogWarning("DamageOverlay on \"" + gameObject()->name() +
                          "\": needs a DamageScript beside it, an indicator and an indicator canvas");
        return;
    }
    GameObject* go = Instantiate(indicator, canvas);
    placed_ = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    if (!placed_) return;
    auto part = [&](const char* path) { return dynamic_cast<RectTransform*>(placed_->Find(path)); };
    damage->bg = part("Bar");
    damage->attack = part("Attack");
    RectTransform* fill = part("Bar/Fill");
    damage->fillImage = fill ? fill->gameObject()->GetComponent<Image>() : nullptr;
    damage->canvas = go->GetComponentInChildren<CanvasGroup>();
}

void DamageOverlay::Show(bool show) {
    if (placed_) placed_->gameObject()->SetActive(show);
}

void DamageOverlay::OnEnable() { Show(onScreen_); }
void DamageOverlay::OnDisable() { Show(false); }

void DamageOverlay::OnDestroy() {
    if (placed_) Object::Destroy(placed_->gameObject());
}

// At this object's point on the screen; a point behind the camera shows nothing.
void DamageOverlay::LateUpdate() {
    Camera* camera = Camera::main();
    if (!placed_ || !camera) return;
    const Vector3 p = camera->WorldToScreenPoint(transform()->position());
    const bool onScreen = p.z > 0.0f;
    if (onScreen != onScreen_) {
        onScreen_ = onScreen;
        Show(onScreen);
    }
    if (onScreen) placed_->setPosition({p.x, p.y, 0.0f});
}

TB_REGISTER_COMPONENT(DamageOverlay);

}  // namespace tb::game
