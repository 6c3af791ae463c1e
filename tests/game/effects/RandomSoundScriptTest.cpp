/*
 * Checks that a RandomSoundScript picks and plays one of its clips as its object becomes active.
 * Spawn builds the object inactive and fills in the clips first, because the choice is made during
 * activation and nothing calls the script afterwards. Seeding KelRandom just before Spawn
 * therefore fixes which clip is heard.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "game/core/KelRandom.h"
#include "game/effects/RandomSoundScript.h"

namespace tb::game {
namespace {

class RandomSounds : public SoundFixture {
protected:
    // An object as a template would build it: the source first, then the script.
    RandomSoundScript* Spawn(std::vector<const AudioClip*> list, bool withSource = true) {
        GameObject* go = GameObject::Create("Celebration");
        go->SetActive(false);
        if (withSource) go->AddComponent<AudioSource>()->playOnAwake = false;
        RandomSoundScript* script = go->AddComponent<RandomSoundScript>();
        script->clips = std::move(list);
        go->SetActive(true);
        return script;
    }
};

TEST_F(RandomSounds, PlaysTheClipKelRandomPicksWhenItsObjectComesToLife) {
    struct Case {
        uint32_t seed;
        int expected;
    };
    // Seed 94734009 draws exactly 1, which would index one past the last clip.
    const Case cases[] = {{1, 0}, {5, 1}, {94734009, 2}};
    // With three clips, a draw of exactly 1 scales to index 3, one past the end; the expected
    // answer is the last clip, index 2.
    const std::vector<const AudioClip*> list = {Clip("a", 1.0f), Clip("b", 1.0f), Clip("c", 1.0f)};
    for (const Case& c : cases) {
        KelRandom::SetSeed(c.seed);
        RandomSoundScript* script = Spawn(list);
        // The script finds the source on its own object by itself; Spawn never assigns it.
        ASSERT_EQ(script->audioSource, script->GetComponent<AudioSource>());
        EXPECT_EQ(script->audioSource->clip, list[static_cast<size_t>(c.expected)]) << "seed " << c.seed;
        EXPECT_TRUE(script->audioSource->isPlaying()) << "seed " << c.seed;
    }
}

TEST_F(RandomSounds, NothingToPlayWarnsAndGoesOn) {
    RandomSoundScript* noClips = Spawn({});
    EXPECT_FALSE(noClips->audioSource->isPlaying());
    RandomSoundScript* noSource = Spawn({Clip("a")}, false);
    EXPECT_EQ(noSource->audioSource, nullptr);
    // One warning from each spawn: a source without clips, then clips without a source.
    EXPECT_EQ(log.Count("needs an AudioSource on its object and at least one clip"), 2);
}

}  // namespace
}  // namespace tb::game
