#pragma once
#include "game/ui/ViewScript.h"

namespace tb::game {

// A view reachable through its own class-wide `view` handle, set when it is created
// (the last one created wins) and cleared when it is destroyed.
template <class Self>
class RegisteredView : public ViewScript {
public:
    static inline Self* view = nullptr;

    void Awake() override {
        view = static_cast<Self*>(this);
        ViewScript::Awake();
    }
    void OnDestroy() override {
        if (view == this) view = nullptr;
        ViewScript::OnDestroy();
    }
};

}  // namespace tb::game
