/*
 * Keeps the list of enabled canvases and fits root canvases to the screen. Enabling a canvas,
 * setting its scale factor and RefreshAll all end in Refresh, which returns early unless the
 * screen size or the scale differs from the last fit. A nested canvas is not fitted, and its scale
 * factor is read from the topmost enabled canvas above it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace tb {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

}  // namespace

Canvas::Canvas() : UIBehaviour(Role::Canvas) {}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode).Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting).Field("scaleFactor", &Canvas::scaleFactor_);
}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::OnEnable() {
    Enabled().push_back(this);
    if (!rectTransform()) {
        Debug::LogError("Canvas on '" + gameObject()->name() +
                        "' needs a RectTransform: make the object with \"rectTransform\": true");
    }
    // No real screen is zero wide, so this makes the Refresh below write the rectangle again even
    // when size and scale match the last fit.
    fittedWidth_ = 0;
    shape_.Forget();
    Refresh();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Goes on to the top instead of stopping at the first match, so the outermost enabled canvas
    // wins; disabled ones are passed over.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // The call on the root goes no deeper, because a root's rootCanvas() is itself.
    return root == this ? appliedScale_ : root->scaleFactor();
}

void Canvas::setScaleFactor(float s) {
    // Refresh divides the screen size by the scale, so zero and negative values are dropped and
    // the old factor stays.
    if (s <= 0.0f) return;
    scaleFactor_ = s;
    Refresh();
}

void Canvas::LookUpShape() {
    root_ = isRootCanvas();
    scaler_ = GetComponent<CanvasScaler>();
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (shape_.Changed()) LookUpShape();
    if (!root_) return;
    const int w = Screen::width(), h = Screen::height();
    float scale = scaleFactor_;
    if (CanvasScaler* scaler = scaler_.get(); scaler && scaler->isActiveAndEnabled())
        scale = scaler->ScaleFor(w, h);
    if (w == fittedWidth_ && h == fittedHeight_ && scale == appliedScale_) return;
    fittedWidth_ = w;
    fittedHeight_ = h;
    appliedScale_ = scale;
    // The root covers the screen: pivot at its centre, which sits at the screen's centre,
    // and a size in canvas units that the scale brings back to the screen's pixels.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    rt->setAnchorMin(Vector2::zero());
    rt->setAnchorMax(Vector2::zero());
    rt->setPivot({0.5f, 0.5f});
    // At 1920x1080 with scale 2 the size is 960x540 units, and the local scale of 2 brings it back
    // to 1920x1080 pixels around (960, 540).
    rt->setSizeDelta({fw / scale, fh / scale});
    rt->setRotation(Quaternion::identity());
    rt->setLocalScale({scale, scale, scale});
    rt->setPosition({fw * 0.5f, fh * 0.5f, 0.0f});
}

void Canvas::RefreshAll() {
    for (Canvas* c : Enabled()) c->Refresh();
}

TB_REGISTER_COMPONENT(Canvas);

}  // namespace tb
