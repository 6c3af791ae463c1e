#include "game/camera/PokeCam.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void PokeCam::Awake() {
    if (!instance) instance = this;
}

void PokeCam::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PokeCam::Init() {}

void PokeCam::Setup() {}

TB_REGISTER_COMPONENT(PokeCam);

}  // namespace tb::game
