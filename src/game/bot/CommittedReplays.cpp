#include "game/bot/CommittedReplays.h"

#include <filesystem>
#include <string>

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
    GameObject* holder = GameObject::Find("LevelManager");
    auto* manager = holder ? holder->GetComponent<KelLevelPrefabManager>() : nullptr;
    if (!manager) return std::nullopt;
    std::optional<Replay> same = Own(manager->LevelIndexFor(level) + 1);
    if (same) same->level = level;
    return same;
}

}  // namespace tb::game
