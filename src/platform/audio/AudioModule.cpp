/*
 * Connects the audio engine to the frame: it starts the engine, loads the mixer file into it, then
 * passes on pause changes, the listener's place and the frame time. The engine is initialised
 * before the file is read, since the groups and snapshots go into its mixer.
 */
#include "platform/audio/AudioModule.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace tb {

AudioModule::AudioModule() : AudioModule(Application::isHeadless()) {}

AudioModule::AudioModule(bool headless) {
    audio_.Init(headless);
    ReadMixerFile();
}

AudioModule::~AudioModule() { audio_.Shutdown(); }

void AudioModule::PollEvents() {
    const Engine* engine = Engine::current();
    if (engine && engine->paused() != audio_.paused()) audio_.SetPaused(engine->paused());
}

void AudioModule::AfterLateUpdate() {
    if (const AudioListener* listener = AudioListener::current()) {
        const Transform* t = listener->transform();
        audio_.SetListener(t->position(), t->rotation());
    }
    // Runs without a listener too, and on unscaled time, so fades and voices go on advancing.
    audio_.Update(Time::unscaledDeltaTime());
}

void AudioModule::ReadMixerFile() {
    const std::filesystem::path file = Resources::Locate("Audio/Mixer", {".json"});
    if (file.empty()) return;  // the default groups, no snapshots
    nlohmann::json j;
    if (!Resources::ReadJson(file, j)) return;
    LoadContext ctx(file.string());
    // Read can still throw on parsed JSON, for instance when "volumes" is an array, whose
    // iterators have no key(). Whatever was added before that stays in the mixer.
    try {
        audio_.mixer().Read(j, ctx);
    } catch (const nlohmann::json::exception& e) {
        ctx.Error(std::string("not valid JSON: ") + e.what());
    }
    if (ctx.failed()) Debug::LogError(ctx.ErrorText());
}

}  // namespace tb
