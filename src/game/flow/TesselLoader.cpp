#include "game/flow/TesselLoader.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/PublisherSdk.h"

namespace tb::game {

namespace {
constexpr int kGameSceneIndex = 1;
}

// The listener goes in before Initialize so that the report cannot be missed. It holds
// a handle: the SDK outlives this scene.
void TesselLoader::Awake() {
    PublisherSdk& sdk = PublisherSdk::Api();
    sdk.AddReadyListener([self = Ref<TesselLoader>(this)] {
        if (self) self->OnTesselReady();
    });
    sdk.Initialize();
}

void TesselLoader::OnTesselReady() { SceneManager::LoadScene(kGameSceneIndex); }

TB_REGISTER_COMPONENT(TesselLoader);

}  // namespace tb::game
