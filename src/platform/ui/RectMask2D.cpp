/*
 * Registers the mask component, whose role is set in its constructor.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/ComponentRegistry.h"

namespace tb {

TB_REGISTER_COMPONENT(RectMask2D);

}  // namespace tb
