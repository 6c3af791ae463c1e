#include "platform/anim/AnimationJson.h"

#include <fstream>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/LoadContext.h"

namespace tb {

bool AnimationJson::ReadFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("Cannot open " + file.string());
        return false;
    }
    try {
        out = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        Debug::LogError(file.string() + ": not valid JSON: " + e.what());
        return false;
    }
    return true;
}

bool AnimationJson::CheckType(const nlohmann::json& j, std::string_view type, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a JSON object with \"type\": \"" + std::string(type) + "\"");
        return false;
    }
    auto it = j.find("type");
    if (it == j.end() || !it->is_string() || it->get<std::string>() != type) {
        ctx.Error("expected \"type\": \"" + std::string(type) + "\"");
        return false;
    }
    return true;
}

}  // namespace tb
