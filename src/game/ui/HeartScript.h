#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SortingGroup.h"

namespace tb::game {

// One heart of the health row. Its filling drains or refills to a new health (0 to 1)
// a quarter second after the change, over half a second; meanwhile the heart's
// background jumps to 1.5 times its size and bounces back, drawn above its neighbours.
class HeartScript : public Component {
public:
    // The filling; its fill amount shows `health`.
    Ref<Image> fillImage;
    // What bounces (the filling is drawn inside it).
    Ref<RectTransform> bg;
    // The fill shown now, and the one being animated towards.
    float health = 1.0f;
    float endHealth = 1.0f;
    // Raised to 10 while the heart bounces.
    Ref<SortingGroup> sort;

    // Animates to `newHealth`; a heart already heading there is left alone (no new bounce).
    void Change(float newHealth);

    // A heart hidden while it moves (its routines stop with it) is put at rest, showing
    // the fill it was heading for.
    void OnDisable() override;

    static void Reflect(TypeBuilder<HeartScript>& t);

private:
    Routine Change_CR();
    Routine Bounce_CR();
    void Restart(Routine routine, const char* name);
    void ShowFill(float fill);
};

}  // namespace tb::game
