/*
 * Drives the hand picture from two sources that must not run together: live touches read in
 * Update, and the looping demonstration started by ShowTutorial. `tutorialOn` decides between
 * them. Press, release and drag are coroutines started and stopped by name, and a new one starts
 * only after StopRoutines has ended the others, so a single routine at a time changes the picture.
 * World points reach the canvas through Place and UIPos, which need the canvas found in Start.
 */
#include "game/ui/TutorialHandScript.h"

#include "game/camera/PokeCam.h"
#include "game/core/KelLerp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace tb::game {
namespace {

// Each routine is started and stopped under the same name; with two different names StopRoutines
// would miss it.
constexpr const char* kPress = "PressCR";
constexpr const char* kRelease = "ReleaseCR";
constexpr const char* kDrag = "DragCR";

}  // namespace

void TutorialHandScript::Reflect(TypeBuilder<TutorialHandScript>& t) {
    t.Field("state", &TutorialHandScript::state)
        .Field("handTRN", &TutorialHandScript::handTRN)
        .Field("hand", &TutorialHandScript::hand)
        .Field("hand1", &TutorialHandScript::hand1)
        .Field("hand2", &TutorialHandScript::hand2)
        .Field("handScale", &TutorialHandScript::handScale)
        .Method("Show", &TutorialHandScript::Show)
        .Method("Hide", &TutorialHandScript::Hide)
        .Method("HideTutorial", &TutorialHandScript::HideTutorial);
}

void TutorialHandScript::Awake() { instance = this; }

// A hand that has already been replaced must not clear its successor. `tutorialOn` is static and
// outlives the object, so it is reset here; otherwise the next hand would ignore touches.
void TutorialHandScript::OnDestroy() {
    if (!(instance == this)) return;
    instance = nullptr;
    tutorialOn = false;
}

void TutorialHandScript::Start() {
    SetPicture(hand1);
    if (hand) hand->transform()->setLocalScale({handScale, handScale, handScale});
    Hide();
    Transform* parent = transform()->parent();
    canvas_ = parent ? dynamic_cast<RectTransform*>(parent) : nullptr;
}

void TutorialHandScript::Update() {
    if (Input::GetKeyDown(KeyCode::T)) {
        // Ending a demonstration leaves `state` alone, and the rest of this Update then handles
        // touches again. Otherwise the key steps Off, Pressed, Always and back to Off.
        if (tutorialOn) HideTutorial();
        else state = static_cast<TutHandState>((static_cast<int>(state) + 1) % 3);
    }
    if (tutorialOn) return;
    // Press is handled before release, so a tap that starts and ends within one frame finishes as
    // a release.
    if (Input::GetMouseButtonDown(0) && state != TutHandState::Off) instance->Press();
    if (state != TutHandState::Off) FollowFinger();
    if (Input::GetMouseButtonUp(0) && state != TutHandState::Off) instance->Release();
}

// The finger's screen point taken into the world at the camera's distance from the
// tower's plane, then placed through the tower camera like any world point.
void TutorialHandScript::FollowFinger() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector2 p = Input::mousePosition();
    // With the camera at z = -10 the depth is 10, which for a view along z lands on the plane z =
    // 0.
    const float z = cam->transform()->position().z;
    instance->Move(cam->ScreenToWorldPoint({p.x, p.y, -z}));
}

// Viewport coordinates run from 0 to 1, so subtracting the pivot and scaling by the size gives
// canvas units: x = 0.75 with pivot 0.5 on a canvas 1000 wide gives 250. With no camera or canvas
// the result is the zero point.
Vector2 TutorialHandScript::UIPos(Vector3 worldPos) const {
    Camera* cam = PokeCam::instance.present() && PokeCam::instance->Camera ? PokeCam::instance->Camera.get() : Camera::main();
    if (!cam || !canvas_) return {};
    const Vector3 v = cam->WorldToViewportPoint(worldPos);
    const Vector2 pivot = canvas_->pivot();
    return {(v.x - pivot.x) * canvas_->width(), (v.y - pivot.y) * canvas_->height()};
}

void TutorialHandScript::Show() {
    SetPicture(hand1);
    SetHandOn(true);
}

void TutorialHandScript::Hide() {
    SetHandOn(false);
    StopRoutines();
}

// Stops only the drag, so a press or a fade keeps running while the hand follows the finger.
void TutorialHandScript::Move(Vector3 worldPos) {
    StopCoroutine(kDrag);
    Place(worldPos);
}

void TutorialHandScript::Press() {
    StopRoutines();
    StartCoroutine(PressCR(), kPress);
}

void TutorialHandScript::Release() {
    StopRoutines();
    StartCoroutine(ReleaseCR(), kRelease);
}

void TutorialHandScript::ShowTutorial(Vector3 startPosIn, Vector3 endPosIn) {
    tutorialOn = true;
    startPos_ = startPosIn;
    endPos_ = endPosIn;
    StopRoutines();
    StartCoroutine(DragCR(), kDrag);
}

void TutorialHandScript::HideTutorial() {
    tutorialOn = false;
    StopRoutines();
    Hide();
}

Routine TutorialHandScript::PressCR() {
    // A new press may have cut a fade short, leaving the image partly clear.
    if (hand) hand->color = Color::white();
    SetPicture(hand1);
    SetHandOn(true);
    // In Pressed mode the open hand shows briefly before it closes; a release within that delay
    // cancels the change of picture. In Always mode it closes without the wait.
    if (state == TutHandState::Pressed) co_await WaitForSeconds{kPressDelay};
    SetPicture(hand2);
}

Routine TutorialHandScript::ReleaseCR() {
    SetPicture(hand1);
    if (state != TutHandState::Pressed) co_return;  // the open hand stays where the finger left it
    const Color opaque = Color::white(), clear = {1, 1, 1, 0};
    for (float t = 0.0f;;) {
        // Advances by the share of the fade this frame covers: 0.1 s of a 0.5 s fade adds 0.2.
        t += Time::deltaTime() / kFadeSeconds;
        if (hand) hand->color = KelLerp::EaseInCubic(opaque, clear, t, 1.0f);
        co_await EndOfFrame{};
        if (t >= 1.0f) break;
    }
    // Hide() without stopping this routine from inside itself: the others are stopped.
    SetHandOn(false);
}

// Loops until it is stopped by name. After the first second each round takes about 4.25 s, of
// which 2 s is the drag.
Routine TutorialHandScript::DragCR() {
    co_await WaitForSeconds{1.0f};
    for (;;) {
        SetPicture(hand1);
        // Placed before it is shown, so the hand does not flash at the end point of the previous
        // round.
        Place(startPos_);
        SetHandOn(true);
        co_await WaitForSeconds{0.5f};
        SetPicture(hand2);
        co_await WaitForSeconds{0.5f};
        for (float t = 0.0f; t < 1.0f;) {
            // Capped at 1 so the last step lands exactly on the end point.
            t = Mathf::Min(t + Time::deltaTime() / kDragSeconds, 1.0f);
            Place(KelLerp::EaseInOutCubic(startPos_, endPos_, t, 1.0f));
            co_await EndOfFrame{};
        }
        co_await WaitForSeconds{0.25f};
        SetPicture(hand1);
        co_await WaitForSeconds{0.5f};
        SetHandOn(false);
        co_await WaitForSeconds{0.5f};
    }
}

void TutorialHandScript::StopRoutines() {
    StopCoroutine(kDrag);
    StopCoroutine(kPress);
    StopCoroutine(kRelease);
}

void TutorialHandScript::SetPicture(Sprite* s) {
    if (hand) hand->sprite = s;
}

void TutorialHandScript::Place(Vector3 worldPos) {
    if (handTRN) handTRN->setAnchoredPosition(UIPos(worldPos));
}

// Shown opaque: a marker that faded out in Pressed mode must not leave the next
// demonstration invisible.
void TutorialHandScript::SetHandOn(bool on) {
    if (on && hand) hand->color = Color::white();
    if (handTRN) handTRN->gameObject()->SetActive(on);
}

TB_REGISTER_COMPONENT(TutorialHandScript);

}  // namespace tb::game
