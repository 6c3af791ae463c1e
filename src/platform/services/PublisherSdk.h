#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace tb {

class GameObject;

// Our stand-in for the publisher's SDK: one process-wide API object with a "ready"
// report and the level notifications. Like the real service it becomes ready a little
// after it is initialised: on the first frame after Initialize, on the main thread, so
// a listener may load a scene or touch any object. Notifications are logged and kept
// in memory in the order sent (what a test or the level bot reads back).
// Main thread only.
class PublisherSdk {
public:
    enum class LevelEvent { Started, Completed, Failed };
    struct LevelNotification {
        LevelEvent event;
        long level;
        bool operator==(const LevelNotification&) const = default;
    };
    using ReadyListener = std::function<void()>;

    static PublisherSdk& Api();

    // Each listener is called once, in the order added, when the SDK is ready; one added
    // after that is called at the SDK's next per-frame turn (never from inside this
    // call), so no listener misses the report. The SDK outlives scenes: a listener that
    // calls a component captures a Ref to it.
    void AddReadyListener(ReadyListener listener);
    // A second call changes nothing, except that it gives a report that a scene switch
    // interrupted its turn again.
    void Initialize();
    bool isInitialized() const { return initialized_; }
    bool isReady() const { return ready_; }

    void LevelStarted(long level);
    void LevelCompleted(long level);
    void LevelFailed(long level);
    const std::vector<LevelNotification>& notifications() const { return notifications_; }

    // Called once a frame by the pump while something is due; reports ready when the
    // frame after Initialize has come.
    void Poll();
    bool hasPendingWork() const { return initialized_ && (!ready_ || !listeners_.empty()); }
    // Back to the state of a fresh process (tests that relaunch the game).
    void Reset();

private:
    void EnsurePump();
    void Notify(LevelEvent event, long level);

    std::vector<ReadyListener> listeners_;  // waiting for the next ready report
    std::vector<LevelNotification> notifications_;
    Ref<GameObject> pump_;
    int initFrame_ = 0;
    bool initialized_ = false;
    bool ready_ = false;
};

const char* ToString(PublisherSdk::LevelEvent event);

}  // namespace tb
