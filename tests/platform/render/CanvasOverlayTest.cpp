// The user-interface canvas drawn for real: the render module draws the canvases' quads
// over the 3D picture through its quad batch. (Here rather than under ui/ because this
// program runs on a real offscreen device, with the leak settings that Mesa needs.)
#include <gtest/gtest.h>

#include "support/Pictures.h"

#include <memory>

#include "platform/core/Prefab.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UIModule.h"
#include "RenderFixture.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

using test::ByteDistance;
using test::Luminance;

class CanvasOverlay : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddModule(std::make_unique<RenderModule>(true));
        engine->AddModule(std::make_unique<UIModule>());
    }
    Bitmap Screenshot() {
        return test::CaptureFrame(*engine, data.path(), "canvas");
    }
    // Screen pixels count from the bottom; picture rows from the top.
    static Color At(const Bitmap& b, int x, int y) { return b.Average(x - 2, b.height() - 1 - y - 2, 5, 5); }
};

TEST_F(CanvasOverlay, ImagesTextAndMasksDrawOverTheScene) {
    GameObject* ui = Instantiate(MakePrefab(R"({
      "name": "Root", "children": [
        {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]},
        {"name": "Canvas", "rectTransform": true, "components": [{"type": "Canvas"}], "children": [
          {"name": "Panel", "rectTransform": true, "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]},
            {"type": "Image", "color": "#FF8000"}]},
          {"name": "Button", "rectTransform": true, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 120],
             "sizeDelta": [300, 120]},
            {"type": "Image", "sprite": "Sprites/button_primary", "imageType": "Sliced"}]},
          {"name": "Label", "rectTransform": true, "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120]},
            {"type": "Text", "text": "LEVEL 7", "fontSize": 90, "alignment": "MiddleCenter", "color": "#FFFFFF"}]},
          {"name": "Window", "rectTransform": true, "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -250], "sizeDelta": [100, 100]}, {"type": "RectMask2D"}],
           "children": [{"name": "Wide", "rectTransform": true, "components": [
            {"type": "RectTransform", "sizeDelta": [400, 50]}, {"type": "Image", "color": "#00FF00"}]}]}]}]
    })"));
    ASSERT_NE(ui, nullptr) << log.lines().back().text;
    const Bitmap picture = Screenshot();
    ASSERT_EQ(picture.width(), 540);
    EXPECT_LE(ByteDistance(At(picture, 270, 480), Color::FromBytes(255, 128, 0)), 2) << "the panel";
    EXPECT_LE(ByteDistance(At(picture, 270, 560), Color::black()), 2) << "above the panel: the camera's clear";
    // The primary button is leaf green in its middle.
    const Color button = At(picture, 270, 120);
    EXPECT_GT(button.g, button.r + 0.2f);
    EXPECT_GT(button.g, button.b + 0.2f);
    // The label's letters are white on black: some bright pixels in its band, none off it.
    int bright = 0;
    for (int x = 100; x < 440; x += 2)
        for (int y = 860; y < 940; y += 2) bright += Luminance(picture.GetPixel(x, picture.height() - 1 - y)) > 0.8f;
    EXPECT_GT(bright, 100);
    // The mask cuts the wide green bar to its window.
    EXPECT_LE(ByteDistance(At(picture, 270, 230), Color::FromBytes(0, 255, 0)), 2);
    EXPECT_LE(ByteDistance(At(picture, 400, 230), Color::black()), 2);
}

}  // namespace
}  // namespace tb
