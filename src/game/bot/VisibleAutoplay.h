#pragma once
#include <optional>

#include "platform/core/Mathf.h"
#include "platform/core/Replay.h"

namespace tb {
class Engine;
}

namespace tb::game {

// Autoplay for people to watch: the committed replays of a run of levels played in the
// window at normal speed, one after another. Each level starts afresh (the game scene
// reloaded, the clock started over), as its replay was recorded. Called after every
// frame; quits the engine after the last level.
class VisibleAutoplay {
public:
    VisibleAutoplay(Engine& engine, int first, int count) : engine_(engine), level_(first), last_(Mathf::SaturatingAdd(first, static_cast<int64_t>(count) - 1)) {}
    // Loads the first level; false when it has no replay to play.
    bool Begin();
    void operator()();

private:
    bool StartLevel();

    Engine& engine_;
    int level_;
    int last_;
    std::optional<Replay> replay_;
    int endedAt_ = -1;  // the frame the level was won or lost, or -1
};

}  // namespace tb::game
