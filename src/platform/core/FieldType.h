#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeinfo>
#include <vector>

namespace tb {

class GameObject;
class LoadContext;
class Object;

// What a template field holds, as far as reading it from JSON goes.
enum class FieldKind : uint8_t {
    Bool,
    Integer,
    Real,
    Text,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    LayerMask,
    Enum,
    ObjectRef,  // an object or component of the same template, by path
    Asset,      // a shared asset by resource path
    List,
    Record,  // a plain struct with its own Reflect
    Custom,  // a FieldCodec<V> of its own
};

struct FieldType;

// A named field inside its owner (a record, a component, a data asset).
struct FieldSlot {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void* owner)> at;
};

// One C++ type a template field can hold, described once per type by TypeBuilder.h
// (FieldTypeOf<V>). Reading every kind lives in FieldType.cpp, the one source file that
// compiles the JSON library for templates; the descriptor itself needs only the few
// operations that depend on the C++ type, so headers of components stay light.
struct FieldType {
    FieldKind kind = FieldKind::Custom;
    // How a live copy of an object tree takes the value over; `remaps` when it does more
    // than assign (references inside the copied tree point at the copies).
    void (*copy)(void* dst, const void* src, LoadContext& ctx) = nullptr;
    bool remaps = false;

    // Integer, Enum: stores a whole number into the value.
    void (*storeInteger)(void* value, long long number) = nullptr;
    // Real: a double rather than a float.
    bool isDouble = false;
    // Enum: the names of its values in order, when it has them.
    const char* const* enumNames = nullptr;
    size_t enumCount = 0;
    // ObjectRef: points the field at the object, or at its component of the field's
    // type (false when it has none); null clears the field.
    bool (*assignObject)(void* value, GameObject* object) = nullptr;
    // Asset: the type of asset loaded, and how the field takes it (false, and the field
    // null, when there is none of the field's type).
    const std::type_info* assetType = nullptr;
    bool (*assignAsset)(void* value, Object* asset) = nullptr;
    // List: the element type; empties the list and makes it n elements long; an element.
    const FieldType* element = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;
    void* (*elementAt)(void* list, size_t i) = nullptr;
    // Record: its fields, listed on first use.
    const std::vector<FieldSlot>& (*recordFields)() = nullptr;
    // Custom: the type's own reader.
    bool (*read)(const nlohmann::json& j, void* value, LoadContext& ctx) = nullptr;

    // Reads a template value into `value` (an object of this type); faults go to `ctx`
    // with what was expected and what was found.
    bool Read(const nlohmann::json& j, void* value, LoadContext& ctx) const;
};

}  // namespace tb
