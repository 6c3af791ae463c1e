#pragma once
#include "game/camera/PokeCam.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Collider;
}

namespace tb::game {

// A trigger volume at a corner of the tower naming the side the camera should look from.
class WallTrigger : public Component {
public:
    static inline Event<WallTrigger*> OnEnterWallTrigger;

    PokeCam::CameraDirection cameraDirection = PokeCam::CameraDirection::Front;
    PokeCam::CameraDirection CameraDirection() const { return cameraDirection; }

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    static void Reflect(TypeBuilder<WallTrigger>& t) { t.Field("cameraDirection", &WallTrigger::cameraDirection); }

private:
    Ref<Collider> collider_;
};

}  // namespace tb::game
