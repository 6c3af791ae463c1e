/*
 * Checks the camera's projection and its inverse, the frustum test built from it, the fitting of
 * the game rectangle into a window, and the box around a rotated box. The camera tests share one
 * helper with a 60 degree vertical field of view and compare points with a small tolerance, since
 * the values pass through float matrices.
 */
#include <gtest/gtest.h>

#include "platform/render/ViewProjection.h"
#include "platform/render/Window.h"

namespace tb {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Near is 0.3 and far is 1000, which the frustum cases rely on. The rectangle sets the aspect as
// well as the screen offset.
ViewProjection Camera(Vector3 position = {}, Quaternion rotation = {}, PixelRect rect = {0, 0, 540, 960}) {
    return ViewProjection::Perspective(position, rotation, 60.0f, 0.3f, 1000.0f, rect);
}

// The left-handed world must reach the screen unmirrored: right is right, up is up,
// forward is depth.
TEST(ViewProjection, WorldAxesLandOnTheViewportAsTheyShould) {
    const ViewProjection cam = Camera();
    ExpectNear(cam.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10.0f});
    EXPECT_GT(cam.WorldToViewportPoint({1, 0, 10}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({0, 1, 10}).y, 0.5f);
    // A point on the top edge: tan(30 degrees) * distance up.
    ExpectNear(cam.WorldToViewportPoint({0, 10.0f * std::tan(30.0f * Mathf::Deg2Rad), 10}), {0.5f, 1.0f, 10.0f});
    // The width follows the 540:960 aspect.
    const float halfWidth = 10.0f * std::tan(30.0f * Mathf::Deg2Rad) * 540.0f / 960.0f;
    ExpectNear(cam.WorldToViewportPoint({halfWidth, 0, 10}), {1.0f, 0.5f, 10.0f});
}

// Camera and target share the height 2, so a projection that ignored the camera's position would
// put the point above the centre.
TEST(ViewProjection, TurnedCameraSeesWhatItsForwardPointsAt) {
    // Euler y = 90 turns forward into +x.
    const ViewProjection cam = Camera({0, 2, 0}, Quaternion::Euler(0, 90, 0));
    ExpectNear(cam.WorldToViewportPoint({7, 2, 0}), {0.5f, 0.5f, 7.0f});
    // Its right is the world's -z.
    EXPECT_GT(cam.WorldToViewportPoint({7, 2, -1}).x, 0.5f);
}

// The four points lie in front of this camera. A point in the camera's own plane has no finite
// projection and could not make the trip back.
TEST(ViewProjection, ViewportAndWorldRoundTrip) {
    const ViewProjection cam = Camera({3, 4, -5}, Quaternion::Euler(20, -35, 0));
    const Vector3 points[] = {{0, 0, 0}, {3, 5, 5}, {-2, 1, 20}, {10, -3, 40}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, 2e-3f);
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 2e-3f);
    }
}

// Screen y counts upwards, so the upper half starts at 480 and its centre is 480 + 240 = 720.
TEST(ViewProjection, ScreenPointsCountFromTheCamerasRectangle) {
    // A camera drawing into the upper half of a 540 x 960 picture.
    const ViewProjection cam = Camera({}, {}, {0, 480, 540, 480});
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {270.0f, 720.0f, 10.0f});
    ExpectNear(cam.ScreenToViewportPoint({270, 480, 1}), {0.5f, 0.0f, 1.0f});
}

// The size is the full edge length, twice the extents.
struct FrustumCase {
    const char* what;
    Vector3 center;
    Vector3 size;
    bool visible;
};

// At depth 10 the view reaches 10 * tan(30 degrees) * 540 / 960 = 3.25 to the side. The box of
// width 96 at x = 50 starts at x = 2 and is kept, while the one of width 1 starts at 49.5 and is
// not.
TEST(Frustum, KeepsWhatTheCameraMaySee) {
    const Frustum f = Camera().frustum();
    const FrustumCase cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"straddling the near plane", {0, 0, 0}, {1, 1, 1}, true},
        {"far to the side", {50, 0, 10}, {1, 1, 1}, false},
        {"big and poking in from the side", {50, 0, 10}, {96, 1, 1}, true},
        {"above the top edge", {0, 20, 10}, {1, 1, 1}, false},
        {"past the far plane", {0, 0, 1100}, {1, 1, 1}, false},
    };
    for (const FrustumCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.Intersects(Bounds(c.center, c.size)), c.visible);
    }
}

TEST(Window, GameRectangleKeepsThePortraitAspectInAnyWindow) {
    const float aspect = 540.0f / 960.0f;
    EXPECT_EQ(FitAspect(540, 960, aspect), (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(FitAspect(1080, 1920, aspect), (PixelRect{0, 0, 1080, 1920}));  // high-DPI
    // The width is 1080 * 0.5625 = 607.5, rounded to 608, and the bars are (1920 - 608) / 2 = 656
    // wide.
    EXPECT_EQ(FitAspect(1920, 1080, aspect), (PixelRect{656, 0, 608, 1080}));   // fullscreen landscape: bars
    EXPECT_EQ(FitAspect(540, 1200, aspect), (PixelRect{0, 120, 540, 960}));    // too tall: bars above and below
}

// The result stays aligned to the axes, so it grows: half of 1 turned by 45 degrees reaches 0.5 *
// (cos 45 + sin 45) = 0.707 along x. The turn is about y, which keeps its 0.5.
TEST(Bounds, TransformedBoxHoldsTheTurnedBox) {
    const Bounds unit(Vector3::zero(), Vector3::one());
    const glm::mat4 turn = glm::mat4_cast(Quaternion::Euler(0, 45, 0).glm());
    const Bounds b = unit.Transformed(turn);
    EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace tb
