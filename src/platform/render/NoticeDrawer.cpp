/*
 * Lays out the current notices and draws them into the caller's quad batch. The text is wrapped
 * first, because the number of lines sets the height of the band, which has to be drawn before the
 * text it lies under.
 */
#include "platform/render/NoticeDrawer.h"

#include <algorithm>
#include <sstream>

#include "platform/core/ScreenNotice.h"
#include "platform/render/Font.h"
#include "platform/render/QuadBatch.h"

namespace tb {
namespace {

constexpr float kMargin = 12.0f;

// Readable on a phone held upright: about 1/30 of the picture's width, never tiny.
float TextSize(int width) { return std::max(14.0f, static_cast<float>(width) / 30.0f); }

}  // namespace

// Greedy wrapping: a word joins the line while the result still fits. Runs of blanks and line
// breaks in `text` become single spaces. A single word wider than `width` gets its own line and is
// not split. Without a font nothing is measured and all words stay on one line.
std::vector<std::string> NoticeDrawer::Wrap(const std::string& text, float width, float pixelSize) {
    std::vector<std::string> lines;
    Font* font = Font::Get("Arial.ttf");
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && font && font->MeasureWidth(longer, pixelSize) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void NoticeDrawer::Draw(QuadBatch& batch, int width, int height) {
    if (ScreenNotice::lines().empty()) return;
    Font* font = Font::Get("Arial.ttf");
    if (!font) return;
    const float size = TextSize(width);
    const float lineHeight = font->LineHeight(size);
    std::vector<std::string> lines;
    for (const std::string& notice : ScreenNotice::lines())
        for (std::string& l : Wrap(notice, static_cast<float>(width) - 2.0f * kMargin, size)) lines.push_back(std::move(l));
    const float bandHeight = lineHeight * static_cast<float>(lines.size()) + 2.0f * kMargin;
    const float top = static_cast<float>(height);
    batch.DrawRect(Rect(0.0f, top - bandHeight, static_cast<float>(width), bandHeight), nullptr, Color(0.1f, 0.0f, 0.0f, 0.85f));
    // Y grows upwards, so the first baseline lies one ascent below the top margin and later ones
    // step down.
    float baseline = top - kMargin - font->Ascent(size);
    for (const std::string& l : lines) {
        batch.DrawText(*font, l, size, Vector2(kMargin, baseline), Color(1.0f, 1.0f, 1.0f, 1.0f));
        baseline -= lineHeight;
    }
}

}  // namespace tb
