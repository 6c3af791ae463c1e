#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tb {

// Replaces whole files (AtomicFile) on a thread of its own, so that the thread that
// hands a file over, the frame's, never waits for the disk: an fsync on a phone's flash
// can cost a frame. It knows nothing of what the bytes mean.
//
// Each job is a file's whole new content. A newer job for a file replaces one for the
// same file that has not started yet (the newer holds everything the older would have
// written); otherwise jobs are written in the order they were given, so an older content
// never lands after a newer one. The thread starts with the first job (an owner that
// never writes costs no thread) and is joined by the destructor, which first writes
// everything handed over. One thread, the owner's, hands jobs over and waits; failures
// wait for it too (TakeFailures), so that it logs them on its own thread.
class BackgroundFileWriter {
public:
    struct Failure {
        std::filesystem::path file;
        std::uint64_t job = 0;
        std::string error;  // as AtomicFile gives it, naming the file
    };
    // Runs on the writer's thread just before a job is written (tests hold a job there).
    using JobHook = std::function<void(const std::filesystem::path& file, std::string_view bytes)>;

    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Hands over `bytes` as the new content of `file` and returns at once, with the job's
    // number (from 1, rising); `sync` as for AtomicFile::Replace.
    std::uint64_t Write(std::filesystem::path file, std::string bytes, bool sync);
    // Returns once every job handed over has been written (or failed).
    void Wait();
    // The jobs that failed since the last call, oldest first.
    std::vector<Failure> TakeFailures();
    void SetJobHook(JobHook hook);

private:
    struct Job {
        std::filesystem::path file;
        std::string bytes;
        bool sync = true;
        std::uint64_t number = 0;
    };

    void Run();
    void Queue(Job job);
    bool Idle() const { return queue_.empty() && !busy_; }

    std::mutex mutex_;
    std::condition_variable jobQueued_;
    std::condition_variable jobDone_;
    std::deque<Job> queue_;
    std::vector<Failure> failures_;
    JobHook hook_;
    std::uint64_t lastJob_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tb
