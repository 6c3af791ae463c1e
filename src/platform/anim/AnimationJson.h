#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tb {

class LoadContext;

// Shared by the clip and controller loaders: reading an asset file and checking its
// "type" entry. Errors are logged naming the file.
class AnimationJson {
public:
    static bool ReadFile(const std::filesystem::path& file, nlohmann::json& out);
    // True when `j` is an object whose "type" is `type`; records an error otherwise.
    static bool CheckType(const nlohmann::json& j, std::string_view type, LoadContext& ctx);
};

}  // namespace tb
