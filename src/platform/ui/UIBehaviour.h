#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace tb {

class RectTransform;

// Base of the canvas's own components. The role tells the canvas walk what a component
// contributes (a picture, an opacity group, a sorting scope, a clip) with one cast per
// component instead of one per type: the walk reads every component of every visible
// user-interface object.
class UIBehaviour : public Component {
public:
    enum class Role : uint8_t { Other, Graphic, Canvas, CanvasGroup, SortingGroup, RectMask };

    Role uiRole() const { return role_; }
    // The object's RectTransform; null (with the object's transform being a plain one)
    // when the object was not made as a user-interface object.
    RectTransform* rectTransform() const;

protected:
    explicit UIBehaviour(Role role = Role::Other) : role_(role) { MarkAsUIBehaviour(); }

private:
    Role role_;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace tb
