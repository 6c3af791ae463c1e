/*
 * Tells GL how the bytes of the bound buffer feed the shader inputs, one function per vertex
 * format. Strides and offsets come from the structs through sizeof and offsetof, so members can be
 * reordered freely, but a changed type or element count must be repeated here. GL records the
 * buffer bound at the moment of each call, so the vertex array and its buffer have to be bound
 * first.
 */
#include "platform/render/VertexLayout.h"

#include <cstddef>

#include "platform/render/Gl.h"

namespace tb {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void Float(unsigned location, int size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}

// GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0; no sRGB decoding happens
// here.
void Bytes(unsigned location, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offset));
}

}  // namespace

void VertexLayout::BindMeshAttributes() {
    const GLsizei s = sizeof(MeshVertex);
    Float(kPosition, 3, s, offsetof(MeshVertex, position));
    Float(kNormal, 3, s, offsetof(MeshVertex, normal));
    Float(kUV, 2, s, offsetof(MeshVertex, uv));
    Bytes(kColor, s, offsetof(MeshVertex, color));
}

void VertexLayout::BindInstanceAttributes(int first) {
    const GLsizei s = sizeof(InstanceData);
    // The starting instance is applied as a byte offset: an instance takes 112 bytes, so first =
    // 10 starts at byte 1120. Another start needs another call.
    const size_t base = size_t(first) * sizeof(InstanceData);
    for (unsigned c = 0; c < 4; ++c) {
        Float(kModel0 + c, 4, s, base + offsetof(InstanceData, model) + c * 4 * sizeof(float));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel0 + c, 1);
    }
    for (unsigned c = 0; c < 3; ++c) {
        // Reads three floats but steps by four, skipping each column's padding.
        Float(kNormalMatrix0 + c, 3, s, base + offsetof(InstanceData, normalMatrix) + c * 4 * sizeof(float));
        glVertexAttribDivisor(kNormalMatrix0 + c, 1);
    }
}

void VertexLayout::BindDynamicAttributes() {
    const GLsizei s = sizeof(DynamicVertex);
    Float(kPosition, 3, s, offsetof(DynamicVertex, position));
    Float(kUV, 2, s, offsetof(DynamicVertex, uv));
    Float(kColor, 4, s, offsetof(DynamicVertex, color));
}

void VertexLayout::BindQuadAttributes() {
    const GLsizei s = sizeof(QuadVertex);
    Float(kPosition, 2, s, offsetof(QuadVertex, position));
    Float(kUV, 2, s, offsetof(QuadVertex, uv));
    Bytes(kColor, s, offsetof(QuadVertex, color));
    Float(kClip, 4, s, offsetof(QuadVertex, clip));
    Float(kSlot, 1, s, offsetof(QuadVertex, slot));
}

}  // namespace tb
