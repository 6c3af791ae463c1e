#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BackgroundFileWriter.h"

namespace tb::test {

// Holds every write a background writer starts, on the writer's thread, until the test
// lets them go, and records each one's bytes in the order they started: a write can be
// caught in flight without any timing. The hook keeps its own state, so a writer that
// outlives this object (or dies first) is safe either way.
class HeldWrites {
public:
    explicit HeldWrites(BackgroundFileWriter& writer) {
        writer.SetJobHook([state = state_](const std::filesystem::path&, std::string_view bytes) {
            std::unique_lock lock(state->mutex);
            state->started.emplace_back(bytes);
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
        });
    }
    ~HeldWrites() { Release(); }
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

    // Returns once `count` writes have started; unless released, the last one is held.
    void WaitUntilStarted(std::size_t count) {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return state_->started.size() >= count; });
    }
    // Lets the held write and every later one go on.
    void Release() {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }
    std::vector<std::string> started() const {
        std::lock_guard lock(state_->mutex);
        return state_->started;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::string> started;
        bool released = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tb::test
