#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb::game {

// One row of the administrator's screen: an override flag, an index and a colour, each
// written through to the store under the row's `settingName` + "Changed", "Index",
// "Color". A row with a swatch (`fieldImage`) is a colour row, edited as six
// hexadecimal digits in `field`. The row's buttons forward to the screen, which decides
// what the values mean.
class AdminButtonScript : public Component {
public:
    // Shown while the override is on.
    Ref<GameObject> overrideIcon;
    Ref<InputField> field;
    // The colour swatch; optional.
    Ref<Image> fieldImage;
    std::string settingName;
    Ref<Text> label;
    // The caption's box: its right inset is maxX with the override off, minX with it on
    // (room for the override icon).
    Ref<RectTransform> textRect;
    float maxX = 0.0f;
    float minX = 0.0f;
    Color color = {0, 0, 0, 0};
    float value = 0.0f;
    // The caption of a row whose label no operation sets (the colour rows), put into
    // the label when the row is created; empty leaves the label as it is.
    std::string caption;

    bool changed() const { return _changed; }
    void setChanged(bool v);
    int index() const { return _index; }
    void setIndex(int v);
    const std::string& colorString() const { return _colorString; }
    void setColorString(std::string v);
    bool isColorRow() const { return static_cast<bool>(fieldImage); }

    void Awake() override;
    // Loads the stored values (the index without writing it back).
    void Init();
    // "#" + colorString as a colour: on success also the row's colour and swatch; the
    // zero colour when the text is not one.
    Color GetColor();
    void SetColor(const std::string& text);
    // Stores the colour as six upper-case digits RRGGBB (the opacity is dropped).
    void SetColor(Color c);

    // Wired in the row's template; each forwards to the administrator's screen.
    void ButtonTapped();
    void ResetButtonTapped();
    void NextButtonTapped();
    void PreviousButtonTapped();
    void FieldEdited();

    static void Reflect(TypeBuilder<AdminButtonScript>& t);

private:
    std::string Key(const char* suffix) const { return settingName + suffix; }

    bool _changed = false;
    int _index = 0;
    std::string _colorString;
};

}  // namespace tb::game
