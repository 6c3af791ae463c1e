#pragma once

namespace tb {

enum class GraphicsDeviceType { Null, OpenGLES3, Vulkan };

// Facts about the machine the game may ask for. Headless runs report the Null device
// (no GPU is used unless a screenshot is asked for); a window reports OpenGLES3.
class SystemInfo {
public:
    static GraphicsDeviceType graphicsDeviceType();
    // Render module side.
    static void SetGraphicsDeviceType(GraphicsDeviceType type);
};

}  // namespace tb
