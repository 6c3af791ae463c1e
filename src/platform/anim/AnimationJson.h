#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace tb {

class LoadContext;

// Shared by the clip and controller loaders: checking an asset's "type" entry.
class AnimationJson {
public:
    // True when `j` is an object whose "type" is `type`; records an error otherwise.
    static bool CheckType(const nlohmann::json& j, std::string_view type, LoadContext& ctx);
};

}  // namespace tb
