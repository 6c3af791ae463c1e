#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Bitmap.h"
#include "platform/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tb {
namespace {

// A picture file is read for its size when loaded and decoded when its pixels are first
// wanted. One that went or changed size in between gives a white texture of the loaded
// size and an error naming it; a file that is no picture is refused at once.
TEST(Texture2D, DecodesItsFileWhenFirstAskedAndStaysWhiteIfTheFileWentMeanwhile) {
    test::TempDir dir;
    Bitmap red(4, 2, Color(1, 0, 0, 1));
    ASSERT_TRUE(red.WritePng(dir.path() / "red.png"));
    ASSERT_TRUE(red.WritePng(dir.path() / "gone.png"));
    ASSERT_TRUE(red.WritePng(dir.path() / "resized.png"));
    std::unique_ptr<Texture2D> kept = Texture2D::Load(dir.path() / "red.png");
    std::unique_ptr<Texture2D> gone = Texture2D::Load(dir.path() / "gone.png");
    std::unique_ptr<Texture2D> resized = Texture2D::Load(dir.path() / "resized.png");
    ASSERT_TRUE(kept && gone && resized);
    std::filesystem::remove(dir.path() / "gone.png");
    ASSERT_TRUE(Bitmap(3, 3, Color(0, 0, 1, 1)).WritePng(dir.path() / "resized.png"));
    EXPECT_EQ(gone->width(), 4);
    EXPECT_EQ(gone->height(), 2);

    test::LogCapture log;
    ASSERT_EQ(kept->pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(kept->pixels()[0], 255);
    EXPECT_EQ(kept->pixels()[1], 0);
    EXPECT_TRUE(log.lines().empty());
    for (const auto& [texture, name] : {std::pair{gone.get(), "gone.png"}, std::pair{resized.get(), "resized.png"}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(texture->pixels().size(), 4u * 2u * 4u);
        EXPECT_EQ(texture->pixels()[1], 255) << "white";
        EXPECT_TRUE(log.Contains(LogLevel::Error, name));
    }

    std::filesystem::path junk = dir.path() / "junk.png";
    std::ofstream(junk) << "not a picture";
    test::LogCapture refused;
    EXPECT_EQ(Texture2D::Load(junk), nullptr);
    EXPECT_TRUE(refused.Contains(LogLevel::Error, "junk.png"));
}

}  // namespace
}  // namespace tb
