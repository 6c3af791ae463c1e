#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {

// An operation bound in a template: an object (by path in the template or scene), the
// registered component type on it, an operation registered for that type, and an
// optional argument. In JSON:
//   {"target": "Canvas/GameOver", "component": "KelGameManager", "operation": "RestartLevel"}
// A bad path, type or operation fails the template load, naming the field.
struct UICall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::shared_ptr<const nlohmann::json> argument;  // null: none

    // Calls the operation on the target's component of that type (or of a type derived
    // from it); with no argument of its own, the event's value goes along, if any.
    // False, with a warning, when the target or its component has gone.
    bool Invoke(const nlohmann::json* eventValue) const;
};

namespace uievent {
// The bound calls of an event, with the event's value as their argument when they have
// none of their own (one overload for each type of value an event carries).
void InvokeCalls(const std::vector<UICall>& calls);
void InvokeCalls(const std::vector<UICall>& calls, const std::string& value);
bool ReadCalls(const nlohmann::json& j, std::vector<UICall>& calls, LoadContext& ctx);
}  // namespace uievent

// A notification of a button or input field: the calls bound in the template, then the
// listeners code added (in the order they were added). The event's arguments go to
// code listeners as they are and to bound calls as a JSON value.
template <class... Args>
class UIEvent {
public:
    std::vector<UICall> calls;

    template <class R, class M>
    void AddListener(R* receiver, M method) {
        listeners_.Subscribe(receiver, method);
    }
    template <class R, class M>
    void RemoveListener(R* receiver, M method) {
        listeners_.Unsubscribe(receiver, method);
    }
    void AddListener(const void* receiver, int tag, std::function<void(Args...)> fn) {
        listeners_.Subscribe(receiver, tag, std::move(fn));
    }
    void RemoveListener(const void* receiver, int tag) { listeners_.Unsubscribe(receiver, tag); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return static_cast<int>(calls.size()) + listeners_.listenerCount(); }

    void Invoke(Args... args) {
        uievent::InvokeCalls(calls, args...);
        listeners_.Invoke(args...);
    }

private:
    Event<Args...> listeners_;
};

// A field of bound calls: one call object, a list of them, or null.
template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    static bool Read(const nlohmann::json& j, UIEvent<Args...>& v, LoadContext& ctx) {
        return uievent::ReadCalls(j, v.calls, ctx);
    }
    // A live copy binds the copies of objects inside the copied tree; code listeners
    // stay with the original.
    static void Copy(UIEvent<Args...>& dst, const UIEvent<Args...>& src, LoadContext& ctx) {
        dst.calls = src.calls;
        for (UICall& c : dst.calls) c.target = ctx.Remapped(c.target.get());
    }
};

}  // namespace tb
