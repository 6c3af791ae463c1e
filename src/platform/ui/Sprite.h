#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Rect.h"

namespace tb {

// Pixels kept at full size by a sliced image: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A picture for images: an area of a bitmap, its pivot, how many of its pixels make
// one canvas unit at the reference density, and the border a sliced image keeps.
// Loaded from "<path>.png" by resource path; an optional "<path>.json" beside it (the
// sprite generator writes one for each sprite) gives
// { "border": [left, bottom, right, top], "pixelsPerUnit": 100, "pivot": [x, y] }.
// Code makes its own with Create (procedural sprites).
class Sprite : public Object {
public:
    static std::unique_ptr<Sprite> Create(std::shared_ptr<Bitmap> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {});
    static std::unique_ptr<Sprite> Load(const std::filesystem::path& png);

    const Bitmap* texture() const { return texture_.get(); }
    // In pixels of the bitmap.
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    // The area in texture coordinates (0..1, v up).
    Rect uvRect() const;

private:
    std::shared_ptr<Bitmap> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
};

}  // namespace tb
