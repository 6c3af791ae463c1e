#pragma once
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace tb {

// Facts about the running application that game code may ask for.
class Application {
public:
    static const std::string& version();
    static bool isEditor() { return false; }
    static bool isDebugBuild();   // development build: debug keys and the administrator's button
    static bool isHeadless();
    // Folder of the packaged assets (read-only).
    static const std::filesystem::path& dataPath();
    // Writable folder for the store, the analytics file and copied databases.
    static const std::filesystem::path& persistentDataPath();
    static bool isFocused();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Local wall-clock time; tests inject a fixed one.
    using Clock = std::function<std::tm()>;
    static std::tm LocalNow();
    static void SetLocalClock(Clock clock);   // empty restores the system clock

    // Engine side.
    static void SetDataPath(std::filesystem::path p);
    static void SetPersistentDataPath(std::filesystem::path p);
    static void SetHeadless(bool headless);
    static void SetFocused(bool focused);
    static void SetDebugBuild(bool debug);
    // $XDG_DATA_HOME/towerbird, else ~/.local/share/towerbird.
    static std::filesystem::path DefaultPersistentDataPath();
};


}  // namespace tb
