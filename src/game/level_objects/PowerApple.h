#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class NewPlayer;
class SoundEffect;

// A booster. The bird that flies through it bursts it; if another power apple hangs
// within `detectionRange` and not lower, the bird is caught for an instant and shot
// straight at that apple, 10 units per second faster (at most 30), so a row of apples
// carries it along a chain of shots. Without one it simply gains 5 units per second.
class PowerApple : public Component {
public:
    static constexpr float kHoldTime = 0.05f;
    static constexpr float kChainBoost = 10.0f;
    static constexpr float kChainMaxSpeed = 30.0f;
    static constexpr float kLoneBoost = 5.0f;

    // Layers the next apple is looked for on.
    LayerMask powerUp;
    float detectionRange = 5.0f;
    SoundEffect* pickUpSound = nullptr;

    bool triggered() const { return triggered_; }

    // The nearest other apple within range at this apple's height or above (the first
    // found on equal distances). Burst apples still count. `player` is not used.
    bool TryFindClosePowerApple(NewPlayer* player, PowerApple*& result) const;

    void OnTriggerEnter(Collider* other) override;

    static void Reflect(TypeBuilder<PowerApple>& t);

private:
    Routine PowerShot_CO(Ref<NewPlayer> bird, Vector3 dir);

    bool triggered_ = false;
};

}  // namespace tb::game
