#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UIBehaviour.h"

namespace tb {

class Canvas;
class UIDrawContext;
template <class T>
class TypeBuilder;

// Something a canvas draws: it fills its quads when the canvas is drawn and, as a
// raycast target, catches the pointer for the event system. Graphics draw in
// hierarchy order (children over parents, later siblings over earlier ones) within
// their sorting scope; they draw and catch the pointer only while active and enabled
// under an enabled canvas.
class Graphic : public UIBehaviour, public ILayoutElement {
public:
    Color color = Color::white();
    // Whether the pointer stops here. An invisible (alpha 0) raycast target still
    // catches it: touch areas are made that way.
    bool raycastTarget = true;

    Canvas* canvas() const;
    // Multiplies `color` when drawing. Selectables set it for their pressed and
    // disabled looks, so `color` keeps the value game code gave it.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color drawnColor() const { return color * tint_; }

    virtual void Populate(UIDrawContext& ctx) const = 0;
    // True when the screen point falls on this graphic: its rectangle by default.
    virtual bool Raycast(Vector2 screenPoint) const;

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    Graphic();

private:
    Color tint_ = Color::white();
};

}  // namespace tb
