/*
 * Binds the serialized names of a hand-sized element to its fields; the size names leave off the
 * `Value` ending, which the fields carry because the getters already use the plain names.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/ComponentRegistry.h"

namespace tb {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Field("minWidth", &LayoutElement::minWidthValue).Field("minHeight", &LayoutElement::minHeightValue);
    t.Field("preferredWidth", &LayoutElement::preferredWidthValue);
    t.Field("preferredHeight", &LayoutElement::preferredHeightValue);
    t.Field("flexibleWidth", &LayoutElement::flexibleWidthValue);
    t.Field("flexibleHeight", &LayoutElement::flexibleHeightValue);
}

TB_REGISTER_COMPONENT(LayoutElement);

}  // namespace tb
