#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class HydraulicWallComponent;
class SoundEffect;

// A crusher: two walls that slide towards each other along the local x axis, meet in
// the middle with a clang and slide back, for as long as the level exists. The left
// side lies at negative x, the right at positive x; each moving wall rests 1 unit
// inside its back plate and closes to 0.5 units from the centre.
class HydraulicWall : public Component {
public:
    static constexpr float kMinDistance = 2.0f;
    static constexpr float kMaxDistance = 50.0f;

    float delayStartTime = 0.0f;
    Ref<HydraulicWallComponent> leftWallComponent;
    Ref<HydraulicWallComponent> rightWallComponent;
    // From the centre to each back plate, in local units.
    float distance = 5.0f;
    // Seconds a closing stroke lasts.
    float squishSpeed = 10.0f;
    // Seconds an opening stroke lasts.
    float returnSpeed = 10.0f;
    SoundEffect* closedSfx = nullptr;
    // The direction of the next stroke.
    bool closing = true;

    // The moving walls.
    Transform* leftMovableWall() const;
    Transform* rightMoveableWall() const;

    // Places both sides for `distance` (kept within 2 to 50): back plates and springs
    // at ±distance, moving walls 1 unit inside. Level files set only the distance: this
    // runs when the crusher is created, before its first stroke.
    void ApplyLayout();
    // The first stroke; called by name `delayStartTime` seconds after the start.
    void StartRoutine();

    void Awake() override;
    void Start() override;

    static void Reflect(TypeBuilder<HydraulicWall>& t);

private:
    Routine Strokes_CO();
    void PlaceSide(HydraulicWallComponent* side, float sign);
};

}  // namespace tb::game
