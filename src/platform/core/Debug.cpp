/*
 * Sends each log line to stderr and then to the registered sinks, from one mutex-guarded state.
 * Write copies that state under the lock and delivers after releasing it. Adding or removing a
 * sink thus affects later lines only.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace tb {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
};

// Built on the first call, so static initialisers in other files can already log.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<SinkEntry> sinks;
    bool console;
    {
        std::lock_guard lock(s.mutex);
        // Sinks run from a copy because one that logs or removes itself would deadlock on the held
        // mutex.
        sinks = s.sinks;
        console = s.console;
    }
    if (console) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
    }
    for (const SinkEntry& e : sinks) e.sink(level, message);
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused, so removing one twice does nothing.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::SetConsoleEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

}  // namespace tb
