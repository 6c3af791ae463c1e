#pragma once
#include "game/ui/ViewScript.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

// A view reachable through its own class-wide `view` handle, set when it is created
// (the last one created wins) and cleared when it is destroyed.
template <class Self>
class RegisteredView : public ViewScript {
public:
    static inline ServiceHandle<Self> view{ReadableTypeName(typeid(Self)), "it is neither shown nor hidden"};

    void Awake() override {
        view = static_cast<Self*>(this);
        ViewScript::Awake();
    }
    void OnDestroy() override {
        if (view == static_cast<Self*>(this)) view = nullptr;
        ViewScript::OnDestroy();
    }
};

}  // namespace tb::game
