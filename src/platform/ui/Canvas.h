#pragma once
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/ShapeWatch.h"
#include "platform/ui/UIBehaviour.h"

namespace tb {

template <class T>
class TypeBuilder;
class CanvasScaler;

// A surface of user-interface elements drawn over the screen. A canvas with no canvas
// above it is a root: its RectTransform covers the screen, its world positions are
// screen pixels (origin bottom left), and one canvas unit is `scaleFactor` pixels.
//
// The scale factor is 1 unless a CanvasScaler on the same object asks otherwise, so by
// default one canvas unit is one pixel and layouts follow the window through their
// anchors. Code that places elements at screen positions and then reads their
// anchored positions in canvas units (the floating joystick) relies on that: give such
// a canvas no scaler, or a constant scale of 1.
//
// A canvas below another draws with it unless `overrideSorting` is set; then it and
// everything under it sort by its own `sortingOrder` among all canvases. A disabled
// canvas component hides everything under it.
class Canvas : public UIBehaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;

    Canvas();

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Pixels per canvas unit of this canvas's root.
    float scaleFactor() const;
    // For a root canvas without an active scaler: pixels per canvas unit.
    void setScaleFactor(float s);

    // Fits a root canvas to the screen's current size; cheap when nothing changed.
    void Refresh();
    // Every enabled canvas, roots and nested, in the order they were enabled. Kept by
    // the canvases' own OnEnable / OnDisable; the canvas walk and the module read it.
    static const std::vector<Canvas*>& enabledCanvases();
    static void RefreshAll();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    // Whether this is a root canvas and its scaler, looked up again only when the shape
    // of the scene changed (GameObject::shapeChanges): Refresh runs every frame.
    void LookUpShape();

    float scaleFactor_ = 1.0f;    // asked for (no scaler)
    ShapeWatch shape_;
    bool root_ = true;
    Ref<CanvasScaler> scaler_;
    float appliedScale_ = 1.0f;   // in effect, from the scaler when there is one
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace tb

TB_ENUM_NAMES(tb::Canvas::RenderMode, "ScreenSpaceOverlay");
