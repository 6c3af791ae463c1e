#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// The earlier climber's pull, drawn on the board: while the finger aims, a rubber band
// runs from the bird towards the finger's side, longer and thinner the harder the pull,
// and snaps away on the release. It lies just behind the bird, so the bird is always
// drawn over it; the touch joystick's own picture is left out in that scene, because the
// player presses on or near the bird and its ring, knob and band would cover it.
// `band` is an object of its own (a stretched capsule) beside the bird, not under it;
// `grip`, a knob at the band's far end, marks where the pull is held.
class ClimberPullBand : public Component {
public:
    Ref<GameObject> band;
    Ref<GameObject> grip;
    // Length (world units, from the bird's centre) at a full pull.
    float reach = 2.6f;
    // Thickness when slack and at a full pull.
    float slackThickness = 0.36f;
    float stretchedThickness = 0.2f;
    // How far behind the bird (towards the board) the band lies.
    float depth = 0.7f;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<ClimberPullBand>& t);

private:
    void Aiming(Vector3 aim, float tension);
    void Shot(Vector3 aim, float tension);
    void Show(bool on);
};

}  // namespace tb::game
