/*
 * Holds a set of layers as one bit each, converting implicitly to and from a plain 32-bit integer.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tb {

// 32 layers by number, with names from the project settings asset.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    // The range is tested first, because shifting by a negative count or by 32 is undefined. Value
    // 5 contains layers 0 and 2.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static constexpr uint32_t Everything() { return 0xFFFFFFFFu; }
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
};

}  // namespace tb
