#include "platform/ui/Sprite.h"

#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace tb {
namespace {

// Reads the optional settings file beside a picture; a broken one is reported and
// the picture is used with the defaults.
void ReadSettings(const std::filesystem::path& png, Vector2& pivot, float& ppu, SpriteBorder& border) {
    std::filesystem::path settings = png;
    settings.replace_extension(".json");
    std::ifstream in(settings);
    if (!in) return;
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        if (j.contains("border")) {
            const auto& b = j.at("border");
            border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
        }
        if (j.contains("pixelsPerUnit")) ppu = j.at("pixelsPerUnit").get<float>();
        if (j.contains("pivot")) pivot = {j.at("pivot").at(0).get<float>(), j.at("pivot").at(1).get<float>()};
    } catch (const std::exception& e) {
        Debug::LogError(settings.string() + ": " + e.what() + " (expected border [l, b, r, t], pixelsPerUnit, pivot [x, y])");
    }
}

const bool registered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(Sprite), {".png"}, [](const std::filesystem::path& file, std::string_view) {
        return std::unique_ptr<Object>(Sprite::Load(file).release());
    });
    return true;
}();

}  // namespace

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<Bitmap> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    auto s = std::make_unique<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    return s;
}

std::unique_ptr<Sprite> Sprite::Load(const std::filesystem::path& png) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogError("Cannot read the picture " + png.string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(w, h);
    // PNG rows run from the top; bitmaps from the bottom.
    for (int y = 0; y < h; ++y)
        std::memcpy(bitmap->Row(h - 1 - y), data + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
                    static_cast<size_t>(w) * 4);
    bitmap->MarkChanged();
    stbi_image_free(data);
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    SpriteBorder border;
    ReadSettings(png, pivot, ppu, border);
    return Create(std::move(bitmap), Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu, border);
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

}  // namespace tb
