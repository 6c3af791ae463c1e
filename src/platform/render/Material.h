#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderValues.h"
#include "platform/render/Texture2D.h"

namespace tb {

enum class BlendMode {
    Opaque,
    Transparent,  // alpha blended, drawn after the opaque ones, far to near
    Additive,     // glows: sparks, flashes
};

template <class T>
class TypeBuilder;

// How a surface looks: a shader, colour, main texture with tiling and offset, emission,
// and further named values for the shader ("_BendAmount" on one object). Renderers
// share materials; a renderer's own copy is made with the copy constructor. Materials
// do not own their texture. An asset: "Materials/Bark.json" holds
//   {"type": "Material", "shader": "Standard", "color": "#8B5A2BFF",
//    "mainTexture": "Textures/Bark", "mainTextureScale": [2, 2], "emission": false,
//    "emissionColor": [0, 0, 0, 1], "blendMode": "Opaque"}
class Material : public Object {
public:
    explicit Material(const Shader* shader = Shader::standard());
    // A copy with its own identity: changing it leaves the original and its batch alone.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const Shader* shader;
    Color color = Color::white();            // "_Color"
    Texture2D* mainTexture = nullptr;        // "_MainTex"; none draws as white
    Vector2 mainTextureScale{1.0f, 1.0f};    // tiling
    Vector2 mainTextureOffset{0.0f, 0.0f};
    bool emissionEnabled = false;            // the "_EMISSION" keyword
    Color emissionColor = Color::black();    // "_EmissionColor"
    BlendMode blendMode = BlendMode::Opaque;

    // Named values. The names above reach the fields; every other name is kept here.
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetFloat(int id, float v);
    void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
    void SetVector(int id, Vector4 v);
    void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, Color c);
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    void SetTexture(std::string_view name, Texture2D* texture);
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Values set by name that are not fields (the renderer reads bend values here).
    const ShaderValues& values() const { return values_; }
    // Small number unique among live materials; the renderer batches by it.
    uint32_t id() const { return id_; }
    bool transparent() const { return blendMode != BlendMode::Opaque; }

    static void Reflect(TypeBuilder<Material>& b);

private:
    ShaderValues values_;
    uint32_t id_;
};

}  // namespace tb

TB_ENUM_NAMES(tb::BlendMode, "Opaque", "Transparent", "Additive");
