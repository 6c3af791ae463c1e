#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tb {

// A whole file read into memory in one go: assets (templates, fonts, pictures, sounds)
// are read this way at start, where a byte-at-a-time stream cost milliseconds. False when
// the file cannot be opened or a read fails; `bytes` then holds what was read. Anything
// that is no regular file (a folder, a pipe) is read as a stream, to its end.
class WholeFile {
public:
    static bool Read(const std::filesystem::path& file, std::string& bytes);
    static bool Read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes);
};

}  // namespace tb
