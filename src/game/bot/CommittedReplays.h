#pragma once
#include <optional>

#include "platform/core/Replay.h"

namespace tb::game {

// The replays that come with the game (Replays/LevelN.replay among the assets, or in a
// designer's level folder), found for a level number. Asked while an engine runs (the
// assets are found through it): past the levels that have their own, a level plays the
// template of an earlier one, and that level's replay wins it too.
class CommittedReplays {
public:
    static std::optional<Replay> For(int level);
    // Only the level's own replay; null when it has none or it names another level.
    static std::optional<Replay> Own(int level);
    // The list entry that level number `level` builds.
    static int TemplateOf(int level);
};

}  // namespace tb::game
