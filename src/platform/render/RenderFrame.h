#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/ViewProjection.h"
#include "platform/render/VertexLayout.h"

namespace tb {

class Material;
class Mesh;

enum class ClearMode {
    Gradient,    // the background runs from gradientBottom to gradientTop
    SolidColor,  // background colour
    DepthOnly,   // keeps what earlier cameras drew
    Nothing,
};

enum class LightShadows { None, Hard, Soft };  // Soft draws as Hard

// Colours in these records are as authored (sRGB); the renderer converts them.
struct CameraFrame {
    ViewProjection view;
    ClearMode clear = ClearMode::SolidColor;
    Color background = Color::FromBytes(49, 77, 121);
    Color gradientTop = Color::FromBytes(120, 190, 250);
    Color gradientBottom = Color::FromBytes(225, 240, 255);
};

struct DirectionalLightFrame {
    bool enabled = false;
    Vector3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
    Color color = Color::FromBytes(255, 244, 214);
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 1: shadowed parts get ambient light only
};

struct SpotLightFrame {
    Vector3 position;
    Vector3 direction = Vector3::forward();
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;       // full cone, degrees
    float innerSpotAngle = 20.0f;  // fully lit inside this
};

// The soft look of the scenery: a sky above and a ground below light every surface by
// the way it faces, and a faint rim lifts silhouettes from the background.
struct EnvironmentFrame {
    Color ambientSky = Color::FromBytes(178, 190, 212);
    Color ambientGround = Color::FromBytes(118, 108, 96);
    float wrap = 0.3f;          // 0: plain lambert; more softens the terminator
    float rimStrength = 0.25f;
    float rimPower = 3.0f;
};

// One submesh of a mesh drawn with one material.
struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
    Bounds worldBounds;
    int sortingOrder = 0;
    bool castShadows = true;
    int subMesh = 0;
};

// Geometry made on the CPU this frame (particles, trails): a range of the frame's
// dynamic triangles, drawn with one material.
struct DynamicDraw {
    const Material* material;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int sortingOrder = 0;
    Vector3 sortPoint;  // for the far-to-near order of blended geometry
};

// Everything one camera draws in a frame, built by whoever owns the scene (the render
// module from components; tests and benchmarks by hand). Clear() keeps the capacity,
// so a frame built every frame does not allocate once warm. Meshes and materials must
// outlive the call that renders the frame.
struct RenderFrame {
    CameraFrame camera;
    DirectionalLightFrame sun;
    std::vector<SpotLightFrame> spots;  // the first four are drawn
    EnvironmentFrame environment;
    std::vector<DrawItem> items;
    std::vector<DynamicDraw> dynamicDraws;
    std::vector<DynamicVertex> dynamicVertices;
    std::vector<uint32_t> dynamicIndices;

    void Clear();
    void Add(const Mesh& mesh, const Material& material, const glm::mat4& model, int sortingOrder = 0,
             bool castShadows = true, int subMesh = 0);
    // Starts a dynamic draw; append vertices and indices (relative to `baseVertex`) to the
    // vectors, then call EndDynamic.
    uint32_t BeginDynamic() const { return static_cast<uint32_t>(dynamicVertices.size()); }
    void EndDynamic(const Material& material, uint32_t firstIndex, int sortingOrder, Vector3 sortPoint);
};

}  // namespace tb
