#pragma once
#include <filesystem>

namespace tb {

// Where a broken file is kept when it has to make way for a good one: beside it as
// "<file>.corrupt-<local time>", with a counter when that name is taken, so that no
// earlier aside file is ever replaced and what the file held can still be looked at.
class FileAside {
public:
    static std::filesystem::path Name(const std::filesystem::path& file);
};

}  // namespace tb
