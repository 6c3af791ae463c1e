/*
 * Redirects the data folder in the launch options for the lifetime of the object, so it must be
 * built before those options are used. An empty folder_ means nothing was redirected, and the
 * destructor then deletes nothing.
 */
#include "game/app/ScratchStore.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/LaunchOptions.h"

namespace tb::game {

ScratchStore::ScratchStore(LaunchOptions& options) {
    const bool watching = options.extra.count("replay") || options.extra.count("autoplay");
    if (!watching || !options.dataDir.empty()) return;
    folder_ = std::filesystem::temp_directory_path() / ("towerbird-watch-" + std::to_string(getpid()));
    options.dataDir = folder_;
    std::printf("Playing on a scratch store: your saved progress is left alone (--data-dir DIR to choose one).\n");
    std::fflush(stdout);
}

ScratchStore::~ScratchStore() {
    if (folder_.empty()) return;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace tb::game
