/*
 * Checks material values, shader lookup and globals, and quality levels by setting and reading
 * them back, with no graphics device created. A material keeps well-known properties such as
 * "_Color" in plain fields and other names in a separate value list, and the tests reach both
 * through the same named calls. The level-of-detail limit, the shader globals and the quality
 * level are shared by the whole process, so both suites use one fixture that resets them after
 * each test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "support/LogCapture.h"

namespace tb {
namespace {

// The reset sits in TearDown because that runs even when an ASSERT ends a test early. Otherwise a
// limit of 100 left behind would change the level that later tests see.
struct ShaderStateGuard : testing::Test {
    void TearDown() override {
        Shader::setGlobalMaximumLOD(INT_MAX);
        Shader::ClearGlobals();
        QualitySettings::SetQualityLevel(0);
    }
};

using MaterialTest = ShaderStateGuard;
using ShaderTest = ShaderStateGuard;

TEST_F(MaterialTest, NamedColourAndEmissionReachTheFields) {
    Material m;
    m.SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1));
    m.SetColor("_EmissionColor", Color(0.5f, 0.46078432f, 0.007843138f, 0.5f));
    m.EnableKeyword("_EMISSION");
    EXPECT_EQ(m.color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(m.emissionColor, Color(0.5f, 0.46078432f, 0.007843138f, 0.5f));
    EXPECT_TRUE(m.emissionEnabled);
    EXPECT_EQ(m.GetColor("_Color"), m.color);
    EXPECT_TRUE(m.values().empty());  // nothing stored twice
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(MaterialTest, OtherNamesAreKeptForTheShader) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_BendHeight"));
    m.SetFloat("_BendHeight", 1.5f);
    m.SetVector("_BendOrigin", Vector4(1, 2, 3, 0));
    EXPECT_TRUE(m.HasProperty("_BendHeight"));
    EXPECT_FLOAT_EQ(m.GetFloat("_BendHeight"), 1.5f);
    EXPECT_EQ(m.GetVector("_BendOrigin"), Vector4(1, 2, 3, 0));
    // Setting again replaces the value.
    m.SetFloat("_BendHeight", 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_BendHeight"), 2.0f);
}

// The values are changed after the copy, so storage shared between the two would show up in the
// original.
TEST_F(MaterialTest, ACopyIsItsOwnMaterial) {
    Material shared;
    shared.color = Color::red();
    shared.SetFloat("_BendHeight", 1.0f);
    Material own(shared);
    own.color = Color::blue();
    own.SetFloat("_BendHeight", 3.0f);
    EXPECT_NE(own.id(), shared.id());  // batched apart
    EXPECT_EQ(shared.color, Color::red());
    EXPECT_FLOAT_EQ(shared.GetFloat("_BendHeight"), 1.0f);
}

TEST_F(MaterialTest, TilingAndOffsetOfTheMainTexture) {
    Material m;
    m.SetTextureScale("_MainTex", {3, 2});
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(m.mainTextureScale, Vector2(3, 2));
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.5f, 0));
}

TEST_F(ShaderTest, PropertyIdsAreStablePerName) {
    const int a = Shader::PropertyToID("_BendAmount");
    EXPECT_EQ(Shader::PropertyToID("_BendAmount"), a);
    EXPECT_NE(Shader::PropertyToID("_BendOrigin"), a);
}

// The vector is written by id and read by name, so both must lead to the same slot. The first
// check needs globals that no earlier test has left set.
TEST_F(ShaderTest, GlobalValuesByNameOrId) {
    EXPECT_EQ(Shader::GetGlobalVector("_BendAmount"), Vector4::zero());  // no bend by default
    Shader::SetGlobalVector(Shader::PropertyToID("_BendAmount"), Vector4(0, -0.01f, 0, 0));
    Shader::SetGlobalFloat("_Power", 2.0f);
    EXPECT_EQ(Shader::GetGlobalVector("_BendAmount"), Vector4(0, -0.01f, 0, 0));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Power"), 2.0f);
}

TEST_F(ShaderTest, MaximumLevelOfDetailPicksTheShadersLevel) {
    const Shader* standard = Shader::Find("Standard");
    ASSERT_TRUE(standard);
    // The governor's table: no limit, 500, 200; and a limit below every level.
    const std::pair<int, int> cases[] = {{INT_MAX, 300}, {500, 300}, {300, 300}, {200, 150}, {100, 150}};
    // The highest level within the limit wins, and the limit itself counts: 300 still gives 300,
    // while 200 drops to 150. A limit of 100 is below both, and the lowest level, 150, is used
    // rather than none.
    for (auto [limit, expected] : cases) {
        Shader::setGlobalMaximumLOD(limit);
        EXPECT_EQ(standard->activeLOD(), expected) << "limit " << limit;
    }
}

// An unknown name gives null and a warning that lists usable names, whereas "Mobile/Diffuse"
// resolves to the very same object as the standard shader.
TEST_F(ShaderTest, UnknownShaderNamesTheKnownOnes) {
    test::LogCapture log;
    EXPECT_EQ(Shader::Find("Custom/Toon"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Standard\""));
    EXPECT_EQ(Shader::Find("Mobile/Diffuse"), Shader::standard());
}

// Three levels exist, so 7 becomes 2 and -1 becomes 0; index 0 is the highest quality.
TEST_F(ShaderTest, QualityLevelsAreClampedWithAWarning) {
    test::LogCapture log;
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "quality level 7"));
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"High", "Medium", "Low"}));
}

}  // namespace
}  // namespace tb
