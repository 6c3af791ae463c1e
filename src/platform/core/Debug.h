#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to every sink in the order the sinks were added; the console
// sink is there from the start. Tests add a capturing sink (see LogCapture in tests/).
// Main thread only, except that Log calls from other threads are serialised.
class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The console sink prints to stderr; headless benchmarks and noisy tests turn it off.
    static void SetConsoleEnabled(bool enabled);
};

const char* ToString(LogLevel level);

}  // namespace tb
