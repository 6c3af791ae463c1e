#pragma once
#include <cstdint>

namespace tb {

// GL names of a mesh or texture, tagged with the device that made them. Assets outlive
// devices (a headless run makes one only for a screenshot; tests make several), so a
// name from an earlier device is dropped and the asset uploads itself again.
struct GpuHandle {
    uint32_t generation = 0;  // GraphicsDevice::generation() when made; 0 = none
    uint32_t version = 0;     // the asset's content version uploaded
    bool ValidFor(uint32_t deviceGeneration) const { return generation != 0 && generation == deviceGeneration; }
};

}  // namespace tb
