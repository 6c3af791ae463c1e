#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tb {

// Linked shader programs kept as the driver's own binaries in a folder of the user's
// data (the game's window keeps them in ShaderCache/ under the persistent data path;
// off until a folder is set, so that tests and tools leave no files), so that a second start links
// every program from a file instead of compiling its sources: on a software renderer
// that compile is most of the time before the first frame.
//
// A binary is named by a hash of the program's sources and the driver's name and
// version, so a new driver or changed shader never picks up an old one. A file whose
// bytes are not whole as written (a checksum of them is kept with them) is never handed
// to the driver, which may crash on damaged ones; a file that fails that check, or a
// binary the driver refuses (from another build of the driver), is compiled afresh and
// written again. Files are written whole or not at all (a temporary, then a rename).
// Where the driver offers no binary format, nothing is kept. Render thread only.
class ProgramBinaryCache {
public:
    // The folder binaries are kept in; empty (the default) turns the cache off.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path folder();

    // The file that keeps the binary of `key`.
    static std::filesystem::path FileOf(uint64_t key);
    static uint64_t KeyOf(std::string_view name, std::string_view defines, std::string_view vertex,
                          std::string_view fragment);
    // Gives `program` the kept binary for `key`; true when it is linked and ready.
    static bool Load(unsigned program, uint64_t key);
    // Keeps the binary of the linked `program` under `key` (errors are logged and ignored:
    // the next start compiles again).
    static void Store(unsigned program, uint64_t key);
    // Whether the driver can give binaries at all.
    static bool Supported();
};

}  // namespace tb
