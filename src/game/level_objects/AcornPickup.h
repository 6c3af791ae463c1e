#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class NewPlayer;
class SoundEffect;

// An acorn, the game's coin. The bird that flies through it collects one coin for the
// level and flies on one unit per second faster. It counts once, however many entries
// the physics step reports. Its visible model is its first child.
class AcornPickup : public Component {
public:
    SoundEffect* pickupSFX = nullptr;

    AcornPickup();
    ~AcornPickup() override;
    AcornPickup(const AcornPickup&) = delete;
    AcornPickup& operator=(const AcornPickup&) = delete;

    bool triggered() const { return triggered_; }

    // Every acorn that exists, active or not, in no order: the level's end counts the
    // acorns left under the level from these instead of searching the whole level.
    static const std::vector<AcornPickup*>& all() { return all_; }

    void OnTriggerEnter(Collider* other) override;

    static void Reflect(TypeBuilder<AcornPickup>& t);

private:
    Routine Pickup_CO(NewPlayer* bird);

    bool triggered_ = false;
    static inline std::vector<AcornPickup*> all_;
};

}  // namespace tb::game
