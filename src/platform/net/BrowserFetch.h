#pragma once
#include <map>
#include <string>

#include "platform/net/WebRequestSettings.h"

namespace tb {

// The browser build's transport for WebRequest: a POST through the browser's fetch
// (BrowserFetch.js), started at once and polled each frame by NetModule. Natively there is
// no browser: Start returns 0 and nothing finishes (libcurl carries the requests there).
class BrowserFetch {
public:
    // What became of a request, as BrowserFetch.js reports it.
    enum class Kind { Reply = 0, ConnectionError = 1, TooLarge = 2, Redirect = 3 };
    struct Outcome {
        Kind kind = Kind::ConnectionError;
        long status = 0;          // the HTTP status of a reply
        std::string statusText;   // "Not Found"
        std::string body;         // a reply's bytes
        std::string error;        // why it failed, for the other kinds
    };

    // The request's number, never 0 in the browser. The whole request runs under
    // `settings.totalTimeoutSeconds` (a browser has no separate connect timeout) and
    // a reply larger than `settings.maxReplyBytes` is dropped while it arrives.
    static int Start(const std::string& url, const std::string& body,
                     const std::map<std::string, std::string>& headers, const WebRequestSettings& settings);
    // True once request `id` has finished, with `out` filled and the request forgotten.
    static bool Poll(int id, Outcome& out);
    // Stops request `id` if it is still running and forgets it.
    static void Cancel(int id);
};

}  // namespace tb
