#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tb {

// What the command line asks of the engine. Options the engine does not know are kept
// for the game (`extra`), so that the game adds its own without the engine knowing them.
struct LaunchOptions {
    bool headless = false;
    int frames = -1;                 // stop after this many frames; -1: run until quit
    float frameTime = 1.0f / 60.0f;  // headless clock step
    // Advance by frameTime in a window too (replays watched at normal speed stay exact).
    bool fixedFrameTime = false;
    // The device reports no internet connection (see Reachability).
    bool offline = false;
    int windowWidth = 540, windowHeight = 960;
    bool windowSizeGiven = false;  // --window was on the command line
    std::filesystem::path screenshot;  // write the last frame here
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    // --gpu hardware|software: how fast the device draws, when it should not be asked.
    std::string gpuClass;
    std::map<std::string, std::string> extra;  // --name value, or --name with "" for flags

    // Parses argv. On a malformed or unknown engine option returns an error text.
    static std::optional<std::string> Parse(int argc, const char* const* argv, LaunchOptions& out,
                                            const std::vector<std::string>& gameOptions,
                                            const std::vector<std::string>& gameFlags);
    static std::string Usage();

    // The game option `name` as a whole number from 1 to `max`: `fallback` when it was not
    // given, -1 when it is not such a number (the caller says which option was wrong).
    int PositiveNumber(const std::string& name, int fallback, int max = 2147483647) const;
};

}  // namespace tb
