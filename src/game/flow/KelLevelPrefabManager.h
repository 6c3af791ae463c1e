#pragma once
#include "game/flow/KelLevelManager.h"
#include "game/core/KelPlayerData.h"
#include "game/core/LevelData.h"
#include "game/level_objects/LevelHandler.h"

namespace tb::game {

// The tower game's level manager: builds the level template for the player's level
// number as its own child, then a fresh bird at the level's start position.
class KelLevelPrefabManager : public KelLevelManager {
public:
    Ref<LevelHandler> level;
    LevelData* _levelData = nullptr;
    // Indices below it are the tutorial levels, which the random choice never returns.
    static constexpr int kDefaultLastTutorialIndex = 7;
    int lastTutorialIndex = kDefaultLastTutorialIndex;

    void SetupLevel() override;
    void ResetLevel() override;

    // Index into the level list for level numbers past its end.
    int GetRandomLevel() const;
    // Which entry of the list level number `levelNumber` plays (asking changes nothing).
    int LevelIndexFor(int levelNumber) const;
    // The bird this manager created last.
    GameObject* bird() const { return bird_.get(); }

    static void Reflect(TypeBuilder<KelLevelPrefabManager>& t);

    // Why a built level cannot be played (empty when it can): no handler, no start, no
    // goal, no climbable face ahead of the start.
    static std::string PlayabilityFault(const LevelHandler* handler);

private:
    int levelCount() const;
    Ref<GameObject> bird_;
};

}  // namespace tb::game
