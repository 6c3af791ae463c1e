#include "platform/render/Gl.h"

#include <string>

#include "platform/core/Debug.h"

namespace tb::gl {

bool CheckErrors(const char* where) {
    bool clean = true;
    // Each glGetError call returns and clears one recorded error, so the loop runs until none is
    // left and logs every code.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        clean = false;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", e);
        Debug::LogError(std::string("GL error ") + code + " in " + where);
    }
    return clean;
}

}  // namespace tb::gl
