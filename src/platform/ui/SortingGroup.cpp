/*
 * Registers the sorting group as a component and reflects its order as a field.
 */
#include "platform/ui/SortingGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace tb {

void SortingGroup::Reflect(TypeBuilder<SortingGroup>& t) { t.Field("sortingOrder", &SortingGroup::sortingOrder); }

TB_REGISTER_COMPONENT(SortingGroup);

}  // namespace tb
