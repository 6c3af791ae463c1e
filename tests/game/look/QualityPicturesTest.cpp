// The three quality levels drawn for real (llvmpipe) on level 1 in play, at the window's
// size: pictures go to the build folder for people to judge that each level looks
// chosen. The checks catch a level whose lights do not change what is drawn.
#include <gtest/gtest.h>

#include "game/look/OptimizeFPS.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/render/GraphicsClass.h"
#include "platform/render/Screen.h"
#include "support/GameFixture.h"
#include "support/Pictures.h"

namespace tb::game {
namespace {

class QualityPictures : public test::GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        GraphicsClass::Force(std::nullopt);
    }
};

float Brightness(const Bitmap& b, int x, int y, int w, int h) {
    const Color c = b.Average(x, y, w, h);
    return (c.r + c.g + c.b) / 3.0f;
}

TEST_F(QualityPictures, EachLevelDrawsTheTowerItsOwnWay) {
    GraphicsClass::Force(GpuClass::Hardware);
    Screen::SetSize(540, 960);
    PlayerPrefs::SetInt("tutorialLevelsWon", 1);  // the world as a returning player sees it
    StartGame();
    engine->scriptedInput().PointerAt(Time::frameCount() + 1, PointerPhase::Down, {270, 700});
    engine->scriptedInput().PointerAt(Time::frameCount() + 2, PointerPhase::Up, {270, 700});
    engine->RunFrames(90);
    Bitmap shots[3];
    for (Quality q : {Quality::High, Quality::Medium, Quality::Low}) {
        OptimizeFPS::instance->UpdateForQuality(q);
        shots[static_cast<int>(q)] =
            test::CaptureFrame(*engine, data.path(), "quality_" + std::string(EnumNames<Quality>::Name(q)) + "_540x960");
    }
    // The face in front of the camera, around the bird: the spotlight warms it at High
    // and Medium; Low goes without.
    const int x = 170, y = 380, w = 200, h = 260;
    EXPECT_GT(Brightness(shots[1], x, y, w, h), Brightness(shots[2], x, y, w, h) + 0.02f) << "the spotlight";
    // High adds the sun's shadows: somewhere in the picture it is darker than Medium.
    float darkest = 0.0f;
    for (int ty = 0; ty < 960; ty += 40)
        for (int tx = 0; tx < 540; tx += 40)
            darkest = std::max(darkest, Brightness(shots[1], tx, ty, 40, 40) - Brightness(shots[0], tx, ty, 40, 40));
    EXPECT_GT(darkest, 0.05f) << "the sun's shadows";
}

}  // namespace
}  // namespace tb::game
