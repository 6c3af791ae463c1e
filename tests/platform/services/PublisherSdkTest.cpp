#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/services/PublisherSdk.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

using Event = PublisherSdk::LevelEvent;

// Initialises the SDK from its Update on a chosen frame, as a component would mid-game.
class LateInitializer : public Component {
public:
    int initFrame = 0;
    void Update() override {
        if (Time::frameCount() == initFrame) PublisherSdk::Api().Initialize();
    }
};

class Publisher : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PublisherSdk::Api().Reset();
    }
    // Adds a listener that notes the frames it was called in.
    void Listen(std::vector<int>& frames) {
        PublisherSdk::Api().AddReadyListener([&frames] { frames.push_back(Time::frameCount()); });
    }
};

TEST_F(Publisher, ReportsReadyOnTheFrameAfterInitialize) {
    std::vector<int> frames;
    Listen(frames);
    GameObject::Create("Init")->AddComponent<LateInitializer>()->initFrame = 3;

    engine->RunFrames(5);
    EXPECT_EQ(frames, std::vector<int>{4});
    EXPECT_TRUE(PublisherSdk::Api().isReady());
    // Its helper object is gone once nothing is due.
    EXPECT_EQ(GameObject::Find("PublisherSdk"), nullptr);
}

TEST_F(Publisher, ListenersAddedLateStillHearReadyOnce) {
    std::vector<int> early, late, chained;
    Listen(early);
    PublisherSdk::Api().Initialize();
    engine->RunFrames(2);
    ASSERT_EQ(early, std::vector<int>{1});

    Listen(late);
    // A listener that adds another during the report: that one waits a frame.
    PublisherSdk::Api().AddReadyListener([this, &chained] { Listen(chained); });
    engine->RunFrames(3);
    EXPECT_EQ(late, std::vector<int>{3});
    EXPECT_EQ(chained, std::vector<int>{4});
    EXPECT_EQ(early, std::vector<int>{1});
}

// A scene switch before the report removes the SDK's turn; asking again restores it.
TEST_F(Publisher, SceneSwitchBeforeReadyIsRecoveredByTheNextCall) {
    std::vector<int> frames;
    Listen(frames);
    PublisherSdk::Api().Initialize();
    engine->ResetScene("Other");
    engine->RunFrames(2);
    EXPECT_TRUE(frames.empty());

    PublisherSdk::Api().Initialize();
    engine->RunFrames(1);
    EXPECT_EQ(frames, std::vector<int>{3});
}

TEST_F(Publisher, LevelNotificationsAreKeptInOrderAndLogged) {
    PublisherSdk& sdk = PublisherSdk::Api();
    sdk.LevelStarted(4);
    sdk.LevelFailed(4);
    sdk.LevelStarted(4);
    sdk.LevelCompleted(4);
    using N = PublisherSdk::LevelNotification;
    EXPECT_EQ(sdk.notifications(), (std::vector<N>{{Event::Started, 4}, {Event::Failed, 4}, {Event::Started, 4},
                                                   {Event::Completed, 4}}));
    EXPECT_TRUE(log.Contains("PublisherSdk: LevelFailed 4"));
    EXPECT_TRUE(log.Contains("PublisherSdk: LevelCompleted 4"));
}

}  // namespace
}  // namespace tb
