#pragma once
#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/render/Rect.h"

namespace tb {

class Sprite;
template <class T>
class TypeBuilder;

// A sprite (or, without one, a plain colour) over the element's rectangle.
//   Simple  the sprite stretched over the rectangle (or fitted, with preserveAspect).
//   Sliced  the sprite's border kept at its size, the middle stretched.
//   Tiled   the sprite repeated at its size from the lower-left corner.
//   Filled  a part of the sprite, `fillAmount` of it, cut by `fillMethod` from
//           `fillOrigin`: for Horizontal 0 = left, 1 = right; Vertical 0 = bottom,
//           1 = top; Radial90 the corner 0 = bottom-left, 1 = top-left, 2 = top-right,
//           3 = bottom-right; Radial180 the edge 0 = bottom, 1 = left, 2 = top,
//           3 = right; Radial360 the start 0 = bottom, 1 = right, 2 = top, 3 = left.
// Sprite pixels become canvas units at 100 pixels per unit, scaled by the sprite's
// own pixelsPerUnit and `pixelsPerUnitMultiplier`. Templates name `type` "imageType",
// since "type" names the component.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    // Read clamped to 0..1.
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.0f;

    // Sizes the rectangle to the sprite's own size in canvas units.
    void SetNativeSize();

    void Populate(UIDrawContext& ctx) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

    static void Reflect(TypeBuilder<Image>& t);

private:
    // Canvas units per sprite pixel.
    float UnitsPerPixel() const;
    Rect DrawingRect() const;
    void PopulateSliced(UIDrawContext& ctx, const Rect& r) const;
    void PopulateTiled(UIDrawContext& ctx, const Rect& r) const;
    void PopulateFilled(UIDrawContext& ctx, const Rect& r) const;
    void PopulateRadial(UIDrawContext& ctx, const Rect& r, float amount) const;
};

}  // namespace tb

TB_ENUM_NAMES(tb::Image::Type, "Simple", "Sliced", "Tiled", "Filled");
TB_ENUM_NAMES(tb::Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
