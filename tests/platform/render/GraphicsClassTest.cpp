// How fast the device draws: the renderer's name decides unless the environment or the
// launch option forces an answer, and the forced answer wins over both.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/GraphicsClass.h"
#include "platform/render/SystemInfo.h"

namespace tb {
namespace {

class GpuClassTest : public ::testing::Test {
protected:
    void TearDown() override {
        GraphicsClass::Force(std::nullopt);
        unsetenv(GraphicsClass::kEnvironmentVariable);
        SystemInfo::SetGraphicsDeviceName({});
    }
};

TEST_F(GpuClassTest, CpuRasterisersAndNoDeviceAreSoftwareEveryOtherRendererHardware) {
    struct Case {
        const char* name;
        GpuClass expected;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", GpuClass::Software}, Case{"softpipe", GpuClass::Software},
                          Case{"Software Rasterizer", GpuClass::Software}, Case{"", GpuClass::Software},
                          Case{"Mali-G78", GpuClass::Hardware}, Case{"Adreno (TM) 650", GpuClass::Hardware},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GpuClass::Hardware}}) {
        EXPECT_EQ(GraphicsClass::FromRendererName(c.name), c.expected) << c.name;
        SystemInfo::SetGraphicsDeviceName(c.name);
        EXPECT_EQ(GraphicsClass::Current(), c.expected) << c.name;
    }
}

TEST_F(GpuClassTest, TheEnvironmentOverridesTheDeviceAndTheLaunchOptionOverridesBoth) {
    SystemInfo::SetGraphicsDeviceName("llvmpipe (LLVM 15.0.6, 256 bits)");
    setenv(GraphicsClass::kEnvironmentVariable, "hardware", 1);
    EXPECT_EQ(GraphicsClass::Current(), GpuClass::Hardware);
    GraphicsClass::Force(GpuClass::Software);
    EXPECT_EQ(GraphicsClass::Current(), GpuClass::Software);
    GraphicsClass::Force(std::nullopt);
    // An answer the variable cannot give leaves the question to the device.
    setenv(GraphicsClass::kEnvironmentVariable, "fast", 1);
    EXPECT_EQ(GraphicsClass::Current(), GpuClass::Software);
    SystemInfo::SetGraphicsDeviceName("Mali-G78");
    EXPECT_EQ(GraphicsClass::Current(), GpuClass::Hardware);
}

}  // namespace
}  // namespace tb
