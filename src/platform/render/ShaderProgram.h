#pragma once
#include <glm/mat4x4.hpp>
#include <string>
#include <string_view>

namespace tb {

// Every uniform the built-in programs use. A program resolves their locations once,
// at link, so drawing never looks a name up.
enum class Uniform {
    ViewProj, ShadowMatrix, CameraPos, MainTexST, MainTex, Color, Emission,
    LightDir, LightColor, AmbientSky, AmbientGround, LightingParams, ShadowMap, ShadowNormalBias,
    SpotCount, SpotPosition, SpotDirection, SpotColor,
    BendAmount, BendOrigin, BendCenter, BendParams,
    GradientTop, GradientBottom, SourceTexture, ScreenSize, ViewportOrigin, SrgbSlots, Slots,
    Count
};

// A linked GLES 3 program. The first line of each source must not be "#version": the
// version and the `defines` (one "#define X" per line) are put in front here.
class ShaderProgram {
public:
    ShaderProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                  std::string_view defines = {});
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    const std::string& name() const { return name_; }
    void Use() const;
    bool Has(Uniform u) const { return locations_[static_cast<int>(u)] >= 0; }

    void Set(Uniform u, int v) const;
    void Set(Uniform u, float v) const;
    void Set(Uniform u, float x, float y) const;
    void Set(Uniform u, float x, float y, float z) const;
    void Set(Uniform u, float x, float y, float z, float w) const;
    void Set(Uniform u, const glm::mat4& m) const;
    void SetArray4(Uniform u, const float* values, int count) const;
    void SetArrayInt(Uniform u, const int* values, int count) const;

    // Frame in which the per-frame values were last set, kept by the renderer.
    mutable uint64_t frameStamp = 0;

private:
    void FindLocations();
    int Location(Uniform u) const { return locations_[static_cast<int>(u)]; }
    std::string name_;
    unsigned program_ = 0;
    int locations_[static_cast<int>(Uniform::Count)];
};

}  // namespace tb
