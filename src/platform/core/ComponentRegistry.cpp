/*
 * Keeps a description of each registered type, found by name or by an object's C++ type, and uses
 * it to create objects and call their methods by name. Add stores a type with its builder but does
 * not run it; the first lookup by name does. FindFor goes from the object's type to its name and
 * then through Find, so the other lookups also get a built description. Unknown types and names
 * give null, false or a neutral value.
 */
#include "platform/core/ComponentRegistry.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Debug.h"
#include "platform/core/FieldType.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
namespace {

struct Entry {
    TypeInfo info;
    ComponentRegistry::Builder build;
    bool built = false;
};

// `byType` points into `byName`. Map nodes stay where they are when others are added and nothing
// is erased, so the pointers remain good.
struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, Entry*> byType;
};

// Created on first use, so types can register from static initialisers in whatever order those
// run.
Registry& Reg() {
    static Registry r;
    return r;
}

Entry* EntryFor(std::string_view name) {
    auto it = Reg().byName.find(name);
    if (it == Reg().byName.end()) return nullptr;
    Entry& e = it->second;
    if (!e.built) {
        // Set before the builder runs, so a builder that looks up its own type gets the entry,
        // still partly filled, instead of recursing without end.
        e.built = true;
        e.build(e.info);
    }
    return &e;
}

}  // namespace

bool FieldInfo::Read(Object* target, const nlohmann::json& j, LoadContext& ctx) const {
    return type->Read(j, at(target), ctx);
}

void FieldInfo::Copy(Object* dst, const Object* src, LoadContext& ctx) const {
    type->copy(at(dst), at(const_cast<Object*>(src)), ctx);
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

bool ComponentRegistry::Add(std::string name, bool isComponent, uint8_t tickFlags,
                            std::function<std::unique_ptr<Object>()> create, Builder build, const std::type_info& type) {
    Registry& r = Reg();
    // The first registration of a name wins; the second is logged and changes nothing.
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
    // If one C++ type is added under two names, lookups by object find the later one.
    r.byType[std::type_index(type)] = &e;
    return true;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    Entry* e = EntryFor(name);
    return e ? &e->info : nullptr;
}

const TypeInfo* ComponentRegistry::FindFor(const Object* obj) {
    if (!obj) return nullptr;
    // typeid gives the object's dynamic type, so a base pointer finds the derived entry. The match
    // is exact: an unregistered subclass of a registered type is not found.
    auto it = Reg().byType.find(std::type_index(typeid(*obj)));
    if (it == Reg().byType.end()) return nullptr;
    // Going back through the name makes sure the builder has run.
    return Find(it->second->info.name);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const TypeInfo* t = Find(name);
    if (!t || !t->isComponent) return nullptr;
    // The isComponent check above is what permits this downcast; release() hands ownership to the
    // new pointer.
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

// The view points at the registry's own copy of the name, which is never removed.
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

// Prefers a method that takes an argument; without one it falls back to the plain method of that
// name and the argument is dropped.
bool ComponentRegistry::CallMethod(Object* obj, std::string_view method, const nlohmann::json& argument) {
    const TypeInfo* t = FindFor(obj);
    if (!t) return false;
    if (auto it = t->methodsWithArgument.find(method); it != t->methodsWithArgument.end()) {
        it->second(obj, argument);
        return true;
    }
    return CallMethod(obj, method);
}

}  // namespace tb
