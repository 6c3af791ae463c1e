#include "game/flow/KelLevelPrefabManager.h"

#include <algorithm>

#include "game/camera/PokeCam.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelRandom.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Physics.h"
#include "game/level_objects/GoalScript.h"

namespace tb::game {

void KelLevelPrefabManager::Reflect(TypeBuilder<KelLevelPrefabManager>& t) {
    t.Base<KelLevelManager>()
        .Field("_levelData", &KelLevelPrefabManager::_levelData)
        .Field("lastTutorialIndex", &KelLevelPrefabManager::lastTutorialIndex);
}

void KelLevelPrefabManager::ResetLevel() { SetupLevel(); }

int KelLevelPrefabManager::GetRandomLevel(int l) {
    const int n = static_cast<int>(_levelData->assetsPath.size());
    const int t = lastTutorialIndex;
    std::vector<int> taken;
    for (int k = 3; k >= 1; --k) {
        KelRandom::SetSeed(l + k - 1);
        int r = KelRandom::Range(t, n, false);
        taken.push_back(r + k);
        taken.push_back(r);
    }
    KelRandom::SetSeed(l - 1);
    int r = KelRandom::Range(t, n, false);
    // At most six values are ruled out; a list with fewer free entries would redraw for
    // ever, so stop after enough draws to have met every entry many times.
    for (int tries = 0; std::find(taken.begin(), taken.end(), r) != taken.end() && tries < 10000; ++tries)
        r = KelRandom::Range(t, n, false);
    return r;
}

int KelLevelPrefabManager::LevelIndexFor(int levelNumber) {
    const int n = static_cast<int>(_levelData->assetsPath.size());
    KelRandom::SetSeed(levelNumber - 1);
    int i = levelNumber - 1;
    if (i >= n) i = n > 3 ? GetRandomLevel(levelNumber) : (levelNumber - 1) % n;
    return i;
}

std::string KelLevelPrefabManager::PlayabilityFault(const LevelHandler* handler) {
    if (!handler) return "a level needs a LevelHandler on its root";
    if (!handler->startPos) return "the LevelHandler has no startPos";
    if (!handler->Goal()) return "the level has no goal (a GoalScript)";
    // The bird looks for its face straight ahead (+z) of where it is created, as far as
    // it reaches: the same cast, so no level it can start is refused.
    RaycastHit hit;
    const Vector3 start = handler->startPos->transform()->position();
    Physics::SyncTransforms();
    if (!Physics::Raycast(start, Vector3::forward(), hit, NewPlayer::startWallReach, LayerMask::GetMask({"Climbable"})))
        return "no climbable face within " + std::to_string(static_cast<int>(NewPlayer::startWallReach)) +
               " units ahead (+z) of startPos; move startPos in front of a face on the Climbable layer";
    return {};
}

void KelLevelPrefabManager::SetupLevel() {
    KelLevelManager::SetupLevel();
    if (bird_) Object::Destroy(bird_.get());
    if (level) Object::Destroy(level->gameObject());
    level.reset();
    if (!_levelData || _levelData->assetsPath.empty()) {
        Debug::LogError("KelLevelPrefabManager: the level list is empty; set _levelData to a LevelData with paths");
        return;
    }
    const int i = LevelIndexFor(KelPlayerData::level());
    const std::string& path = _levelData->assetsPath[static_cast<size_t>(i)];
    GameObject* built = Instantiate(Resources::Load<Prefab>(path), transform());
    LevelHandler* handler = built ? built->GetComponent<LevelHandler>() : nullptr;
    // The template's own errors are logged already; a level that cannot be played is
    // refused whole, so the screens stay as they are and nothing half-built is left.
    if (!built) return;
    if (std::string fault = PlayabilityFault(handler); !fault.empty()) {
        Debug::LogError(path + ": object '" + built->name() + "': " + fault);
        Object::DestroyImmediate(built);
        return;
    }
    level = handler;
    bird_ = Instantiate(Resources::Load<Prefab>("BallPlayer"), handler->startPos->transform()->position(),
                        Quaternion::identity());
    if (PokeCam::instance) PokeCam::instance->Setup();
}

TB_REGISTER_COMPONENT(KelLevelPrefabManager);

}  // namespace tb::game
