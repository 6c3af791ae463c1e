/*
 * Owns the built-in shaders, the table that turns property names into ids, the global values
 * stored under those ids, and the global detail limit. The state and the shader library are
 * function statics, each built on first use. Access by name goes through PropertyToID first, so
 * names and ids reach the same value. The detail level is not stored but worked out from both
 * limits at every call.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"

namespace tb {
namespace {

struct Globals {
    std::unordered_map<std::string, int> ids;
    ShaderValues values;
    int maximumLOD = INT_MAX;
};

Globals& State() {
    static Globals g;
    return g;
}

struct Library {
    // Each shader is allocated on its own and kept for the process, so pointers handed out by Find
    // stay valid.
    std::vector<std::unique_ptr<Shader>> shaders;
    Library() {
        shaders.push_back(std::make_unique<Shader>("Standard", ShaderKind::Lit, std::vector<int>{300, 150}));
        shaders.push_back(std::make_unique<Shader>("Standard Bend", ShaderKind::Lit, std::vector<int>{300, 150}, true));
        shaders.push_back(std::make_unique<Shader>("Unlit", ShaderKind::Unlit, std::vector<int>{100}));
        shaders.push_back(std::make_unique<Shader>("Particles", ShaderKind::Particles, std::vector<int>{100}));
    }
    const Shader* ByName(std::string_view name) const {
        // These names are aliases: the shader returned reports its name as "Standard".
        if (name == "Legacy Shaders/Diffuse" || name == "Mobile/Diffuse") name = "Standard";
        for (const auto& s : shaders)
            if (s->name() == name) return s.get();
        return nullptr;
    }
};

// The quality levels lower it; a fresh run draws at full detail.
TB_PROCESS_RESET("the global maximum shader level of detail", State().maximumLOD = INT_MAX);

const Library& Shaders() {
    static Library library;
    return library;
}

}  // namespace

Shader::Shader(std::string name, ShaderKind kind, std::vector<int> lods, bool bends)
    : name_(std::move(name)), kind_(kind), bends_(bends), lods_(std::move(lods)) {
    // Sorting through reverse iterators puts the highest level first whatever order was passed in;
    // activeLOD depends on that.
    std::sort(lods_.rbegin(), lods_.rend());
}

const Shader* Shader::Find(std::string_view name) {
    const Shader* s = Shaders().ByName(name);
    if (!s)
        Debug::LogWarning("no shader named \"" + std::string(name) +
                          "\"; the built-in ones are \"Standard\", \"Standard Bend\", \"Unlit\" and \"Particles\"");
    return s;
}

const Shader* Shader::standard() { return Shaders().ByName("Standard"); }

int Shader::PropertyToID(std::string_view name) {
    auto& ids = State().ids;
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    // Ids count up from 1 in order of first request, so the third new name gets 3. Entries must
    // not be removed, or size plus one could repeat an id in use.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

void Shader::SetGlobalFloat(int id, float v) { State().values.SetFloat(id, v); }
void Shader::SetGlobalVector(int id, Vector4 v) { State().values.SetVector(id, v); }
void Shader::SetGlobalColor(int id, Color c) { State().values.SetColor(id, c); }
// Asking by name registers the name if it is new, so even a read can add to the id table.
float Shader::GetGlobalFloat(std::string_view name) { return State().values.GetFloat(PropertyToID(name)); }
Vector4 Shader::GetGlobalVector(std::string_view name) { return State().values.GetVector(PropertyToID(name)); }
const ShaderValues& Shader::globals() { return State().values; }
// Only the values go; the ids stay, so those cached in ShaderIds remain valid.
void Shader::ClearGlobals() { State().values.Clear(); }

int Shader::globalMaximumLOD() { return State().maximumLOD; }
void Shader::setGlobalMaximumLOD(int lod) { State().maximumLOD = lod; }

int Shader::activeLOD() const {
    // The stricter limit wins. With levels 300 and 150, a limit of 200 gives 150; a limit of 100
    // fits neither, and the fallback below again gives 150.
    const int limit = std::min(maximumLOD, globalMaximumLOD());
    for (int lod : lods_)
        if (lod <= limit) return lod;
    return lods_.empty() ? 0 : lods_.back();
}

const ShaderIds& ShaderIds::get() {
    // The values are matched to the fields by position, so this list must keep the order in which
    // ShaderIds declares them.
    static const ShaderIds ids{
        Shader::PropertyToID("_Color"),      Shader::PropertyToID("_MainTex"),
        Shader::PropertyToID("_EmissionColor"), Shader::PropertyToID("_BendAmount"),
        Shader::PropertyToID("_BendOrigin"), Shader::PropertyToID("_BendFalloff"),
        Shader::PropertyToID("_Power"),      Shader::PropertyToID("_Center"),
        Shader::PropertyToID("_BendHeight"),
    };
    return ids;
}

}  // namespace tb
