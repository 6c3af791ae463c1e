#pragma once
#include <string>

namespace tb {

enum class GraphicsDeviceType { Null, OpenGLES3, Vulkan };

// Facts about the machine the game may ask for. Headless runs report the Null device
// (no GPU is used unless a screenshot is asked for); a window reports OpenGLES3.
class SystemInfo {
public:
    static GraphicsDeviceType graphicsDeviceType();
    // The GL renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mali-G78", ...);
    // empty while no device is in use.
    static const std::string& graphicsDeviceName();
    // Render module side.
    static void SetGraphicsDeviceType(GraphicsDeviceType type);
    static void SetGraphicsDeviceName(std::string name);
};

}  // namespace tb
