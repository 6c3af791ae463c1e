#pragma once
#include <cstddef>

namespace tb {

// Limits every web request runs under, so that a silent or hostile server can neither
// hold a request for ever nor fill the memory. NetModule keeps the defaults for new
// requests; a request may be given its own before it is sent (tests shorten them).
struct WebRequestSettings {
    float connectTimeoutSeconds = 10.0f;  // until the connection (and TLS) stands
    float totalTimeoutSeconds = 30.0f;    // the whole request, reply included
    size_t maxReplyBytes = 4u * 1024u * 1024u;
};

}  // namespace tb
