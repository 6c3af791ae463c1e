#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace tb {

// Four floats: shader vector values ("_BendAmount" is sent as x, y, z, 0).
struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    Vector3 xyz() const { return {x, y, z}; }
    bool operator==(const Vector4&) const = default;
};

}  // namespace tb
