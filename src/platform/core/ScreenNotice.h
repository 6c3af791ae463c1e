#pragma once
#include <string>
#include <vector>

namespace tb {

// Lines the player must read whatever scene is up: progress that is not being saved, a
// scene that could not be loaded. Anyone may post; the renderer draws the lines over
// every picture, so they show even where the game's own interface failed to load.
// Each distinct text is kept once. Main thread only.
class ScreenNotice {
public:
    static void Post(std::string text);
    static const std::vector<std::string>& lines();
    // A new engine starts with none.
    static void Clear();
};

}  // namespace tb
