#pragma once
#include <filesystem>
#include <string_view>

namespace tb {

// Our stand-in for the analytics service: every design event becomes one JSON line,
// {"event": name, "value": v, "time": "YYYY-MM-DDTHH:MM:SS"} in local time, appended to
// "analytics.jsonl" in the writable data folder and echoed to the debug log. Lines are
// only ever appended and flushed one by one, so a crash loses at most the event being
// written. Main thread only.
class AnalyticsSdk {
public:
    static void Initialize();
    static bool isInitialized();
    // An event sent before Initialize is still written, with a warning that names the fix.
    static void DesignEvent(std::string_view eventName, double value);

    // The file the events go to (follows Application::persistentDataPath()).
    static std::filesystem::path file();
};

}  // namespace tb
