/*
 * Finds or links the program for a draw state by searching the states met so far. Where one
 * program serves all, every state becomes key 0, so the list holds at most one entry.
 */
#include "platform/render/ProgramSet.h"

#include "platform/render/GraphicsDevice.h"

namespace tb {

ProgramSet::ProgramSet(const GraphicsDevice& device, std::string name, std::string vertex, std::string fragment,
                       std::string defines)
    : name_(std::move(name)), vertex_(std::move(vertex)), fragment_(std::move(fragment)), defines_(std::move(defines)),
      perState_(CompilesPerDrawState(device.rendererName())) {}

const ShaderProgram& ProgramSet::For(uint64_t state) {
    if (!perState_) state = 0;
    for (const auto& [key, program] : programs_)
        if (key == state) return *program;
    // Held by pointer, so references handed out earlier stay valid when the vector grows.
    programs_.emplace_back(state, std::make_unique<ShaderProgram>(name_, vertex_, fragment_, defines_));
    return *programs_.back().second;
}

bool ProgramSet::CompilesPerDrawState(std::string_view rendererName) {
    return rendererName.find("llvmpipe") != std::string_view::npos;
}

}  // namespace tb
