/*
 * Collects quads as four vertices each and draws them in order with as few texture changes as
 * slots allow. DrawRect and DrawText both end in DrawQuad, which asks SlotFor for a texture slot
 * and extends the last segment; a segment is a run of quads sharing up to four textures. Flush
 * uploads all vertices once and issues one draw per segment. Textures are kept as plain pointers
 * until then, so they must outlive Flush. Flush clears nothing, so without a new Begin the same
 * quads are drawn again.
 */
#include "platform/render/QuadBatch.h"

#include <algorithm>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/Font.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/ProgramSet.h"
#include "platform/render/Texture2D.h"

namespace tb {
namespace {

// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 gives 128, not
// 127.
uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

constexpr float kNoClip = 1e9f;

}  // namespace

QuadBatch::QuadBatch(GraphicsDevice& device)
    : device_(device),
      programs_(std::make_unique<ProgramSet>(device, "Interface", BuiltinShaders::kQuadVertex,
                                             BuiltinShaders::kQuadFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    VertexLayout::BindQuadAttributes();
    // The index buffer binding is part of the vertex array's state, so it is made while vao_ is
    // bound and Flush needs only vao_ to find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    // Object names belong to one GL context. With another device current, these deletes could free
    // that device's objects, so they are skipped.
    if (GraphicsDevice::current() != &device_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void QuadBatch::Begin() {
    vertices_.clear();
    segments_.clear();
}

// Slots a segment leaves unused read as white, so all four units have a texture to bind and a
// sampling key.
const Texture2D* QuadBatch::Slot(const Segment& s, int i) {
    return i < s.textureCount ? s.textures[size_t(i)] : Texture2D::white();
}

// Only the last segment is searched, because joining an earlier one would break the drawing order.
// With one quad each of textures A to E, A to D take slots 0 to 3 and E opens a segment with
// firstQuad 4; a later A then gets slot 1 there. Must run before the quad's vertices are added,
// since firstQuad is the count so far.
float QuadBatch::SlotFor(const Texture2D* texture) {
    if (!texture) texture = Texture2D::white();
    if (!segments_.empty()) {
        Segment& s = segments_.back();
        for (int i = 0; i < s.textureCount; ++i)
            if (s.textures[size_t(i)] == texture) return float(i);
        if (s.textureCount < 4) {
            s.textures[size_t(s.textureCount)] = texture;
            return float(s.textureCount++);
        }
    }
    Segment s;
    s.firstQuad = quadCount();
    s.textures[0] = texture;
    s.textureCount = 1;
    segments_.push_back(s);
    return 0.0f;
}

void QuadBatch::DrawRect(const Rect& r, const Texture2D* texture, Color color, const Rect& uv, const Rect* clip) {
    DrawQuad({Vector2{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}},
             {Vector2{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}},
             texture, color, clip);
}

void QuadBatch::DrawQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs,
                         const Texture2D* texture, Color color, const Rect* clip) {
    // Dropped before SlotFor, so an invisible quad takes no slot and opens no segment.
    if (color.a <= 0.0f) return;
    const float slot = SlotFor(texture);
    ++segments_.back().quadCount;
    const float c[4] = {clip ? clip->xMin() : -kNoClip, clip ? clip->yMin() : -kNoClip,
                        clip ? clip->xMax() : kNoClip, clip ? clip->yMax() : kNoClip};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({{corners[size_t(i)].x, corners[size_t(i)].y},
                             {uvs[size_t(i)].x, uvs[size_t(i)].y},
                             {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
                             {c[0], c[1], c[2], c[3]},
                             slot});
}

float QuadBatch::DrawText(Font& font, std::string_view text, float pixelSize, Vector2 origin, Color color,
                          const Rect* clip) {
    // Pens snap to whole pixels so that glyphs sample their atlas texels one to one.
    float pen = std::round(origin.x);
    const float baseline = std::round(origin.y);
    uint32_t previous = 0;
    while (!text.empty()) {
        const uint32_t c = Font::NextCodepoint(text);
        // The pen keeps its fraction and is rounded only where a glyph is placed, so rounding
        // errors do not add up: advances of 7.4 from 0 place glyphs at 0, 7, 15 and 22.
        if (previous) pen += font.Kerning(previous, c, pixelSize);
        const Font::Glyph& g = font.GetGlyph(c, pixelSize);
        // Glyphs without a picture add no quad but still move the pen.
        if (g.quad.width > 0.0f) {
            const Rect r(std::round(pen) + g.quad.x, baseline + g.quad.y, g.quad.width, g.quad.height);
            DrawRect(r, &font.atlas(), color, g.uv, clip);
        }
        pen += g.advance;
        previous = c;
    }
    return pen - std::round(origin.x);
}

void QuadBatch::Flush() {
    drawCalls_ = 0;
    if (vertices_.empty()) return;
    const int quads = quadCount();
    // The index pattern is the same for any content, so it is rebuilt and uploaded only when a
    // frame has more quads than any before. Quad 1 gives 4, 5, 6 and 4, 6, 7.
    if (int(indices_.size()) < quads * 6) {
        indices_.resize(size_t(quads) * 6);
        for (uint32_t q = 0; q < uint32_t(quads); ++q) {
            const uint32_t b = q * 4;
            const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(tri, tri + 6, indices_.begin() + q * 6);
        }
        glBindVertexArray(vao_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
    }
    device_.BindPresentTarget();
    const PixelRect v = device_.presentViewport();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque picture stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(QuadVertex)), vertices_.data(), GL_STREAM_DRAW);
    const ShaderProgram* current = nullptr;
    for (const Segment& s : segments_) {
        // The four slots' kinds of texture make the draw's state.
        uint64_t state = 0;
        // Each slot has eight bits of the state, so a sampling key must stay below 256 or it would
        // run into the next slot's.
        for (int i = 0; i < 4; ++i) state |= uint64_t(Slot(s, i)->samplingKey()) << (8 * i);
        const ShaderProgram& program = programs_->For(state);
        // These uniforms stay with the program, so they are set once for each run of segments that
        // share it.
        if (&program != current) {
            program.Use();
            program.Set(Uniform::ScreenSize, float(v.width), float(v.height));
            program.Set(Uniform::ViewportOrigin, float(v.x), float(v.y));
            const int units[4] = {0, 1, 2, 3};
            program.SetArrayInt(Uniform::Slots, units, 4);
            current = &program;
        }
        int srgb = 0;
        for (int i = 0; i < 4; ++i) {
            const Texture2D* t = Slot(s, i);
            t->Bind(i);
            // One bit for each slot whose texture is not linear: slots 0 and 2 give 5.
            if (!t->linear()) srgb |= 1 << i;
        }
        program.Set(Uniform::SrgbSlots, srgb);
        // The offset is in bytes: a segment starting at quad 4 begins at 4 * 6 * 4 = 96.
        glDrawElements(GL_TRIANGLES, s.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(s.firstQuad) * 6 * sizeof(uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace tb
