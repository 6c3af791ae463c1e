#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// The camera rig that follows the bird and turns around the tower.
class PokeCam : public Component {
public:
    static inline PokeCam* instance = nullptr;

    // Called by the state machine at its first start, after the first level is built:
    // the rig subscribes to the bird's and the wall triggers' events here.
    void Init();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<PokeCam>&) {}
};

}  // namespace tb::game
