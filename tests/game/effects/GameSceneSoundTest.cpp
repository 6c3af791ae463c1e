/*
 * Repeats the main promises of the sound pool on the started game instead of a hand-built prefab.
 * The scene's own manager plays a sound loaded from the resources, and the pooled copy must carry
 * the template's mixer group and sit under the manager's audio parent. A level restart then has to
 * silence it.
 */
#include <gtest/gtest.h>

#include "game/effects/AudioManager.h"
#include "game/effects/SoundEffect.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Resources.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

class GameSceneSound : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
};

TEST_F(GameSceneSound, TheSceneManagerPlaysTheGamesSoundsThroughTheEffectsGroupUntilTheLevelResets) {
    AudioManager* manager = AudioManager::Instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->AudioSources.empty());

    AudioSource* source = manager->PlaySoundEffect(Resources::Load<SoundEffect>("Sounds/Effects/Applause"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject()->name(), "Pooled Audio Source1");
    EXPECT_EQ(source->transform()->parent(), manager->audioParent.get());
    ASSERT_NE(source->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup->name(), "SFX");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(manager->_audioSource->isPlaying()) << "the template itself stays silent";

    // No frame runs before the check, so the restart itself must stop the source.
    gm().RestartLevel();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace tb::game
