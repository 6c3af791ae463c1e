#include "game/ui/KelDangerScript.h"

#include "game/core/KelGameGlobals.h"
#include "game/core/KelLerp.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelProgress.h"
#include "game/look/ColorManager.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void KelDangerScript::Reflect(TypeBuilder<KelDangerScript>& t) {
    t.Field("canvasGroup", &KelDangerScript::canvasGroup)
        .Field("danger", &KelDangerScript::danger)
        .Method("ChangeLives", &KelDangerScript::ChangeLives);
}

void KelDangerScript::OnEnable() {
    if (KelGameGlobals::maxLives > 1.0f) KelPlayerData::ChangeLives.Subscribe(this, &KelDangerScript::ChangeLives);
}

// Whatever maxLives says now: a listener must never outlive the flash. A flash cut short
// (its routine stops with the object) is cleared, so it is not frozen on when shown again.
void KelDangerScript::OnDisable() {
    KelPlayerData::ChangeLives.Unsubscribe(this, &KelDangerScript::ChangeLives);
    if (danger) danger->color.a = 0.0f;
}

void KelDangerScript::ChangeLives() {
    StopCoroutine("Flash_CR");
    StartCoroutine(Flash_CR(), "Flash_CR");
}

// Without its references or a colour manager there is nothing to flash.
Routine KelDangerScript::Flash_CR() {
    if (!canvasGroup || !danger || !ColorManager::instance) co_return;
    const float start = canvasGroup->alpha;
    Color c = ColorManager::instance->dangerColor;
    co_await KelProgress::Run(1.5f, [this, start, &c](float t) {
        c.a = KelLerp::EaseOutCubic(start, 0.0f, t, 1.0f);
        if (danger) danger->color = c;
    });
    c.a = 0.0f;
    if (danger) danger->color = c;
}

TB_REGISTER_COMPONENT(KelDangerScript);

}  // namespace tb::game
