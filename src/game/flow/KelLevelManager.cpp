/*
 * Turns the player's level number into a level name and keeps the list of live enemies. The flow's
 * setup, reset and start events arrive through subscriptions held while the component is enabled.
 * Names are taken in list order first; past the end a seeded draw picks one, so with unchanged
 * lists a level number gives the same name again.
 */
#include "game/flow/KelLevelManager.h"

#include <algorithm>

#include "game/core/KelGameGlobals.h"
#include "game/flow/KelGameManager.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelRandom.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Redraws while the draw is ruled out. A list that rules out every candidate would spin
// for ever; give up after enough draws to have met every index many times over.
template <class Excluded>
int DrawAllowed(int n, Excluded excluded) {
    int x = KelRandom::Range(0, n, false);
    for (int tries = 0; excluded(x) && tries < 10000; ++tries) x = KelRandom::Range(0, n, false);
    // When the tries run out this can still be an excluded index.
    return x;
}

}  // namespace

void KelLevelManager::Reflect(TypeBuilder<KelLevelManager>& t) {
    t.Method("SetupLevel", &KelLevelManager::SetupLevel)
        .Method("ResetLevel", &KelLevelManager::ResetLevel)
        .Method("StartLevel", &KelLevelManager::StartLevel);
}

void KelLevelManager::Awake() {
    instance = this;
    Publish();
}

void KelLevelManager::OnDestroy() {
    // A manager created later may already hold the handle, and must keep it.
    if (instance == this) instance = nullptr;
    Withdraw();
}

void KelLevelManager::OnEnable() {
    KelGameManager::ResetLevelEvent.Subscribe(this, &KelLevelManager::OnResetLevel);
    KelGameManager::SetupLevelEvent.Subscribe(this, &KelLevelManager::OnSetupLevel);
    KelGameManager::StartLevelEvent.Subscribe(this, &KelLevelManager::OnStartLevel);
}

void KelLevelManager::OnDisable() {
    KelGameManager::ResetLevelEvent.Unsubscribe(this, &KelLevelManager::OnResetLevel);
    KelGameManager::SetupLevelEvent.Unsubscribe(this, &KelLevelManager::OnSetupLevel);
    KelGameManager::StartLevelEvent.Unsubscribe(this, &KelLevelManager::OnStartLevel);
}

void KelLevelManager::SetupLevel() {
    const int level = KelPlayerData::level();
    const auto& names = LevelNames();
    // A list without a name leaves nothing to build.
    if (names.empty()) return;
    KelRandom::SetSeed(level);
    int i = level - 1;
    // With 10 names, level 4 takes index 3, while level 13 gives i = 12 and goes to the draw,
    // which reseeds the generator.
    if (i >= static_cast<int>(names.size())) i = GetRandomLevelIndex(level - 1);
    levelName = names[static_cast<size_t>(i)];
}

void KelLevelManager::ResetLevel() { SetupLevel(); }

void KelLevelManager::StartLevel() {}

const std::vector<std::string>& KelLevelManager::LevelNames() const { return KelGameGlobals::allLevels; }

int KelLevelManager::GetRandomLevelIndex(int p) {
    const auto& names = LevelNames();
    const auto& black = KelGameGlobals::blackListedLevels;
    const int n = static_cast<int>(names.size());
    auto blackListed = [&](int x) { return Contains(black, names[static_cast<size_t>(x)]); };
    std::vector<int> taken;
    for (int j = 3; j >= 1; --j) {
        // For p = 12 the seeds are 15, 14 and 13. These draws avoid only the blacklist, not one
        // another.
        KelRandom::SetSeed(p + j);
        int x = DrawAllowed(n, blackListed);
        taken.push_back(p + j);
        taken.push_back(x);
    }
    // Seeding with p makes the draws above count only through `taken`, and leaves the generator in
    // p's sequence for whatever draws next.
    KelRandom::SetSeed(p);
    return DrawAllowed(n, [&](int x) { return blackListed(x) || Contains(taken, x); });
}

void KelLevelManager::AddEnemy(Component* enemy) {
    if (instance) instance->enemies.emplace_back(enemy);
}

void KelLevelManager::KillEnemy(Component* enemy) {
    // References whose object is gone are dropped too, or they would keep the list from becoming
    // empty.
    std::erase_if(enemies, [enemy](const Ref<Component>& e) { return e.get() == enemy || !e; });
    if (enemies.empty()) KelGameManager::instance->LevelCompleted();
}

}  // namespace tb::game

namespace tb::game {
TB_REGISTER_COMPONENT(KelLevelManager);
}
