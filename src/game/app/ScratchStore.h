#pragma once
#include <filesystem>

namespace tb {
struct LaunchOptions;
}

namespace tb::game {

// Watching a replay or an autoplay is not playing: without --data-dir such a run gets a
// store of its own in the temporary folder, so the player's saved progress stays as it
// was. Says so in one line, and removes the folder when the run is over.
class ScratchStore {
public:
    explicit ScratchStore(LaunchOptions& options);
    ~ScratchStore();
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace tb::game
