#pragma once
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"

namespace tb::game {

// The kinds of wall piece the climber tells apart.
enum class WallType : int { MetalWall = 0, DeadlyWall = 1 };

// Marker base of the wall pieces the climber inspects: its mount test looks for a Wall
// on the collider its ray hit and reacts to the type. Only the derived pieces exist in
// levels; each fixes its type when it is made.
class Wall : public Component {
public:
    const WallType type;

protected:
    explicit Wall(WallType wallType) : type(wallType) {}
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::WallType, "MetalWall", "DeadlyWall");
