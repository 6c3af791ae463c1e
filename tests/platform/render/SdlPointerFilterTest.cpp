/*
 * Checks how SDL mouse and touch events become one stream of pointer samples. The tests queue
 * made-up events with Mouse and Finger, then Drain polls them back in order and keeps what the
 * filter returns. The filter lives as long as the fixture and takes one press at a time, so the
 * order in which events are queued decides the result.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/render/SdlPointerFilter.h"

namespace tb {
namespace {

// Events go through SDL's own queue, as the window's pump reads them; SDL's events
// subsystem needs no display.
class SdlPointer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // A 540 x 960 window that maps onto the screen one to one, y flipped.
    SdlPointerFilter filter{[](float x, float y) { return Vector2{x, 960.0f - y}; },
                            [](int& w, int& h) { w = 540, h = 960; }};

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        Push(e);
    }
    // Touch positions are fractions of the window: (0.5, 0.25) is pixel (270, 240). The default
    // touch id differs from SDL_MOUSE_TOUCHID, so the finger counts as a real one.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        Push(e);
    }
    std::vector<PointerSample> Drain() {
        std::vector<PointerSample> out;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (auto s = filter.Translate(e)) out.push_back(*s);
        return out;
    }
};

// Sizes are compared first so that the loop may index b. The tolerance absorbs the rounding of
// fractions such as 100 / 540.
bool Same(const std::vector<PointerSample>& a, const std::vector<std::pair<PointerPhase, Vector2>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].phase != b[i].first || Vector2::Distance(a[i].position, b[i].second) > 0.01f) return false;
    return true;
}

// Six events give three samples, because the mouse events marked SDL_TOUCH_MOUSEID yield none. The
// press at pixel y 240 is reported at 960 - 240 = 720.
TEST_F(SdlPointer, ATouchAndTheMouseTwinsSdlMakesOfItAreOnePress) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    Mouse(SDL_MOUSEMOTION, 270, 480, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(Same(Drain(), {{PointerPhase::Down, {270, 720}}, {PointerPhase::Move, {270, 480}}, {PointerPhase::Up, {270, 480}}}));
}

TEST_F(SdlPointer, AMouseClickAndTheTouchTwinsSdlMakesOfItAreOnePress) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    Finger(SDL_FINGERDOWN, 0, 100 / 540.0f, 900 / 960.0f, SDL_MOUSE_TOUCHID);
    Mouse(SDL_MOUSEMOTION, 110, 890);
    Mouse(SDL_MOUSEBUTTONUP, 110, 890);
    Finger(SDL_FINGERUP, 0, 110 / 540.0f, 890 / 960.0f, SDL_MOUSE_TOUCHID);
    EXPECT_TRUE(Same(Drain(), {{PointerPhase::Down, {100, 60}}, {PointerPhase::Move, {110, 70}}, {PointerPhase::Up, {110, 70}}}));
}

// Finger 2's first down, move and up fall within finger 1's press and give nothing. Its second
// down comes after finger 1 is lifted, so it starts a new press at x = 0.5 * 540 = 270.
TEST_F(SdlPointer, ASecondFingerIsIgnoredUntilTheFirstIsLifted) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 1, 0.1f, 0.2f);
    Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    std::vector<PointerSample> s = Drain();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].phase, PointerPhase::Down);
    EXPECT_EQ(s[1].phase, PointerPhase::Up);
    EXPECT_EQ(s[2].phase, PointerPhase::Down);
    EXPECT_NEAR(s[2].position.x, 270, 0.01f);
}

// The zeroed event has which = 0, a real mouse, so it is the right button that rules it out.
TEST_F(SdlPointer, MovesWithoutAPressAndOtherButtonsAreNotThePointer) {
    Mouse(SDL_MOUSEMOTION, 5, 5);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    EXPECT_TRUE(Drain().empty());
}

}  // namespace
}  // namespace tb
