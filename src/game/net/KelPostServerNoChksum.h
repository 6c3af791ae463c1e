#pragma once
#include <string>

#include "game/net/KelPostObjectNoChksum.h"
#include "platform/net/WWWForm.h"

namespace tb::game {

// Sends a plain web form, with its own content type and no checksum, as KelPostServer
// sends a checksummed one: from a scene object named "Post", polled across frames.
// Its log lines follow KelPostServer::debug().
class KelPostServerNoChksum {
public:
    static void Post(const std::string& url, WWWForm form);
    static void Post(const std::string& url, WWWForm form, KelPostObjectNoChksum::SuccessCallback SuccessAction,
                     KelPostObjectNoChksum::FailCallback FailAction);
};

}  // namespace tb::game
