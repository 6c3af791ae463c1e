/*
 * Turns pointers to C++ members into run-time descriptors, so that JSON can be read into fields
 * and live values copied by code that does not know their types. A type's Reflect calls Field and
 * Method on a TypeBuilder, which fills the TypeInfo it was given. Each field gets an accessor and
 * a pointer to the FieldType shared by its C++ type, which FieldTypeOf builds on first use.
 * Describe picks the kind at compile time, and lists come back to FieldTypeOf for their elements.
 * Registration hands the registry a factory and a callback that runs Reflect.
 */
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/core/FieldType.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb {

// A reader of its own for a field type the built-in kinds do not cover: specialise with
// `static bool Read(const nlohmann::json&, V&, LoadContext&)` (declared beside the type,
// defined in a source file that includes the JSON library) and, when a live copy must
// do more than assign, `static void Copy(V& dst, const V& src, LoadContext&)`.
template <class V, class = void>
struct FieldCodec;

namespace codec {
// For custom readers: a fixed number of floats, and the kind of a JSON value in words.
bool ReadFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx, const char* what);
const char* KindOf(const nlohmann::json& j);
}  // namespace codec

// The descriptor of a field type, made once per type.
template <class V>
const FieldType& FieldTypeOf();

// A plain record with `static void Reflect(StructBuilder<V>&)`, read from an object.
template <class V>
class StructBuilder {
public:
    template <class F>
    StructBuilder& Field(const char* name, F V::*member) {
        // The accessor captures the member pointer and casts self to V unchecked, so it must be
        // given the address of a V.
        fields_.push_back({name, &FieldTypeOf<F>(), [member](void* self) -> void* { return &(static_cast<V*>(self)->*member); }});
        return *this;
    }
    const std::vector<FieldSlot>& fields() const { return fields_; }

private:
    std::vector<FieldSlot> fields_;
};

namespace fieldtype {

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class V>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {
    using Element = E;
};

// The primary FieldCodec is declared but not defined, so this holds just for types with a
// specialisation. That must be declared before the first use for V, or the answer is settled
// without it.
template <class V>
constexpr bool kCustom = requires { &FieldCodec<V>::Read; };
// Raw pointers to Object types other than components and GameObject. Those two are held through
// Ref instead; a raw pointer to one has no kind of its own here and, without a codec, ends at the
// static_assert in Describe.
template <class V>
constexpr bool kAsset = std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_pointer_t<V>> &&
                        !std::is_base_of_v<Component, std::remove_pointer_t<V>> &&
                        !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, GameObject>;
template <class V>
constexpr bool kRecord = std::is_class_v<V> && requires(StructBuilder<V>& b) { V::Reflect(b); };

template <class V>
void Assign(void* dst, const void* src, LoadContext&) {
    *static_cast<V*>(dst) = *static_cast<const V*>(src);
}

// Serves integers and enums alike. The cast keeps only what fits: 300 stored in an unsigned 8-bit
// field becomes 44.
template <class V>
void StoreInteger(void* value, long long number) {
    *static_cast<V*>(value) = static_cast<V>(number);
}

template <class T>
FieldType DescribeRef() {
    FieldType t{FieldKind::ObjectRef};
    // Tells DescribeList that plain assignment is not enough: a copied reference goes through the
    // context, which may answer with another object than the source's.
    t.remaps = true;
    t.copy = [](void* dst, const void* src, LoadContext& ctx) {
        *static_cast<Ref<T>*>(dst) = ctx.Remapped(static_cast<const Ref<T>*>(src)->get());
    };
    t.assignObject = [](void* value, GameObject* go) {
        Ref<T>& ref = *static_cast<Ref<T>*>(value);
        // Null is a valid value: it clears the reference and counts as success.
        if (!go) return ref.reset(), true;
        if constexpr (std::is_same_v<T, GameObject>) {
            ref = go;
        } else {
            T* comp = go->GetComponent<T>();
            // Without a matching component the reference keeps its former value, and the caller
            // learns of it from the false.
            if (!comp) return false;
            ref = comp;
        }
        return true;
    };
    return t;
}

template <class E>
FieldType DescribeList() {
    // std::vector<bool> packs its bits, so elementAt could not return the address of an element.
    static_assert(!std::is_same_v<E, bool>, "a list of true/false is read as a list of whole numbers");
    using L = std::vector<E>;
    FieldType t{FieldKind::List};
    t.element = &FieldTypeOf<E>();
    t.remaps = t.element->remaps;
    t.copy = [](void* dst, const void* src, LoadContext& ctx) {
        L& d = *static_cast<L*>(dst);
        const L& s = *static_cast<const L*>(src);
        // The assignment sets the size and is the whole copy for plain elements. For elements that
        // remap, the loop then overwrites each one through its own copy function.
        d = s;
        const FieldType& element = FieldTypeOf<E>();
        if (element.remaps)
            for (size_t i = 0; i < s.size(); ++i) element.copy(&d[i], &s[i], ctx);
    };
    t.resize = [](void* list, size_t n) {
        // Clearing first gives every element a fresh default. Resizing alone from 3 to 2 would
        // leave the old values in both remaining elements.
        static_cast<L*>(list)->clear();
        static_cast<L*>(list)->resize(n);
    };
    // The address holds only until the list is next resized, and i must be below its size.
    t.elementAt = [](void* list, size_t i) -> void* { return &(*static_cast<L*>(list))[i]; };
    return t;
}

template <class V>
FieldType DescribeRecord() {
    FieldType t{FieldKind::Record};
    // Reflect runs at the first call, not while the descriptor is being built. A record that holds
    // a list of its own type would otherwise ask FieldTypeOf for itself during the initialisation
    // of that same static, which is undefined.
    t.recordFields = []() -> const std::vector<FieldSlot>& {
        static const std::vector<FieldSlot> fields = [] {
            StructBuilder<V> b;
            V::Reflect(b);
            return b.fields();
        }();
        return fields;
    };
    return t;
}

template <class V>
FieldType DescribeCustom() {
    FieldType t{FieldKind::Custom};
    t.read = [](const nlohmann::json& j, void* value, LoadContext& ctx) {
        return FieldCodec<V>::Read(j, *static_cast<V*>(value), ctx);
    };
    // Copy is optional in a codec. Without it Describe falls back to assignment; with it, remaps
    // makes lists of this type copy element by element.
    if constexpr (requires(V& a, LoadContext& c) { FieldCodec<V>::Copy(a, a, c); }) {
        t.remaps = true;
        t.copy = [](void* dst, const void* src, LoadContext& ctx) {
            FieldCodec<V>::Copy(*static_cast<V*>(dst), *static_cast<const V*>(src), ctx);
        };
    }
    return t;
}

template <class V>
FieldType Describe() {
    FieldType t;
    // The order of the branches matters. A codec comes first so that it can override a built-in
    // kind, and bool comes before the integers because is_integral holds for it too.
    if constexpr (kCustom<V>) {
        t = DescribeCustom<V>();
    } else if constexpr (std::is_same_v<V, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_integral_v<V>) {
        t.kind = FieldKind::Integer;
        t.storeInteger = StoreInteger<V>;
    } else if constexpr (std::is_floating_point_v<V>) {
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, double>);
        t.kind = FieldKind::Real;
        t.isDouble = std::is_same_v<V, double>;
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = FieldKind::Text;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        t.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<V, Vector3>) {
        t.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        t.kind = FieldKind::Quaternion;
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<V, LayerMask>) {
        t.kind = FieldKind::LayerMask;
    } else if constexpr (std::is_enum_v<V>) {
        t.kind = FieldKind::Enum;
        t.storeInteger = StoreInteger<V>;
        if constexpr (EnumNames<V>::defined) {
            t.enumNames = EnumNames<V>::names.data();
            t.enumCount = EnumNames<V>::names.size();
        }
    } else if constexpr (IsRef<V>::value) {
        t = DescribeRef<typename IsRef<V>::Target>();
    } else if constexpr (kAsset<V>) {
        using T = std::remove_pointer_t<V>;
        t.kind = FieldKind::Asset;
        t.assetType = &typeid(T);
        // An asset of another type, or null, stores null and returns false; unlike assignObject, a
        // failure does not keep the old value.
        t.assignAsset = [](void* value, Object* asset) {
            return (*static_cast<V*>(value) = dynamic_cast<T*>(asset)) != nullptr;
        };
    } else if constexpr (IsList<V>::value) {
        t = DescribeList<typename IsList<V>::Element>();
    } else if constexpr (kRecord<V>) {
        t = DescribeRecord<V>();
    } else {
        // The condition is false whenever this branch is reached. It depends on V so that the
        // compiler rejects only the types that get here, not the template itself.
        static_assert(kCustom<V>, "no way to read this field type from a template: give it a FieldCodec or a Reflect");
    }
    // Keeps the copy functions set by references, lists and codecs; all other kinds get
    // assignment.
    if (!t.copy) t.copy = Assign<V>;
    return t;
}

}  // namespace fieldtype

template <class V>
const FieldType& FieldTypeOf() {
    // A function-local static is initialised once, even with several threads, and its address
    // stays put, so slots and lists can keep plain pointers to it.
    static const FieldType type = fieldtype::Describe<V>();
    return type;
}

// Reads one value as a template field of its type would be read.
template <class V>
bool ReadValue(const nlohmann::json& j, V& v, LoadContext& ctx) {
    return FieldTypeOf<V>().Read(j, &v, ctx);
}

// Lists a type's fields and operations by their names in code.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = &FieldTypeOf<F>();
        f.at = [member](Object* o) -> void* { return &(static_cast<T*>(o)->*member); };
        // A derived type may list a base's field again to change nothing but its place.
        for (FieldInfo& existing : info_.fields)
            if (existing.name == f.name) return existing = std::move(f), *this;
        // Only a new name gets here. A repeated name replaced its entry at the old index, so the
        // order is that of first listing.
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(const char* name, void (T::*method)()) {
        // Listing a name again replaces the earlier operation, so a derived type overrides its
        // base's by calling Base first. Operations with an argument live in a separate table.
        info_.methods[name] = [method](Object* o) { (static_cast<T*>(o)->*method)(); };
        return *this;
    }
    template <class A>
    TypeBuilder& Method(const char* name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        // Decaying A lets a method that takes a const reference receive the local value a, which
        // lives until the call returns.
        info_.methodsWithArgument[name] = [method](Object* o, const nlohmann::json& j) {
            Arg a{};
            LoadContext ctx("(call)");
            FieldTypeOf<Arg>().Read(j, &a, ctx);
            (static_cast<T*>(o)->*method)(a);
        };
        return *this;
    }

    // Takes over the fields and operations of a base type that has its own Reflect.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(info_);
        // The base's builder writes into the same TypeInfo, so its entries join this type's own in
        // call order.
        B::Reflect(base);
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
bool ComponentRegistry::RegisterComponent(const char* name) {
    static_assert(std::is_base_of_v<Component, T>);
    return Add(name, true, Component::TickFlagsOf<T>(), [] { return std::unique_ptr<Object>(new T()); },
               [](TypeInfo& info) {
                   // A type without Reflect is registered with no fields. An inherited Reflect
                   // that takes the base's builder does not match, so a derived type needs its own
                   // and calls Base from it.
                   if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
                       TypeBuilder<T> b(info);
                       T::Reflect(b);
                   }
               },
               typeid(T));
}

template <class T>
bool ComponentRegistry::RegisterAsset(const char* name) {
    // Follows the same path as RegisterComponent, but without tick flags, since assets are not
    // ticked.
    return Add(name, false, kTickNone, [] { return std::unique_ptr<Object>(new T()); },
               [](TypeInfo& info) {
                   if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
                       TypeBuilder<T> b(info);
                       T::Reflect(b);
                   }
               },
               typeid(T));
}

}  // namespace tb
