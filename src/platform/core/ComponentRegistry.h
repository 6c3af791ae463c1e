#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace tb {

class LoadContext;
class Object;

struct FieldType;

// One reflected field: its type, and where it lies in an object of the reflected type.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(Object*)> at;

    // Reads a template value into the field of `target`.
    bool Read(Object* target, const nlohmann::json& j, LoadContext& ctx) const;
    // A live copy (Instantiate of a live object) takes the field over from `src`.
    void Copy(Object* dst, const Object* src, LoadContext& ctx) const;
};

// A reflected type: components (added to game objects by templates) and data assets.
struct TypeInfo {
    std::string name;
    bool isComponent = true;
    uint8_t tickFlags = kTickNone;
    std::function<std::unique_ptr<Object>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Object*)>, std::less<>> methods;
    std::map<std::string, std::function<void(Object*, const nlohmann::json&)>, std::less<>> methodsWithArgument;

    const FieldInfo* FindField(std::string_view field) const;
};

template <class T>
class TypeBuilder;

// Every component and data-asset type the templates may name. Types register from
// their own source file (TB_REGISTER_COMPONENT / TB_REGISTER_ASSET) with a static
// `Reflect(TypeBuilder<T>&)` that lists fields and operations by their names in code.
class ComponentRegistry {
public:
    template <class T>
    static bool RegisterComponent(const char* name);
    template <class T>
    static bool RegisterAsset(const char* name);

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* FindFor(const Object* obj);
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::unique_ptr<Object> CreateObject(std::string_view name);
    static uint8_t TickFlagsOf(std::string_view name);
    static std::string_view TypeNameOf(const Object* obj);

    // Calls an operation registered by name on the object's own type (or a base).
    static bool CallMethod(Object* obj, std::string_view method);
    static bool CallMethod(Object* obj, std::string_view method, const nlohmann::json& argument);

    // Engine side: types register a builder; the infos are built on first use, so
    // registration order across files does not matter (bases included).
    using Builder = std::function<void(TypeInfo&)>;
    static bool Add(std::string name, bool isComponent, uint8_t tickFlags, std::function<std::unique_ptr<Object>()> create,
                    Builder build, const std::type_info& type);

private:
    static void BuildAll();
};

}  // namespace tb

#include "platform/core/TypeBuilder.h"

// In the type's .cpp: TB_REGISTER_COMPONENT(NewPlayer)
#define TB_REGISTER_COMPONENT(T) \
    static const bool tb_registered_##T [[maybe_unused]] = ::tb::ComponentRegistry::RegisterComponent<T>(#T)
#define TB_REGISTER_ASSET(T) \
    static const bool tb_registered_##T [[maybe_unused]] = ::tb::ComponentRegistry::RegisterAsset<T>(#T)
