#pragma once
#include "platform/ui/LayoutGroup.h"

namespace tb {

// Children in a row, from the left (see LayoutGroup).
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { t.Base<LayoutGroup>(); }
};

}  // namespace tb
