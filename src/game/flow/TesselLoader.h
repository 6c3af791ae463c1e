#pragma once
#include "platform/core/Component.h"

namespace tb::game {

// Sits in the loader scene: starts the publisher SDK and, once it reports ready, puts
// the game scene (build index 1) in place of the loader.
class TesselLoader : public Component {
public:
    void Awake() override;
    void OnTesselReady();
};

}  // namespace tb::game
