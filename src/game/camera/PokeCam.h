#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// The camera rig that follows the bird and turns around the tower.
class PokeCam : public Component {
public:
    // The first rig created; a second one leaves it in place.
    static inline PokeCam* instance = nullptr;

    // Called by the state machine at its first start, after the first level is built:
    // the rig subscribes to the bird's and the wall triggers' events here.
    void Init();
    // Called by the level loader after it created the bird: back to the start view.
    void Setup();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<PokeCam>&) {}
};

}  // namespace tb::game
