/*
 * Turns each design event into one JSON line, logs it and appends it to a file in the persistent
 * data folder. The file is opened anew for every event, so no handle is kept between calls and the
 * path is looked up each time. Initialize only sets a flag and logs; writing does not depend on
 * it.
 */
#include "platform/services/AnalyticsSdk.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"

namespace tb {
namespace {

bool g_initialized = false;
TB_PROCESS_STATE(g_initialized);

std::string IsoLocalTime(const std::tm& t) {
    char text[64];
    // tm counts years from 1900 and months from 0, so 124 and 0 print as 2024-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// Event names come from game code, but a stray byte must not throw out of the writer:
// invalid UTF-8 is written as U+FFFD instead.
std::string EventLine(std::string_view eventName, double value) {
    nlohmann::json line = {{"event", std::string(eventName)}, {"value", value}, {"time", IsoLocalTime(Application::LocalNow())}};
    // Indent -1 keeps the object on a single line, which the one-event-per-line format needs.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AppendLine(const std::filesystem::path& path, const std::string& line) {
    std::error_code ec;
    // The error_code form does not throw on a filesystem error; a folder that could not be made
    // shows up as a failed stream below.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    // Tested after the flush, so a failed open, write or flush all return false.
    return static_cast<bool>(out);
}

}  // namespace

void AnalyticsSdk::Initialize() {
    if (g_initialized) return;
    g_initialized = true;
    Debug::Log("AnalyticsSdk: initialised, events go to " + file().string());
}

bool AnalyticsSdk::isInitialized() { return g_initialized; }

std::filesystem::path AnalyticsSdk::file() { return Application::persistentDataPath() / "analytics.jsonl"; }

void AnalyticsSdk::DesignEvent(std::string_view eventName, double value) {
    if (!g_initialized)
        Debug::LogWarning("AnalyticsSdk.DesignEvent before Initialize; call AnalyticsSdk::Initialize() at start-up");
    const std::string line = EventLine(eventName, value);
    Debug::Log("AnalyticsSdk: design event " + line);
    if (!AppendLine(file(), line)) Debug::LogError("AnalyticsSdk: could not append to " + file().string());
}

}  // namespace tb
