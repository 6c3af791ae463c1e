#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/GameObject.h"

namespace tb {

// For a cache of what GetComponent or a walk up the parents found: says whether the
// shape of the scene (GameObject::shapeChanges) moved since the last time it was asked,
// and is true the first time and after Forget.
class ShapeWatch {
public:
    bool Changed() {
        const uint32_t now = GameObject::shapeChanges();
        if (seen_ == now) return false;
        seen_ = now;
        return true;
    }
    void Forget() { seen_.reset(); }

private:
    std::optional<uint32_t> seen_;
};

}  // namespace tb
