#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace tb {

// Meshes from Wavefront OBJ text as modelling tools write it: right-handed, fronts
// counter-clockwise. Reading mirrors x into the engine's left-handed world (the object
// looks the same) and reverses each face so its front is clockwise, as the component
// engine imports OBJ.
// Understood: "v", "vn", "vt", "f" with v, v/t, v//n, v/t/n and negative indices;
// polygons become fans. Each material group ("usemtl NAME") is a submesh of its own, in
// the order the names first come (faces before any "usemtl" first), so a renderer's
// material slots follow the file's materials. Other lines ("o", "g", "s", "mtllib",
// comments) are skipped.
class MeshFile {
public:
    // Null and a message naming the file and line when the text cannot be read.
    static std::unique_ptr<Mesh> Load(const std::filesystem::path& file, std::string* error = nullptr);
    static std::unique_ptr<Mesh> Parse(std::string_view text, std::string_view sourceName, std::string* error = nullptr);
};

}  // namespace tb
