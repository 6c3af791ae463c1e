#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"

namespace tb {

class Texture2D;

// Pixels kept at full size by a sliced image: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A picture for images: an area of a texture, its pivot, how many of its pixels make
// one canvas unit at the reference density, and the border a sliced image keeps.
// Loaded from "<path>.png" by resource path (the texture is the shared Texture2D of
// that path); an optional "<path>.json" beside it (the sprite generator writes one for
// each sprite) gives { "border": [left, bottom, right, top], "pixelsPerUnit": 100,
// "pivot": [x, y] }. Code makes its own with Create; the texture must outlive it.
class Sprite : public Object {
public:
    static std::unique_ptr<Sprite> Create(const Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {});
    static std::unique_ptr<Sprite> Load(const std::filesystem::path& png, std::string_view resourcePath);

    const Texture2D* texture() const { return texture_; }
    // In pixels of the texture, from its lower-left corner.
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    // The area in texture coordinates (0..1, v up).
    Rect uvRect() const;

private:
    const Texture2D* texture_ = nullptr;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
};

}  // namespace tb
