#include "game/bot/CommittedReplays.h"

#include <filesystem>
#include <string>

#include "game/core/LevelChoice.h"
#include "game/core/LevelData.h"
#include "game/flow/KelLevelPrefabManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace tb::game {

std::optional<Replay> CommittedReplays::Own(int level) {
    const std::filesystem::path file = Resources::Locate("Replays/Level" + std::to_string(level), {".replay"});
    if (file.empty()) return std::nullopt;
    std::string error;
    std::optional<Replay> replay = Replay::Load(file, error);
    if (!replay || replay->level != level) return std::nullopt;
    return replay;
}

// Level 21 plays the template of level 16: the same tower, so the same touches win it.
std::optional<Replay> CommittedReplays::For(int level) {
    if (std::optional<Replay> own = Own(level)) return own;
    std::optional<Replay> same = Own(TemplateOf(level) + 1);
    if (same) same->level = level;
    return same;
}

// The running scene's level manager knows its list and tutorials; without one, the
// shipped list and the manager's own default.
int CommittedReplays::TemplateOf(int level) {
    GameObject* holder = GameObject::Find("LevelManager");
    if (auto* manager = holder ? holder->GetComponent<KelLevelPrefabManager>() : nullptr)
        return manager->LevelIndexFor(level);
    const LevelData* list = Resources::Load<LevelData>("Levels/LevelData");
    const int count = list ? static_cast<int>(list->assetsPath.size()) : 0;
    return LevelChoice::TemplateIndex(level, count, KelLevelPrefabManager::kDefaultLastTutorialIndex);
}

}  // namespace tb::game
