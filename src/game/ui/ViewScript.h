#pragma once
#include "game/core/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// A full-screen panel that can be shown and hidden; the base of every screen. Views
// start hidden; the state machine and other views show them. It also opens and closes
// the settings screen from whichever view asked, remembering where to return.
class ViewScript : public Component {
public:
    // Root of the view's visible content.
    Ref<GameObject> container;
    bool active = false;

    // The view that opened the settings screen.
    static inline ViewScript* lastView = nullptr;

    // The creation step: starts hidden.
    void Awake() override;
    virtual void Hide();
    virtual void Show();

    void SettingsButtonTapped();
    void CloseSettingsButtonTapped();

    void OnDestroy() override;

    static void Reflect(TypeBuilder<ViewScript>& t);

private:
    GameState lastState_ = GameState::mainMenu;
};

}  // namespace tb::game
