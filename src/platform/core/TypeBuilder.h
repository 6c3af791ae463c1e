#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace tb {

template <class V, class = void>
struct FieldCodec;

namespace codec {
bool ReadFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx, const char* what);
const char* KindOf(const nlohmann::json& j);
}  // namespace codec

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean()) return v = j.get<bool>(), true;
        if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) return v = j.get<int>() == 1, true;
        ctx.Error(std::string("expected true or false, found ") + codec::KindOf(j));
        return false;
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const nlohmann::json& j, V& v, LoadContext& ctx) {
        if (j.is_number_integer()) return v = j.get<V>(), true;
        if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<long long>(j.get<double>())))
            return v = static_cast<V>(j.get<double>()), true;
        ctx.Error(std::string("expected a whole number, found ") + codec::KindOf(j));
        return false;
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Read(const nlohmann::json& j, V& v, LoadContext& ctx) {
        if (j.is_number()) return v = j.get<V>(), true;
        ctx.Error(std::string("expected a number, found ") + codec::KindOf(j));
        return false;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
        if (j.is_string()) return v = j.get<std::string>(), true;
        if (j.is_null()) return v.clear(), true;
        ctx.Error(std::string("expected a text, found ") + codec::KindOf(j));
        return false;
    }
};

template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v, LoadContext& ctx) {
        return codec::ReadFloats(j, &v.x, 2, ctx, "[x, y]");
    }
};

template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v, LoadContext& ctx) {
        return codec::ReadFloats(j, &v.x, 3, ctx, "[x, y, z]");
    }
};

// Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& j, Quaternion& v, LoadContext& ctx);
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& v, LoadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& v, LoadContext& ctx) {
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
                    if (s == EnumNames<E>::names[i]) return v = static_cast<E>(i), true;
                std::string known;
                for (auto n : EnumNames<E>::names) known += std::string(known.empty() ? "" : ", ") + n;
                ctx.Error("unknown value \"" + s + "\" (one of: " + known + ")");
                return false;
            }
        }
        if (j.is_number_integer()) return v = static_cast<E>(j.get<int>()), true;
        ctx.Error(std::string("expected the name of a value, found ") + codec::KindOf(j));
        return false;
    }
};

// An object or component of the same template, by path from the template's root.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) return v.reset(), true;
        if (!j.is_string()) {
            ctx.Error(std::string("expected the path of an object of this template, found ") + codec::KindOf(j));
            return false;
        }
        std::string path = j.get<std::string>();
        ctx.Defer([&v, path](LoadContext& c) {
            GameObject* go = c.ResolveObject(path);
            if (!go) return c.Error("no object at path '" + path + "' in this template");
            if constexpr (std::is_same_v<T, GameObject>) {
                v = go;
            } else {
                T* comp = go->GetComponent<T>();
                if (!comp) return c.Error("object '" + path + "' has no component of the type this field takes");
                v = comp;
            }
        });
        return true;
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, LoadContext& ctx) { dst = ctx.Remapped(src.get()); }
};

// A shared asset by resource path (sound effects, level data, sprites, templates).
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_base_of_v<Component, T> &&
                                       !std::is_same_v<T, GameObject>>> {
    static bool Read(const nlohmann::json& j, T*& v, LoadContext& ctx) {
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) {
            ctx.Error(std::string("expected a resource path, found ") + codec::KindOf(j));
            return false;
        }
        v = Resources::Load<T>(j.get<std::string>());
        if (!v) ctx.Error("no resource of the right type at '" + j.get<std::string>() + "'");
        return v != nullptr;
    }
};

// A layer mask: a list of layer names (or numbers), or the mask as a number.
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const nlohmann::json& j, std::vector<V>& v, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error(std::string("expected a list, found ") + codec::KindOf(j));
            return false;
        }
        v.clear();
        v.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<V>::Read(j[i], v[i], ctx) && ok;
        return ok;
    }
    static void Copy(std::vector<V>& dst, const std::vector<V>& src, LoadContext& ctx) {
        dst = src;
        if constexpr (requires(V& a, LoadContext& c) { FieldCodec<V>::Copy(a, a, c); })
            for (size_t i = 0; i < src.size(); ++i) FieldCodec<V>::Copy(dst[i], src[i], ctx);
    }
};

// A plain record with `static void Reflect(StructBuilder<V>&)`, read from an object.
template <class V>
class StructBuilder {
public:
    template <class F>
    StructBuilder& Field(const char* name, F V::*member) {
        readers_.push_back({name, [member](V& self, const nlohmann::json& j, LoadContext& ctx) {
                                return FieldCodec<F>::Read(j, self.*member, ctx);
                            }});
        return *this;
    }
    struct Reader {
        std::string name;
        std::function<bool(V&, const nlohmann::json&, LoadContext&)> read;
    };
    const std::vector<Reader>& readers() const { return readers_; }

private:
    std::vector<Reader> readers_;
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_class_v<V> && requires(StructBuilder<V>& b) { V::Reflect(b); }>> {
    static bool Read(const nlohmann::json& j, V& v, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error(std::string("expected an object of named fields, found ") + codec::KindOf(j));
            return false;
        }
        static const StructBuilder<V> builder = [] {
            StructBuilder<V> b;
            V::Reflect(b);
            return b;
        }();
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const auto& r : builder.readers())
                if (r.name == it.key()) {
                    known = true;
                    ok = r.read(v, it.value(), ctx) && ok;
                }
            if (!known) {
                ctx.Error("unknown field '" + it.key() + "' in a record");
                ok = false;
            }
        }
        return ok;
    }
};

// Lists a type's fields and operations by their names in code.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Object* o, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T*>(o)->*member, ctx);
        };
        f.copy = [member](Object* dst, const Object* src, LoadContext& ctx) {
            F& d = static_cast<T*>(dst)->*member;
            const F& s = static_cast<const T*>(src)->*member;
            if constexpr (requires(F& a, LoadContext& c) { FieldCodec<F>::Copy(a, a, c); }) {
                FieldCodec<F>::Copy(d, s, ctx);
            } else {
                d = s;
            }
        };
        // A derived type may list a base's field again to change nothing but its place.
        for (FieldInfo& existing : info_.fields)
            if (existing.name == f.name) return existing = std::move(f), *this;
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(const char* name, void (T::*method)()) {
        info_.methods[name] = [method](Object* o) { (static_cast<T*>(o)->*method)(); };
        return *this;
    }
    template <class A>
    TypeBuilder& Method(const char* name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        info_.methodsWithArgument[name] = [method](Object* o, const nlohmann::json& j) {
            Arg a{};
            LoadContext ctx("(call)");
            FieldCodec<Arg>::Read(j, a, ctx);
            (static_cast<T*>(o)->*method)(a);
        };
        return *this;
    }

    // Takes over the fields and operations of a base type that has its own Reflect.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeBuilder<B> base(info_);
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
                   if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
                       TypeBuilder<T> b(info);
                       T::Reflect(b);
                   }
               },
               typeid(T));
}

template <class T>
bool ComponentRegistry::RegisterAsset(const char* name) {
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
