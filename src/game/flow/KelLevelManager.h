#pragma once
#include <string>
#include <vector>

#include "game/core/EnemyRoster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

// Builds the playable level whenever the state machine asks: the base owns the flow
// subscriptions, picks a level name from the tuning list and keeps the arena's enemies.
class KelLevelManager : public EnemyRoster {
public:
    static inline ServiceHandle<KelLevelManager> instance{"KelLevelManager (the level manager)", "no level is built"};

    // Live arena enemies; the tower game leaves it empty.
    std::vector<Ref<Component>> enemies;
    std::string levelName;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void SetupLevel();
    virtual void ResetLevel();
    virtual void StartLevel();
    void AddEnemy(Component* enemy) override;
    void KillEnemy(Component* enemy) override;

    // Index into the tuning list of level names, for a level past its end.
    int GetRandomLevelIndex(int level);
    // The names the level choice picks from: the tower game's tuning list here; a way to
    // play with levels of its own names its own.
    virtual const std::vector<std::string>& LevelNames() const;

    static void Reflect(TypeBuilder<KelLevelManager>& t);

private:
    // The flow events call through these so the most derived operation runs.
    void OnSetupLevel() { SetupLevel(); }
    void OnResetLevel() { ResetLevel(); }
    void OnStartLevel() { StartLevel(); }
};

}  // namespace tb::game
