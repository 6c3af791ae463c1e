/*
 * Reads a regular file in one block of its reported size, then streams whatever remains in chunks,
 * which also covers files without a usable size.
 */
#include "platform/core/WholeFile.h"

#include <fstream>
#include <system_error>

namespace tb {
namespace {

template <class Bytes>
bool ReadInto(const std::filesystem::path& file, Bytes& bytes) {
    bytes.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    if (!ec && size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        // If 100 bytes were expected and 60 came, the 40 zeroed ones are dropped.
        bytes.resize(static_cast<size_t>(in.gcount()));
        if (in.bad()) return false;
        // Cut short (it shrank since its size was taken): what was there. Whatever it grew
        // by meanwhile follows below.
        if (!in) return true;
    }
    char chunk[65536];
    // The last chunk fails read() yet holds data: 70000 streamed bytes come as 65536, then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto* first = reinterpret_cast<const typename Bytes::value_type*>(chunk);
        bytes.insert(bytes.end(), first, first + in.gcount());
        if (!in) break;
    }
    // Reaching the end sets eofbit and failbit, not badbit, so it counts as success.
    return !in.bad();
}

}  // namespace

bool WholeFile::Read(const std::filesystem::path& file, std::string& bytes) { return ReadInto(file, bytes); }

bool WholeFile::Read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    return ReadInto(file, bytes);
}

}  // namespace tb
