/*
 * Gives render tests a real offscreen device, a renderer and a frame, along with helpers to aim
 * the camera, draw and compare colours. A test adds items to the frame, calls Render for a bitmap
 * and samples it with At, which projects a world point through the same camera view that drew it.
 * A later LookAt therefore moves where At looks in older pictures too. Derived fixtures that
 * override SetUp or TearDown have to call these.
 */
#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "platform/render/ForwardRenderer.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"
#include "support/Pictures.h"

namespace tb::test {

// A real GLES 3 device on Mesa's surfaceless EGL (llvmpipe), a renderer and one frame
// to fill, at the game's portrait size.
class RenderFixture : public testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        std::string error;
        device = GraphicsDevice::CreateOffscreen(kWidth, kHeight, &error);
        ASSERT_TRUE(device) << error;
        renderer = std::make_unique<ForwardRenderer>(*device);
        QualitySettings::SetQualityLevel(0);
        frame.camera.clear = ClearMode::SolidColor;
        LookAt({0, 0, -10}, {0, 0, 0});
    }
    void TearDown() override {
        // The renderer was built on the device, so it goes first. The resets after it undo static
        // shader and quality state that would otherwise leak into the next test.
        renderer.reset();
        device.reset();
        Shader::ClearGlobals();
        Shader::setGlobalMaximumLOD(INT_MAX);
        QualitySettings::SetQualityLevel(0);
    }

    void LookAt(Vector3 eye, Vector3 target, float fov = 60.0f, PixelRect rect = {0, 0, kWidth, kHeight}) {
        // Eye and target must differ, or there is no direction to look in. Only what lies between
        // 0.3 and 100 units away is drawn.
        frame.camera.view = ViewProjection::Perspective(eye, Quaternion::LookRotation(target - eye), fov, 0.3f, 100.0f, rect);
    }
    Bitmap Render() {
        renderer->BeginFrame();
        renderer->RenderCamera(frame);
        renderer->EndFrame();
        return device->ReadPixels();
    }
    // Bitmap rows count from the top; screen points from the bottom.
    Color At(const Bitmap& b, Vector3 world, int radius = 2) const {
        const Vector3 s = frame.camera.view.WorldToScreenPoint(world);
        return b.Average(int(s.x) - radius, kHeight - 1 - int(s.y) - radius, 2 * radius + 1, 2 * radius + 1);
    }
    static glm::mat4 TRS(Vector3 p, Quaternion r = {}, Vector3 s = Vector3::one()) {
        // Read from the right: scale, then rotate, then move, so the scale follows the object's
        // own axes.
        return glm::translate(glm::mat4(1.0f), p.glm()) * glm::mat4_cast(r.glm()) * glm::scale(glm::mat4(1.0f), s.glm());
    }
    static void Save(const Bitmap& b, const std::string& name) { SavePicture(b, name); }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<ForwardRenderer> renderer;
    RenderFrame frame;
};

// Channel-wise distance in bytes.
inline int ByteDistance(Color a, Color b) {
    auto d = [](float x, float y) { return int(std::lround(std::abs(x - y) * 255.0f)); };
    // The largest difference of the three colour channels; alpha is left out.
    return std::max({d(a.r, b.r), d(a.g, b.g), d(a.b, b.b)});
}

// The weights are applied to the channel values as they are, with no conversion to linear light.
inline float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace tb::test

namespace tb {
// Colours in failure messages, as bytes.
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", " << std::lround(c.b * 255)
              << ", " << std::lround(c.a * 255) << ")";
}
}  // namespace tb
