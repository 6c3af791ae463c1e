#include "platform/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tb {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

// The lock is taken on a file of its own beside the store: the store's file is replaced
// on every write, and a lock on a replaced file locks nothing.
DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "towerbird.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "the data folder \"" + folder.string() + "\" cannot be locked (" + ErrnoText(errno) + ")";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        error_ = why == EWOULDBLOCK
                     ? "the data folder \"" + folder.string() + "\" is in use by another game; close it, or start this one with another --data-dir"
                     : "the data folder \"" + folder.string() + "\" cannot be locked (" + ErrnoText(why) + ")";
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tb
