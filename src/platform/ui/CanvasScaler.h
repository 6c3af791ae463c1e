#pragma once
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Vector2.h"

namespace tb {

template <class T>
class TypeBuilder;

// How many pixels one canvas unit of a root canvas covers on this screen.
//   ConstantPixelSize    `scaleFactor` pixels per unit on every screen.
//   ScaleWithScreenSize  the canvas behaves as if the screen were `referenceResolution`:
//                        with `matchWidthOrHeight` 0 the width decides, with 1 the
//                        height, in between a geometric blend of the two.
// The canvas asks for the factor whenever it fits itself to the screen.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    float ScaleFor(int screenWidth, int screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<CanvasScaler>& t);

private:
    // The canvas asks every frame and the answer takes two logarithms and a power: the
    // last question (the screen and the fields it read) and its answer.
    struct Asked {
        int width = -1, height = -1;
        Vector2 reference;
        float match = 0.0f;
        float factor = 0.0f;
    };
    float BlendedScale(int screenWidth, int screenHeight) const;
    mutable Asked asked_;
};

}  // namespace tb

TB_ENUM_NAMES(tb::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
