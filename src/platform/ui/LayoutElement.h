#pragma once
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UIBehaviour.h"

namespace tb {

template <class T>
class TypeBuilder;

// Sizes set by hand for a layout group, over what the element's graphics would like;
// -1 leaves a value to them. `ignoreLayout` takes the element out of its group.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return 1; }

    static void Reflect(TypeBuilder<LayoutElement>& t);
};

}  // namespace tb
