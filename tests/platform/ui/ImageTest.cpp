/*
 * Checks the geometry that images add to the UI draw list, and how picture files load as sprites.
 * The drawing tests set fields on the fixture's image, call BuildDrawList and measure the quads
 * that come back: corners directly for simple shapes, total area and centre of mass for radial
 * fills, so that those do not depend on how the shape is split. Each change is followed by a new
 * BuildDrawList before it is measured. The fixture starts with a filled image; the sliced and
 * simple tests switch its type.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "UIFixture.h"

namespace tb {
namespace {

using test::ExpectNear2;

// Shoelace formula: the cross products of neighbouring corners add up to twice the area, negative
// for one winding and positive for the other, hence the Abs. For corners (0,0), (0,1), (2,1),
// (2,0) the sum is -4 and the area 2. A quad with two equal neighbouring corners gives the area of
// the triangle it forms.
float Area(const UIQuad& q) {
    float twice = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q.v[i].position, b = q.v[(i + 1) % 4].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return Mathf::Abs(twice) * 0.5f;
}

// Adds the quads separately, so overlapping quads would count their common part twice and push a
// fill above its expected share.
float TotalArea(const UIDrawList& list) {
    float a = 0;
    for (const UIQuad& q : list.quads()) a += Area(q);
    return a;
}

// The centre of mass of all quads: which side of the rectangle the fill lies on.
Vector2 Centroid(const UIDrawList& list) {
    // The textbook divisor is six times the area; the variable area holds twice the area, so 3 *
    // area is the same. The sign of the winding cancels in the division as long as all quads are
    // wound alike. A list without area would divide by zero, so only fills above zero belong here.
    Vector2 sum;
    float area = 0;
    for (const UIQuad& q : list.quads()) {
        for (int i = 0; i < 4; ++i) {
            const Vector2 a = q.v[i].position, b = q.v[(i + 1) % 4].position;
            const float cross = a.x * b.y - b.x * a.y;
            sum += (a + b) * cross;
            area += cross;
        }
    }
    return sum / (3.0f * area);
}

class Images : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        // 200 x 100 at the screen's centre: x 170..370, y 430..530.
        image = MakeImage("Fill", canvas, {0.5f, 0.5f}, {200, 100});
        image->type = Image::Type::Filled;
    }
    GameObject* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(Images, ALinearFillCutsTheRectangleAndItsTextureAlike) {
    image->fillMethod = Image::FillMethod::Horizontal;
    // 0.3 of 200 is 60, so the right edge moves from 370 to 230. Vertex 0 is the lower-left corner
    // and vertex 2 the upper-right.
    image->fillAmount = 0.3f;
    const UIDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.quads().size(), 1u);
    const UIQuad& q = list.quads()[0];
    ExpectNear2(q.v[0].position, {170, 430});
    ExpectNear2(q.v[2].position, {230, 530});
    ExpectNear2(q.v[2].uv, {0.3f, 1});

    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = 1;  // from the top
    // A quarter of 100 is 25, so the lower edge rises to 530 - 25 = 505 and its texture coordinate
    // to 1 - 0.25.
    image->fillAmount = 0.25f;
    const UIQuad& v = ui->BuildDrawList().quads()[0];
    ExpectNear2(v.v[0].position, {170, 505});
    ExpectNear2(v.v[0].uv, {0, 0.75f});
}

// Shares follow the rectangle's own proportions, not true degrees: an eighth from the top ends at
// the upper-right corner, giving a triangle 100 wide and 50 high, 2500 of the 20000. Three
// quarters clockwise from the bottom leave out the lower right, so the mass leans to the upper
// left.
TEST_F(Images, ARadialFillCoversItsShareOfTheRectangle) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;     // of the rectangle's area
        Vector2 leaning;  // the side the filled part lies on, from the centre
    };
    const Case cases[] = {
        {"360 from the bottom, clockwise, a quarter", Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-1, -1}},
        {"360 from the bottom, anticlockwise, a quarter", Image::FillMethod::Radial360, 0, false, 0.25f, 0.25f, {1, -1}},
        {"360 from the top, an eighth", Image::FillMethod::Radial360, 2, true, 0.125f, 0.125f, {1, 1}},
        {"360, three quarters", Image::FillMethod::Radial360, 0, true, 0.75f, 0.75f, {-1, 1}},
        {"360, full", Image::FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0, 0}},
        {"180 on the bottom edge, half", Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-1, 0}},
        {"90 from the lower-left corner, half", Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const UIDrawList& list = ui->BuildDrawList();
        EXPECT_NEAR(TotalArea(list), 200 * 100 * c.share, 1.0f);
        const Vector2 lean = Centroid(list) - Vector2{270, 480};
        // The product is positive when the mass lies on the named side, and must reach one pixel.
        // A zero in leaning makes it 0 >= 0, so that axis is not checked.
        EXPECT_GE(lean.x * c.leaning.x, c.leaning.x != 0 ? 1.0f : 0.0f);
        EXPECT_GE(lean.y * c.leaning.y, c.leaning.y != 0 ? 1.0f : 0.0f);
        // Texture coordinates follow the positions.
        for (const UIQuad& q : list.quads())
            for (const UIVertex& v : q.v) ExpectNear2(v.uv, {(v.position.x - 170) / 200, (v.position.y - 430) / 100}, 1e-4f);
    }
}

TEST_F(Images, FillAmountIsClampedAndAnEmptyFillDrawsNothing) {
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0;
    EXPECT_TRUE(ui->BuildDrawList().quads().empty());
    image->fillAmount = 3;
    EXPECT_NEAR(TotalArea(ui->BuildDrawList()), 200 * 100, 1e-2f);
    image->fillAmount = -1;
    EXPECT_TRUE(ui->BuildDrawList().quads().empty());
}

TEST_F(Images, ASlicedSpriteKeepsItsBorderAtItsSize) {
    // The sprite refers to pixels by address and the image to the sprite by plain pointer, so both
    // must live through every draw below.
    Texture2D pixels(30, 30);
    std::unique_ptr<Sprite> sprite = Sprite::Create(&pixels, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    image->sprite = sprite.get();
    image->type = Image::Type::Sliced;
    const UIDrawList& list = ui->BuildDrawList();
    // Three columns by three rows, a corner first and the middle at index 4. With borders of 10
    // the middle is 200 - 20 = 180 by 100 - 20 = 80, and its texture runs from 10/30 to 20/30.
    ASSERT_EQ(list.quads().size(), 9u);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, &pixels);
    const UIQuad& corner = list.quads()[0];
    ExpectNear2(corner.v[2].position - corner.v[0].position, {10, 10});
    const UIQuad& middle = list.quads()[4];
    ExpectNear2(middle.v[2].position - middle.v[0].position, {180, 80});
    ExpectNear2(middle.v[0].uv, {1 / 3.0f, 1 / 3.0f});
    ExpectNear2(middle.v[2].uv, {2 / 3.0f, 2 / 3.0f});
    image->fillCenter = false;
    EXPECT_EQ(ui->BuildDrawList().quads().size(), 8u);
}

TEST_F(Images, GroupsMultiplyOpacityAndImagesOfOneTextureShareABatch) {
    image->type = Image::Type::Simple;
    image->color = Color(1, 1, 1, 0.8f);
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("Second", canvas, {0, 0}, {10, 10});
    const UIDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.quads().size(), 2u);
    // 0.8 of its own times 0.5 from the group; the second image is opaque, so it shows the group's
    // 0.5 alone.
    EXPECT_NEAR(list.quads()[0].color.a, 0.4f, 1e-6f);
    EXPECT_NEAR(list.quads()[1].color.a, 0.5f, 1e-6f);
    EXPECT_EQ(list.batches().size(), 1u) << "both plain colour";

    // A label between them needs the font's atlas: three runs.
    Text* label = MakeRect("Label", canvas, {0.5f, 0.5f}, {100, 40})->gameObject()->AddComponent<Text>();
    label->text = "x";
    // Index 1 puts the label between the two plain images; left at the end, it would not separate
    // them.
    label->transform()->SetSiblingIndex(1);
    EXPECT_EQ(ui->BuildDrawList().batches().size(), 3u);

    canvas->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(ui->BuildDrawList().quads().empty()) << "nothing to see, nothing drawn";
}

TEST_F(Images, APictureFileBecomesASpriteWithItsSettings) {
    // The game's own art, with the border its generator wrote beside it.
    const Sprite* button = Resources::Load<Sprite>("Sprites/button_primary");
    ASSERT_NE(button, nullptr) << log.lines().back().text;
    EXPECT_EQ(button->rect(), Rect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(button->border().bottom, 60);
    EXPECT_FLOAT_EQ(button->border().top, 56);

    // A 4 x 2 picture: a red top row and a blue bottom row, at 50 pixels per unit.
    const std::filesystem::path assets = data.path() / "assets";
    std::filesystem::create_directories(assets / "Flags");
    const uint8_t rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                            0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    ASSERT_TRUE(stbi_write_png((assets / "Flags/XX.png").string().c_str(), 4, 2, 4, rgba, 16));
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(assets / "Flags/XX.json") << R"({"border": [1, 0, 1, 0], "pixelsPerUnit": 50})";
    Application::SetDataPath(assets);
    const Sprite* flag = Resources::Load<Sprite>("Flags/XX");
    ASSERT_NE(flag, nullptr) << log.lines().back().text;
    EXPECT_EQ(flag->rect(), Rect(0, 0, 4, 2));
    EXPECT_EQ(flag->texture(), Resources::Load<Texture2D>("Flags/XX")) << "the texture of the same path, shared";
    EXPECT_FLOAT_EQ(flag->border().left, 1);
    EXPECT_FLOAT_EQ(flag->pixelsPerUnit(), 50);
    image->sprite = const_cast<Sprite*>(flag);
    image->SetNativeSize();
    // 4 / 50 is 0.08 units, and at 100 canvas units to each of those this makes 8.
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(image->transform())->width(), 8) << "4 pixels at 50 per unit";
    EXPECT_EQ(Resources::Load<Sprite>("Flags/YY"), nullptr) << "a missing flag leaves the picture empty";
    Resources::UnloadAll();
}

}  // namespace
}  // namespace tb
