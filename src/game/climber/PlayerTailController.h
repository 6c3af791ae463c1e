#pragma once
#include <vector>

#include "game/climber/EggFollower.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class NewPlayer;

// Moves the collected eggs after every other per-frame update: in a column below the
// tail point while the bird clings and aims, in a chasing chain while it flies.
class PlayerTailController : public Component {
public:
    Ref<Transform> tailPos;
    int amountOfFollowers = 4;
    std::vector<Ref<EggFollower>> followers;
    Ref<NewPlayer> Player;
    float minDist = 0.6f;
    float moveSpeed = 10.0f;
    float offset = 0.8f;

    void ToggleAiming(bool aiming) { isAiming_ = aiming; }
    bool isAiming() const { return isAiming_; }
    void AddEgg(EggFollower* eggFollower);
    const std::vector<Vector3>& tailPositions() const { return tailPositions_; }

    void LateUpdate() override;
    // The eggs left their level when picked up; they go with the bird.
    void OnDestroy() override;

    static void Reflect(TypeBuilder<PlayerTailController>& t);

private:
    void LineUp(float dt);
    void Chase(float dt);

    bool isAiming_ = false;
    std::vector<Vector3> tailPositions_;
};

}  // namespace tb::game
