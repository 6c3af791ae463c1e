/*
 * Makes the column layout group known to the component registry.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace tb {

TB_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace tb
