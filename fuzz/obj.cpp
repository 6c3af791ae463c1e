// Mesh files (OBJ text).
#include <string_view>

#include "FuzzSupport.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto mesh = tb::MeshFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.obj", &error);
    // Most mutated input is expected to be refused; what counts as a failure is a message without
    // the file name.
    if (!mesh && error.find("fuzz.obj") == std::string::npos) tb::fuzz::Broken("a refusal that does not name the file: " + error);
    return 0;
}
