#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class EnemyScript;

// An older way of describing an arena level on a scene object, before level assets; kept
// so old scenes still load. Play reads nothing of it.
class LevelScript : public Component {
public:
    Prefab* playerPrefab = nullptr;
    int offsetSeed = 0;
    std::vector<Ref<EnemyScript>> enemies;
    float width = 10.0f;

    static void Reflect(TypeBuilder<LevelScript>& t);
};

}  // namespace tb::game
