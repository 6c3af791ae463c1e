#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>

namespace tb {

AudioMixer::AudioMixer() {
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
    from_.push_back(0.0f);
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    assert(!FindGroup(name) && "mixer group names are unique");
    assert((!parent || &parent->mixer() == this) && "a group's parent belongs to the same mixer");
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent ? parent : &master()));
    // A group added during a transition moves from 0 dB, where it starts.
    from_.push_back(0.0f);
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name) {
    assert(!FindSnapshot(name) && "mixer snapshot names are unique");
    snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(*this, std::move(name)));
    return *snapshots_.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& s : snapshots_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    assert(&snapshot.mixer() == this && "a snapshot transitions its own mixer");
    // A transition started during another one starts from where the groups are now.
    for (size_t i = 0; i < groups_.size(); ++i) from_[i] = groups_[i]->volume();
    target_ = &snapshot;
    elapsed_ = 0.0f;
    duration_ = std::max(seconds, 0.0f);
    ApplyProgress(duration_ > 0.0f ? 0.0f : 1.0f);
}

void AudioMixer::Update(float unscaledDeltaTime) {
    if (!isTransitioning()) return;
    elapsed_ += unscaledDeltaTime;
    // Frame times summed up to the duration land a hair short of it; that is the end.
    const bool done = elapsed_ >= duration_ - 1e-6;
    ApplyProgress(done ? 1.0f : static_cast<float>(elapsed_ / duration_));
    if (done) elapsed_ = duration_;
}

void AudioMixer::ApplyProgress(float t) {
    for (size_t i = 0; i < groups_.size(); ++i) {
        const float to = target_->VolumeOf(*groups_[i]);
        // Exactly the snapshot's value at the end, not a rounded sum.
        groups_[i]->setVolume(t >= 1.0f ? to : from_[i] + (to - from_[i]) * t);
    }
}

}  // namespace tb
