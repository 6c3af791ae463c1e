#pragma once
#include <cstdint>

#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/ServiceHandle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace tb::game {

// How the hand marks the player's finger: not at all, pressing after a moment and fading
// out on release (for recordings of play), or always shown where the finger is.
enum class TutHandState : int32_t { Off, Pressed, Always };

// A cartoon hand on the interface canvas. As a touch marker it follows the finger in
// the mode `state` (the administrator's screen and the key T choose it). As a tutorial,
// ShowTutorial loops a demonstration: press at one world point, drag to another, let
// go; while it runs (`tutorialOn`) the marker rests. World points are placed through
// the tower camera each time the hand moves, so the demonstration follows the camera.
// One per scene, published in `instance`; its object is a child of the canvas.
class TutorialHandScript : public Component {
public:
    static inline ServiceHandle<TutorialHandScript> instance{"TutorialHandScript (the tutorial hand)",
                                                            "no hand is shown"};
    static inline bool tutorialOn = false;
    TB_PROCESS_MEMBER(tutorialOn);

    TutHandState state = TutHandState::Off;
    // The hand's place on the canvas; its object is switched on and off to show it.
    Ref<RectTransform> handTRN;
    Ref<Image> hand;
    Sprite* hand1 = nullptr;  // open
    Sprite* hand2 = nullptr;  // pressing
    // Uniform scale of the hand image, applied at start.
    float handScale = 1.0f;

    void Show();
    void Hide();
    void Move(Vector3 worldPos);
    void Press();
    void Release();
    void ShowTutorial(Vector3 startPosIn, Vector3 endPosIn);
    void HideTutorial();
    bool shown() const { return handTRN && handTRN->gameObject()->activeSelf(); }
    // The canvas point of a world point, from the canvas's pivot, in canvas units.
    Vector2 UIPos(Vector3 worldPos) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<TutorialHandScript>& t);

private:
    static constexpr float kPressDelay = 0.1f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kDragSeconds = 2.0f;

    Routine PressCR();
    Routine ReleaseCR();
    Routine DragCR();
    void StopRoutines();
    void SetPicture(Sprite* s);
    void Place(Vector3 worldPos);
    void SetHandOn(bool on);
    void FollowFinger();

    Ref<RectTransform> canvas_;
    Vector3 startPos_, endPos_;
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::TutHandState, "Off", "Pressed", "Always");
