/*
 * Keeps a tree of volume groups and fades them together towards a snapshot. TransitionTo records
 * the volumes the groups have now in from_, Update advances the clock, and both write the volumes
 * through ApplyProgress. from_ is indexed like groups_, so the two vectors must grow together.
 * Read fills the mixer from JSON in a fixed order, because snapshots look up groups by name and
 * the start entry looks up a snapshot. The field codecs at the end resolve names in the running
 * engine's mixer, so a name must exist there before a template uses it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioEngine.h"
#include "platform/core/LoadContext.h"

namespace tb {

// The master has to be the first entry, since master() returns groups_.front(). It is the one
// group with a null parent, which ends the recursion in AudioMixerGroup::gain.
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

// target_ and the clock are set before ApplyProgress, which reads target_ without a null check.
void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    assert(&snapshot.mixer() == this && "a snapshot transitions its own mixer");
    // A transition started during another one starts from where the groups are now.
    for (size_t i = 0; i < groups_.size(); ++i) from_[i] = groups_[i]->volume();
    target_ = &snapshot;
    elapsed_ = 0.0f;
    duration_ = std::max(seconds, 0.0f);
    // With no duration the final volumes must be written here: isTransitioning() is already false
    // (0 < 0), so Update would return without doing it.
    ApplyProgress(duration_ > 0.0f ? 0.0f : 1.0f);
}

void AudioMixer::Update(float unscaledDeltaTime) {
    if (!isTransitioning()) return;
    // For example, three frames of 0.1f add up to 0.30000000447, while a duration of 0.3f is
    // 0.30000001192, so a plain comparison would need a fourth frame.
    elapsed_ += unscaledDeltaTime;
    // Frame times summed up to the duration land a hair short of it; that is the end.
    const bool done = elapsed_ >= duration_ - 1e-6;
    ApplyProgress(done ? 1.0f : static_cast<float>(elapsed_ / duration_));
    // Sets the clock exactly to the duration, because isTransitioning() compares without the
    // tolerance and would otherwise stay true for another step.
    if (done) elapsed_ = duration_;
}

// Interpolates in decibels, not in gain: halfway from 0 to -80 dB a group is at -40 dB, a gain of
// 0.01. The target is looked up on each step, so changing the snapshot during a fade changes where
// the fade ends.
void AudioMixer::ApplyProgress(float t) {
    for (size_t i = 0; i < groups_.size(); ++i) {
        const float to = target_->VolumeOf(*groups_[i]);
        // Exactly the snapshot's value at the end, not a rounded sum.
        groups_[i]->setVolume(t >= 1.0f ? to : from_[i] + (to - from_[i]) * t);
    }
}

// Reading the mixer's description and the template fields that name its parts.
namespace {

// A missing key, a value that is not a string and a `j` that is not an object (find then returns
// end()) all give the fallback.
std::string TextOr(const nlohmann::json& j, const char* key, std::string fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Entries are handled in order, so a parent must exist already or come earlier in the list. A
// faulty entry is reported and skipped, and the rest are still read. A group that exists keeps its
// current parent, whatever the entry says.
void ReadGroups(AudioMixer& mixer, const nlohmann::json& groups, LoadContext& ctx) {
    for (const nlohmann::json& g : groups) {
        const std::string name = TextOr(g, "name", "");
        const std::string parentName = TextOr(g, "parent", "Master");
        AudioMixerGroup* parent = mixer.FindGroup(parentName);
        if (name.empty()) {
            ctx.Error("a group needs a \"name\"");
        } else if (!parent) {
            ctx.Error("group '" + name + "': no parent group '" + parentName + "' (list parents first)");
        } else if (!mixer.FindGroup(name)) {
            mixer.AddGroup(name, parent);
        }
    }
}

// Unlike a group, a repeated snapshot is an error, and the first one stays as it was. An entry
// without "volumes" is valid and means 0 dB for all groups. A bad volume costs only that one
// setting.
void ReadSnapshots(AudioMixer& mixer, const nlohmann::json& snapshots, LoadContext& ctx) {
    for (const nlohmann::json& s : snapshots) {
        const std::string name = TextOr(s, "name", "");
        if (name.empty() || mixer.FindSnapshot(name)) {
            ctx.Error(name.empty() ? "a snapshot needs a \"name\"" : "snapshot '" + name + "' is listed twice");
            continue;
        }
        AudioMixerSnapshot& snapshot = mixer.AddSnapshot(name);
        const auto volumes = s.find("volumes");
        if (volumes == s.end()) continue;
        for (auto it = volumes->begin(); it != volumes->end(); ++it) {
            AudioMixerGroup* group = mixer.FindGroup(it.key());
            if (!group)
                ctx.Error("snapshot '" + name + "': no group '" + it.key() + "'");
            else if (!it->is_number())
                ctx.Error("snapshot '" + name + "': the volume of '" + it.key() + "' is not a number of decibels");
            else
                snapshot.SetVolume(*group, it->get<float>());
        }
    }
}

// Reports the missing engine itself, so the codecs add their own error only when there is a mixer
// that lacks the name.
AudioMixer* RunningMixer(const std::string& name, LoadContext& ctx) {
    AudioEngine* engine = AudioEngine::instance();
    if (!engine) ctx.Error("'" + name + "' names a part of the audio mixer, but there is no AudioEngine; add the AudioModule first");
    return engine ? &engine->mixer() : nullptr;
}

}  // namespace

// ctx.field is set before each part so that errors name it, and cleared at the end so that later
// ones do not. "groups" or "snapshots" that is absent or not an array is skipped without an error.
// The start snapshot is applied with 0 seconds, hence at once.
void AudioMixer::Read(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("a mixer description is a JSON object");
    ctx.field = "groups";
    if (auto g = j.find("groups"); g != j.end() && g->is_array()) ReadGroups(*this, *g, ctx);
    ctx.field = "snapshots";
    if (auto s = j.find("snapshots"); s != j.end() && s->is_array()) ReadSnapshots(*this, *s, ctx);
    ctx.field = "start";
    if (auto start = j.find("start"); start != j.end()) {
        const AudioMixerSnapshot* snapshot = start->is_string() ? FindSnapshot(start->get<std::string>()) : nullptr;
        if (snapshot)
            TransitionTo(*snapshot, 0.0f);
        else
            ctx.Error("no snapshot named " + start->dump());
    }
    ctx.field.clear();
}

// JSON null succeeds with a null group. An unknown name or a missing engine also leaves `v` null,
// but returns false with an error.
bool FieldCodec<AudioMixerGroup*, void>::Read(const nlohmann::json& j, AudioMixerGroup*& v, LoadContext& ctx) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) return ctx.Error("expected the name of a mixer group"), false;
    AudioMixer* mixer = RunningMixer(j.get<std::string>(), ctx);
    v = mixer ? mixer->FindGroup(j.get<std::string>()) : nullptr;
    if (mixer && !v) ctx.Error("no mixer group named '" + j.get<std::string>() + "'");
    return v != nullptr;
}

bool FieldCodec<AudioMixerSnapshot*, void>::Read(const nlohmann::json& j, AudioMixerSnapshot*& v, LoadContext& ctx) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string()) return ctx.Error("expected the name of a mixer snapshot"), false;
    AudioMixer* mixer = RunningMixer(j.get<std::string>(), ctx);
    v = mixer ? mixer->FindSnapshot(j.get<std::string>()) : nullptr;
    if (mixer && !v)
        ctx.Error("no mixer snapshot named '" + j.get<std::string>() + "' (snapshots are listed in Audio/Mixer.json)");
    return v != nullptr;
}

}  // namespace tb
