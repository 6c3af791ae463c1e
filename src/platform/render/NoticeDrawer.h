#pragma once
#include <string>
#include <vector>

namespace tb {

class QuadBatch;

// Draws the screen notices (progress not being saved, a scene that failed to load) over
// the top of the picture: white text on a dark band, wrapped to the picture's width. It
// needs only the built-in font, so it shows even when the game's interface did not load.
class NoticeDrawer {
public:
    static void Draw(QuadBatch& batch, int width, int height);
    // `text` broken into lines no wider than `width` pixels at `pixelSize`.
    static std::vector<std::string> Wrap(const std::string& text, float width, float pixelSize);
};

}  // namespace tb
