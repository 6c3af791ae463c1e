#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Makes a stretched object's texture repeat in proportion to its scale, on the
// renderer's own copy of its material.
class TilingScaler : public Component {
public:
    // Texture repeats per unit of scale.
    float increaseValue = 0.5f;

    void Start() override;

    static void Reflect(TypeBuilder<TilingScaler>& t) { t.Field("increaseValue", &TilingScaler::increaseValue); }
};

}  // namespace tb::game
