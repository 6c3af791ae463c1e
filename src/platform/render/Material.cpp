/*
 * Keeps a surface's look partly in public fields and partly in a table of named values, and hides
 * the split from callers who use property names. Vectors and colours for the main and emission
 * colour ids go to the fields, other ids go to values_, and the getters follow the same rule. Both
 * constructors draw a new id, so a copy is never batched as its original.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"

namespace tb {

// Shaders are named in material files: "Standard", "Unlit", "Particles".
template <>
struct FieldCodec<const Shader*> {
    // On failure v is left untouched, so the material keeps the shader it had, and the reason goes
    // to the load context.
    static bool Read(const nlohmann::json& j, const Shader*& v, LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error(std::string("expected a shader name, found ") + codec::KindOf(j));
            return false;
        }
        const Shader* s = Shader::Find(j.get<std::string>());
        if (!s) ctx.Error("no shader named \"" + j.get<std::string>() + "\" (Standard, Unlit or Particles)");
        else v = s;
        return s != nullptr;
    }
};

TB_REGISTER_ASSET(Material);

void Material::Reflect(TypeBuilder<Material>& b) {
    b.Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("emission", &Material::emissionEnabled)
        .Field("emissionColor", &Material::emissionColor)
        .Field("blendMode", &Material::blendMode);
}

namespace {

uint32_t gNextMaterialId = 1;

bool IsMainTexture(std::string_view name) { return name == "_MainTex" || name == "_BaseMap"; }

}  // namespace

// A null shader falls back to the standard one, so a new material starts with a shader.
Material::Material(const Shader* s) : shader(s ? s : Shader::standard()), id_(gNextMaterialId++) {}

// The base is built fresh instead of copied, and the members are listed by hand: a member added to
// the class must be added here too, or copies lose it. The texture pointer is shared with the
// original.
Material::Material(const Material& o)
    : Object(), shader(o.shader), color(o.color), mainTexture(o.mainTexture),
      mainTextureScale(o.mainTextureScale), mainTextureOffset(o.mainTextureOffset),
      emissionEnabled(o.emissionEnabled), emissionColor(o.emissionColor), blendMode(o.blendMode),
      values_(o.values_), id_(gNextMaterialId++) {
    // The suffix is added on each copy, so a copy of "Bark (Instance)" is named "Bark (Instance)
    // (Instance)".
    setName(o.name() + " (Instance)");
}

void Material::SetFloat(int id, float v) { values_.SetFloat(id, v); }

void Material::SetVector(int id, Vector4 v) {
    const ShaderIds& ids = ShaderIds::get();
    // Redirecting to the field keeps one copy of the colour, so a value set by name and one
    // assigned directly cannot disagree.
    if (id == ids.color) color = Color(v.x, v.y, v.z, v.w);
    else if (id == ids.emissionColor) emissionColor = Color(v.x, v.y, v.z, v.w);
    else values_.SetVector(id, v);
}

void Material::SetColor(int id, Color c) {
    const ShaderIds& ids = ShaderIds::get();
    if (id == ids.color) color = c;
    else if (id == ids.emissionColor) emissionColor = c;
    else values_.SetColor(id, c);
}

float Material::GetFloat(std::string_view name) const { return values_.GetFloat(Shader::PropertyToID(name)); }

Vector4 Material::GetVector(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    const ShaderIds& ids = ShaderIds::get();
    if (id == ids.color) return Vector4(color);
    if (id == ids.emissionColor) return Vector4(emissionColor);
    return values_.GetVector(id);
}

Color Material::GetColor(std::string_view name) const {
    // Going through GetVector lets the two colour fields answer as well as the named values.
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

bool Material::HasProperty(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    const ShaderIds& ids = ShaderIds::get();
    // The two colours and the main texture exist as fields, so they count as present even if never
    // set; other names depend on the table.
    return id == ids.color || id == ids.emissionColor || IsMainTexture(name) || values_.Has(id);
}

void Material::SetTexture(std::string_view name, Texture2D* texture) {
    if (IsMainTexture(name)) mainTexture = texture;
    else Debug::LogWarning("material " + this->name() + ": only the main texture is drawn, not " + std::string(name));
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    // Other names are ignored here without the warning that SetTexture logs.
    if (IsMainTexture(name)) mainTextureScale = scale;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    if (IsMainTexture(name)) mainTextureOffset = offset;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keyword == "_EMISSION") emissionEnabled = true;
}

void Material::DisableKeyword(std::string_view keyword) {
    if (keyword == "_EMISSION") emissionEnabled = false;
}

// Keywords other than "_EMISSION" read as off, since EnableKeyword records no others.
bool Material::IsKeywordEnabled(std::string_view keyword) const { return keyword == "_EMISSION" && emissionEnabled; }

}  // namespace tb
