#include "game/flow/KelLevelSOManager.h"

#include <algorithm>

#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "game/arena/LevelSO.h"
#include "game/camera/CameraScript.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelRandom.h"
#include "game/flow/KelGameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Resources.h"

namespace tb::game {

void KelLevelSOManager::Reflect(TypeBuilder<KelLevelSOManager>& t) {
    t.Field("levelNames", &KelLevelSOManager::levelNames)
        .Method("SetupLevel", &KelLevelSOManager::SetupLevel)
        .Method("ResetLevel", &KelLevelSOManager::ResetLevel)
        .Method("StartLevel", &KelLevelSOManager::StartLevel);
}

const std::vector<std::string>& KelLevelSOManager::LevelNames() const {
    return levelNames.empty() ? KelLevelManager::LevelNames() : levelNames;
}

void KelLevelSOManager::SetupLevel() {
    KelLevelManager::SetupLevel();
    level = Resources::Load<LevelSO>("SOLevels/" + levelName);
    if (KelPlayer* old = KelPlayer::instance.peek()) Object::Destroy(old->gameObject());
    // A missing asset is logged by the loader; the arena stays empty rather than half-built.
    if (!level) return;
    if (level->playerPrefab) Instantiate(level->playerPrefab, transform());
    KelRandom::SetSeed(level->offsetSeed + KelPlayerData::level());
    // Quietly: a scene without the arena's rig (a test's bare arena) keeps its camera.
    if (CameraScript* rig = CameraScript::instance.peek()) rig->Init();
    enemies.clear();
    for (int c = 0; c < level->columns; ++c) {
        for (int r = 0; r < level->rows; ++r) {
            const Enemy* cell = level->board.Cell(c, r);
            if (!cell || cell->type == EnemyType::None) continue;
            const std::string name(EnumNames<EnemyType>::Name(cell->type));
            GameObject* go = Instantiate(Resources::Load<Prefab>(name), transform());
            auto* enemy = go ? go->GetComponent<EnemyScript>() : nullptr;
            if (!enemy) {
                Debug::LogError("SOLevels/" + levelName + ": the template '" + name + "' has no EnemyScript");
                if (go) Object::DestroyImmediate(go);
                continue;
            }
            enemy->type = cell->type;
            enemy->Init({static_cast<float>(c), 0.0f, static_cast<float>(r + 1)});
            AddEnemy(enemy);
        }
    }
}

void KelLevelSOManager::ResetLevel() {
    // SetupLevel only empties the list, so the old enemies' objects have to be destroyed here,
    // while the handles still lead to them.
    for (const auto& e : enemies)
        if (e) Object::Destroy(e->gameObject());
    enemies.clear();
    SetupLevel();
}

void KelLevelSOManager::StartLevel() {
    // Entries that are gone or are not an EnemyScript come out of the cast as null and are
    // skipped.
    for (const auto& e : enemies)
        if (auto* enemy = dynamic_cast<EnemyScript*>(e.get())) enemy->LevelStart();
    if (KelPlayer* fighter = KelPlayer::instance.peek()) fighter->LevelStart();
}

// An enemy that splits must add its copies before it is reported dead, or the list could run empty
// and end the level early.
void KelLevelSOManager::AddEnemy(Component* enemy) { enemies.emplace_back(enemy); }

// Only the death of a listed enemy can complete the level: an empty board, or a second
// report of the same death, never does.
void KelLevelSOManager::KillEnemy(Component* enemy) {
    const bool listed = std::any_of(enemies.begin(), enemies.end(), [enemy](const Ref<Component>& e) { return e.get() == enemy; });
    std::erase_if(enemies, [enemy](const Ref<Component>& e) { return e.get() == enemy || !e; });
    if (listed && enemies.empty()) {
        StopCoroutine("CompleteCR");
        StartCoroutine(CompleteCR(), "CompleteCR");
    }
}

// The dying enemy reports its death before it drops its coin; completing the level there
// and then would bank the level's coins without the last one. At the frame's end the
// coin is counted, and a fighter that fell in the same frame has lost the level instead.
Routine KelLevelSOManager::CompleteCR() {
    co_await EndOfFrame{};
    KelGameManager* flow = KelGameManager::instance.peek();
    if (enemies.empty() && flow && flow->isPlaying()) flow->LevelCompleted();
}

TB_REGISTER_COMPONENT(KelLevelSOManager);

}  // namespace tb::game
