/*
 * Builds sprites over textures, either from code or as the loader for .png resources. Loading
 * fetches the shared texture, starts from default settings, lets the file beside the picture
 * override them, and passes the result through Create, so both routes apply the same fallback for
 * the pixel density. The sprite keeps a bare pointer to its texture and does not own it.
 */
#include "platform/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture2D.h"

namespace tb {
namespace {

// Reads the optional settings file beside a picture; a broken one is reported and
// the picture is used with the defaults.
void ReadSettings(const std::filesystem::path& png, Vector2& pivot, float& ppu, SpriteBorder& border) {
    std::filesystem::path settings = png;
    settings.replace_extension(".json");
    // With an error code, a failing file check counts as no settings instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(settings, ec)) return;
    nlohmann::json j;
    if (!Resources::ReadJson(settings, j)) return;
    // A value is assigned only after it has been read whole. A bad entry throws, keeps its own
    // default and ends the reading, so the entries tested after it keep theirs as well.
    try {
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

// The initialiser runs for its side effect: it registers the loader without anyone calling it.
const bool registered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(Sprite), {".png"}, [](const std::filesystem::path& file, std::string_view path) {
        return std::unique_ptr<Object>(Sprite::Load(file, path).release());
    });
    return true;
}();

}  // namespace

std::unique_ptr<Sprite> Sprite::Create(const Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    auto s = std::make_unique<Sprite>();
    s->texture_ = texture;
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero, negative and NaN densities all fail this test and become 100, so the stored value is
    // above zero.
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    return s;
}

std::unique_ptr<Sprite> Sprite::Load(const std::filesystem::path& png, std::string_view resourcePath) {
    // The picture is the texture of the same path, shared with anything else that draws it.
    const Texture2D* texture = Resources::Load<Texture2D>(resourcePath);
    if (!texture) return nullptr;
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    SpriteBorder border;
    ReadSettings(png, pivot, ppu, border);
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(texture, whole, pivot, ppu, border);
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {0, 0, 1, 1};
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    // Divides pixels by the texture's size: the area (64, 32, 128, 64) of a 256 by 128 texture
    // gives (0.25, 0.25, 0.5, 0.5).
    return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

}  // namespace tb
