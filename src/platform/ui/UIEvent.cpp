/*
 * Reads the calls bound to an event from JSON and later carries them out. Loading checks the keys,
 * the component type and the operation at once, and leaves the check of the target object to a
 * deferred step. When the event fires, InvokeCalls runs the calls in list order, and each looks up
 * its receiver afresh through the same FindReceiver that the deferred check used.
 */
#include "platform/ui/UIEvent.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"

namespace tb {
namespace {

bool HasOperation(const TypeInfo* info, std::string_view operation) {
    return info && (info->methods.count(operation) > 0 || info->methodsWithArgument.count(operation) > 0);
}

// The component that answers to the call: one of the named type, else one whose type
// has the operation (a type derived from the named one takes over its operations).
Component* FindReceiver(GameObject* go, std::string_view type, std::string_view operation) {
    // An exact type match anywhere on the object wins over an earlier component that merely has
    // the operation. Components waiting to be destroyed are passed over in both loops.
    for (const auto& c : go->components())
        if (!c->lifecycle().pendingDestroy && ComponentRegistry::TypeNameOf(c.get()) == type) return c.get();
    for (const auto& c : go->components())
        if (!c->lifecycle().pendingDestroy && HasOperation(ComponentRegistry::FindFor(c.get()), operation)) return c.get();
    return nullptr;
}

}  // namespace

bool UICall::Invoke(const nlohmann::json* eventValue) const {
    GameObject* go = target.get();
    if (!go) {
        Debug::LogWarning("A bound call to " + component + "." + operation + " lost its target object");
        return false;
    }
    Component* receiver = FindReceiver(go, component, operation);
    if (!receiver) {
        Debug::LogWarning("A bound call to " + component + "." + operation + ": '" + go->name() + "' has no " + component);
        return false;
    }
    // The call's own argument wins over the event's value: with "a" bound and "b" typed, the
    // operation gets "a". A JSON null counts as no argument, so the event's value goes instead.
    if (argument && !argument->is_null()) return ComponentRegistry::CallMethod(receiver, operation, *argument);
    if (eventValue) return ComponentRegistry::CallMethod(receiver, operation, *eventValue);
    return ComponentRegistry::CallMethod(receiver, operation);
}

namespace uievent {

namespace {

bool ReadCall(const nlohmann::json& j, UICall& call, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected a call {target, component, operation}, found ") + codec::KindOf(j));
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "component" && k != "operation" && k != "argument" && k != "comment") {
            ctx.Error("unknown key \"" + k + "\" in a call (target, component, operation, argument)");
            return false;
        }
    }
    if (!j.contains("target") || !j.contains("component") || !j.contains("operation")) {
        ctx.Error("a call needs \"target\", \"component\" and \"operation\"");
        return false;
    }
    bool ok = ReadValue(j["target"], call.target, ctx);
    // The read stands before "&& ok" so that it runs even after an earlier field failed, and one
    // load can report several bad fields.
    ok = ReadValue(j["component"], call.component, ctx) && ok;
    ok = ReadValue(j["operation"], call.operation, ctx) && ok;
    call.argument.reset();
    if (j.contains("argument")) call.argument = std::make_shared<const nlohmann::json>(j["argument"]);
    if (!ok) return false;
    const TypeInfo* info = ComponentRegistry::Find(call.component);
    if (!info || !info->isComponent) {
        ctx.Error("a call names \"" + call.component + "\", which is not a registered component type");
        return false;
    }
    if (!HasOperation(info, call.operation)) {
        ctx.Error("a call names the operation \"" + call.operation + "\", which " + call.component + " does not register");
        return false;
    }
    // Runs after the target's path has been resolved (fixups run in order).
    ctx.Defer([&call](LoadContext& c) {
        // A null target is left alone here; only an object that was found but lacks a receiver is
        // an error.
        GameObject* go = call.target.get();
        if (go && !FindReceiver(go, call.component, call.operation))
            c.Error("a call's target '" + go->name() + "' has no " + call.component + " component");
    });
    return true;
}

}  // namespace

bool ReadCalls(const nlohmann::json& j, std::vector<UICall>& calls, LoadContext& ctx) {
    calls.clear();
    if (j.is_null()) return true;
    if (j.is_object()) {
        calls.resize(1);
        return ReadCall(j, calls[0], ctx);
    }
    if (!j.is_array()) {
        ctx.Error(std::string("expected a call {target, component, operation} or a list of them, found ") +
                  codec::KindOf(j));
        return false;
    }
    // Sized once, before any call is read: the deferred checks hold references to these elements,
    // and growing the vector later could move them.
    calls.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) ok = ReadCall(j[i], calls[i], ctx) && ok;
    return ok;
}

void InvokeCalls(const std::vector<UICall>& calls) {
    // Null stands for an event without a value, so calls lacking their own argument use the form
    // without one.
    for (size_t i = 0; i < calls.size(); ++i) calls[i].Invoke(nullptr);
}

void InvokeCalls(const std::vector<UICall>& calls, const std::string& value) {
    const nlohmann::json argument(value);
    for (size_t i = 0; i < calls.size(); ++i) calls[i].Invoke(&argument);
}

}  // namespace uievent
}  // namespace tb
