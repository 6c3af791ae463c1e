/*
 * Keeps the process-wide settings in one record, which the static getters read and the engine's
 * setters overwrite. The frame rate is the exception: it lives in Time and is only passed through.
 * LocalNow asks the injected clock first and the system second.
 */
#include "platform/core/Application.h"

#include <cstdlib>

#include "platform/core/BrowserStorage.h"
#include "platform/core/Time.h"

namespace tb {
namespace {

// These defaults hold until a setter is called. The persistent path is worked out once, when the
// record is created, so later changes to the environment do not move it.
struct AppState {
    std::string version = TB_VERSION;
    std::filesystem::path dataPath = "assets";
    std::filesystem::path persistentDataPath = Application::DefaultPersistentDataPath();
    bool headless = false;
    bool focused = true;
    bool debugBuild = TB_DEVELOPMENT_BUILD;
    Application::Clock clock;
};

// Created on first use, so static initialisers in other files can already call it.
AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

const std::string& Application::version() { return State().version; }
bool Application::isDebugBuild() { return State().debugBuild; }
bool Application::isHeadless() { return State().headless; }
// The reference stays good, but what it shows changes with SetDataPath; copy it to keep the old
// value.
const std::filesystem::path& Application::dataPath() { return State().dataPath; }
const std::filesystem::path& Application::persistentDataPath() { return State().persistentDataPath; }
bool Application::isFocused() { return State().focused; }
int Application::targetFrameRate() { return Time::targetFrameRate(); }
void Application::setTargetFrameRate(int fps) { Time::setTargetFrameRate(fps); }

std::tm Application::LocalNow() {
    if (State().clock) return State().clock();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills our own struct, where plain localtime would hand out a shared one.
    localtime_r(&now, &local);
    return local;
}

void Application::SetLocalClock(Clock clock) { State().clock = std::move(clock); }
void Application::SetDataPath(std::filesystem::path p) { State().dataPath = std::move(p); }
void Application::SetPersistentDataPath(std::filesystem::path p) { State().persistentDataPath = std::move(p); }
void Application::SetHeadless(bool headless) { State().headless = headless; }
void Application::SetFocused(bool focused) { State().focused = focused; }
void Application::SetDebugBuild(bool debug) { State().debugBuild = debug; }

std::filesystem::path Application::DefaultPersistentDataPath() {
#ifdef __EMSCRIPTEN__
    // The browser keeps only what is under the mirrored folder.
    return BrowserStorage::MountPoint() / "towerbird";
#endif
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "towerbird";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "towerbird";
    // With neither variable set, the data goes under the system's temporary folder. The path is
    // only put together here; no folder is created.
    return std::filesystem::temp_directory_path() / "towerbird";
}

}  // namespace tb
