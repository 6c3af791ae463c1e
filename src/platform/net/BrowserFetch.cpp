#include "platform/net/BrowserFetch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cmath>

namespace tb {
namespace {

// `headers` holds "name\nvalue\n" for each header: none may hold a line break
// (WebRequest::SetRequestHeader refuses them).
EM_JS(int, tb_fetch_start,
      (const char* url, const char* body, int bodySize, const char* headers, int timeoutMs, double maxBytes), {
          var pairs = UTF8ToString(headers).split("\n");
          pairs.pop();
          return Module["towerbirdFetch"].start(UTF8ToString(url), HEAPU8.slice(body, body + bodySize), pairs,
                                                timeoutMs, maxBytes);
      });

// -1 while request `id` runs, else its kind; an unknown number reads as a lost connection.
EM_JS(int, tb_fetch_kind, (int id), {
    var entry = Module["towerbirdFetch"].entry(id);
    return entry ? entry.kind : 1;
});

EM_JS(int, tb_fetch_status, (int id), {
    var entry = Module["towerbirdFetch"].entry(id);
    return entry ? entry.status : 0;
});

// Part `which` of a finished request (0 the reply, 1 the error, 2 the status text), as
// bytes: its size, then a copy into `out`.
EM_JS(int, tb_fetch_part_size, (int id, int which), {
    var entry = Module["towerbirdFetch"].entry(id);
    if (!entry) return 0;
    if (which === 0) return entry.body.length;
    return lengthBytesUTF8(which === 1 ? entry.error : entry.statusText);
});

EM_JS(void, tb_fetch_part_copy, (int id, int which, char* out, int size), {
    var entry = Module["towerbirdFetch"].entry(id);
    if (!entry) return;
    if (which === 0) HEAPU8.set(entry.body.subarray(0, size), out);
    else stringToUTF8(which === 1 ? entry.error : entry.statusText, out, size + 1);
});

EM_JS(void, tb_fetch_cancel, (int id), { Module["towerbirdFetch"].cancel(id); });

std::string Part(int id, int which) {
    // stringToUTF8 also writes a terminator: the one std::string keeps after its bytes.
    std::string text(static_cast<size_t>(tb_fetch_part_size(id, which)), '\0');
    if (!text.empty()) tb_fetch_part_copy(id, which, text.data(), static_cast<int>(text.size()));
    return text;
}

int Milliseconds(float seconds) { return seconds > 0.0f ? static_cast<int>(std::lround(seconds * 1000.0f)) : 1; }

}  // namespace

int BrowserFetch::Start(const std::string& url, const std::string& body,
                        const std::map<std::string, std::string>& headers, const WebRequestSettings& settings) {
    std::string pairs;
    for (const auto& [name, value] : headers) pairs += name + "\n" + value + "\n";
    return tb_fetch_start(url.c_str(), body.data(), static_cast<int>(body.size()), pairs.c_str(),
                          Milliseconds(settings.totalTimeoutSeconds), static_cast<double>(settings.maxReplyBytes));
}

bool BrowserFetch::Poll(int id, Outcome& out) {
    const int kind = tb_fetch_kind(id);
    if (kind < 0) return false;
    out.kind = static_cast<Kind>(kind);
    out.status = tb_fetch_status(id);
    out.body = Part(id, 0);
    out.error = Part(id, 1);
    out.statusText = Part(id, 2);
    tb_fetch_cancel(id);
    return true;
}

void BrowserFetch::Cancel(int id) { tb_fetch_cancel(id); }

}  // namespace tb

#else

namespace tb {

int BrowserFetch::Start(const std::string&, const std::string&, const std::map<std::string, std::string>&,
                        const WebRequestSettings&) {
    return 0;
}
bool BrowserFetch::Poll(int, Outcome&) { return false; }
void BrowserFetch::Cancel(int) {}

}  // namespace tb

#endif
