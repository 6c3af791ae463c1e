#pragma once
#include <string>

#include "game/look/ColorManager.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/GameFixture.h"

namespace tb::game {

// The game's modules on a headless engine with an empty scene, into which a test puts
// a main camera, a colour manager and, for pictures, a canvas scaled as the game's is
// (540 units wide). The screen size is put back for later tests.
class LookFixture : public test::GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        Screen::SetSize(540, 960);
    }

    // A main camera with its own (non-theme) gradient, and a colour manager.
    void MakeSkyAndColours(int themeIndex = 0) {
        Instantiate(MakePrefab(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
          "components": [{"type": "Camera", "clearFlags": "Gradient", "gradientTop": "#000000", "gradientBottom": "#000000"}]})"));
        colors = Instantiate(MakePrefab(R"({"name": "ColorManager", "components": [{"type": "ColorManager", "themeIndex": )" +
                                        std::to_string(themeIndex) + "}]}"))
                     ->GetComponent<ColorManager>();
    }

    // A root canvas that scales to 540 units across, as the game scene's does.
    GameObject* MakeCanvas() {
        return Instantiate(MakePrefab(R"({"name": "Canvas", "rectTransform": true, "components": [
          {"type": "Canvas"},
          {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960], "matchWidthOrHeight": 0}]})"));
    }

    ColorManager* colors = nullptr;
};

}  // namespace tb::game
