#pragma once
#include <filesystem>

namespace tb {

// The browser's persistent storage under the user's data folder. In the browser that
// folder is an in-memory file system mirrored into IndexedDB: the page loads it before
// the program starts (BrowserStorage.js), and every finished write of a stored file is
// copied back with Persist(). Natively both are plain folders and Persist() does nothing.
class BrowserStorage {
public:
    // Where the page mounts the mirrored folder; the store lives in a folder below it.
    static std::filesystem::path MountPoint();
    // Copies the mirrored folder to IndexedDB in one transaction, so what is kept there is
    // always whole files as they were after a rename; overlapping requests are joined.
    static void Persist();
};

}  // namespace tb
