#pragma once
// The one place the render module includes OpenGL ES. Only files of this folder include it;
// the public headers of the module expose plain integers for GL names.
#include <GLES3/gl3.h>

namespace tb::gl {

// Logs GL errors raised since the last call, naming `where`; returns false if any.
// Called after context set-up and at the end of each frame, not after every call.
bool CheckErrors(const char* where);

}  // namespace tb::gl
