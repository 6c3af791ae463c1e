#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ui/GameOverScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LevelCompletedScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SettingsScreen.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace tb::game {

// The real game scene, touched through the scripted pointer: every tap goes through the
// event system to whatever lies under it, as a finger would.
class ScreensFixture : public test::GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        Screen::SetSize(540, 960);
        Time::setTimeScale(1.0f);
    }

    // Frames for this long (at the headless 60 frames a second).
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    void Pointer(PointerPhase phase, Vector2 p) {
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, phase, p);
        engine->Frame();
    }
    void Tap(Vector2 p) {
        Pointer(PointerPhase::Down, p);
        Pointer(PointerPhase::Up, p);
    }
    // A tap on the middle of an object of the scene, by path ("Canvas/MainScreen/...").
    void TapOn(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path << " is not on screen";
        Tap(Centre(go));
    }

    static Vector2 Centre(const GameObject* go) {
        Vector3 c[4];
        static_cast<const RectTransform*>(go->transform())->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
};

}  // namespace tb::game
