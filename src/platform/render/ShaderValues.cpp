/*
 * Keeps a flat list of values searched from the front, in which Set replaces the entry that has
 * the same id, so ids stay unique and the first match is the only one.
 */
#include "platform/render/ShaderValues.h"

#include <algorithm>

namespace tb {

void ShaderValues::Set(int id, Kind kind, Vector4 v) {
    for (Entry& e : entries_)
        if (e.id == id) {
            e.kind = kind, e.value = v;
            return;
        }
    entries_.push_back({id, kind, v});
}

bool ShaderValues::TryGet(int id, Vector4& out) const {
    for (const Entry& e : entries_)
        if (e.id == id) {
            out = e.value;
            return true;
        }
    return false;
}

bool ShaderValues::Has(int id) const {
    Vector4 unused;
    return TryGet(id, unused);
}

// Reads x whatever the kind, so a vector (2, 3, 4, 5) gives 2.
float ShaderValues::GetFloat(int id, float fallback) const {
    Vector4 v;
    return TryGet(id, v) ? v.x : fallback;
}

Vector4 ShaderValues::GetVector(int id, Vector4 fallback) const {
    Vector4 v;
    return TryGet(id, v) ? v : fallback;
}

void ShaderValues::Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace tb
