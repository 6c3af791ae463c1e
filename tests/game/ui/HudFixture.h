/*
 * Builds the game's HUD from its template without the rest of the game and gives tests short ways
 * to its parts. Tests call BuildHud first, change KelPlayerData, then run frames and read the
 * labels, hearts and flash. The accessors look their object up on each call and need hud to be
 * set.
 */
#pragma once
#include <cmath>
#include <string>

#include "game/core/KelGameGlobals.h"
#include "game/core/KelPlayerData.h"
#include "game/look/ColorManager.h"
#include "game/ui/CollectedCoinLabelScript.h"
#include "game/ui/HealthScript.h"
#include "game/ui/KelDangerScript.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tb::game {

// The game's HUD template on a canvas of its own, with a colour manager, on the game's
// modules (headless, 60 frames a second). Process-wide tuning that a test changes is
// put back.
class HudFixture : public test::GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        // The limit is a process-wide static that tests lower to 2 or 1, so it is restored for
        // whichever test runs next.
        KelGameGlobals::maxLives = kMaxLives;
    }

    void BuildHud() {
        // Created before the HUD, whose danger flash takes its colour from this manager.
        Instantiate(MakePrefab(R"({"name": "ColorManager", "components": [{"type": "ColorManager", "dangerColor": "#FF5A5A"}]})"));
        GameObject* canvas = Instantiate(MakePrefab(R"({"name": "Canvas", "rectTransform": true, "components": [{"type": "Canvas"}]})"));
        hud = Instantiate(Resources::Load<Prefab>("UI/Hud"), canvas->transform());
        ASSERT_NE(hud, nullptr) << log.lines().back().text;
        engine->Frame();
    }

    GameObject* Find(const std::string& path) const { return hud->transform()->Find(path)->gameObject(); }
    HeartScript* Heart(int i) const { return Find("TopBar/Hearts/Heart" + std::to_string(i))->GetComponent<HeartScript>(); }
    float Fill(int i) const { return Heart(i)->fillImage->fillAmount; }
    bool Bouncing(int i) const { return Heart(i)->bg->localScale().x > 1.001f; }
    Text* CollectedLabel() const { return Find("TopBar/Collected/Count")->GetComponent<Text>(); }
    Text* CoinsLabel() const { return Find("TopBar/Coins/Count")->GetComponent<Text>(); }
    Image* Flash() const { return Find("Danger")->GetComponent<Image>(); }

    void RunSeconds(float seconds) {
        // Rounded rather than cut off, so that a product just below a whole number does not lose a
        // frame: 0.75 seconds is 45 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) engine->Frame();
    }
    // Lives set and every heart settled.
    void SettleLives(float lives) {
        KelPlayerData::setLives(lives);
        // 96 frames outlast both the hearts' animation and the danger flash, so the next change
        // starts from rest.
        RunSeconds(1.6f);
    }

    static constexpr float kMaxLives = 3.0f;
    GameObject* hud = nullptr;
};

}  // namespace tb::game
