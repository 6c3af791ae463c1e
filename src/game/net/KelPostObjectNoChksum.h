#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/net/WWWForm.h"
#include "platform/net/WebRequest.h"

namespace tb::game {

// One plain post in flight (see KelPostServerNoChksum). Every parsed reply goes to
// SuccessAction, whatever its "error"; after it the object destroys itself, after a
// failure it stays.
class KelPostObjectNoChksum : public Component {
public:
    using SuccessCallback =
        std::function<void(const nlohmann::json& reply, const WebRequest& request, const WWWForm& form)>;
    using FailCallback = std::function<void(const WebRequest& request, const WWWForm& form)>;

    std::string url;
    WWWForm form;
    SuccessCallback SuccessAction;
    FailCallback FailAction;

    void Start() override;

    // What the post does with its finished request: a reply is read and handed on (or
    // logged when it cannot be read), a failure logged and handed to `onFail`. Static so
    // that a reply can be fed to it without a socket (the fuzz target).
    static void Conclude(const WebRequest& request, const WWWForm& form, const SuccessCallback& onSuccess,
                         const FailCallback& onFail);

private:
    Routine Post_CR();
    static void HandleReply(const WebRequest& request, const WWWForm& form, const SuccessCallback& onSuccess);
    static void HandleFailure(const WebRequest& request, const WWWForm& form, const FailCallback& onFail);

    std::unique_ptr<WebRequest> request_;
};

}  // namespace tb::game
