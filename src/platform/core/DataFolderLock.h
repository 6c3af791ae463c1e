#pragma once
#include <filesystem>
#include <string>

namespace tb {

// An advisory lock on the user's data folder for as long as one game uses it, so that a
// second game started on the same folder does not write the store over the first one's
// (both would race on its temporary file and lose each other's progress). The lock goes
// with the process, also when it is killed.
class DataFolderLock {
public:
    // Takes the lock, creating the folder if needed; `error()` says why it was not taken.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Empty while held; else what the player is told ("... is in use by another game").
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace tb
