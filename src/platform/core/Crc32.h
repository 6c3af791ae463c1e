#pragma once
#include <cstdint>
#include <string_view>

namespace tb {

// CRC-32 as zip and PNG compute it (reflected polynomial 0xEDB88320). Files of our own
// carry it to tell a torn or edited file from a good one; it is no defence against tampering.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace tb
