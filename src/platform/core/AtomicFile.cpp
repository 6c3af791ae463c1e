/*
 * Carries one error string through write, fsync, close and rename: empty means go on, and the
 * first failure skips the later steps except the close, then has the temporary removed. The
 * helpers report in the same way, as text. The folder is flushed only after a successful rename,
 * and only for a synced replace.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tb {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 go through, the next pass
        // offers the remaining 5904. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ErrnoText(errno);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Without this the rename itself may be lost at a power cut, bringing back the old file.
std::string SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open folder " + folder.string() + " to sync it: " + ErrnoText(errno);
    // The text is built before the close, which could overwrite errno.
    std::string error = ::fsync(fd) == 0 ? "" : "cannot sync folder " + folder.string() + ": " + ErrnoText(errno);
    ::close(fd);
    return error;
}

}  // namespace

std::string AtomicFile::Replace(const fs::path& file, std::string_view bytes, bool sync) {
    // A bare name such as "a.txt" has an empty parent path, which cannot be opened as a folder.
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
    fs::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp.string() + ": " + ErrnoText(errno);
    std::string error = WriteAll(fd, bytes);
    if (error.empty() && sync && ::fsync(fd) != 0) error = ErrnoText(errno);
    // Closes even after a failed write, so the descriptor is not leaked; an earlier error is kept.
    if (::close(fd) != 0 && error.empty()) error = ErrnoText(errno);
    if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0) error = ErrnoText(errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return "cannot write " + temp.string() + " and put it in place: " + error;
    }
    return sync ? SyncFolder(folder) : std::string();
}

}  // namespace tb
