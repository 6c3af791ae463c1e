/*
 * Creates a scene object for each plain post, moves the form and callbacks into its component and
 * returns before anything is sent. The short overload passes empty callbacks, which the component
 * tests before calling, so its caller hears nothing back.
 */
#include "game/net/KelPostServerNoChksum.h"

#include "platform/core/GameObject.h"

namespace tb::game {

void KelPostServerNoChksum::Post(const std::string& url, WWWForm form) { Post(url, std::move(form), {}, {}); }

void KelPostServerNoChksum::Post(const std::string& url, WWWForm form,
                                 KelPostObjectNoChksum::SuccessCallback SuccessAction,
                                 KelPostObjectNoChksum::FailCallback FailAction) {
    GameObject* go = GameObject::Create("Post");
    if (!go) return;  // no running scene; Create said so
    auto* post = go->AddComponent<KelPostObjectNoChksum>();
    post->url = url;
    post->form = std::move(form);
    post->SuccessAction = std::move(SuccessAction);
    post->FailAction = std::move(FailAction);
}

}  // namespace tb::game
