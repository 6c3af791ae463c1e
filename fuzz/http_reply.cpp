// A web service's reply to a post, as its bytes come over the wire: handed to the request
// the way libcurl hands them over (each line of the header block, status line first, then
// the body in pieces), finished with the code libcurl ends such a transfer with, and then
// concluded by both kinds of post object as a finished post is. No socket: one per input
// would be most of the time spent; the tests on 127.0.0.1 cover libcurl itself.
#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "game/net/KelPostObject.h"
#include "game/net/KelPostObjectNoChksum.h"
#include "game/net/KelPostServer.h"
#include "game/net/PostReply.h"
#include "platform/core/Debug.h"
#include "platform/net/WebRequest.h"

namespace {

using tb::WebRequest;

// The replies a fuzzer can write are small; with a limit to match, it reaches the refusal
// of a reply too large as well (the game's limit is larger, the code the same).
constexpr size_t kLimit = 4096;

// The next line of `text` from `at`, with its line end; empty at the end.
std::string_view NextLine(std::string_view text, size_t& at) {
    if (at >= text.size()) return {};
    const size_t end = text.find('\n', at);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(at, next - at);
    at = next;
    return line;
}

bool Blank(std::string_view line) { return line == "\n" || line == "\r\n"; }

// The status of "HTTP/1.1 200 OK" or "HTTP/2 200", as libcurl reads it; -1 for no status line.
long StatusOf(std::string_view line) {
    if (line.substr(0, 5) != "HTTP/") return -1;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || line.size() < space + 4) return -1;
    long status = 0;
    const char* from = line.data() + space + 1;
    auto [end, ec] = std::from_chars(from, from + 3, status);
    return ec == std::errc() && end == from + 3 ? status : -1;
}

// The Content-Length a header line announces, or -1.
long long LengthOf(std::string_view line) {
    constexpr std::string_view name = "content-length:";
    if (line.size() < name.size()) return -1;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return -1;
    size_t at = name.size();
    while (at < line.size() && line[at] == ' ') ++at;
    long long length = -1;
    auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), length);
    return ec == std::errc() && length >= 0 ? length : -1;
}

// Feeds the reply to the request as libcurl would, and returns libcurl's code for the end
// of the transfer; `status` is what libcurl reports as the response code.
CURLcode Deliver(WebRequest& request, std::string_view reply, long& status) {
    size_t at = 0;
    status = 0;
    if (reply.empty()) return CURLE_GOT_NOTHING;
    long long length = -1;
    for (bool headers = true; headers;) {
        std::string_view line = NextLine(reply, at);
        const long lineStatus = StatusOf(line);
        // HTTP/0.9, a reply without a status line, is refused before anything is handed over.
        if (lineStatus < 0) return status == 0 ? CURLE_UNSUPPORTED_PROTOCOL : CURLE_WEIRD_SERVER_REPLY;
        status = lineStatus;
        for (;;) {
            request.TakeHeaderLine(line);
            if (Blank(line)) break;
            line = NextLine(reply, at);
            if (line.empty()) return CURLE_PARTIAL_FILE;  // cut off in the header block
            if (const long long n = LengthOf(line); n >= 0) length = n;
        }
        // An interim reply ("100 Continue") is followed by the real one.
        headers = status >= 100 && status < 200 && status != 101;
        if (headers) length = -1;
    }
    if (length > static_cast<long long>(request.settings.maxReplyBytes)) return CURLE_FILESIZE_EXCEEDED;
    std::string_view body = reply.substr(at);
    const bool cut = length >= 0 && static_cast<size_t>(length) > body.size();
    if (length >= 0) body = body.substr(0, static_cast<size_t>(length));
    for (size_t from = 0; from < body.size(); from += CURL_MAX_WRITE_SIZE)
        if (!request.TakeBody(body.substr(from, CURL_MAX_WRITE_SIZE))) return CURLE_WRITE_ERROR;
    return cut ? CURLE_PARTIAL_FILE : CURLE_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        tb::Debug::SetConsoleEnabled(false);
        tb::game::KelPostServer::SetDebug(true);  // the reply is logged word for word too
        return true;
    }();
    (void)ready;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    tb::game::WWWFormWithChecksum form;
    form.AddField("username", "Fuzz");
    form.AddField("score", 1234);
    auto request = WebRequest::Post("http://127.0.0.1/post/score", form.wwwForm);
    request->settings.maxReplyBytes = kLimit;
    long status = 0;
    const CURLcode code = Deliver(*request, reply, status);
    request->Finish(code, status);

    const WebRequest::Result result = request->result();
    if (result == WebRequest::Result::InProgress) tb::fuzz::Broken("a finished request is still in progress");
    if (result != WebRequest::Result::Success && request->error().empty())
        tb::fuzz::Broken("a failure without a reason");
    if (result == WebRequest::Result::Success && (status >= 400 || request->text().size() > kLimit))
        tb::fuzz::Broken("an error status or an overlong reply passed for a success");

    int handedOn = 0, failed = 0;
    tb::game::KelPostObject::Conclude(
        *request, form,
        [&](const nlohmann::json& json, const WebRequest&, const tb::game::WWWFormWithChecksum&) {
            ++handedOn;
            long long error = 0;
            std::string why;
            if (!tb::game::PostReply::ReadError(json, error, why) || error == tb::game::PostReply::kDropped)
                tb::fuzz::Broken("a reply the service marked as not for us, or unreadable, was handed on");
        },
        [&](const WebRequest&, const tb::game::WWWFormWithChecksum&) { ++failed; });
    tb::game::KelPostObjectNoChksum::Conclude(
        *request, form.wwwForm, [&](const nlohmann::json&, const WebRequest&, const tb::WWWForm&) { ++handedOn; },
        [&](const WebRequest&, const tb::WWWForm&) { ++failed; });
    if (result == WebRequest::Result::Success ? failed != 0 : failed != 2 || handedOn != 0)
        tb::fuzz::Broken("a finished post went to the wrong callback");
    return 0;
}
