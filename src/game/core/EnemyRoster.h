#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

// The level manager as the arena's enemies see it: each new enemy (a split's copies too)
// joins the roster and each death leaves it, and the level manager completes the level
// when the last one has gone. The flow floor implements it (KelLevelManager).
class EnemyRoster : public Component {
public:
    virtual void AddEnemy(Component* enemy) = 0;
    virtual void KillEnemy(Component* enemy) = 0;

    // The level manager of the scene in play, or null (logged once); `present()` asks quietly.
    static EnemyRoster* current() { return current_.get(); }
    static bool present() { return current_.present(); }

protected:
    void Publish() { current_ = this; }
    void Withdraw() {
        if (current_ == this) current_ = nullptr;
    }

private:
    static inline ServiceHandle<EnemyRoster> current_{"level manager (KelLevelManager)", "the enemy is not counted"};
};

}  // namespace tb::game
