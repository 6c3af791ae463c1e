#include <gtest/gtest.h>

#include <vector>

#include "game/core/KelPlayerData.h"
#include "game/ui/HeartScript.h"
#include "game/ui/KelDangerScript.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

using TowerHud = test::GameFixture;

template <class T>
std::vector<T*> InScene(const char* root) {
    std::vector<T*> found;
    if (GameObject* r = GameObject::Find(root)) r->GetComponentsInChildren(found, true);
    return found;
}

// Lives never change in the tower game: its HUD has no hearts and no danger flash, so
// the start of a level shows no red, and each counter says what it counts.
TEST_F(TowerHud, ALevelStartShowsNoRedAndEachCounterSaysWhatItCounts) {
    StartGame();
    gm().StartLevel();
    for (int i = 0; i < 30; ++i) engine->Frame();
    EXPECT_TRUE(InScene<KelDangerScript>("Canvas").empty()) << "a danger flash in the tower game";
    EXPECT_TRUE(InScene<HeartScript>("Canvas").empty()) << "hearts in the tower game";
    std::vector<std::string> captions;
    for (Text* t : InScene<Text>("Canvas"))
        if (t->gameObject()->name() == "Caption" && t->gameObject()->activeInHierarchy()) captions.push_back(t->text);
    EXPECT_EQ(captions, (std::vector<std::string>{"THIS LEVEL", "TOTAL"}));
}

}  // namespace
}  // namespace tb::game
