/*
 * Works out a free name beside a file from the local time; it neither creates nor moves anything.
 */
#include "platform/core/FileAside.h"

#include <ctime>
#include <string>

#include "platform/core/Application.h"

namespace tb {

std::filesystem::path FileAside::Name(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::tm now = Application::LocalNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &now);
    fs::path base = file;
    base += ".corrupt-";
    base += stamp;
    fs::path candidate = base;
    std::error_code ec;
    // symlink_status doesn't follow links, so a dangling link counts as taken too. The first
    // counter tried is "-2".
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace tb
