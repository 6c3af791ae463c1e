#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb::game {

// A demonstration by the tutorial hand that belongs to play: a kind of it chooses at a
// level's start whether and where to show one (OnStartLevel, then Show); it ends with the
// player's own first press or drag of the joystick (a tap on a button is neither), when
// the state leaves the game (home, settings, an end of the level), or when the component
// is disabled. Subscribed before the game manager, so the press that starts play ("tap
// to play") comes before the level starts and the demonstration, and does not end it.
class HandDemonstration : public Component {
public:
    bool demonstrating() const { return demonstrating_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Which of the player's actions ends the demonstration.
    enum class EndsWith { Press, Drag };
    explicit HandDemonstration(EndsWith endsWith) : endsWith_(endsWith) {}

    virtual void OnStartLevel() = 0;
    // The hand presses at `from` and drags to `to` (world points; the same point for a tap).
    void Show(Vector3 from, Vector3 to);
    void Stop();

private:
    void OnPress();
    void OnDrag(Vector2 axis);

    EndsWith endsWith_;
    bool demonstrating_ = false;
};

}  // namespace tb::game
