#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/net/WWWFormWithChecksum.h"
#include "platform/core/Component.h"
#include "platform/net/WebRequest.h"

namespace tb::game {

// One checksummed post in flight, on a scene object of its own made by
// KelPostServer::Post. It sends the form when it starts and polls the request once per
// frame. After a reply it destroys its object; after a failure the object stays for
// the rest of the scene. The callbacks see the request only while they run.
class KelPostObject : public Component {
public:
    using SuccessCallback =
        std::function<void(const nlohmann::json& reply, const WebRequest& request, const WWWFormWithChecksum& form)>;
    using FailCallback = std::function<void(const WebRequest& request, const WWWFormWithChecksum& form)>;

    std::string url;
    WWWFormWithChecksum form;
    SuccessCallback SuccessAction;
    FailCallback FailAction;

    void Start() override;

    // What the post does with its finished request: a reply is read and handed on (or
    // logged when it cannot be read), a failure logged and handed to `onFail`. Static so
    // that a reply can be fed to it without a socket (the fuzz target).
    static void Conclude(const WebRequest& request, const WWWFormWithChecksum& form, const SuccessCallback& onSuccess,
                         const FailCallback& onFail);

private:
    Routine Post_CR();
    static void HandleReply(const WebRequest& request, const WWWFormWithChecksum& form, const SuccessCallback& onSuccess);
    static void HandleFailure(const WebRequest& request, const WWWFormWithChecksum& form, const FailCallback& onFail);

    std::unique_ptr<WebRequest> request_;
};

}  // namespace tb::game
