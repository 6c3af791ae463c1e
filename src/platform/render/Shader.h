#pragma once
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/ShaderValues.h"
#include "platform/render/Vector4.h"

namespace tb {

// What a built-in shader draws like; the renderer picks its programs from this.
enum class ShaderKind {
    Lit,        // soft lambert, hemisphere ambient, rim, shadows, spot lights
    Unlit,      // colour x texture (+ emission), no lighting
    Particles,  // vertex colour x texture, for particles and trails
};

// A built-in shader, found by name, with its levels of detail: the renderer uses the
// most detailed level not above both the shader's and the global maximum (the lowest
// level when both are below all of them, so nothing vanishes). Also the table of global
// shader values, which the bending shader and the particles read unless a material
// sets its own.
//
// Names: "Standard" (Lit; LOD 300 adds a soft highlight, LOD 150 without),
// "Standard Bend" (the same, bent by the world bend values or leaning by its
// material's own; at zero bend it draws exactly as "Standard"), "Unlit" (LOD 100),
// "Particles" (LOD 100, bent with the world). "Legacy Shaders/Diffuse" and
// "Mobile/Diffuse" are the Lit shader too.
class Shader {
public:
    // Null, and a warning naming the known ones, for an unknown name.
    static const Shader* Find(std::string_view name);
    static const Shader* standard();

    // Ids of property names; the same name always gives the same id within a run.
    static int PropertyToID(std::string_view name);

    static void SetGlobalFloat(int id, float v);
    static void SetGlobalFloat(std::string_view name, float v) { SetGlobalFloat(PropertyToID(name), v); }
    static void SetGlobalVector(int id, Vector4 v);
    static void SetGlobalVector(std::string_view name, Vector4 v) { SetGlobalVector(PropertyToID(name), v); }
    static void SetGlobalColor(int id, Color c);
    static void SetGlobalColor(std::string_view name, Color c) { SetGlobalColor(PropertyToID(name), c); }
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static const ShaderValues& globals();
    // Forgets every global value (scene changes in tests).
    static void ClearGlobals();

    // The quality levels set this: INT_MAX means no limit.
    static int globalMaximumLOD();
    static void setGlobalMaximumLOD(int lod);

    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }
    // Levels of detail this shader has, highest first.
    const std::vector<int>& lods() const { return lods_; }
    // The level the renderer uses now.
    int activeLOD() const;

    int maximumLOD = INT_MAX;

    // Whether its programs read the bend values ("_BendAmount" and friends).
    bool bends() const { return bends_; }

    Shader(std::string name, ShaderKind kind, std::vector<int> lods, bool bends = false);

private:
    std::string name_;
    ShaderKind kind_;
    bool bends_;
    std::vector<int> lods_;
};

// Ids of the property names the renderer itself reads.
struct ShaderIds {
    int color, mainTex, emissionColor, bendAmount, bendOrigin, bendFalloff, power, center, bendHeight;
    static const ShaderIds& get();
};

}  // namespace tb
