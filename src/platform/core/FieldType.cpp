/*
 * Turns JSON values from templates into C++ fields. FieldType::Read switches on the kind of field
 * and hands the untyped value pointer to a reader for that kind; the list and record readers call
 * Read again for what they contain, so nested data is handled by recursion. A reader here that
 * refuses a value reports it to the LoadContext and returns false instead of throwing, which lets
 * the caller go on and gather further faults. References to objects are the exception to reading
 * at once: they are queued on the context and resolved later.
 */
#include "platform/core/FieldType.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb {

using nlohmann::json;

namespace codec {

// Gives the words that end the "expected ..., found ..." messages. Signed and unsigned integers
// fall to the default, so 7 is "a number" while 2.5 is "a number with a fraction".
const char* KindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true/false";
        case json::value_t::string: return "a text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::number_float: return "a number with a fraction";
        default: return "a number";
    }
}

// Needs `out` to point at n floats in a row; callers pass the address of a first member such as
// &v.x, so the members of those types must stay adjacent and in JSON order. Elements are stored as
// they are checked: [1, "a", 3] fails at the second one with out[0] already set to 1.
bool ReadFloats(const json& j, float* out, int n, LoadContext& ctx, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.Error(std::string("expected ") + what + ", found " + KindOf(j));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) {
            ctx.Error(std::string("expected ") + what + " of numbers");
            return false;
        }
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

}  // namespace codec

namespace {

bool ReadBool(const json& j, bool& v, LoadContext& ctx) {
    // The comma operator stores the value first and then makes true the result; other readers
    // below use the same form.
    if (j.is_boolean()) return v = j.get<bool>(), true;
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) return v = j.get<int>() == 1, true;
    ctx.Error(std::string("expected true or false, found ") + codec::KindOf(j));
    return false;
}

// A number with a fraction of zero counts as whole ("3.0"); one beyond the range of a
// whole number does not.
bool IsWholeDouble(double d) { return std::trunc(d) == d && d >= -9.2e18 && d <= 9.2e18; }

bool ReadInteger(const json& j, void* v, const FieldType& t, LoadContext& ctx) {
    if (j.is_number_integer()) return t.storeInteger(v, j.get<long long>()), true;
    // The range check has to come before the cast, because converting a double that long long
    // can't hold is undefined behaviour. 3.0 is stored as 3, while 2.5 goes on to the error.
    if (j.is_number_float() && IsWholeDouble(j.get<double>()))
        return t.storeInteger(v, static_cast<long long>(j.get<double>())), true;
    ctx.Error(std::string("expected a whole number, found ") + codec::KindOf(j));
    return false;
}

// Whole numbers are welcome too, so 2 reads as 2.0. isDouble must agree with the real type of the
// field, since it alone decides how many bytes are written through the pointer.
bool ReadReal(const json& j, void* v, const FieldType& t, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error(std::string("expected a number, found ") + codec::KindOf(j));
        return false;
    }
    if (t.isDouble)
        *static_cast<double*>(v) = j.get<double>();
    else
        *static_cast<float*>(v) = j.get<float>();
    return true;
}

bool ReadText(const json& j, std::string& v, LoadContext& ctx) {
    if (j.is_string()) return v = j.get<std::string>(), true;
    // A null is a valid way to write an empty text, not a fault.
    if (j.is_null()) return v.clear(), true;
    ctx.Error(std::string("expected a text, found ") + codec::KindOf(j));
    return false;
}

// Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
bool ReadQuaternion(const json& j, Quaternion& v, LoadContext& ctx) {
    // The length of the list picks the form: four numbers are stored directly as x, y, z, w, and
    // anything else is treated as Euler angles, so a list of five is reported as bad Euler angles.
    if (j.is_array() && j.size() == 4) return codec::ReadFloats(j, &v.x, 4, ctx, "[x, y, z, w]");
    // The angles go to a temporary first, which leaves `v` as it was when they can't be read.
    Vector3 e;
    if (!codec::ReadFloats(j, &e.x, 3, ctx, "Euler angles [x, y, z]")) return false;
    v = Quaternion::Euler(e);
    return true;
}

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        if (TryParseHtmlColor(j.get<std::string>().c_str(), v)) return true;
        ctx.Error("expected a colour like \"#RRGGBB\", found \"" + j.get<std::string>() + "\"");
        return false;
    }
    if (j.is_array() && j.size() == 3) {
        // The three-number form writes only r, g and b, so alpha is set to opaque here.
        v.a = 1.0f;
        return codec::ReadFloats(j, &v.r, 3, ctx, "[r, g, b]");
    }
    return codec::ReadFloats(j, &v.r, 4, ctx, "[r, g, b, a]");
}

// A list of layer names (or numbers), or the mask as a number.
bool ReadLayerMask(const json& j, LayerMask& v, LoadContext& ctx) {
    // A bare number is the mask itself, not a layer: 5 is binary 101 and selects layers 0 and 2.
    if (j.is_number_unsigned() || j.is_number_integer()) return v = LayerMask(j.get<uint32_t>()), true;
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list of layer names, found ") + codec::KindOf(j));
        return false;
    }
    uint32_t mask = 0;
    for (const auto& e : j) {
        // Inside a list a number is a layer index, so [0, 2] gives 1 | 4 = 5. An element that is
        // neither number nor text becomes -1 and is turned down by the range check.
        int layer = e.is_number_integer() ? e.get<int>() : e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
        // Also keeps the shift below valid, since shifting a 32-bit value by 32 or more is
        // undefined.
        if (layer < 0 || layer > 31) {
            ctx.Error("unknown layer " + e.dump() + " in a layer mask");
            return false;
        }
        mask |= 1u << layer;
    }
    // Assigned only after the whole list has passed, so a bad element leaves the old mask in
    // place; an empty list gives an empty mask.
    v = LayerMask(mask);
    return true;
}

// The position of a name in enumNames is the number stored, so the names must follow the enum's
// values from 0 without gaps. A text for an enum without names ends in the last error.
bool ReadEnum(const json& j, void* v, const FieldType& t, LoadContext& ctx) {
    if (t.enumNames && j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < t.enumCount; ++i)
            if (s == t.enumNames[i]) return t.storeInteger(v, static_cast<long long>(i)), true;
        std::string known;
        for (size_t i = 0; i < t.enumCount; ++i) known += std::string(known.empty() ? "" : ", ") + t.enumNames[i];
        ctx.Error("unknown value \"" + s + "\" (one of: " + known + ")");
        return false;
    }
    // A whole number is taken as the enum's value itself, whether or not the type has names.
    if (j.is_number_integer()) return t.storeInteger(v, j.get<int>()), true;
    ctx.Error(std::string("expected the name of a value, found ") + codec::KindOf(j));
    return false;
}

// An object or component of the same template, by path from the template's root; the
// path is resolved once the whole tree exists.
bool ReadObjectRef(const json& j, void* v, const FieldType& t, LoadContext& ctx) {
    if (j.is_null()) return t.assignObject(v, nullptr), true;
    if (!j.is_string()) {
        ctx.Error(std::string("expected the path of an object of this template, found ") + codec::KindOf(j));
        return false;
    }
    std::string path = j.get<std::string>();
    // The callback runs after this function has returned, so it copies the path but keeps only the
    // addresses of the field and its descriptor; neither may move or go away before then.
    // Returning true below therefore means the path was accepted as text, and a missing object or
    // component is reported by the callback.
    ctx.Defer([v, &t, path](LoadContext& c) {
        GameObject* go = c.ResolveObject(path);
        if (!go) return c.Error("no object at path '" + path + "' in this template");
        if (!t.assignObject(v, go)) c.Error("object '" + path + "' has no component of the type this field takes");
    });
    return true;
}

// A shared asset by resource path (sound effects, level data, sprites, templates).
bool ReadAsset(const json& j, void* v, const FieldType& t, LoadContext& ctx) {
    if (j.is_null()) return t.assignAsset(v, nullptr), true;
    if (!j.is_string()) {
        ctx.Error(std::string("expected a resource path, found ") + codec::KindOf(j));
        return false;
    }
    const std::string path = j.get<std::string>();
    // Unlike object references, assets are loaded on the spot. This one check covers both a
    // missing asset and one of another type, hence the wording of the message.
    if (t.assignAsset(v, Resources::LoadAny(path, *t.assetType))) return true;
    ctx.Error("no resource of the right type at '" + path + "'");
    return false;
}

bool ReadList(const json& j, void* v, const FieldType& t, LoadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list, found ") + codec::KindOf(j));
        return false;
    }
    // Sized before any element is read, because an object reference among the elements keeps the
    // address of its slot for later; growing the list as it is read could move those slots.
    t.resize(v, j.size());
    bool ok = true;
    // Read stands to the left of && so that it still runs after an earlier element has failed, and
    // one pass reports the faults of the whole list.
    for (size_t i = 0; i < j.size(); ++i) ok = t.element->Read(j[i], t.elementAt(v, i), ctx) && ok;
    return ok;
}

bool ReadRecord(const json& j, void* v, const FieldType& t, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object of named fields, found ") + codec::KindOf(j));
        return false;
    }
    const std::vector<FieldSlot>& fields = t.recordFields();
    bool ok = true;
    // Walks the keys of the JSON rather than the fields of the record, so a field the template
    // leaves out keeps the value it had, and a misspelt key is noticed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const FieldSlot& f : fields)
            if (f.name == it.key()) {
                known = true;
                ok = f.type->Read(it.value(), f.at(v), ctx) && ok;
            }
        if (!known) {
            ctx.Error("unknown field '" + it.key() + "' in a record");
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// `value` must point at an object of the type this descriptor stands for; the casts below are
// unchecked and rely on `kind` alone.
bool FieldType::Read(const json& j, void* value, LoadContext& ctx) const {
    switch (kind) {
        case FieldKind::Bool: return ReadBool(j, *static_cast<bool*>(value), ctx);
        case FieldKind::Integer: return ReadInteger(j, value, *this, ctx);
        case FieldKind::Real: return ReadReal(j, value, *this, ctx);
        case FieldKind::Text: return ReadText(j, *static_cast<std::string*>(value), ctx);
        case FieldKind::Vector2: return codec::ReadFloats(j, &static_cast<Vector2*>(value)->x, 2, ctx, "[x, y]");
        case FieldKind::Vector3: return codec::ReadFloats(j, &static_cast<Vector3*>(value)->x, 3, ctx, "[x, y, z]");
        case FieldKind::Quaternion: return ReadQuaternion(j, *static_cast<Quaternion*>(value), ctx);
        case FieldKind::Color: return ReadColor(j, *static_cast<Color*>(value), ctx);
        case FieldKind::LayerMask: return ReadLayerMask(j, *static_cast<LayerMask*>(value), ctx);
        case FieldKind::Enum: return ReadEnum(j, value, *this, ctx);
        case FieldKind::ObjectRef: return ReadObjectRef(j, value, *this, ctx);
        case FieldKind::Asset: return ReadAsset(j, value, *this, ctx);
        case FieldKind::List: return ReadList(j, value, *this, ctx);
        case FieldKind::Record: return ReadRecord(j, value, *this, ctx);
        case FieldKind::Custom: return read(j, value, ctx);
    }
    // Reached only when `kind` holds none of the listed values. Without a default label, compilers
    // can warn about a new kind that has no case.
    return false;
}

}  // namespace tb
