#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RenderFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/ProgramBinaryCache.h"
#include "support/TempDir.h"

namespace tb {
namespace {

class ProgramBinaryCacheTest : public test::RenderFixture {
protected:
    void TearDown() override {
        ProgramBinaryCache::SetFolder({});
        RenderFixture::TearDown();
    }
    // A red box in the middle of the picture, drawn by a renderer of its own (its programs
    // made afresh, from the cache when it holds them).
    Color DrawRedBox() {
        renderer = std::make_unique<ForwardRenderer>(*device);
        frame = RenderFrame{};
        frame.camera.clear = ClearMode::SolidColor;
        LookAt({0, 0, -10}, {0, 0, 0});
        frame.Add(*box, red, TRS({0, 0, 0}, {}, {3, 3, 3}));
        return At(Render(), {0, 0, 0});
    }
    size_t Files() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Shaders")) n += e.path().extension() == ".bin";
        return n;
    }

    test::TempDir dir;
    std::unique_ptr<Mesh> box = MeshFactory::Box();
    Material red = [] {
        Material m;
        m.color = Color(1, 0, 0, 1);
        return m;
    }();
};

// The first renderer compiles and keeps its programs; the next links them from the
// files and draws the same picture; damaged files are compiled again and replaced.
TEST_F(ProgramBinaryCacheTest, ASecondRendererLinksTheKeptProgramsAndDamagedOnesAreCompiledAgain) {
    if (!ProgramBinaryCache::Supported()) GTEST_SKIP() << "this driver gives no program binaries";
    ProgramBinaryCache::SetFolder(dir.path() / "Shaders");
    const Color first = DrawRedBox();
    EXPECT_GT(first.r, 0.3f);
    EXPECT_LT(first.g, 0.2f);
    const size_t kept = Files();
    ASSERT_GT(kept, 0u);

    const Color again = DrawRedBox();
    EXPECT_EQ(again, first) << "linked from the kept binaries";

    // Every other file damaged; each of the others cut to its headers with the driver's
    // payload size zeroed, which crashed Mesa's llvmpipe when handed to it.
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "Shaders")) {
        if (n++ % 2 == 0) {
            std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(100);
            f.write("damaged!", 8);
            continue;
        }
        std::string bytes;
        {
            std::ifstream in(e.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(bytes.size(), 24u + 32u);
        bytes.resize(24 + 32);
        bytes.replace(24 + 24, 8, "\0\0\0\0\xff\xff\xff\xff", 8);
        bytes += "\xff\xff";
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::ofstream(dir.path() / "Shaders" / "0000000000000000.bin") << "TB";  // too short to be one
    const Color repaired = DrawRedBox();
    EXPECT_EQ(repaired, first) << "compiled again from the sources";
    EXPECT_EQ(DrawRedBox(), first) << "and kept again";
}

}  // namespace
}  // namespace tb
