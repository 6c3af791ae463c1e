/*
 * Turns a web service's reply text into JSON and takes an integer error code out of it. Failures
 * come back as false with a text in `why`, so a parse exception does not reach the caller.
 */
#include "game/net/PostReply.h"

#include <charconv>
#include <cmath>

namespace tb::game {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string PostReply::Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

bool PostReply::Parse(const std::string& text, nlohmann::json& out, std::string& why) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        why = e.what();
        return false;
    }
}

bool PostReply::ReadError(const nlohmann::json& reply, long long& error, std::string& why) {
    error = 0;
    // An array or a bare value has no members, so it counts as error 0.
    if (!reply.is_object()) return true;
    auto it = reply.find("error");
    if (it == reply.end()) return true;
    if (it->is_number_integer()) {
        error = it->get<long long>();
        return true;
    }
    // A whole number written as a float counts too: 3.0 gives 3, while 2.5 is refused. The bound
    // keeps the cast inside long long, which ends near 9.22e18.
    if (it->is_number_float() && std::trunc(it->get<double>()) == it->get<double>() &&
        std::fabs(it->get<double>()) < 9e18) {
        error = static_cast<long long>(it->get<double>());
        return true;
    }
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), error);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return true;
        // For "12x" from_chars has already stored 12, so the result is cleared before failing.
        error = 0;
    }
    why = "the member \"error\" is not an integer: " + it->dump();
    return false;
}

}  // namespace tb::game
