/*
 * Runs one checksummed post as a coroutine, from building the request to passing the finished one
 * to Conclude. Conclude picks the reply or the failure branch by the request's result. A post
 * refused for lack of a valid secret goes through the same Conclude call as one that was sent. The
 * component owns the request across frames and releases it only after Conclude has returned.
 */
#include "game/net/KelPostObject.h"

#include "game/net/KelPostServer.h"
#include "game/net/PostReply.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace tb::game {

void KelPostObject::Start() { StartCoroutine(Post_CR(), "Post_CR"); }

Routine KelPostObject::Post_CR() {
    if (KelPostServer::debug()) Debug::Log("<color=#3355DD>KelPOSTServer->Post: " + url + "</color>\n\n");
    request_ = WebRequest::Post(url, form.wwwForm);
    // Without the secret the service would refuse the post anyway; it is not sent.
    if (const PostSecret& secret = KelPostServer::secret(); !secret.valid()) {
        // This branch never suspends, so Conclude runs in the same step as the refusal.
        request_->Refuse(WebRequest::Result::ConnectionError, "not sent: " + secret.problem());
    } else {
        // The body stays form-encoded; the service expects this content type regardless.
        for (const auto& [name, value] : form.GetHeaders()) request_->SetRequestHeader(name, value);
        request_->SendWebRequest();
        co_await WaitUntil{[this] { return request_->isDone(); }};
    }
    // Saved now because request_ is already reset when the destroy decision is made.
    const bool replied = request_->result() == WebRequest::Result::Success;
    Conclude(*request_, form, SuccessAction, FailAction);
    request_.reset();
    if (replied) Destroy(gameObject());
}

void KelPostObject::Conclude(const WebRequest& request, const WWWFormWithChecksum& form,
                             const SuccessCallback& onSuccess, const FailCallback& onFail) {
    if (request.result() == WebRequest::Result::Success) {
        HandleReply(request, form, onSuccess);
    } else {
        HandleFailure(request, form, onFail);
    }
}

void KelPostObject::HandleReply(const WebRequest& request, const WWWFormWithChecksum& form,
                                const SuccessCallback& onSuccess) {
    const std::string reply = PostReply::Trim(request.text());
    if (KelPostServer::debug())
        Debug::Log("<color=#00DD00>KelPOSTServer->Result from " + request.url() + form.GetDebugURL() +
                   "</color>: \n\n" + reply + "\n");
    nlohmann::json json;
    long long error = 0;
    std::string why;
    // ReadError runs only on a reply that parsed, and whichever step fails leaves its reason in
    // why. An unreadable reply calls neither callback, and one with error -1000 is dropped
    // silently; any other error number still reaches onSuccess.
    if (!PostReply::Parse(reply, json, why) || !PostReply::ReadError(json, error, why)) {
        Debug::LogWarning("Could not parse json:" + reply + " err:" + why);
    } else if (onSuccess && error != PostReply::kDropped) {
        onSuccess(json, request, form);
    }
}

void KelPostObject::HandleFailure(const WebRequest& request, const WWWFormWithChecksum& form,
                                  const FailCallback& onFail) {
    Debug::LogError("<color=#DD0000>KelPOSTServer->Post: " + request.url() + "</color>" + form.GetDebugURL() +
                    "\nFailed with error:" + request.error());
    // An empty std::function throws when called, hence the test.
    if (onFail) onFail(request, form);
}

}  // namespace tb::game
