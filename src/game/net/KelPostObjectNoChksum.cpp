/*
 * Runs one plain form post as a coroutine: build, send, wait until done, then hand the finished
 * request to Conclude. Conclude splits on the request's result, and the reply branch trims and
 * parses the text before calling back. No secret is consulted and no headers are set here, so
 * every post is sent.
 */
#include "game/net/KelPostObjectNoChksum.h"

#include "game/net/KelPostServer.h"
#include "game/net/PostReply.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace tb::game {

void KelPostObjectNoChksum::Start() { StartCoroutine(Post_CR(), "Post_CR"); }

Routine KelPostObjectNoChksum::Post_CR() {
    if (KelPostServer::debug()) Debug::Log("<color=#000055>KelPOSTServer->Post: " + url + "</color>\n\n");
    request_ = WebRequest::Post(url, form);
    request_->SendWebRequest();
    co_await WaitUntil{[this] { return request_->isDone(); }};
    // Read before the reset below, since the request no longer exists when the object decides
    // whether to destroy itself.
    const bool replied = request_->result() == WebRequest::Result::Success;
    Conclude(*request_, form, SuccessAction, FailAction);
    request_.reset();
    if (replied) Destroy(gameObject());
}

void KelPostObjectNoChksum::Conclude(const WebRequest& request, const WWWForm& form, const SuccessCallback& onSuccess,
                                     const FailCallback& onFail) {
    if (request.result() == WebRequest::Result::Success) {
        HandleReply(request, form, onSuccess);
    } else {
        HandleFailure(request, form, onFail);
    }
}

void KelPostObjectNoChksum::HandleReply(const WebRequest& request, const WWWForm& form,
                                        const SuccessCallback& onSuccess) {
    const std::string reply = PostReply::Trim(request.text());
    if (KelPostServer::debug())
        Debug::Log("<color=#005500>KelPOSTServer->Result from " + request.url() + "</color>: \n\n" + reply + "\n");
    nlohmann::json json;
    std::string why;
    // Text that is not JSON is only logged: neither callback runs, though the object still goes
    // away because the request itself succeeded.
    if (!PostReply::Parse(reply, json, why)) {
        Debug::LogWarning("Could not parse json:" + reply + " err:" + why);
    } else if (onSuccess) {
        onSuccess(json, request, form);
    }
}

void KelPostObjectNoChksum::HandleFailure(const WebRequest& request, const WWWForm& form, const FailCallback& onFail) {
    Debug::LogError("<color=#770000>KelPOSTServer->Post: " + request.url() + "</color>\nFailed with error:" +
                    request.error());
    // The error is logged even when the caller gave no callback.
    if (onFail) onFail(request, form);
}

}  // namespace tb::game
