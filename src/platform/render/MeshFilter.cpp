/*
 * Registers the component and exposes its mesh and primitive fields by name for reflection.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/ComponentRegistry.h"

namespace tb {

TB_REGISTER_COMPONENT(MeshFilter);

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& b) {
    b.Field("mesh", &MeshFilter::mesh).Field("primitive", &MeshFilter::primitive);
}

}  // namespace tb
