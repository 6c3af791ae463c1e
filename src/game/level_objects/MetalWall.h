#pragma once
#include "game/level_objects/Wall.h"

namespace tb::game {

// A wall the bird cannot cling to: a tap in front of it makes the climber clonk, spark
// and drop (the reaction is the climber's own).
class MetalWall : public Wall {
public:
    MetalWall() : Wall(WallType::MetalWall) {}
};

}  // namespace tb::game
