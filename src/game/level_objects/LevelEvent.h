#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// An operation of another object of the level, bound in the level file:
//   {"target": "Door", "component": "SlideDoor", "operation": "OpenDoor"}
// The target is a path in the file; the operation one the component's type registers.
struct LevelCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;

    // False, with a warning, when the target or its component has gone.
    bool Invoke() const;
};

// A notification with no arguments that level files wire to other pieces (a poke
// button opening a door): the bound calls in the order written, then the listeners
// code subscribed. The same shape of call as the interface's bound events, so level
// files read alike.
class LevelEvent {
public:
    std::vector<LevelCall> calls;
    Event<> listeners;

    void Invoke();
};

}  // namespace tb::game

// A field of bound calls: one call object, a list of them, or null. A bad path, type or
// operation fails the template load, naming the field.
template <>
struct tb::FieldCodec<tb::game::LevelEvent> {
    static bool Read(const nlohmann::json& j, tb::game::LevelEvent& v, tb::LoadContext& ctx);
    // A live copy binds the copies of objects inside the copied tree.
    static void Copy(tb::game::LevelEvent& dst, const tb::game::LevelEvent& src, tb::LoadContext& ctx);
};
