#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

namespace tb::game {

// Keeps this object's children shown exactly while `renderer` is enabled. The earlier
// climber's bird swaps its body's renderer for the rolled-up ball and back; the wings,
// tail and tuft that make the body read as a bird from behind hang here and go with it.
class ShownWithRenderer : public Component {
public:
    Ref<Renderer> renderer;

    // Late, after whatever switched the renderer this frame.
    void LateUpdate() override;

    static void Reflect(TypeBuilder<ShownWithRenderer>& t);
};

}  // namespace tb::game
