#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Vector4.h"

namespace tb {

// Named shader values (by property id), as a material or the global table holds them.
// Colours are kept as authored (sRGB); the renderer turns them into linear light.
// A handful of entries at most, so a flat list beats a map.
class ShaderValues {
public:
    enum class Kind : unsigned char { Float, Vector, Color };

    void SetFloat(int id, float v) { Set(id, Kind::Float, {v, 0, 0, 0}); }
    void SetVector(int id, Vector4 v) { Set(id, Kind::Vector, v); }
    void SetColor(int id, Color c) { Set(id, Kind::Color, Vector4(c)); }
    // False, leaving `out` alone, when the id has no value here.
    bool TryGet(int id, Vector4& out) const;
    bool Has(int id) const;
    float GetFloat(int id, float fallback = 0.0f) const;
    Vector4 GetVector(int id, Vector4 fallback = {}) const;
    void Remove(int id);
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        int id;
        Kind kind;
        Vector4 value;
    };
    void Set(int id, Kind kind, Vector4 v);
    std::vector<Entry> entries_;
};

}  // namespace tb
