#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tb {

// Replaces a file so that a reader, or the next start after a crash or a kill, sees
// either the old file or the new one, never a mix: the bytes go to "<file>.tmp" beside
// it (one file system, so the rename is atomic), then are renamed over the file. Any
// thread may call it, one at a time per file: the temporary name is shared.
class AtomicFile {
public:
    // With `sync`, the bytes are on the device before the rename and the rename before
    // the return (a power cut brings back neither a torn nor an older file); without it,
    // only a kill is survived. Returns "" or what failed, naming the file. A failed
    // replace leaves the old file as it was and no temporary behind.
    static std::string Replace(const std::filesystem::path& file, std::string_view bytes, bool sync);
};

}  // namespace tb
