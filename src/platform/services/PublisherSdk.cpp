/*
 * Keeps the SDK's state in one process-wide object and reports readiness through a pump object
 * placed in the scene. Initialize notes the current frame, the pump calls Poll, and the first Poll
 * in a later frame sets ready and runs the waiting listeners. Level notifications bypass this
 * path: they are stored and logged at once, even before Initialize.
 */
#include "platform/services/PublisherSdk.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/PublisherSdkPump.h"
#include "platform/core/ProcessState.h"

namespace tb {

const char* ToString(PublisherSdk::LevelEvent event) {
    switch (event) {
        case PublisherSdk::LevelEvent::Started: return "LevelStarted";
        case PublisherSdk::LevelEvent::Completed: return "LevelCompleted";
        case PublisherSdk::LevelEvent::Failed: return "LevelFailed";
    }
    return "?";
}

PublisherSdk& PublisherSdk::Api() {
    static PublisherSdk api;
    return api;
}

void PublisherSdk::AddReadyListener(ReadyListener listener) {
    // Calling an empty std::function throws, so it is refused here rather than failing later in
    // Poll.
    if (!listener) return;
    listeners_.push_back(std::move(listener));
    // Before Initialize nothing counts as pending, so this makes no pump and the listener simply
    // waits.
    EnsurePump();
}

void PublisherSdk::Initialize() {
    if (initialized_) return EnsurePump();
    initialized_ = true;
    initFrame_ = Time::frameCount();
    Debug::Log("PublisherSdk: initialising");
    EnsurePump();
}

void PublisherSdk::Poll() {
    // Initialize in frame 10 makes every Poll in frame 10 return here; frame 11 is the first that
    // can report.
    if (!initialized_ || Time::frameCount() <= initFrame_) return;
    if (!ready_) {
        ready_ = true;
        Debug::Log("PublisherSdk: ready");
    }
    // Taken out first: a listener may add another, which then waits for the next frame.
    std::vector<ReadyListener> due = std::move(listeners_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before listeners
    // can add to it.
    listeners_.clear();
    for (ReadyListener& listener : due) listener();
}

void PublisherSdk::LevelStarted(long level) { Notify(LevelEvent::Started, level); }
void PublisherSdk::LevelCompleted(long level) { Notify(LevelEvent::Completed, level); }
void PublisherSdk::LevelFailed(long level) { Notify(LevelEvent::Failed, level); }

void PublisherSdk::Notify(LevelEvent event, long level) {
    notifications_.push_back({event, level});
    Debug::Log(std::string("PublisherSdk: ") + ToString(event) + " " + std::to_string(level));
}

TB_PROCESS_RESET("PublisherSdk", PublisherSdk::Api().Reset());

void PublisherSdk::Reset() {
    // The pump must go before the assignment below, which drops the reference to it along with the
    // listeners and notifications.
    if (GameObject* pump = pump_.get()) Object::Destroy(pump);
    *this = PublisherSdk{};
}

// The pump lives in the running scene. A scene switch before the report removes it;
// the next Initialize or AddReadyListener then makes a new one.
void PublisherSdk::EnsurePump() {
    // At most one pump is wanted, only while work is due, and it needs an active scene to live in.
    if (pump_ || !hasPendingWork() || !Scene::active()) return;
    GameObject* go = GameObject::Create("PublisherSdk");
    go->AddComponent<PublisherSdkPump>();
    pump_ = go;
}

}  // namespace tb
