#pragma once
#include "platform/render/Renderer.h"

namespace tb {

class Mesh;
class MeshFilter;

// Draws the mesh of its object's MeshFilter: material n on submesh n (materials past
// the last submesh draw the last one again). No filter or no mesh: nothing is drawn.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Submit(RenderFrame& frame, Vector3 cameraPosition, float now) const override;
    static void Reflect(TypeBuilder<MeshRenderer>& b);

private:
    const Mesh* DrawnMesh() const;
};

}  // namespace tb
