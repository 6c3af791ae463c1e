#include "game/flow/KelLevelPrefabManager.h"

#include "game/arena/KelPlayer.h"
#include "game/camera/PokeCam.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelRandom.h"
#include "game/core/LevelChoice.h"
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

int KelLevelPrefabManager::levelCount() const {
    return _levelData ? static_cast<int>(_levelData->assetsPath.size()) : 0;
}

int KelLevelPrefabManager::GetRandomLevel() const {
    return LevelChoice::RandomIndex(KelPlayerData::level(), levelCount(), lastTutorialIndex);
}

int KelLevelPrefabManager::LevelIndexFor(int levelNumber) const {
    return LevelChoice::TemplateIndex(levelNumber, levelCount(), lastTutorialIndex);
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
    const LevelChoice::Choice choice = LevelChoice::Choose(KelPlayerData::level(), levelCount(), lastTutorialIndex);
    // Play draws on from where the level's choice left the generator, as it always has.
    KelRandom::SetState(choice.generatorState);
    const std::string& path = _levelData->assetsPath[static_cast<size_t>(choice.index)];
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
    // The arena's fighter leaves when the tower game takes the stage.
    if (KelPlayer* fighter = KelPlayer::instance.peek()) Object::Destroy(fighter->gameObject());
    bird_ = Instantiate(Resources::Load<Prefab>("BallPlayer"), handler->startPos->transform()->position(),
                        Quaternion::identity());
    if (PokeCam::instance) PokeCam::instance->Setup();
}

TB_REGISTER_COMPONENT(KelLevelPrefabManager);

}  // namespace tb::game
