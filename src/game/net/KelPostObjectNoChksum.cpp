/*
 * Sends a plain form from a coroutine and hands its end to the success or failure handler. No
 * secret is consulted, so the request always goes out. The handlers and their callbacks work on
 * request_, which is reset once they have returned.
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
    if (request_->result() == WebRequest::Result::Success) {
        HandleReply();
    } else {
        HandleFailure();
    }
    request_.reset();
}

void KelPostObjectNoChksum::HandleReply() {
    const std::string reply = PostReply::Trim(request_->text());
    if (KelPostServer::debug())
        Debug::Log("<color=#005500>KelPOSTServer->Result from " + request_->url() + "</color>: \n\n" + reply + "\n");
    nlohmann::json json;
    std::string why;
    // ReadError is not called here, so a reply that KelPostObject would drop reaches the callback,
    // which has to look at the error itself.
    if (!PostReply::Parse(reply, json, why)) {
        Debug::LogWarning("Could not parse json:" + reply + " err:" + why);
    } else if (SuccessAction) {
        SuccessAction(json, *request_, form);
    }
    // Runs after an unparsable reply too; that post leaves only the warning in the log.
    Destroy(gameObject());
}

void KelPostObjectNoChksum::HandleFailure() {
    Debug::LogError("<color=#770000>KelPOSTServer->Post: " + url + "</color>\nFailed with error:" + request_->error());
    if (FailAction) FailAction(*request_, form);
}

}  // namespace tb::game
