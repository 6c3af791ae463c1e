/*
 * Creates one scene object per post and keeps the two settings that the posts share. Post only
 * fills the component and returns; sending begins when the component starts. The secret and the
 * debug flag are loaded at first use and kept until ResetSettings.
 */
#include "game/net/KelPostServer.h"

#include <optional>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessState.h"

namespace tb::game {
namespace {

// An empty optional means not read yet, so a secret that loaded as invalid or a flag that is false
// is not read again for each post.
struct Settings {
    std::optional<PostSecret> secret;
    std::optional<bool> debug;
};

Settings& State() {
    static Settings s;
    return s;
}

}  // namespace

// A run that starts over reads the secret and the debug flag afresh, as a launch would.
TB_PROCESS_RESET("KelPostServer settings", KelPostServer::ResetSettings());

void KelPostServer::Post(const std::string& url, WWWFormWithChecksum form) { Post(url, std::move(form), {}, {}); }

void KelPostServer::Post(const std::string& url, WWWFormWithChecksum form, KelPostObject::SuccessCallback SuccessAction,
                         KelPostObject::FailCallback FailAction) {
    GameObject* go = GameObject::Create("Post " + LastPathPiece(url));
    if (!go) return;  // no running scene; Create said so
    auto* post = go->AddComponent<KelPostObject>();
    // Filling the fields after AddComponent is early enough, because Start reads them in the next
    // frame.
    post->url = url;
    post->form = std::move(form);
    post->SuccessAction = std::move(SuccessAction);
    post->FailAction = std::move(FailAction);
}

const PostSecret& KelPostServer::secret() {
    Settings& s = State();
    if (!s.secret) s.secret = PostSecret::Load();
    return *s.secret;
}

bool KelPostServer::debug() {
    Settings& s = State();
    if (!s.debug) s.debug = Application::isDebugBuild();
    return *s.debug;
}

void KelPostServer::SetDebug(bool on) { State().debug = on; }

// Empties both optionals; a reference obtained from secret() must not be used afterwards.
void KelPostServer::ResetSettings() { State() = {}; }

// "a/b/save" gives "save", and a text without a slash comes back whole.
std::string KelPostServer::LastPathPiece(const std::string& url) {
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace tb::game
