#include <gtest/gtest.h>

#include "game/core/KelGameGlobals.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelRandom.h"
#include "game/input/KelJoystick.h"
#include "game/ui/ViewScript.h"
#include "platform/core/ProcessState.h"

namespace tb::game {
namespace {

// Whatever a run left in the process-wide values, one reset puts back what a new
// process starts with: the values register themselves, so none is forgotten.
TEST(ProcessState, OneResetPutsBackWhatANewProcessStartsWith) {
    ProcessState::ResetAll();
    const uint32_t freshSeed = KelRandom::GetSeed();

    KelJoystick::axis = {0.7f, -0.3f};
    KelGameGlobals::maxLives = 1.0f;
    KelGameGlobals::allLevels.push_back("Extra");
    KelPlayerData::setCollectedCoins(42);
    KelPlayerData::setLives(2.0f);
    KelPlayerData::levelRetries = 9;
    KelRandom::SetSeed(99);
    ViewScript::lastView = reinterpret_cast<ViewScript*>(0x10);

    ProcessState::ResetAll();
    EXPECT_EQ(KelJoystick::axis.x, 0.0f);
    EXPECT_EQ(KelJoystick::axis.y, 0.0f);
    EXPECT_EQ(KelGameGlobals::maxLives, 3.0f);
    EXPECT_EQ(KelGameGlobals::allLevels.back(), "Level10");
    EXPECT_EQ(KelPlayerData::collectedCoins(), 0);
    EXPECT_EQ(KelPlayerData::lives(), 0.0f);
    EXPECT_EQ(KelPlayerData::levelRetries, 0);
    EXPECT_EQ(KelRandom::GetSeed(), freshSeed);
    EXPECT_EQ(ViewScript::lastView, nullptr);
}

}  // namespace
}  // namespace tb::game
