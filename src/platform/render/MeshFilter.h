#pragma once
#include "platform/core/Component.h"
#include "platform/render/MeshFactory.h"

namespace tb {

template <class T>
class TypeBuilder;

// Which mesh its object's MeshRenderer draws: a mesh asset, or one of the built-in
// primitives when `mesh` is not set.
class MeshFilter : public Component {
public:
    Mesh* mesh = nullptr;
    PrimitiveType primitive = PrimitiveType::None;

    const Mesh* sharedMesh() const { return mesh ? mesh : MeshFactory::Shared(primitive); }

    static void Reflect(TypeBuilder<MeshFilter>& b);
};

}  // namespace tb
