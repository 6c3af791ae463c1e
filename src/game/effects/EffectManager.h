#pragma once
#include <array>

#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ServiceHandle.h"

namespace tb {
class ParticleSystem;
}

namespace tb::game {

// Short particle bursts in the world: one particle system per kind of burst, moved to
// where each burst happens and turned to face the camera. The systems are the
// manager's children that carry a ParticleSystem, taken in order when it starts: the
// first plays AppleSplash, the second PokeyPick, and so on; further ones are unused.
// One per scene: the first one created is `instance`, a later one removes itself.
class EffectManager : public Component {
public:
    enum class PartyEffect : int { AppleSplash = 0, PokeyPick = 1, BirdPoof = 2, MetalSparkle = 3, WallHitParty = 4 };
    static constexpr int kEffectCount = 5;

    static inline ServiceHandle<EffectManager> instance{"EffectManager (the world bursts)", "bursts are not shown"};

    // Emits `emitCount` particles of that kind at `pos`, facing the camera; a kind with
    // no system is skipped. `rotation` is accepted for the callers' sake and not used:
    // every burst faces the camera.
    void PlayPartyAtPos(PartyEffect partyEffect, Vector3 pos, int emitCount, Quaternion rotation);
    // The system that plays a kind, or null.
    ParticleSystem* SystemFor(PartyEffect partyEffect) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::array<Ref<ParticleSystem>, kEffectCount> _particleSystems;
};

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::EffectManager::PartyEffect, "AppleSplash", "PokeyPick", "BirdPoof", "MetalSparkle",
              "WallHitParty");
