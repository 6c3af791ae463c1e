#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/bot/GameRun.h"
#include "platform/core/Replay.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb::game {

// Headless runs of the real game in a scratch folder, with the source tree's assets and
// their committed replays.
class ReplayFixture : public ::testing::Test {
protected:
    inline static const std::string kAssets = std::string(TB_SOURCE_DIR) + "/assets";

    GameRun::Options Run(int level, const std::string& overlay = {}) const {
        return {level, kAssets, data.path(), overlay};
    }

    Replay CommittedReplay(int level) const {
        std::string error;
        std::optional<Replay> replay =
            Replay::Load(kAssets + "/Replays/Level" + std::to_string(level) + ".replay", error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(Replay{});
    }

    test::LogCapture log;
    test::TempDir data;
};

}  // namespace tb::game
