#pragma once
#include "game/level_objects/Wall.h"

namespace tb {
struct Collision;
}

namespace tb::game {

// A solid spiked wall: an active bird that touches it dies in a puff of feathers.
class DeadlyWall : public Wall {
public:
    DeadlyWall() : Wall(WallType::DeadlyWall) {}

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace tb::game
