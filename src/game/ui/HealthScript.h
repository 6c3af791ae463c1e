#pragma once
#include <vector>

#include "game/ui/HeartScript.h"

namespace tb::game {

// The row of hearts, for games that give the bird more than one life
// (KelGameGlobals::maxLives above 1; otherwise it does nothing at all). At its start it
// shows as many hearts as the bird may have; on every change of the player's lives the
// hearts between the old and the new count drain or refill, the one holding a fraction
// of a life partly.
class HealthScript : public Component {
public:
    // In display order.
    std::vector<Ref<HeartScript>> hearts;
    // The lives shown last; 0 at first, so the first level start refills every heart.
    float lives = 0.0f;

    void ChangeLives();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static void Reflect(TypeBuilder<HealthScript>& t);

private:
    static bool HasHearts();
    int HeartCount() const;
    HeartScript* Heart(int index) const;
    void Refill(float newLives);
    void Drain(float newLives);
};

}  // namespace tb::game
