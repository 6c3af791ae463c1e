/*
 * Holds the GLSL sources as string constants, with the vertex inputs, the world bend and the sRGB
 * conversion kept as macros that are pasted in front of the bodies that need them. Meshes and
 * their shadows run through the same Bend, which keeps the two together. The mesh, gradient and
 * present programs work with linear light, which the present program encodes to sRGB at the end,
 * while the quads blend in sRGB directly. No text has a #version line, so that line and the
 * defines BEND, LIT, SHADOWS and SPECULAR must be put ahead of it before compiling.
 */
#include "platform/render/BuiltinShaders.h"

namespace tb {

// The world bend, compiled into the programs of bending materials only (BEND defined):
// every other program places its vertices exactly as the model matrix says. With no
// bend amount set nothing moves, so a bending material at rest draws like the plain one.
// World mode: a vertex moves by amount * d^power, d being its distance from the bend
// origin beyond the falloff, less the move of the centre, so the point of interest
// stays where the game put it. A material with "_BendHeight" set leans instead: its
// base (at the origin's height) stays, and a vertex moves by the amount times its
// height over the origin divided by the bend height.
#define TB_BEND_GLSL                                                                   \
    "#ifdef BEND\n"                                                                    \
    "uniform vec4 u_bendAmount;\n"                                                     \
    "uniform vec4 u_bendOrigin;\n"                                                     \
    "uniform vec4 u_bendCenter;\n"                                                     \
    "uniform vec4 u_bendParams;\n" /* falloff, power, height, unused */                \
    "vec3 BendOffset(vec3 p) {\n"                                                      \
    "  float d = max(distance(p, u_bendOrigin.xyz) - u_bendParams.x, 0.0);\n"          \
    "  return u_bendAmount.xyz * (d > 0.0 ? pow(d, u_bendParams.y) : 0.0);\n"          \
    "}\n"                                                                              \
    "vec3 Bend(vec3 p) {\n"                                                            \
    "  if (u_bendAmount.xyz == vec3(0.0)) return p;\n"                                 \
    "  if (u_bendParams.z > 0.0)\n"                                                    \
    "    return p + u_bendAmount.xyz * max((p.y - u_bendOrigin.y) / u_bendParams.z, 0.0);\n" \
    "  return p + BendOffset(p) - BendOffset(u_bendCenter.xyz);\n"                     \
    "}\n"                                                                              \
    "#else\n"                                                                          \
    "vec3 Bend(vec3 p) { return p; }\n"                                                \
    "#endif\n"

// sRGB is straight near black and a power curve above, so step() picks the right piece for each
// channel by itself. An sRGB value of 0.5 becomes about 0.214 in linear light, while 0 and 1 stay
// put. LinearToSrgb clamps negatives first because pow() is undefined for them.
#define TB_SRGB_GLSL                                                                   \
    "vec3 SrgbToLinear(vec3 c) {\n"                                                    \
    "  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));\n" \
    "}\n"                                                                              \
    "vec3 LinearToSrgb(vec3 c) {\n"                                                    \
    "  c = max(c, vec3(0.0));\n"                                                       \
    "  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));\n" \
    "}\n"

// Locations 0 to 3 are the mesh's own data, 4 to 7 the columns of the model matrix and 8 to 10
// those of the normal matrix. The code that sets up vertex arrays must use the same numbers.
// Normals have a matrix of their own because the model matrix would tilt them under a non-uniform
// scale.
#define TB_INSTANCE_GLSL                                                               \
    "layout(location = 0) in vec3 a_position;\n"                                       \
    "layout(location = 1) in vec3 a_normal;\n"                                         \
    "layout(location = 2) in vec2 a_uv;\n"                                             \
    "layout(location = 3) in vec4 a_color;\n"                                          \
    "layout(location = 4) in vec4 a_model0;\n"                                         \
    "layout(location = 5) in vec4 a_model1;\n"                                         \
    "layout(location = 6) in vec4 a_model2;\n"                                         \
    "layout(location = 7) in vec4 a_model3;\n"                                         \
    "layout(location = 8) in vec3 a_normal0;\n"                                        \
    "layout(location = 9) in vec3 a_normal1;\n"                                        \
    "layout(location = 10) in vec3 a_normal2;\n"                                       \
    "uniform mat4 u_viewProj;\n"

// The bend acts on the world position after the model matrix, and both the lighting and the shadow
// lookup use the bent result; the normal keeps its unbent direction. The texture transform scales
// by xy and then shifts by zw: a coordinate of 0.5 with scale 2 and offset 0.25 lands on 1.25.
// Vertex colours turn linear here, before they are interpolated, and alpha is left alone. The
// shadow coordinate is written only with SHADOWS defined, which is also the only case where the
// fragment program reads it.
const char* const BuiltinShaders::kMeshVertex = TB_INSTANCE_GLSL TB_BEND_GLSL TB_SRGB_GLSL R"(
uniform vec4 u_mainTexST;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalBias;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_shadowCoord;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec3 world = Bend((model * vec4(a_position, 1.0)).xyz);
  v_worldPos = world;
  v_normal = normalize(mat3(a_normal0, a_normal1, a_normal2) * a_normal);
  v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
  v_color = vec4(SrgbToLinear(a_color.rgb), a_color.a);
#ifdef SHADOWS
  // Pushed out along the normal by about a shadow-map texel: no acne on lit faces.
  v_shadowCoord = u_shadowMatrix * vec4(world + v_normal * u_shadowNormalBias, 1.0);
#endif
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Without LIT the result is just albedo plus emission. Points outside the shadow map count as lit;
// inside it, full shadow at strength 0.7 leaves 0.3 of the light. With wrap 0.5, a face at ndl
// -0.2 still gets (-0.2 + 0.5) / 1.5 = 0.2. A spot of range 10 at distance 5 fades to (1 - 25 /
// 100) squared, about 0.56. Its inner cosine must be larger than its outer one, or smoothstep is
// undefined. The floor under d2 avoids a division by zero at the light itself. At most four spots
// count, the size of the arrays.
const char* const BuiltinShaders::kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadowCoord;
uniform sampler2D u_mainTex;
uniform vec4 u_color;       // linear
uniform vec3 u_emission;    // linear; zero when emission is off
uniform vec3 u_cameraPos;
#ifdef LIT
uniform vec3 u_lightDir;    // towards the light
uniform vec3 u_lightColor;  // linear, times intensity
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec4 u_lightingParams;  // wrap, rim strength, rim power, shadow strength
uniform int u_spotCount;
uniform vec4 u_spotPosition[4];   // xyz, 1 / range^2
uniform vec4 u_spotDirection[4];  // xyz (the way the light shines), cos of the outer half angle
uniform vec4 u_spotColor[4];      // rgb linear times intensity, cos of the inner half angle
#ifdef SHADOWS
uniform sampler2DShadow u_shadowMap;
#endif
#endif
out vec4 o_color;

#ifdef LIT
float Shadow() {
#ifdef SHADOWS
  vec3 c = v_shadowCoord.xyz / v_shadowCoord.w;
  if (c.z >= 1.0 || any(lessThan(c.xy, vec2(0.0))) || any(greaterThan(c.xy, vec2(1.0)))) return 1.0;
  return mix(1.0, texture(u_shadowMap, c), u_lightingParams.w);
#else
  return 1.0;
#endif
}

vec3 Spots(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= u_spotCount) break;
    vec3 toLight = u_spotPosition[i].xyz - v_worldPos;
    float d2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(d2, 1e-6));
    float range = clamp(1.0 - d2 * u_spotPosition[i].w, 0.0, 1.0);
    float cone = smoothstep(u_spotDirection[i].w, u_spotColor[i].w, dot(-l, u_spotDirection[i].xyz));
    sum += u_spotColor[i].rgb * (max(dot(n, l), 0.0) * range * range * cone);
  }
  return sum;
}
#endif

void main() {
  vec4 albedo = texture(u_mainTex, v_uv) * u_color * v_color;
#ifdef LIT
  vec3 n = normalize(v_normal);
  vec3 v = normalize(u_cameraPos - v_worldPos);
  float ndl = dot(n, u_lightDir);
  // Wrapped lambert: the terminator is soft and faces turned away are not flat black.
  float wrap = u_lightingParams.x;
  // Faces turned from the light are in their own shadow already; asking the map there
  // only adds noise at grazing angles.
  float shadow = mix(1.0, Shadow(), smoothstep(0.0, 0.2, ndl));
  float diffuse = max((ndl + wrap) / (1.0 + wrap), 0.0) * shadow;
  vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  vec3 light = ambient + u_lightColor * diffuse + Spots(n);
  vec3 color = albedo.rgb * light;
  float rim = pow(1.0 - max(dot(n, v), 0.0), u_lightingParams.z) * u_lightingParams.y;
  color += rim * (u_ambientSky + u_lightColor * 0.25) * albedo.rgb;
#ifdef SPECULAR
  vec3 h = normalize(u_lightDir + v);
  color += u_lightColor * (pow(max(dot(n, h), 0.0), 24.0) * 0.12 * step(0.0, ndl) * diffuse);
#endif
#else
  vec3 color = albedo.rgb;
#endif
  o_color = vec4(color + u_emission, albedo.a);
}
)";

// Needs BEND defined exactly when the mesh program of the same material has it, or the shadow
// would fall from a place where the mesh is not drawn. Only the position and the model matrix are
// used out of the shared inputs.
const char* const BuiltinShaders::kShadowVertex = TB_INSTANCE_GLSL TB_BEND_GLSL R"(
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  gl_Position = u_viewProj * vec4(Bend((model * vec4(a_position, 1.0)).xyz), 1.0);
}
)";

// Writes no colour: the pass leaves only the depth that the rasteriser stores by itself.
const char* const BuiltinShaders::kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// Positions arrive in world space already, so there is no model matrix. The inputs keep the mesh's
// location numbers and leave out 1, the normal. Vertex colours pass through unconverted, unlike
// those of the mesh program.
const char* const BuiltinShaders::kDynamicVertex = TB_BEND_GLSL R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec4 u_mainTexST;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(Bend(a_position), 1.0);
}
)";

// Emission is scaled by alpha so that clear parts of the texture do not glow; at alpha 0 it adds
// nothing.
const char* const BuiltinShaders::kDynamicFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec3 u_emission;
out vec4 o_color;
void main() {
  vec4 c = texture(u_mainTex, v_uv) * v_color * u_color;
  o_color = vec4(c.rgb + u_emission * c.a, c.a);
}
)";

// Needs no vertex buffer, only a draw of three vertices: ids 0, 1 and 2 give (0, 0), (2, 0) and
// (0, 2), which land on (-1, -1), (3, -1) and (-1, 3). The parts outside are clipped, and v_uv
// runs from 0 to 1 across what is left.
const char* const BuiltinShaders::kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
  // One triangle that covers the viewport.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The noise is at most half an 8-bit step either way and depends on the pixel's place alone, so it
// does not flicker between frames. It is added before the conversion so that the step it hides is
// an sRGB one. It can push black slightly below zero, which the straight part of the curve
// handles.
const char* const BuiltinShaders::kGradientFragment = "precision highp float;\n" TB_SRGB_GLSL R"(
in vec2 v_uv;
uniform vec4 u_gradientTop;     // sRGB as authored
uniform vec4 u_gradientBottom;
out vec4 o_color;
void main() {
  // Blended as authored (sRGB), like a design tool's gradient; a little noise hides
  // the bands that a slow gradient shows in 8 bits.
  vec3 c = mix(u_gradientBottom.rgb, u_gradientTop.rgb, clamp(v_uv.y, 0.0, 1.0));
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  c += (noise - 0.5) / 255.0;
  o_color = vec4(SrgbToLinear(c), 1.0);
}
)";

// The shader does the encoding, so the target must not encode sRGB a second time. Alpha is fixed
// at 1, and whatever the scene left in its own alpha is dropped.
const char* const BuiltinShaders::kPresentFragment = "precision highp float;\n" TB_SRGB_GLSL R"(
in vec2 v_uv;
uniform sampler2D u_source;  // the scene: sampling turns its sRGB bytes into linear light
out vec4 o_color;
void main() {
  vec4 c = texture(u_source, v_uv);
  o_color = vec4(LinearToSrgb(c.rgb), 1.0);
}
)";

// Positions are in pixels from the lower left: on an 800 x 600 screen (0, 0) maps to (-1, -1) and
// (400, 300) to the middle. The slot arrives as a float, and adding 0.5 before truncating keeps
// 1.9999 from becoming 1. The clip rectangle is interpolated, so all the corners of a quad must
// carry the same one.
const char* const BuiltinShaders::kQuadVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 11) in vec4 a_clip;
layout(location = 12) in float a_slot;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_clip;
flat out int v_slot;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_clip = a_clip;
  v_slot = int(a_slot + 0.5);
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const BuiltinShaders::kQuadFragment = "precision mediump float;\n" TB_SRGB_GLSL R"(
in vec2 v_uv;
in vec4 v_color;
in vec4 v_clip;
flat in int v_slot;
uniform sampler2D u_slots[4];
uniform int u_srgbSlots;  // bit i: slot i holds an sRGB texture (sampled as linear)
uniform vec2 u_viewportOrigin;
out vec4 o_color;
void main() {
  vec2 p = gl_FragCoord.xy - u_viewportOrigin;
  if (p.x < v_clip.x || p.y < v_clip.y || p.x >= v_clip.z || p.y >= v_clip.w) discard;
  vec4 t;
  if (v_slot == 0) t = texture(u_slots[0], v_uv);
  else if (v_slot == 1) t = texture(u_slots[1], v_uv);
  else if (v_slot == 2) t = texture(u_slots[2], v_uv);
  else t = texture(u_slots[3], v_uv);
  // The interface blends in sRGB, as it was designed; undo the sampler's decoding.
  if (((u_srgbSlots >> v_slot) & 1) == 1) t.rgb = LinearToSrgb(t.rgb);
  o_color = t * v_color;
}
)";

}  // namespace tb
