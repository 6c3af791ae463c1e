#include "game/flow/TesselLoader.h"

#include "game/look/OptimizeFPS.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/PublisherSdk.h"

namespace tb::game {

namespace {
constexpr int kGameSceneIndex = 1;
}

// The listener goes in before Initialize so that the report cannot be missed. It holds
// a handle: the SDK outlives this scene. The loader's one frame of sky is drawn at the
// quality the game starts at: a device kept on Low makes no multisampled target (and,
// on a software renderer, compiles no resolve) for it.
void TesselLoader::Awake() {
    QualitySettings::SetQualityLevel(static_cast<int>(OptimizeFPS::StartingQuality()));
    PublisherSdk& sdk = PublisherSdk::Api();
    sdk.AddReadyListener([self = Ref<TesselLoader>(this)] {
        if (self) self->OnTesselReady();
    });
    sdk.Initialize();
}

void TesselLoader::OnTesselReady() { SceneManager::LoadScene(kGameSceneIndex); }

TB_REGISTER_COMPONENT(TesselLoader);

}  // namespace tb::game
