/*
 * Creates a uniquely named temporary directory for the object's lifetime.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>

namespace tb::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "towerbird-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern must be writable.
    char* made = mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tb::test
