#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/effects/SoundEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace tb::game {

// A headless engine with the audio module (its silent device plays a clip for exactly
// its length over its pitch, in frame time), clips of known lengths made in code, and
// sound effects built from them.
class SoundFixture : public test::EngineFixture {
protected:
    void StartEngine() override {
        EngineFixture::StartEngine();
        engine->AddModule(std::make_unique<AudioModule>());
    }

    // Silence `seconds` long at 1000 frames a second; the name tells clips apart.
    const AudioClip* Clip(const std::string& name, float seconds = 0.1f) {
        clips.push_back(AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000.0f), 0.0f), 1, 1000));
        return clips.back().get();
    }
    SoundEffect* Effect(std::vector<const AudioClip*> effectClips, SoundEffect::PlayOrder order = SoundEffect::PlayOrder::InOrder) {
        effects.push_back(std::make_unique<SoundEffect>());
        effects.back()->setName("Test Effect");
        effects.back()->clips = std::move(effectClips);
        effects.back()->playOrder = order;
        return effects.back().get();
    }
    // A lone source on its own object, as a component that plays sounds itself has.
    AudioSource* OwnSource(const std::string& name = "Own Source") {
        GameObject* go = GameObject::Create(name);
        AudioSource* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return source;
    }

    std::vector<std::unique_ptr<AudioClip>> clips;
    std::vector<std::unique_ptr<SoundEffect>> effects;
};

}  // namespace tb::game
