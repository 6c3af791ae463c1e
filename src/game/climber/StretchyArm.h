#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Keeps one bone of the bird on its mount point (the wing that grips the wall).
class StretchyArm : public Component {
public:
    Ref<GameObject> modelTarget;
    Ref<Transform> stretchyBone;
    Ref<Transform> armMountTransform;

    void Update() override {
        if (stretchyBone && armMountTransform) stretchyBone->setPosition(armMountTransform->position());
    }

    static void Reflect(TypeBuilder<StretchyArm>& t) {
        t.Field("modelTarget", &StretchyArm::modelTarget)
            .Field("stretchyBone", &StretchyArm::stretchyBone)
            .Field("armMountTransform", &StretchyArm::armMountTransform);
    }
};

}  // namespace tb::game
