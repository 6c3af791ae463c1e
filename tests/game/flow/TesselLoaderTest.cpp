#include "game/flow/KelGameManager.h"
#include <gtest/gtest.h>

#include "platform/app/StandardModules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/render/GraphicsClass.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/PublisherSdk.h"
#include "support/EngineFixture.h"

namespace tb::game {
namespace {

class Loader : public test::EngineFixture {
protected:
    void StartEngine() override {
        EngineFixture::StartEngine();
        StandardModules::Install(*engine);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        PublisherSdk::Api().Reset();  // a fresh process
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GraphicsClass::Force(std::nullopt);
        QualitySettings::SetQualityLevel(0);
    }
};

// The game's start-up as the application runs it: the loader scene first, the game
// scene once the publisher SDK reports ready on the next frame.
TEST_F(Loader, StartsInTheLoaderAndReachesTheGameSceneWhenTheSdkIsReady) {
    ASSERT_TRUE(engine->LoadSceneNow(0));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    EXPECT_TRUE(PublisherSdk::Api().isInitialized());
    EXPECT_FALSE(PublisherSdk::Api().isReady());

    engine->Frame();
    EXPECT_TRUE(PublisherSdk::Api().isReady());
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    // The game scene's state machine is up and waits on the main menu.
    ASSERT_NE(KelGameManager::instance, nullptr);
    EXPECT_EQ(KelGameManager::instance->state, GameState::mainMenu);
    GameObject* game = GameObject::Find("GameManager");
    EXPECT_EQ(GameObject::Find("TesselLoader"), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    // Nothing loads the game scene a second time.
    engine->RunFrames(3);
    EXPECT_EQ(GameObject::Find("GameManager"), game);
    EXPECT_EQ(log.Count("PublisherSdk: ready"), 1);
}

// The loader's frame of sky is drawn at the level the game starts at, not at the
// renderer's default (High, multisampled): the stored level on a hardware GPU, Low on
// a software renderer whatever is stored.
TEST_F(Loader, DrawsItsFrameAtTheQualityTheGameStartsAt) {
    struct Case {
        GpuClass gpu;
        int stored;
        int expected;
    };
    for (const Case& c : {Case{GpuClass::Hardware, 1, 1}, Case{GpuClass::Hardware, 0, 0}, Case{GpuClass::Software, 0, 2}}) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.gpu == GpuClass::Software ? " on software" : " on hardware"));
        GraphicsClass::Force(c.gpu);
        PlayerPrefs::SetInt("quality", c.stored);
        QualitySettings::SetQualityLevel(0);
        PublisherSdk::Api().Reset();
        ASSERT_TRUE(engine->LoadSceneNow(0));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected);
    }
}

}  // namespace
}  // namespace tb::game
