#include "game/camera/PokeCam.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void PokeCam::Awake() { instance = this; }

void PokeCam::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PokeCam::Init() {}

TB_REGISTER_COMPONENT(PokeCam);

}  // namespace tb::game
