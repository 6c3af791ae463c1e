/*
 * Start hides the decal, and Splat colours and shows it, then restarts the particle effects in the
 * same colour. Either part may be absent.
 */
#include "game/level_objects/BloodSplat.h"

#include "game/core/KelRandom.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace tb::game {

void BloodSplat::Start() {
    if (bloodSprite) bloodSprite->setEnabled(false);
}

void BloodSplat::Splat(Color color, int sorting) {
    if (bloodSprite) {
        if (Material* own = bloodSprite->material()) own->color = color;
        bloodSprite->setEnabled(true);
        bloodSprite->sortingOrder = sorting;
        // Only the middle angle is random; the fixed 90 degrees keep the decal lying flat.
        bloodSprite->transform()->setLocalEulerAngles({90.0f, KelRandom::Range(0.0f, 360.0f), 0.0f});
    }
    for (const Ref<ParticleSystem>& fx : _bloodFX) {
        if (!fx) continue;
        fx->startColor = color;
        fx->Play();
    }
}

TB_REGISTER_COMPONENT(BloodSplat);

}  // namespace tb::game
