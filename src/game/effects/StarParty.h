#pragma once
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace tb::game {

// A celebration on the user interface: a fountain of `amount` stars thrown out of the
// edges of `partyTRN`, each a copy of `particlePrefab` (an inactive object carrying a
// StarParticle) made under the party's own object. Every show makes new stars and does
// not wait for the earlier ones, which destroy themselves when they have shrunk away.
// Shows only in the game scene (with a KelGameManager); the celebration sound plays
// when the player's sound switch is on.
class StarParty : public Component {
public:
    int32_t amount = 20;
    // Upper bound of a star's speed factor.
    float maxSpeed = 1.0f;
    Ref<Transform> particlePrefab;
    Ref<RectTransform> partyTRN;
    bool playOnEnable = false;
    // Places the party over its own world position, as the main camera sees it.
    bool moveOnEnable = false;
    // Optional.
    Ref<AudioSource> audioSource;

    void Show();
    // Scales the party (and its stars' speed) by `size`, then shows it.
    void Show(float size);

    void OnEnable() override;

    static void Reflect(TypeBuilder<StarParty>& t);

private:
    // Multiplies the speed bound; set by Show(size).
    float size = 1.0f;

    static bool SoundOn();
    RectTransform* CanvasRect() const;
    void MoveOverWorldPosition();
};

}  // namespace tb::game
