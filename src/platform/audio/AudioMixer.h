#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"

namespace tb {

class LoadContext;

// A tree of groups under "Master" and the snapshots that set their volumes. Groups and
// snapshots live as long as their mixer and never move, so sources and screens keep
// plain pointers to them. Transitions advance in Update, once per frame, on unscaled
// time so that a paused game still fades.
class AudioMixer {
public:
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& master() { return *groups_.front(); }
    const AudioMixerGroup& master() const { return *groups_.front(); }
    // A new group under `parent` (the master when none is given). Names are unique.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    AudioMixerSnapshot& AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name) const;

    // Adds the groups and snapshots a mixer file describes (see AudioModule):
    //   { "groups": [ { "name": "Voices", "parent": "SFX" } ],
    //     "snapshots": [ { "name": "soundOff", "volumes": { "SFX": -80 } } ],
    //     "start": "soundOff" }
    // Groups that exist already are kept. Errors go to `ctx`, naming the field.
    void Read(const nlohmann::json& description, LoadContext& ctx);

    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot of the last transition, or null before the first one.
    const AudioMixerSnapshot* targetSnapshot() const { return target_; }
    bool isTransitioning() const { return target_ && elapsed_ < duration_; }
    void Update(float unscaledDeltaTime);

private:
    void ApplyProgress(float t);

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    // Volume of each group (same order as groups_) when the transition began.
    std::vector<float> from_;
    const AudioMixerSnapshot* target_ = nullptr;
    double elapsed_ = 0.0;
    double duration_ = 0.0;
};

// Templates name mixer groups and snapshots of the AudioEngine's mixer by name:
// "outputAudioMixerGroup": "SFX", "allOffSnapshot": "allOff"; null is none (a source
// with no group plays through the master).
template <class V, class Enable>
struct FieldCodec;
template <>
struct FieldCodec<AudioMixerGroup*, void> {
    static bool Read(const nlohmann::json& j, AudioMixerGroup*& v, LoadContext& ctx);
};
template <>
struct FieldCodec<AudioMixerSnapshot*, void> {
    static bool Read(const nlohmann::json& j, AudioMixerSnapshot*& v, LoadContext& ctx);
};

}  // namespace tb
