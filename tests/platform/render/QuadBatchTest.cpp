#include "RenderFixture.h"

#include "platform/render/Font.h"
#include "platform/render/QuadBatch.h"

namespace tb {
namespace {

using test::ByteDistance;

class QuadBatchTest : public test::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        batch = std::make_unique<QuadBatch>(*device);
        frame.camera.background = Color::black();
    }
    void TearDown() override {
        // The batch was made from the device, so it goes before the base class destroys that
        // device.
        batch.reset();
        RenderFixture::TearDown();
    }
    // The 3D picture, then the interface on top, as a frame draws them.
    Bitmap Draw() {
        renderer->BeginFrame();
        renderer->RenderCamera(frame);
        renderer->EndFrame();
        // Flushed after EndFrame, so the quads land on the finished picture, and before
        // ReadPixels, so they are in it.
        batch->Flush();
        return device->ReadPixels();
    }
    // Picture rows count from the top; the batch's y from the bottom.
    static Color Pixel(const Bitmap& b, int x, int y) { return b.GetPixel(x, kHeight - 1 - y); }
    std::unique_ptr<QuadBatch> batch;
};

TEST_F(QuadBatchTest, QuadsAreClippedBlendedAndInOrder) {
    batch->Begin();
    const Rect clip(100, 100, 50, 50);
    batch->DrawRect(Rect(80, 80, 100, 100), nullptr, Color::FromBytes(255, 128, 0), {0, 0, 1, 1}, &clip);
    batch->DrawRect(Rect(300, 300, 100, 100), nullptr, Color::white());
    batch->DrawRect(Rect(350, 300, 100, 100), nullptr, Color(0, 0, 1, 0.5f));  // on top, half see-through
    const Bitmap picture = Draw();
    EXPECT_LE(ByteDistance(Pixel(picture, 120, 120), Color::FromBytes(255, 128, 0)), 1);
    EXPECT_LE(ByteDistance(Pixel(picture, 90, 90), Color::black()), 1);    // outside the clip
    // Inside the quad, which reaches 180, but past the clip's far edge at 150.
    EXPECT_LE(ByteDistance(Pixel(picture, 160, 160), Color::black()), 1);
    EXPECT_LE(ByteDistance(Pixel(picture, 320, 350), Color::white()), 1);
    // Blended in sRGB, as the screens were designed: half white, half blue.
    EXPECT_LE(ByteDistance(Pixel(picture, 375, 350), Color(0.5f, 0.5f, 1.0f)), 2);
    // Only the blue quad covers x = 420, so it blends with black.
    EXPECT_LE(ByteDistance(Pixel(picture, 420, 350), Color(0, 0, 0.5f)), 2);
    // Neither the clip nor the change of colour splits the batch.
    EXPECT_EQ(batch->drawCalls(), 1);
}

TEST_F(QuadBatchTest, FourTexturesShareADrawAndAFifthStartsAnother) {
    std::vector<std::unique_ptr<Texture2D>> textures;
    for (int i = 0; i < 5; ++i)
        textures.push_back(Texture2D::FromBitmap(Bitmap(1, 1, Color::FromBytes(uint8_t(40 * i + 40), 90, 200))));
    batch->Begin();
    // Reds run from 40 to 200 in steps of 40, so a quad drawn with a neighbour's texture would
    // show.
    for (int i = 0; i < 5; ++i) batch->DrawRect(Rect(20.0f + 100 * i, 20, 80, 80), textures[size_t(i)].get(), Color::white());
    const Bitmap picture = Draw();
    EXPECT_EQ(batch->drawCalls(), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_LE(ByteDistance(Pixel(picture, 60 + 100 * i, 60), Color::FromBytes(uint8_t(40 * i + 40), 90, 200)), 1);
}

// Segments whose textures are of other kinds (filter, wrap, colour space, size) draw
// through programs of their own on llvmpipe: each still gets the screen's size, its slots
// and its colour spaces.
TEST_F(QuadBatchTest, SegmentsOfEveryKindOfTextureDrawWhereTheyBelong) {
    std::vector<std::unique_ptr<Texture2D>> textures;
    for (int i = 0; i < 8; ++i) {
        const Color c = Color::FromBytes(uint8_t(30 * i + 20), uint8_t(200 - 20 * i), 120);
        textures.push_back(Texture2D::FromBitmap(Bitmap(i % 2 ? 3 : 4, 4, c), /*linear=*/i % 3 == 0));
        textures.back()->filterMode = i % 4 == 1 ? FilterMode::Trilinear : FilterMode::Bilinear;
        textures.back()->wrapMode = i % 4 == 2 ? TextureWrapMode::Clamp : TextureWrapMode::Repeat;
    }
    batch->Begin();
    // One texture a segment after the first four: every segment's state differs from the last.
    for (int i = 0; i < 8; ++i)
        batch->DrawRect(Rect(20.0f + 60 * i, 40.0f + 50 * i, 40, 40), textures[size_t(i)].get(), Color::white());
    const Bitmap picture = Draw();
    for (int i = 0; i < 8; ++i) {
        const Color c = Color::FromBytes(uint8_t(30 * i + 20), uint8_t(200 - 20 * i), 120);
        EXPECT_LE(ByteDistance(Pixel(picture, 40 + 60 * i, 60 + 50 * i), c), 2) << "texture " << i;
    }
}

TEST_F(QuadBatchTest, TextDrawsWithinItsMeasuredBox) {
    Font* font = Font::Get("Arial.ttf");
    ASSERT_TRUE(font);
    batch->Begin();
    const float width = batch->DrawText(*font, "57.3 fps. High", 32, {40, 500}, Color::white());
    EXPECT_NEAR(width, font->MeasureWidth("57.3 fps. High", 32), 1.0f);
    const Bitmap picture = Draw();
    Save(picture, "text");
    int inside = 0, outside = 0;
    for (int y = 480; y < 560; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool lit = Pixel(picture, x, y).r > 0.5f;
            // The box spans descent to ascent around the baseline at y = 500, with one pixel of
            // slack for soft glyph edges.
            const bool inBox = x >= 40 && x <= 40 + width + 1 && y >= 500 + font->Descent(32) - 1 &&
                               y <= 500 + font->Ascent(32) + 1;
            (inBox ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace tb
