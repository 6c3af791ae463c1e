#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace tb::game {

// The red flash over the screen when the bird's lives change, for games with more than
// one life (KelGameGlobals::maxLives above 1). Every change, gains and refills
// included, restarts the flash: the image takes the colour manager's danger colour and
// fades from the group's opacity to transparent in 1.5 seconds, fast at first.
class KelDangerScript : public Component {
public:
    // Its alpha is the flash's starting opacity.
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> danger;

    void ChangeLives();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<KelDangerScript>& t);

private:
    Routine Flash_CR();
};

}  // namespace tb::game
