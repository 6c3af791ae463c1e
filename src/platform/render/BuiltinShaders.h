#pragma once

namespace tb {

// GLSL ES 3.00 sources of the built-in programs. ShaderProgram puts "#version 300 es"
// and the variant's defines in front. Attribute locations follow VertexLayout.
struct BuiltinShaders {
    // Lit and unlit meshes, drawn instanced. Defines: LIT, SHADOWS, SPECULAR, EMISSION,
    // BEND (the bending shader's programs: the world bend and the per-object lean).
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    // Depth of shadow casters from the light (instanced; BEND: bent as they are drawn).
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    // Particles and trails: world-space vertices with colour (BEND: with the world).
    static const char* const kDynamicVertex;
    static const char* const kDynamicFragment;
    // Full-screen passes: the background gradient and the final copy to the picture.
    static const char* const kFullscreenVertex;
    static const char* const kGradientFragment;
    static const char* const kPresentFragment;
    // The interface's quads.
    static const char* const kQuadVertex;
    static const char* const kQuadFragment;
};

}  // namespace tb
