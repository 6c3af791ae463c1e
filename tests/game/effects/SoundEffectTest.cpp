/*
 * Checks how a SoundEffect picks a clip, a volume and a pitch and starts them on a source it is
 * handed. The effect holds the state that lasts between plays: playIndex remembers the last clip,
 * and overridePitchValue the last pitch set by OverridePitch, which later plays take only if
 * overridePitch is on. The tests build effects in code, play them repeatedly and read the results
 * off the source. The last test instead loads the game's own sound assets and checks their clips
 * and ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "SoundFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Resources.h"

namespace tb::game {
namespace {

using Order = SoundEffect::PlayOrder;

class SoundEffects : public SoundFixture {};

TEST_F(SoundEffects, AimingStrengthSetsThePitchWithinTheRangeAndLaterPlaysKeepIt) {
    struct Case {
        float strength;
        float pitch;
    };
    // The strength is held to 0..1 and then mapped onto 0.8..1.2: 0.5 gives 0.8 + 0.5 * 0.4 = 1.0,
    // while 3 counts as 1 and gives 1.2.
    const Case cases[] = {{0.5f, 1.0f}, {3.0f, 1.2f}, {-1.0f, 0.8f}, {0.0f, 0.8f}, {1.0f, 1.2f}};
    SoundEffect* bending = Effect({Clip("bend", 5.0f)});
    bending->overridePitch = true;
    bending->minPitch = 0.8f;
    bending->maxPitch = 1.2f;
    AudioSource* own = OwnSource();
    for (const Case& c : cases) {
        // The climber's order: bend the pitch on the playing source, then start it only if it is silent.
        bending->OverridePitch(c.strength, own);
        EXPECT_FLOAT_EQ(own->pitch, c.pitch) << "strength " << c.strength;
        EXPECT_FLOAT_EQ(bending->overridePitchValue, c.pitch) << "strength " << c.strength;
        // The 5 s clip is started in the first round and is meant to outlast the loop, so later
        // rounds bend the pitch of a sound already playing.
        if (!own->isPlaying()) {
            ASSERT_EQ(bending->PlaySoundEffect(own), own);
        }
        EXPECT_FLOAT_EQ(own->pitch, c.pitch) << "strength " << c.strength;
        EXPECT_TRUE(own->isPlaying());
        engine->Frame();
    }
    AudioSource* other = OwnSource("Other");
    // A source that was never aimed shows that the pitch is kept on the effect: the last strength
    // was 1, hence 1.2.
    bending->PlaySoundEffect(other);
    EXPECT_FLOAT_EQ(other->pitch, 1.2f) << "a play after the aim takes the last overridden pitch";
    EXPECT_FALSE(log.Contains("is set to use random pitch"));
}

TEST_F(SoundEffects, OverridingThePitchOfARandomPitchSoundWarnsAndLaterPlaysStayRandom) {
    SoundEffect* fx = Effect({Clip("a")});
    fx->minPitch = 2.0f;
    fx->maxPitch = 3.0f;
    AudioSource* own = OwnSource();
    // Strength 0 maps to the lower end of the range, 2.0, which the plays below must replace with
    // their own draws.
    fx->OverridePitch(0.0f, own);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Test Effect is set to use random pitch"));
    EXPECT_FLOAT_EQ(own->pitch, 2.0f) << "the source is still bent at once";
    for (int i = 0; i < 5; ++i) {
        fx->PlaySoundEffect(own);
        EXPECT_NE(own->pitch, 2.0f);
        EXPECT_GE(own->pitch, 2.0f);
        EXPECT_LE(own->pitch, 3.0f);
    }
}

TEST_F(SoundEffects, ClipsAreChosenByPlayOrderFromTheStoredIndex) {
    struct Case {
        const char* name;
        Order order;
        int clipCount;
        int storedIndex;
        std::vector<int> expected;
    };
    // In order, the index steps on before the clip is played: from a stored 0 with two clips the
    // first play is (0 + 1) % 2 = 1. A stored -1 steps to 0, and a stored 2 of three clips wraps
    // to 0.
    const Case cases[] = {
        {"two clips in order alternate, starting after the stored one", Order::InOrder, 2, 0, {1, 0, 1, 0}},
        {"three clips in order", Order::InOrder, 3, 0, {1, 2, 0, 1}},
        {"a stored index of the last clip wraps to the first", Order::InOrder, 3, 2, {0, 1}},
        {"a negative stored index (an asset edited by hand) stays inside the list", Order::InOrder, 2, -1, {0, 1}},
        {"a random sound with one clip always plays it", Order::Random, 1, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<const AudioClip*> list;
        for (int i = 0; i < c.clipCount; ++i) list.push_back(Clip("clip" + std::to_string(i)));
        SoundEffect* fx = Effect(list, c.order);
        fx->playIndex = c.storedIndex;
        AudioSource* own = OwnSource();
        std::vector<int> played;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            ASSERT_EQ(fx->PlaySoundEffect(own), own) << c.name;
            // Turns the clip heard back into its position in the list; a clip that is not in the
            // list would give the list's size and fail the comparison.
            played.push_back(static_cast<int>(std::find(list.begin(), list.end(), own->clip) - list.begin()));
            // The index is written back on each play, so it names the clip just heard and not the
            // next one.
            EXPECT_EQ(fx->playIndex, played.back()) << c.name;
        }
        EXPECT_EQ(played, c.expected) << c.name;
    }
}

TEST_F(SoundEffects, ARandomSoundReachesEveryClip) {
    const std::vector<const AudioClip*> list = {Clip("a"), Clip("b"), Clip("c")};
    SoundEffect* fx = Effect(list, Order::Random);
    AudioSource* own = OwnSource();
    std::set<const AudioClip*> heard;
    // If the draw is even, 60 plays miss one of three clips with a chance of about 3 * (2/3)^60,
    // far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        fx->PlaySoundEffect(own);
        EXPECT_EQ(own->clip, list[static_cast<size_t>(fx->playIndex)]);
        heard.insert(own->clip);
    }
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SoundEffects, EachPlayDrawsVolumeAndPitchFromTheirOwnRanges) {
    SoundEffect* fx = Effect({Clip("a")});
    fx->minVolume = 0.2f;
    fx->maxVolume = 0.4f;
    fx->minPitch = 1.5f;
    fx->maxPitch = 2.0f;
    AudioSource* own = OwnSource();
    // The lows start above their ranges and the highs below them, so the first play replaces all
    // four.
    float lowVolume = 1.0f, highVolume = 0.0f, lowPitch = 10.0f, highPitch = 0.0f;
    for (int i = 0; i < 100; ++i) {
        fx->PlaySoundEffect(own);
        lowVolume = std::min(lowVolume, own->volume);
        highVolume = std::max(highVolume, own->volume);
        lowPitch = std::min(lowPitch, own->pitch);
        highPitch = std::max(highPitch, own->pitch);
    }
    EXPECT_GE(lowVolume, 0.2f);
    EXPECT_LE(highVolume, 0.4f);
    EXPECT_GE(lowPitch, 1.5f);
    EXPECT_LE(highPitch, 2.0f);
    // Each spread must exceed half the width of its range: 0.1 of the 0.2 for volume, and below
    // 0.25 of the 0.5 for pitch. A constant value would pass the bounds above but fail here.
    EXPECT_GT(highVolume - lowVolume, 0.1f) << "volumes spread over their range";
    EXPECT_GT(highPitch - lowPitch, 0.25f) << "pitches spread over their range";
}

TEST_F(SoundEffects, NoSourceOrNoClipsPlaysNothing) {
    SoundEffect* fx = Effect({Clip("a")});
    EXPECT_EQ(fx->PlaySoundEffect(nullptr), nullptr);

    SoundEffect* empty = Effect({});
    AudioSource* own = OwnSource();
    // A pitch the test sets itself, so that any write to the source before the clips are checked
    // would show.
    own->pitch = 0.5f;
    EXPECT_EQ(empty->PlaySoundEffect(own), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing clips for "));
    EXPECT_FALSE(own->isPlaying());
    EXPECT_EQ(own->clip, nullptr);
    EXPECT_FLOAT_EQ(own->pitch, 0.5f) << "the source is left as it was";
}

TEST_F(SoundEffects, ThePreviewPlaysOnThePreviewerWhoseObjectGoesWithTheAsset) {
    SoundEffect* fx = Effect({Clip("a", 1.0f)});
    AudioSource* previewer = OwnSource("Previewer");
    fx->previewer = previewer;
    fx->PlayPreview();
    EXPECT_TRUE(previewer->isPlaying());
    fx->StopPreview();
    EXPECT_FALSE(previewer->isPlaying());

    // Held as a Ref so that it can be asked whether the object still exists; the raw previewer
    // pointer must not be used once the effects are cleared.
    Ref<GameObject> previewObject = previewer->gameObject();
    // Destroys the SoundEffect itself, as the fixture's list is its only owner.
    effects.clear();
    EXPECT_FALSE(previewObject) << "unloading the asset destroys the previewer's object at once";
}

TEST_F(SoundEffects, EverySoundOfTheGameLoadsWithClipsAndSaneRanges) {
    const char* names[] = {"Fling",      "Bending",       "WallPoke",      "MetalClonk",    "WallHit",      "SpikeDeath",
                           "SpikeDeath2", "FallDeath",    "AcornPickup",   "ApplePickup",   "BreakableWall", "CrusherClosed",
                           "ButtonPressed", "CameraSwoosh", "Applause",    "LevelCompleted"};
    std::set<std::string> listed;
    for (const char* name : names) {
        listed.insert(name);
        const SoundEffect* fx = Resources::Load<SoundEffect>(std::string("Sounds/Effects/") + name);
        ASSERT_NE(fx, nullptr) << name;
        EXPECT_FALSE(fx->clips.empty()) << name;
        for (const AudioClip* clip : fx->clips) EXPECT_NE(clip, nullptr) << name;
        EXPECT_LE(fx->minVolume, fx->maxVolume) << name;
        EXPECT_GT(fx->minVolume, 0.0f) << name;
        EXPECT_LE(fx->maxVolume, 1.0f) << name;
        EXPECT_LE(fx->minPitch, fx->maxPitch) << name;
        EXPECT_GT(fx->minPitch, 0.0f) << name;
    }
    // The aiming sound bends its pitch; the rest draw theirs.
    EXPECT_TRUE(Resources::Load<SoundEffect>("Sounds/Effects/Bending")->overridePitch);
    // The reverse check: each entry in the folder must have its stem among the names above, so a
    // sound added there fails the test until it is listed.
    for (const auto& entry : std::filesystem::directory_iterator(Application::dataPath() / "Sounds" / "Effects"))
        EXPECT_TRUE(listed.count(entry.path().stem().string())) << entry.path().filename() << " is not checked here";
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace tb::game
