/*
 * Compares a parsed asset's "type" string with the expected one, recording an error in the
 * LoadContext and returning false when they differ.
 */
#include "platform/anim/AnimationJson.h"

#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/LoadContext.h"

namespace tb {

bool AnimationJson::CheckType(const nlohmann::json& j, std::string_view type, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a JSON object with \"type\": \"" + std::string(type) + "\"");
        return false;
    }
    auto it = j.find("type");
    // A missing key gives end() and get<std::string>() throws on a non-string, so both tests come
    // before the comparison.
    if (it == j.end() || !it->is_string() || it->get<std::string>() != type) {
        ctx.Error("expected \"type\": \"" + std::string(type) + "\"");
        return false;
    }
    return true;
}

}  // namespace tb
