#pragma once
#include "game/flow/KelLevelManager.h"

namespace tb::game {

class LevelSO;

// The arena's level manager: turns the arena level asset named by the level choice into
// the fighter and one enemy per occupied cell. The level is won when the last enemy,
// split copies included, has died.
class KelLevelSOManager : public KelLevelManager {
public:
    LevelSO* level = nullptr;
    // The arena's own level names, in the order they are first played; past the last the
    // choice goes on among them as the tower game's does among its own.
    std::vector<std::string> levelNames;

    const std::vector<std::string>& LevelNames() const override;

    void Start() override {}
    void SetupLevel() override;
    void ResetLevel() override;
    void StartLevel() override;
    void AddEnemy(Component* enemy) override;
    void KillEnemy(Component* enemy) override;

    static void Reflect(TypeBuilder<KelLevelSOManager>& t);

private:
    Routine CompleteCR();
};

}  // namespace tb::game
