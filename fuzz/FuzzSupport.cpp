/*
 * Builds one scratch folder and one engine per process, each on first call; SharedEngine calls
 * Scratch itself, so the folder is there before the engine is pointed at it.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <memory>

#include "platform/app/StandardModules.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace tb::fuzz {
namespace {

struct ScratchFolder {
    // The process id keeps fuzzers running side by side out of each other's files.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("towerbird-fuzz-" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(path / "overlay"); }
    ~ScratchFolder() {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& Scratch() {
    static ScratchFolder folder;
    return folder.path;
}

void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // Truncating matters when inputs shrink: 3 bytes written over 10 leave 3, with no stale tail.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Engine& SharedEngine() {
    static Engine* engine = [] {
        Debug::SetConsoleEnabled(false);
        EngineOptions options;
        options.headless = true;
        options.assetsPath = TB_FUZZ_ASSETS;
        options.dataPath = Scratch() / "data";
        options.syncStoreWrites = false;
        // Never deleted, so no engine destructor runs at exit while the folder is being removed.
        auto* e = new Engine(options);  // kept for the whole run
        StandardModules::Install(*e);
        Resources::SetOverlay(Scratch() / "overlay");
        return e;
    }();
    return *engine;
}

}  // namespace tb::fuzz
