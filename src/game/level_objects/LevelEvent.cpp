/*
 * Loads and runs calls bound by name in level files. Reading checks at once that the named
 * component type registers the operation, and defers the check that the target carries such a
 * component until its path is resolved. Invoking looks the receiver up afresh each time and
 * dispatches through the registry, so a component removed during play gives a warning instead of a
 * stale pointer.
 */
#include "game/level_objects/LevelEvent.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"

namespace tb::game {
namespace {

// With several components of the same type, the first one not awaiting destruction receives the
// call.
Component* FindReceiver(const GameObject* go, std::string_view type) {
    for (const auto& c : go->components())
        if (!c->lifecycle().pendingDestroy && ComponentRegistry::TypeNameOf(c.get()) == type) return c.get();
    return nullptr;
}

bool ReadCall(const nlohmann::json& j, LevelCall& call, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("operation")) {
        ctx.Error("a call is {\"target\", \"component\", \"operation\"}");
        return false;
    }
    bool ok = FieldCodec<Ref<GameObject>>::Read(j["target"], call.target, ctx);
    // The read stands before `&& ok` so that a failed field does not stop the later ones from
    // being read and reported.
    ok = FieldCodec<std::string>::Read(j["component"], call.component, ctx) && ok;
    ok = FieldCodec<std::string>::Read(j["operation"], call.operation, ctx) && ok;
    if (!ok) return false;
    const TypeInfo* info = ComponentRegistry::Find(call.component);
    if (!info || !info->isComponent || info->methods.count(call.operation) == 0) {
        ctx.Error("a call names " + call.component + "." + call.operation + ", which no component type registers");
        return false;
    }
    // After the target's path is resolved (fixups run in order).
    ctx.Defer([&call](LoadContext& c) {
        if (GameObject* go = call.target.get(); go && !FindReceiver(go, call.component))
            c.Error("a call's target '" + go->name() + "' has no " + call.component);
    });
    return true;
}

}  // namespace

bool LevelCall::Invoke() const {
    GameObject* go = target.get();
    Component* receiver = go ? FindReceiver(go, component) : nullptr;
    if (!receiver) {
        Debug::LogWarning("A bound call to " + component + "." + operation + " lost its target");
        return false;
    }
    return ComponentRegistry::CallMethod(receiver, operation);
}

void LevelEvent::Invoke() {
    for (const LevelCall& call : calls) call.Invoke();
    listeners.Invoke();
}

}  // namespace tb::game

namespace tb {

bool FieldCodec<game::LevelEvent>::Read(const nlohmann::json& j, game::LevelEvent& v, LoadContext& ctx) {
    v.calls.clear();
    if (j.is_null()) return true;
    if (j.is_object()) {
        v.calls.resize(1);
        return game::ReadCall(j, v.calls[0], ctx);
    }
    if (!j.is_array()) {
        ctx.Error(std::string("expected a call or a list of calls, found ") + codec::KindOf(j));
        return false;
    }
    // Sized once, before any read: each deferred check holds a reference to its element, which a
    // later reallocation would leave dangling.
    v.calls.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) ok = game::ReadCall(j[i], v.calls[i], ctx) && ok;
    return ok;
}

void FieldCodec<game::LevelEvent>::Copy(game::LevelEvent& dst, const game::LevelEvent& src, LoadContext& ctx) {
    // Only the bound calls are copied; dst keeps its own listeners.
    dst.calls = src.calls;
    for (game::LevelCall& c : dst.calls) c.target = ctx.Remapped(c.target.get());
}

}  // namespace tb
