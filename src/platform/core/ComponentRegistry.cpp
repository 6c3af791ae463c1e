#include "platform/core/ComponentRegistry.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
namespace {

struct Entry {
    TypeInfo info;
    ComponentRegistry::Builder build;
    bool built = false;
};

struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;
};

Registry& Reg() {
    static Registry r;
    return r;
}

Entry* EntryFor(std::string_view name) {
    auto it = Reg().byName.find(name);
    if (it == Reg().byName.end()) return nullptr;
    Entry& e = it->second;
    if (!e.built) {
        e.built = true;
        e.build(e.info);
    }
    return &e;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

bool ComponentRegistry::Add(std::string name, bool isComponent, uint8_t tickFlags,
                            std::function<std::unique_ptr<Object>()> create, Builder build, const std::type_info& type) {
    Registry& r = Reg();
    if (r.byName.count(name)) {
        Debug::LogError("Two types registered as '" + name + "'");
        return false;
    }
    Entry& e = r.byName[name];
    e.info.name = name;
    e.info.isComponent = isComponent;
    e.info.tickFlags = tickFlags;
    e.info.create = std::move(create);
    e.build = std::move(build);
    r.byType[std::type_index(type)] = &e;
    return true;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    Entry* e = EntryFor(name);
    return e ? &e->info : nullptr;
}

const TypeInfo* ComponentRegistry::FindFor(const Object* obj) {
    if (!obj) return nullptr;
    auto it = Reg().byType.find(std::type_index(typeid(*obj)));
    if (it == Reg().byType.end()) return nullptr;
    return Find(it->second->info.name);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const TypeInfo* t = Find(name);
    if (!t || !t->isComponent) return nullptr;
    return std::unique_ptr<Component>(static_cast<Component*>(t->create().release()));
}

std::unique_ptr<Object> ComponentRegistry::CreateObject(std::string_view name) {
    const TypeInfo* t = Find(name);
    return t ? t->create() : nullptr;
}

uint8_t ComponentRegistry::TickFlagsOf(std::string_view name) {
    const TypeInfo* t = Find(name);
    return t ? t->tickFlags : static_cast<uint8_t>(kTickNone);
}

std::string_view ComponentRegistry::TypeNameOf(const Object* obj) {
    const TypeInfo* t = FindFor(obj);
    return t ? std::string_view(t->name) : std::string_view("(unregistered type)");
}

bool ComponentRegistry::CallMethod(Object* obj, std::string_view method) {
    const TypeInfo* t = FindFor(obj);
    if (!t) return false;
    auto it = t->methods.find(method);
    if (it != t->methods.end()) {
        it->second(obj);
        return true;
    }
    return false;
}

bool ComponentRegistry::CallMethod(Object* obj, std::string_view method, const nlohmann::json& argument) {
    const TypeInfo* t = FindFor(obj);
    if (!t) return false;
    if (auto it = t->methodsWithArgument.find(method); it != t->methodsWithArgument.end()) {
        it->second(obj, argument);
        return true;
    }
    return CallMethod(obj, method);
}

namespace codec {

const char* KindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        default: return "a number";
    }
}

bool ReadFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx, const char* what) {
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

bool FieldCodec<Quaternion>::Read(const nlohmann::json& j, Quaternion& v, LoadContext& ctx) {
    if (j.is_array() && j.size() == 4) return codec::ReadFloats(j, &v.x, 4, ctx, "[x, y, z, w]");
    Vector3 e;
    if (!codec::ReadFloats(j, &e.x, 3, ctx, "Euler angles [x, y, z]")) return false;
    v = Quaternion::Euler(e);
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        if (TryParseHtmlColor(j.get<std::string>().c_str(), v)) return true;
        ctx.Error("expected a colour like \"#RRGGBB\", found \"" + j.get<std::string>() + "\"");
        return false;
    }
    if (j.is_array() && j.size() == 3) {
        v.a = 1.0f;
        return codec::ReadFloats(j, &v.r, 3, ctx, "[r, g, b]");
    }
    return codec::ReadFloats(j, &v.r, 4, ctx, "[r, g, b, a]");
}

bool FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_unsigned() || j.is_number_integer()) return v = LayerMask(j.get<uint32_t>()), true;
    if (!j.is_array()) {
        ctx.Error(std::string("expected a list of layer names, found ") + codec::KindOf(j));
        return false;
    }
    uint32_t mask = 0;
    for (const auto& e : j) {
        int layer = e.is_number_integer() ? e.get<int>() : e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
        if (layer < 0 || layer > 31) {
            ctx.Error("unknown layer " + e.dump() + " in a layer mask");
            return false;
        }
        mask |= 1u << layer;
    }
    v = LayerMask(mask);
    return true;
}

}  // namespace tb
