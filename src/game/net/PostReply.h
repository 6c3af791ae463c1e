#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tb::game {

// How the post objects read the web service's reply: the text without its surrounding
// white space, parsed as JSON, and its "error" member read as an integer.
struct PostReply {
    // The service's mark for a reply that is not for the caller.
    static constexpr long long kDropped = -1000;

    static std::string Trim(std::string_view text);
    // False, with the reason, when the text is not JSON.
    static bool Parse(const std::string& text, nlohmann::json& out, std::string& why);
    // The "error" member: 0 when there is none, false (with the reason) when it is
    // there but no integer (a number, or a text holding one).
    static bool ReadError(const nlohmann::json& reply, long long& error, std::string& why);
};

}  // namespace tb::game
