#pragma once
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIBehaviour.h"

namespace tb {

class Graphic;

// The tints a selectable gives its target graphic, multiplied into the graphic's own
// colour (which stays as code set it).
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor = {200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color disabledColor = {200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 0.5f};
    float colorMultiplier = 1.0f;

    static void Reflect(StructBuilder<ColorBlock>& b) {
        b.Field("normalColor", &ColorBlock::normalColor).Field("pressedColor", &ColorBlock::pressedColor);
        b.Field("disabledColor", &ColorBlock::disabledColor).Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

// Something the pointer can press: it becomes the selected object when pressed, shows
// a pressed tint on its target graphic (the graphic on its own object unless set) and
// reacts only while interactable, which also asks every canvas group above it.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public ISelectHandler,
                   public IDeselectHandler {
public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own flag and the canvas groups above allow it, and it is active and enabled.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterDeserialize() override { UpdateTint(); }
    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    void UpdateTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace tb
