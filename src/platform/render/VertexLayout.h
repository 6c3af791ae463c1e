#pragma once
#include <cstdint>

namespace tb {

// Vertex formats shared by the meshes, the dynamic geometry and the programs. Attribute
// locations match the "layout(location = n)" lines of the built-in shaders.
struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];  // sRGB bytes; the vertex stage decodes them
};

// One drawn copy of a mesh in an instanced draw.
struct InstanceData {
    float model[16];        // object to world, column major
    float normalMatrix[12]; // inverse transpose of the model's 3x3, three padded columns
};

// Particles, trails and other geometry made on the CPU each frame, in world space.
struct DynamicVertex {
    float position[3];
    float uv[2];
    float color[4];  // linear light
};

// The interface's quads, in pixels of the picture.
struct QuadVertex {
    float position[2];
    float uv[2];
    uint8_t color[4];   // sRGB bytes, blended as they are
    float clip[4];      // x min, y min, x max, y max in pixels; outside is not drawn
    float slot;         // which of the batch's textures
};

struct VertexLayout {
    enum Location : unsigned {
        kPosition = 0, kNormal = 1, kUV = 2, kColor = 3,
        kModel0 = 4,        // four columns: 4..7
        kNormalMatrix0 = 8, // three columns: 8..10
        kClip = 11, kSlot = 12,
    };
    // For the bound vertex buffer (inside the bound vertex array).
    static void BindMeshAttributes();
    // Instance attributes for the bound instance buffer, starting at instance `first`.
    static void BindInstanceAttributes(int first);
    static void BindDynamicAttributes();
    static void BindQuadAttributes();
};

}  // namespace tb
