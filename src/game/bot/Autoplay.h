#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace tb::game {

// Plays levels one after another headless, each from a fresh start, with its committed
// replay (Replays/LevelN.replay among the assets), or with the level bot where that
// replay no longer wins the level (the level changed since it was recorded). One line a
// level: what was played, how, and how long it took.
class Autoplay {
public:
    struct Options {
        int first = 1;
        int count = 1;
        std::filesystem::path assetsPath;
        std::filesystem::path dataPath;     // a scratch folder for the runs' store
        std::filesystem::path overlayPath;  // level files standing in for the assets'
        std::function<void(const std::string&)> print;
    };

    struct Row {
        int level = 0;
        std::string levelName;
        std::string source;  // "replay" or "bot"
        int flings = 0;
        int coins = 0;
        int eggs = 0;
        bool won = false;
        float gameSeconds = 0;
        double wallSeconds = 0;
    };

    explicit Autoplay(Options options) : options_(std::move(options)) {}
    Row PlayLevel(int level);
    // Plays them all, printing the table; the number of levels not won.
    int Run();

    static std::string Header();
    static std::string Format(const Row& row);

private:
    Options options_;
};

}  // namespace tb::game
