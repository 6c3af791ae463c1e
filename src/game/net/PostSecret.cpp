/*
 * Finds the shared secret in the environment or, failing that, in a file in the data folder, and
 * returns an object holding either the value or the reason there is none. Both sources must pass
 * the same form check, and the file must first pass checks on its type, owner and permissions.
 */
#include "game/net/PostSecret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Application.h"

namespace tb::game {
namespace {

constexpr const char* kForm = "32 lower-case hexadecimal digits";

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.pop_back();
    return text;
}

}  // namespace

bool PostSecret::IsWellFormed(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

PostSecret PostSecret::Load() { return Load(Application::persistentDataPath()); }

PostSecret PostSecret::Load(const std::filesystem::path& dataFolder) {
    // A variable that is set decides the outcome, even when empty or malformed: the file is then
    // not tried, so a mistyped variable is reported instead of being hidden by an older file.
    if (const char* variable = std::getenv(kVariable)) {
        if (IsWellFormed(variable)) return Valid(variable);
        return Missing(std::string(kVariable) + " is set but does not hold " + kForm);
    }
    return FromFile(dataFolder / kFileName);
}

// Opened once and checked on the open file, so what is checked is what is read.
PostSecret PostSecret::FromFile(const std::filesystem::path& file) {
    const std::string where = "the settings file " + file.string();
    // With O_NOFOLLOW a symbolic link as the last path component fails to open and is reported
    // through the errno branch below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return Missing(std::string("no shared secret is set: set ") + kVariable + " or write " + kForm + " to " +
                           file.string() + " (readable by you only)");
        return Missing(where + " cannot be opened: " + std::strerror(errno));
    }
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = where + " is not a regular file";
    } else if (info.st_uid != ::geteuid()) {
        problem = where + " belongs to another user";
    } else if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        problem = where + " may be read or changed by others; allow only its owner (chmod 600)";
    }
    char buffer[128] = {};
    // Nothing is read once a check has failed, but the descriptor is closed on both paths before
    // any return.
    const ssize_t n = problem.empty() ? ::read(fd, buffer, sizeof buffer) : 0;
    ::close(fd);
    if (!problem.empty()) return Missing(problem);
    if (n < 0) return Missing(where + " cannot be read: " + std::strerror(errno));
    std::string text = WithoutTrailingBlanks(std::string(buffer, static_cast<size_t>(n)));
    if (!IsWellFormed(text)) return Missing(where + " does not hold " + kForm);
    return Valid(std::move(text));
}

PostSecret PostSecret::Valid(std::string value) {
    PostSecret s;
    s.value_ = std::move(value);
    return s;
}

// `problem` must not be empty, because valid() tests only that text.
PostSecret PostSecret::Missing(std::string problem) {
    PostSecret s;
    s.problem_ = std::move(problem);
    return s;
}

}  // namespace tb::game
