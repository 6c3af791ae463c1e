#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace tb {

class Font;
class LoadContext;
template <class T>
class TypeBuilder;

// A label: `text` in `font` (the built-in "Arial.ttf" when none is given) at em size
// `fontSize`, placed in the rectangle by `alignment`. Lines wrap at the rectangle's
// width unless `horizontalOverflow` is Overflow; lines below the rectangle stay
// visible unless `verticalOverflow` is Truncate. With `resizeTextForBestFit` the text
// takes the largest size from min to max at which it fits.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    Font* font = nullptr;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text();

    Font* resolvedFont() const;
    // The layout for the current text and rectangle (recomputed when either changed).
    const TextLayout& layout() const;
    // The size used: fontSize, or the best fit.
    int effectiveFontSize() const;

    // The width of the text on one line, and the height of its lines wrapped at the
    // current width: what the text would like to be given.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

    // An input field shows its caret through the text it edits.
    void SetCaret(bool visible, size_t byteIndex, Color color, float width);

    void Populate(UIDrawContext& ctx) const override;
    static void Reflect(TypeBuilder<Text>& t);

private:
    TextSettings Settings(int size, bool wrap) const;
    int BestFitSize() const;

    mutable TextLayout layout_;
    mutable std::string laidOutText_;
    mutable TextSettings laidOutSettings_;
    mutable bool laidOut_ = false;
    // Measures for the preferred sizes and the best fit, built again only for another
    // text or settings: a pill sized to its text asks every frame.
    const TextLayout& Measure(const TextSettings& s) const;
    mutable TextLayout measure_;
    mutable std::string measuredText_;
    mutable TextSettings measuredSettings_;
    mutable bool measured_ = false;
    bool caretVisible_ = false;
    size_t caretIndex_ = 0;
    Color caretColor_;
    float caretWidth_ = 1.0f;
};

// Template fields name a font by resource path or by a built-in name of the render
// module's fonts ("Arial.ttf").
template <class V, class>
struct FieldCodec;
template <>
struct FieldCodec<Font*, void> {
    static bool Read(const nlohmann::json& j, Font*& v, LoadContext& ctx);
};

}  // namespace tb

TB_ENUM_NAMES(tb::Text::HorizontalWrapMode, "Wrap", "Overflow");
TB_ENUM_NAMES(tb::Text::VerticalWrapMode, "Truncate", "Overflow");
