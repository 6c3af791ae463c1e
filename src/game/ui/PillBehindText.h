#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tb::game {

// The backing plate of a label whose text code changes ("Level 7", "Level 120"): each
// frame its width follows the text's own width plus `padding`, so a longer text never
// spills off its plate. Put it on a centred child of the label.
class PillBehindText : public Component {
public:
    // The label this plate backs: the Text on the parent unless set.
    Ref<Text> source;
    // Width added to the text's, half on each side.
    float padding = 72.0f;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<PillBehindText>& t);

private:
    Ref<RectTransform> rect_;
};

}  // namespace tb::game
