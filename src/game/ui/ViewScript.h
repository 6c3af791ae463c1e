#pragma once
#include "game/core/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/core/ProcessState.h"

namespace tb::game {

// A full-screen panel that can be shown and hidden; the base of every screen. Views
// start hidden; the state machine and other views show them. Showing fades the
// optional dimming image in from clear to the opacity it was designed with, over one
// second of unscaled time. A view also opens and closes the settings screen from
// whichever view asked, remembering where to return.
class ViewScript : public Component {
public:
    // Root of the view's visible content.
    Ref<GameObject> container;
    // Enabled with the view and disabled with it; optional.
    Ref<LayoutGroup> layout;
    // Dimming image faded in by Show; optional.
    Ref<Image> fade;
    // True while the view is shown.
    bool active = false;

    // The view that opened the settings screen.
    static inline ViewScript* lastView = nullptr;
    TB_PROCESS_MEMBER(lastView);

    // The creation step: remembers the fade's designed opacity, then starts hidden.
    void Awake() override;
    virtual void Hide();
    virtual void Show();

    void SettingsButtonTapped();
    void CloseSettingsButtonTapped();

    void OnDestroy() override;

    static void Reflect(TypeBuilder<ViewScript>& t);

private:
    static constexpr float kFadeDuration = 1.0f;

    Routine FadeCR();
    void SetFadeAlpha(float a);

    float fadeAlpha_ = 0.0f;
    GameState lastState_ = GameState::mainMenu;
};

}  // namespace tb::game
