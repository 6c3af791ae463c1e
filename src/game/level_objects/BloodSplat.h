#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class MeshRenderer;
class ParticleSystem;
}  // namespace tb

namespace tb::game {

// A coloured splat: a flat decal (a quad's renderer) shown at a random turn, and
// particle bursts in the same colour. Hidden until Splat is called; nothing in the game
// calls it yet.
class BloodSplat : public Component {
public:
    std::vector<Ref<ParticleSystem>> _bloodFX;
    Ref<MeshRenderer> bloodSprite;

    void Splat(Color color, int sorting);

    void Start() override;

    static void Reflect(TypeBuilder<BloodSplat>& t) {
        t.Field("_bloodFX", &BloodSplat::_bloodFX).Field("bloodSprite", &BloodSplat::bloodSprite);
    }
};

}  // namespace tb::game
