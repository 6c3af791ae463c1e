/*
 * Checks the pool of audio sources that an AudioManager builds from one template. Each test gets
 * its manager from a prefab, asks it for sounds and reads the pool in two ways: AudioSources keeps
 * the order of creation, while the children of the pool's parent show which source was taken last.
 * Time passes only through engine frames, so a clip runs out only when a test runs enough of them.
 * Level resets reach the manager through the static ResetLevelEvent, which outlives the scene.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "game/flow/KelGameManager.h"
#include "game/effects/AudioManager.h"
#include "platform/core/Prefab.h"

namespace tb::game {
namespace {

// A manager as the game scene holds one: a template source routed to the effects group,
// and a separate parent for the pool so that the pool's order can be read off it.
constexpr const char* kManager = R"({
  "name": "Audio",
  "components": [{"type": "AudioManager", "audioParent": "Pool", "_audioSource": "Template"}],
  "children": [
    {"name": "Template", "components": [{"type": "AudioSource", "playOnAwake": false, "outputAudioMixerGroup": "SFX"}]},
    {"name": "Pool"}
  ]
})";

class PooledSounds : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        manager = Instantiate(MakePrefab(kManager))->GetComponent<AudioManager>();
        ASSERT_NE(manager, nullptr);
        pool = manager->audioParent.get();
    }
    AudioSource* Pooled(size_t i) const { return manager->AudioSources.at(i).get(); }
    bool AllSilent() const {
        for (const Ref<AudioSource>& s : manager->AudioSources)
            if (s->isPlaying()) return false;
        return true;
    }

    // Both point into the scene without owning anything, so a test must not touch them after
    // ResetScene.
    AudioManager* manager = nullptr;
    Transform* pool = nullptr;
};

TEST_F(PooledSounds, ThePoolGrowsOnlyWhileEverySourceIsBusyAndIsReusedLowestFirst) {
    SoundEffect* longSound = Effect({Clip("long", 1.0f)});
    SoundEffect* shortSound = Effect({Clip("short", 0.1f)});
    EXPECT_TRUE(manager->AudioSources.empty()) << "no source before the first sound";

    // The three sounds start with no frame between them, so each request finds the earlier sources
    // still playing and has to add one.
    AudioSource* first = manager->PlaySoundEffect(longSound);
    AudioSource* second = manager->PlaySoundEffect(shortSound);
    AudioSource* third = manager->PlaySoundEffect(longSound);
    // Stops the test if the pool is short, since Pooled indexes with at(), which would throw.
    ASSERT_EQ(manager->AudioSources.size(), 3u);
    const char* names[] = {"Pooled Audio Source1", "Pooled Audio Source2", "Pooled Audio Source3"};
    AudioSource* taken[] = {first, second, third};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Pooled(i), taken[i]);
        EXPECT_EQ(taken[i]->gameObject()->name(), names[i]);
        EXPECT_EQ(taken[i]->transform()->parent(), pool);
        EXPECT_TRUE(taken[i]->isPlaying());
        ASSERT_NE(taken[i]->outputAudioMixerGroup, nullptr) << "copies keep the template's routing";
        EXPECT_EQ(taken[i]->outputAudioMixerGroup->name(), "SFX");
    }
    EXPECT_EQ(pool->GetChild(0), third->transform()) << "the source taken last is moved to the front";

    // Only the 0.1 s clip has run out when this returns; the 1 s clips keep the first and third
    // sources busy.
    ASSERT_TRUE(engine->RunUntil([&] { return !second->isPlaying(); }, 60));
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(manager->PlaySoundEffect(shortSound), second) << "the free source in the middle is taken";

    ASSERT_TRUE(engine->RunUntil([&] { return AllSilent(); }, 120));
    // With all three free, the lowest index wins again, although the second source was the one
    // used last.
    EXPECT_EQ(manager->PlaySoundEffect(shortSound), first);
    EXPECT_EQ(manager->AudioSources.size(), 3u);
}

TEST_F(PooledSounds, TheSourceIsPlacedWhereTheSoundHappensOrAtTheOrigin) {
    SoundEffect* fx = Effect({Clip("a", 1.0f)});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->setPosition({1, 2, 3});
    AudioSource* atWall = manager->PlaySoundEffect(fx, wall->transform());
    EXPECT_EQ(atWall->transform()->position(), (Vector3{1, 2, 3}));

    AudioSource* nowhere = manager->PlaySoundEffect(fx);
    EXPECT_EQ(nowhere->transform()->position(), Vector3{});

    GameObject* pickup = GameObject::Create("Acorn");
    pickup->transform()->setPosition({4, 5, 6});
    // Taken before the destruction, so that the manager is handed a reference whose object has
    // gone once the frame has run.
    Ref<Transform> gone = pickup->transform();
    Object::Destroy(pickup);
    engine->Frame();
    AudioSource* afterDestroy = manager->PlaySoundEffect(fx, gone);
    ASSERT_NE(afterDestroy, nullptr);
    EXPECT_EQ(afterDestroy->transform()->position(), Vector3{}) << "a destroyed transform plays at the origin";
}

TEST_F(PooledSounds, ASoundWithoutClipsLeavesItsSourceSilentAndFree) {
    SoundEffect* empty = Effect({});
    EXPECT_EQ(manager->PlaySoundEffect(empty), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing clips for "));
    // A source is taken before the missing clips stop the play: the failed call still leaves one
    // in the pool, and the next sound uses it.
    ASSERT_EQ(manager->AudioSources.size(), 1u);
    EXPECT_FALSE(Pooled(0)->isPlaying());

    EXPECT_EQ(manager->PlaySoundEffect(Effect({Clip("a")})), Pooled(0));
    EXPECT_EQ(manager->AudioSources.size(), 1u);

    EXPECT_EQ(manager->PlaySoundEffect(nullptr), nullptr);
    EXPECT_EQ(manager->AudioSources.size(), 1u) << "no sound takes no source";
}

TEST_F(PooledSounds, ALevelResetStopsThePoolButNotSourcesPlayedDirectly) {
    SoundEffect* fx = Effect({Clip("a", 2.0f)});
    manager->PlaySoundEffect(fx);
    manager->PlaySoundEffect(fx);
    // This source sits on an object of its own, outside AudioSources, so the reset passes over it.
    AudioSource* own = OwnSource("Bending");
    fx->PlaySoundEffect(own);
    engine->Frame();

    KelGameManager::ResetLevelEvent.Invoke();
    EXPECT_TRUE(AllSilent());
    EXPECT_TRUE(own->isPlaying());
    engine->Frame();
    EXPECT_TRUE(AllSilent()) << "stopped sources do not come back";
    EXPECT_TRUE(own->isPlaying());
}

TEST_F(PooledSounds, TheManagerHearsResetsOnlyWhileEnabledAndLeavesNoListenerBehind) {
    SoundEffect* fx = Effect({Clip("a", 2.0f)});
    AudioSource* pooled = manager->PlaySoundEffect(fx);

    manager->setEnabled(false);
    KelGameManager::ResetLevelEvent.Invoke();
    EXPECT_TRUE(pooled->isPlaying()) << "a disabled manager does not listen";

    manager->setEnabled(true);
    KelGameManager::ResetLevelEvent.Invoke();
    EXPECT_FALSE(pooled->isPlaying()) << "enabled again, it listens again";

    // Counted with the first manager listening: the second makes it listeners + 1, and losing both
    // with the scene leaves listeners - 1.
    const int listeners = KelGameManager::ResetLevelEvent.listenerCount();
    AudioManager* second = Instantiate(MakePrefab(kManager))->GetComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance, second) << "the last manager created wins";
    EXPECT_EQ(KelGameManager::ResetLevelEvent.listenerCount(), listeners + 1);

    engine->ResetScene();
    EXPECT_EQ(AudioManager::Instance, nullptr);
    EXPECT_EQ(KelGameManager::ResetLevelEvent.listenerCount(), listeners - 1);
    KelGameManager::ResetLevelEvent.Invoke();  // with the scene gone, nobody is called
}

}  // namespace
}  // namespace tb::game
