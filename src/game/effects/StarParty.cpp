/*
 * Spawns copies of a star around a rectangle, giving each its index and the total so that its Init
 * can spread them along the outline. Enabling may first move the party and then show it;
 * Show(float) sets the scale and speed factor before running the plain Show. After Init the stars
 * run on their own, and nothing here keeps track of them.
 */
#include "game/effects/StarParty.h"

#include "game/core/GameFlow.h"
#include "game/effects/StarParticle.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace tb::game {

void StarParty::Reflect(TypeBuilder<StarParty>& t) {
    t.Field("amount", &StarParty::amount)
        .Field("maxSpeed", &StarParty::maxSpeed)
        .Field("particlePrefab", &StarParty::particlePrefab)
        .Field("partyTRN", &StarParty::partyTRN)
        .Field("playOnEnable", &StarParty::playOnEnable)
        .Field("moveOnEnable", &StarParty::moveOnEnable)
        .Field("audioSource", &StarParty::audioSource)
        .Method("Show", static_cast<void (StarParty::*)()>(&StarParty::Show));
}

void StarParty::OnEnable() {
    // Moving comes first because each star fixes its world starting point when it is created; a
    // later move would not shift that point.
    if (moveOnEnable) MoveOverWorldPosition();
    if (playOnEnable) Show();
}

void StarParty::Show(float newSize) {
    transform()->setLocalScale(Vector3::one() * newSize);
    // Stays set for later plain shows too: with size 2 and maxSpeed 1, stars get a speed bound of
    // 2.
    size = newSize;
    Show();
}

void StarParty::Show() {
    if (!GameFlow::present()) return;
    if (!particlePrefab || !partyTRN) {
        Debug::LogWarning("StarParty on '" + gameObject()->name() +
                          "' needs particlePrefab and partyTRN; set both in its template");
        return;
    }
    if (SoundOn() && audioSource) audioSource->Play();
    RectTransform* canvas = CanvasRect();
    const float canvasScale = canvas ? canvas->localScale().x : 1.0f;
    for (int index = 0; index < amount; ++index) {
        GameObject* copy = Instantiate(particlePrefab->gameObject(), transform());
        if (!copy) return;
        // Init starts the shrink routine only on an object active in the hierarchy, so the copy
        // must be switched on before it.
        copy->SetActive(true);
        if (StarParticle* star = copy->GetComponent<StarParticle>())
            star->Init(partyTRN.get(), index, amount, canvasScale, size * maxSpeed);
    }
}

// The settings screen keeps the switch in the store; read there until the screen
// publishes its own.
bool StarParty::SoundOn() { return PlayerPrefs::GetInt("soundOn", 1) == 1; }

// The rectangle of the canvas the party is drawn on: its scale is the canvas's pixels
// per unit.
RectTransform* StarParty::CanvasRect() const {
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
}

void StarParty::MoveOverWorldPosition() {
    Camera* camera = Camera::main();
    RectTransform* canvas = CanvasRect();
    RectTransform* own = dynamic_cast<RectTransform*>(transform());
    if (!camera || !canvas || !own) return;
    const Vector3 viewport = camera->WorldToViewportPoint(transform()->position());
    const Vector2 size2{canvas->width(), canvas->height()};
    const Vector2 pivot = canvas->pivot();
    // Viewport coordinates run from 0 to 1 across the view, so subtracting the pivot measures from
    // the canvas's pivot: with pivot 0.5 and width 800, viewport x 0.75 gives 200.
    own->setAnchoredPosition3D({(viewport.x - pivot.x) * size2.x, (viewport.y - pivot.y) * size2.y, -1.0f});
}

TB_REGISTER_COMPONENT(StarParty);

}  // namespace tb::game
