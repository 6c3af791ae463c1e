// Pictures of the leaderboard as a player sees it at the default window size and on a
// tall phone, drawn for real offscreen (llvmpipe) from the shipped database: halfway
// through the count and at its end. They go to the build folder ("pictures/") for
// people to judge the look; the checks catch a board that does not draw or draws in the
// wrong place.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

constexpr const char* kOpen = "Canvas/MainScreen/Content/SafeArea/LeaderboardButton";
constexpr const char* kMyCell = "Canvas/LeaderboardScreen/Content/SafeArea/Panel/Board/Scaler/MyCell";

class LeaderboardPictures : public BoardFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        const auto [w, h] = GetParam();
        Screen::SetSize(w, h);
        Relaunch();
    }
    Bitmap Picture(const std::string& name) {
        const auto [w, h] = GetParam();
        return test::CaptureFrame(*engine, data.path(), name + "_" + std::to_string(w) + "x" + std::to_string(h));
    }
    static Color At(const Bitmap& b, Vector2 p) { return b.Average(int(p.x) - 2, b.height() - 1 - int(p.y) - 2, 5, 5); }
};

TEST_P(LeaderboardPictures, TheCountMidwayAndAtItsEnd) {
    RunSeconds(1.2f);
    TapOn(kOpen);
    LeaderBoardScript& board = *LeaderBoardExampleScreen::instance->leaderBoard;
    ASSERT_GT(board.steps, 20) << "a new player's first hundred points pass many players";
    RunSeconds(1.9f);
    const Bitmap mid = Picture("leaderboard_mid");
    ASSERT_EQ(mid.width(), GetParam().first);
    const float scale = GetParam().first / 540.0f;
    // The player's row is gold beside its name; the rows of others are white.
    const Vector2 me = Centre(GameObject::Find(kMyCell));
    const Color gold = At(mid, me + Vector2{-60 * scale, 0});
    EXPECT_GT(gold.r, 0.85f);
    EXPECT_LT(gold.b, 0.45f);
    const Color other = At(mid, me + Vector2{-60 * scale, 3 * 50 * scale});
    EXPECT_GT(other.b, 0.85f) << "a white row three rows above";
    const float midway = board.parent->localPosition().y;
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, -LeaderboardCell::kRowHeight * board.steps);

    RunSeconds(3.0f);
    const Bitmap end = Picture("leaderboard_end");
    EXPECT_FLOAT_EQ(board.parent->localPosition().y, -LeaderboardCell::kRowHeight * board.steps);
    EXPECT_EQ(board.myCell->ranking(), board.toRank);
    const Color goldAtEnd = At(end, me + Vector2{-60 * scale, 0});
    EXPECT_GT(goldAtEnd.r, 0.85f);
}

INSTANTIATE_TEST_SUITE_P(Phones, LeaderboardPictures, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tb::game
