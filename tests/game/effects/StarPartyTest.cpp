/*
 * Builds a small scene from JSON text, fires star bursts with Show and reads the resulting star
 * objects directly. MakeParty makes the scene and hands back the party. Stars then lists the live
 * stars among the party's children, where the template sits as well. Where stars start and how
 * they first move is checked right after Show, before the frames that move, shrink and remove
 * them. Tests that loop over settings call StartEngine in each pass, so every pass builds its own
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/effects/StarParticle.h"
#include "game/effects/StarParty.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Canvas.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

// A 200 x 200 party in the middle of a root canvas (the screen is 540 x 960), with a
// game manager beside it unless told otherwise, and a celebration sound.
class StarParties : public test::GameFixture {
protected:
    // The arguments are spliced into the JSON as text, so size must be a JSON array such as "[0,
    // 200]". Object references in the prefab are paths below Root, for example
    // "Canvas/Party/Star".
    StarParty* MakeParty(int amount, bool onlyUp, bool withGameManager = true, const std::string& size = "[200, 200]") {
        // The comma after the manager belongs to this string, so the children array stays valid
        // JSON when the manager is left out.
        const std::string gameManager = withGameManager ? R"({"name": "GameManager", "components": [{"type": "KelGameManager"}]},)" : "";
        GameObject* root = Instantiate(MakePrefab(R"({"name": "Root", "children": [)" + gameManager + R"(
          {"name": "Canvas", "rectTransform": true, "components": [{"type": "Canvas"}], "children": [
            {"name": "Party", "rectTransform": true, "components": [
              {"type": "RectTransform", "sizeDelta": )" + size + R"(},
              {"type": "AudioSource", "clip": "Sounds/applause", "playOnAwake": false},
              {"type": "StarParty", "amount": )" + std::to_string(amount) + R"(, "particlePrefab": "Canvas/Party/Star",
               "partyTRN": "Canvas/Party", "audioSource": "Canvas/Party"}],
             "children": [
              {"name": "Star", "active": false, "rectTransform": true, "components": [
                {"type": "RectTransform", "sizeDelta": [24, 24]},
                {"type": "StarParticle", "rectTRN": "Canvas/Party/Star", "star": "Canvas/Party/Star/Image",
                 "tail": "Canvas/Party/Star/Tail", "onlyUp": )" + (onlyUp ? "true" : "false") + R"(}],
               "children": [
                {"name": "Tail", "rectTransform": true, "components": [
                  {"type": "RectTransform", "sizeDelta": [8, 40]}, {"type": "Image", "sprite": "Sprites/particle", "raycastTarget": false}]},
                {"name": "Image", "rectTransform": true, "components": [
                  {"type": "RectTransform", "sizeDelta": [24, 24]}, {"type": "Image", "sprite": "Sprites/star", "raycastTarget": false}]}]}]}]}]})"));
        // EXPECT is used because ASSERT_* returns without a value and cannot stand in a function
        // that returns a pointer. The log line is read only when the check fails.
        EXPECT_NE(root, nullptr) << log.lines().back().text;
        engine->Frame();
        return root->transform()->Find("Canvas/Party")->gameObject()->GetComponent<StarParty>();
    }
    // The stars in flight (the inactive template is not one).
    static std::vector<StarParticle*> Stars(const StarParty* party) {
        // The pointers hold only as long as the stars live, so the tests ask for a new list after
        // running frames.
        std::vector<StarParticle*> stars;
        for (int i = 0; i < party->transform()->childCount(); ++i) {
            GameObject* child = party->transform()->GetChild(i)->gameObject();
            // A star marked for destruction can still be a child for a while, so it is left out
            // here.
            if (child->activeSelf() && !child->pendingDestroy()) stars.push_back(child->GetComponent<StarParticle>());
        }
        return stars;
    }
};

TEST_F(StarParties, WithOnlyUpNoStarStartsDownwards) {
    for (bool onlyUp : {true, false}) {
        SCOPED_TRACE(onlyUp ? "only up" : "any way");
        StartEngine();
        StarParty* party = MakeParty(40, onlyUp);
        // Three shows of 40 stars without a frame between them must add up to the 120 asserted
        // below.
        for (int show = 0; show < 3; ++show) party->Show();
        int downwards = 0;
        for (const StarParticle* star : Stars(party)) downwards += star->move.y < 0.0f;
        ASSERT_EQ(Stars(party).size(), 120u);
        // If half of the 120 stars went down there would be 60, so the bound of 20 leaves plenty
        // of room for chance.
        if (onlyUp) EXPECT_EQ(downwards, 0);
        else EXPECT_GT(downwards, 20) << "without the switch the lower half of the outline throws downwards";
    }
}

TEST_F(StarParties, FourStarsStartOneNearEachCornerClockwiseFromTheTopLeft) {
    for (float canvasScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "canvas scale " << canvasScale);
        StartEngine();
        StarParty* party = MakeParty(4, false);
        // The scale has to be set before Show, because the start positions checked below depend on
        // it.
        party->GetComponentInParent<Canvas>()->setScaleFactor(canvasScale);
        party->Show();
        const std::vector<StarParticle*> stars = Stars(party);
        ASSERT_EQ(stars.size(), 4u);
        // Corners 100 units from the middle (270, 480); each star up to a tenth of the
        // 800-unit outline further along it, clockwise.
        const float half = 100.0f * canvasScale, shift = 80.0f * canvasScale, eps = 1e-3f;
        // At scale 1 the edges lie at x 170 and 370 and y 380 and 580. Star 0 is on the top edge
        // with x from 170 to 250, star 1 on the right with y from 580 down to 500, star 2 on the
        // bottom with x from 370 down to 290, and star 3 on the left with y from 380 to 460. Four
        // stars are 200 units apart, one edge each, so a shift of at most 80 never carries a star
        // round a corner.
        const Vector3 p0 = stars[0]->pos, p1 = stars[1]->pos, p2 = stars[2]->pos, p3 = stars[3]->pos;
        EXPECT_NEAR(p0.y, 480 + half, eps);
        EXPECT_GE(p0.x, 270 - half - eps);
        EXPECT_LE(p0.x, 270 - half + shift + eps);
        EXPECT_NEAR(p1.x, 270 + half, eps);
        EXPECT_LE(p1.y, 480 + half + eps);
        EXPECT_GE(p1.y, 480 + half - shift - eps);
        EXPECT_NEAR(p2.y, 480 - half, eps);
        EXPECT_LE(p2.x, 270 + half + eps);
        EXPECT_GE(p2.x, 270 + half - shift - eps);
        EXPECT_NEAR(p3.x, 270 - half, eps);
        EXPECT_GE(p3.y, 480 - half - eps);
        EXPECT_LE(p3.y, 480 - half + shift + eps);
        // Each flies outwards from the middle.
        EXPECT_GT(stars[0]->move.y, 0.0f);
        EXPECT_GT(stars[1]->move.x, 0.0f);
        EXPECT_LT(stars[2]->move.y, 0.0f);
        EXPECT_LT(stars[3]->move.x, 0.0f);
    }
}

TEST_F(StarParties, ARectangleWithoutWidthOrHeightStillThrowsStarsFromItsOutline) {
    // A side or a whole outline of length zero is where a division could give infinity or NaN.
    for (const char* size : {"[0, 200]", "[200, 0]", "[0, 0]"}) {
        SCOPED_TRACE(size);
        StartEngine();
        StarParty* party = MakeParty(8, true, true, size);
        party->Show();
        engine->Frame();
        for (const StarParticle* star : Stars(party)) {
            EXPECT_TRUE(std::isfinite(star->pos.x) && std::isfinite(star->pos.y)) << star->pos.x << ", " << star->pos.y;
            EXPECT_TRUE(std::isfinite(star->move.x) && std::isfinite(star->move.y));
            // The outline reaches at most 100 units from the middle, and the other 10 allow for
            // the movement of the one frame run above.
            EXPECT_NEAR(star->pos.x, 270.0f, 110.0f);
            EXPECT_NEAR(star->pos.y, 480.0f, 110.0f);
        }
    }
}

TEST_F(StarParties, StarsFallShrinkAndAreGoneWithinThreeSecondsWhileNewShowsAddMore) {
    StarParty* party = MakeParty(10, true);
    party->Show();
    StarParticle* star = Stars(party)[0];
    const Vector3 start = star->pos;
    // Copied now, because the star's own move changes with every frame.
    const float upwards = star->move.y;
    for (int i = 0; i < 30; ++i) engine->Frame();
    party->Show();
    EXPECT_EQ(Stars(party).size(), 20u) << "a show does not wait for the last one";
    EXPECT_LT(star->move.y, upwards) << "gravity pulls";
    EXPECT_NE(star->pos.x, start.x);
    EXPECT_LT(star->transform()->localScale().x, 1.0f) << "shrinking";
    // Compared exactly, since the rectangle is given the star's position and does not work out its
    // own.
    EXPECT_EQ(star->rectTRN->position().y, star->pos.y) << "the rectangle follows";

    // Taken at 60 frames a second, this is three seconds and two frames after the second show, so
    // both bursts must be over.
    for (int i = 0; i < 182; ++i) engine->Frame();
    EXPECT_EQ(Stars(party).size(), 0u);
    // Stars skips objects awaiting destruction but childCount does not, so this shows that they
    // have really been removed.
    EXPECT_EQ(party->transform()->childCount(), 1) << "only the template is left";
}

TEST_F(StarParties, ThePartyCheersWithSoundWhenTheSwitchIsOnAndNotAtAllOutsideTheGame) {
    struct Case {
        bool gameManager;
        int soundOn;
        size_t stars;
        bool sound;
    };
    // The last case has the sound switched on, so its silence comes from the missing game manager
    // and not from the setting.
    for (const Case& c : {Case{true, 1, 5, true}, Case{true, 0, 5, false}, Case{false, 1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "game manager " << c.gameManager << ", sound " << c.soundOn);
        StartEngine();
        PlayerPrefs::SetInt("soundOn", c.soundOn);
        StarParty* party = MakeParty(5, false, c.gameManager);
        party->Show();
        EXPECT_EQ(Stars(party).size(), c.stars);
        EXPECT_EQ(party->audioSource->isPlaying(), c.sound);
    }
}

TEST_F(StarParties, APartySetToPlayOnEnableCheersEachTimeItIsShownAndHiddenStarsStillGo) {
    StarParty* party = MakeParty(6, false);
    // The party is already enabled by now, so setting the flag throws nothing. Only the switch off
    // and on below does, which gives exactly 6 stars.
    party->playOnEnable = true;
    party->gameObject()->SetActive(false);
    party->gameObject()->SetActive(true);
    EXPECT_EQ(Stars(party).size(), 6u);
    for (int i = 0; i < 30; ++i) engine->Frame();
    // Some of the 6 may have gone by now, so the later count is compared with this number and not
    // with 12.
    const size_t inFlight = Stars(party).size();
    ASSERT_GT(inFlight, 0u);
    party->gameObject()->SetActive(false);  // hidden in mid-flight
    for (int i = 0; i < 60; ++i) engine->Frame();
    party->gameObject()->SetActive(true);
    // The stars from before are all still there after the 60 hidden frames, and enabling the party
    // adds 6 new ones.
    EXPECT_EQ(Stars(party).size(), inFlight + 6);
    for (int i = 0; i < 182; ++i) engine->Frame();
    EXPECT_EQ(Stars(party).size(), 0u) << "the earlier stars shrank on and went too";
}

}  // namespace
}  // namespace tb::game
