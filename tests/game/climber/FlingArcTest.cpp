#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/bot/CommittedReplays.h"
#include "game/bot/GameRun.h"
#include "game/climber/NewPlayer.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb::game {
namespace {

const std::string kAssets = std::string(TB_SOURCE_DIR) + "/assets";

std::vector<Vector3> ShownDots() {
    std::vector<Vector3> dots;
    GameObject* arc = GameObject::Find("FlingArc");
    if (!arc) return dots;
    for (int i = 0; i < arc->transform()->childCount(); ++i) {
        Transform* dot = arc->transform()->GetChild(i);
        if (dot->gameObject()->activeSelf()) dots.push_back(dot->position());
    }
    return dots;
}

float DistanceToPath(Vector3 p, const std::vector<Vector3>& path, size_t& nearest) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a = path[i], ab = path[i + 1] - path[i];
        const float len2 = Vector3::Dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = (a + ab * t - p).magnitude();
        if (d < best) best = d, nearest = i;
    }
    return best;
}

// The dots shown while pulling lie on the flight that releasing then flies, at the
// moments they stand for: a slanting throw, which gravity bends, so a wrong strength or
// direction would put them off the path.
TEST(FlingArc, TheDotsLieOnTheFlightTheReleaseFlies) {
    test::LogCapture log;
    test::TempDir data;
    GameRun run({1, kAssets, data.path(), {}});
    ASSERT_TRUE(run.ok()) << run.error();
    run.Touch(10, PointerPhase::Down, {270, 420});
    run.Touch(11, PointerPhase::Up, {270, 420});
    run.Touch(40, PointerPhase::Down, {270, 420});
    for (int i = 1; i <= 6; ++i) run.Touch(40 + i, PointerPhase::Move, {270.0f + 15.0f * i, 420.0f - 30.0f * i});
    run.Touch(48, PointerPhase::Up, {360, 240});
    while (run.frame() < 47) run.Frame();
    const std::vector<Vector3> dots = ShownDots();
    ASSERT_GE(dots.size(), 4u) << "the arc shows while pulling";
    std::vector<Vector3> flown;
    for (int i = 0; i < 30; ++i) {
        run.Frame();
        if (NewPlayer* bird = run.bird()) flown.push_back(bird->transform()->position());
    }
    ASSERT_EQ(ShownDots().size(), 0u) << "the arc is gone after the release's fade";
    ASSERT_EQ(run.bird()->_state(), NewPlayer::State::Jumping);
    for (size_t i = 0; i < 4; ++i) {
        size_t nearest = 0;
        EXPECT_LT(DistanceToPath(dots[i], flown, nearest), 0.15f) << "dot " << i;
    }
    // Dots stand for equal stretches of flight time: the bird passes them at a steady pace.
    size_t first = 0, fourth = 0;
    DistanceToPath(dots[0], flown, first);
    DistanceToPath(dots[3], flown, fourth);
    EXPECT_GT(fourth, first + 3);
}


// A pull held at full stretch keeps its arc while the finger drags on, and the same pull
// from the next face shows that face's flight, not the last one: level 1's first two
// throws pull the same way, from two places on the tower.
TEST(FlingArc, TheSamePullFromAnotherPlaceShowsItsOwnFlight) {
    test::LogCapture log;
    test::TempDir data;
    GameRun run({1, kAssets, data.path(), {}});
    ASSERT_TRUE(run.ok()) << run.error();
    const std::optional<Replay> replay = CommittedReplays::Own(1);
    ASSERT_TRUE(replay);
    run.Play(*replay);
    const auto dotsAfter = [&](int frame) {
        while (run.frame() < frame) run.Frame();
        return ShownDots();
    };
    // The first throw's finger passes the knob's reach at its third move.
    const std::vector<Vector3> held = dotsAfter(64);
    ASSERT_GE(held.size(), 4u) << "the arc shows while pulling";
    EXPECT_EQ(dotsAfter(66), held) << "the pull at full stretch flies the same";
    const Vector3 firstPlace = run.bird()->transform()->position();
    const std::vector<Vector3> next = dotsAfter(130);
    ASSERT_EQ(next.size(), held.size());
    const Vector3 nextPlace = run.bird()->transform()->position();
    ASSERT_GT((nextPlace - firstPlace).magnitude(), 1.0f) << "the bird clings somewhere else";
    for (size_t i = 0; i < next.size(); ++i)
        EXPECT_NEAR((next[i] - nextPlace).magnitude(), (held[i] - firstPlace).magnitude(), 1.0f) << "dot " << i;
    EXPECT_LT((next[0] - nextPlace).magnitude(), (next[0] - firstPlace).magnitude()) << "the arc starts at the bird";
}

}  // namespace
}  // namespace tb::game
