#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/ServiceHandle.h"

namespace tb::game {

// Publishes the screens' canvas rectangle: the star bursts place themselves in it.
class UICanvasScript : public Component {
public:
    // The last one created.
    static inline ServiceHandle<UICanvasScript> instance{"UICanvasScript (the interface canvas)", "canvas placement is skipped"};
    // The rectangle of this component's own object.
    Ref<RectTransform> canvasTransform;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<UICanvasScript>&) {}
};

}  // namespace tb::game
