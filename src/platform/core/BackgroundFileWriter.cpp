#include "platform/core/BackgroundFileWriter.h"

#include <algorithm>
#include <utility>

#include "platform/core/AtomicFile.h"

namespace tb {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobQueued_.notify_one();
    if (thread_.joinable()) thread_.join();
}

std::uint64_t BackgroundFileWriter::Write(std::filesystem::path file, std::string bytes, bool sync) {
    std::lock_guard lock(mutex_);
    Queue({std::move(file), std::move(bytes), sync, ++lastJob_});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    jobQueued_.notify_one();
    return lastJob_;
}

// At most one job per file waits, in the place its file first took in the queue: the
// order of files stays as given, and a file's newest content is the one written.
void BackgroundFileWriter::Queue(Job job) {
    auto same = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.file == job.file; });
    if (same == queue_.end()) {
        queue_.push_back(std::move(job));
    } else {
        *same = std::move(job);
    }
}

void BackgroundFileWriter::Wait() {
    std::unique_lock lock(mutex_);
    jobDone_.wait(lock, [&] { return Idle(); });
}

std::vector<BackgroundFileWriter::Failure> BackgroundFileWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void BackgroundFileWriter::SetJobHook(JobHook hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

// The lock is let go while a job is written, so that the owner can hand over the next
// one (which then waits its turn) without waiting for the disk.
void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        jobQueued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        const JobHook hook = hook_;
        lock.unlock();
        if (hook) hook(job.file, job.bytes);
        std::string error = AtomicFile::Replace(job.file, job.bytes, job.sync);
        lock.lock();
        busy_ = false;
        if (!error.empty()) failures_.push_back({std::move(job.file), job.number, std::move(error)});
        jobDone_.notify_all();
    }
}

}  // namespace tb
