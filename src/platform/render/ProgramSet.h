#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/ShaderProgram.h"

namespace tb {

class GraphicsDevice;

// The programs linked from one pair of shader sources, one for each draw state on a
// device that compiles a program's machine code anew for every draw state it meets
// (Mesa's llvmpipe: the kinds of the bound textures, blending, depth writes), one for
// every state elsewhere.
//
// Why: llvmpipe keeps each machine code it compiled in its disk cache, under a key made
// of the draw state and the program's inner form, and its first compile of a program
// rewrites that inner form in place. A program's second and later draw states are so
// kept under one key by a start that compiled the first state, and looked up under
// another by a start that found the first state in the cache: the second start of the
// game compiled every such state again (a quarter of a second before the menu's first
// frame). A program that only ever meets one draw state is looked up under the key it
// was kept under, start after start. The sources are linked once per state, from the
// binaries of the program cache after the first; a GPU's driver compiles per program,
// so there one program serves every state. The caller names the state by a key of its
// own making; keys differ where the device's compile would.
class ProgramSet {
public:
    ProgramSet(const GraphicsDevice& device, std::string name, std::string vertex, std::string fragment,
               std::string defines = {});

    // The program for draws in `state`, linked the first time that state is asked for.
    const ShaderProgram& For(uint64_t state);

    // Whether a device of this renderer's name compiles a program per draw state.
    static bool CompilesPerDrawState(std::string_view rendererName);

private:
    std::string name_, vertex_, fragment_, defines_;
    bool perState_;
    std::vector<std::pair<uint64_t, std::unique_ptr<ShaderProgram>>> programs_;
};

}  // namespace tb
