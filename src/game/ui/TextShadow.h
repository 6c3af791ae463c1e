#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace tb::game {

// A drop shadow for a label whose text code changes ("Level 7"): the Text on this
// object repeats the source's text every frame. Put it on a child of the label, offset
// a few units down, under a SortingGroup that draws it beneath the label; hiding the
// label hides its shadow.
class TextShadow : public Component {
public:
    // The label this one shadows: the Text on the parent unless set.
    Ref<Text> source;

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<TextShadow>& t);

private:
    Ref<Text> text_;
};

}  // namespace tb::game
