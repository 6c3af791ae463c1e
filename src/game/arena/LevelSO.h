#pragma once
#include <cstdint>

#include "game/arena/Board.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// An arena level, loaded as "SOLevels/<name>": the fighter's template, the seed offset
// and the grid saying which enemy stands on which cell.
class LevelSO : public ScriptableObject {
public:
    Prefab* playerPrefab = nullptr;
    int32_t offsetSeed = 0;
    int32_t columns = 32;
    int32_t rows = 16;
    Board board;
    bool rushMode = false;  // kept with the level; play does not read it

    static void Reflect(TypeBuilder<LevelSO>& t) {
        t.Field("playerPrefab", &LevelSO::playerPrefab)
            .Field("offsetSeed", &LevelSO::offsetSeed)
            .Field("columns", &LevelSO::columns)
            .Field("rows", &LevelSO::rows)
            .Field("board", &LevelSO::board)
            .Field("rushMode", &LevelSO::rushMode);
    }
};

}  // namespace tb::game
