/*
 * Registers the left-to-right row layout as a component type.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace tb {

TB_REGISTER_COMPONENT(HorizontalLayoutGroup);

}  // namespace tb
