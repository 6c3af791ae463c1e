/*
 * Registers a sink with Debug that stores each line until the capture is destroyed, and searches
 * what was stored.
 */
#include "support/LogCapture.h"

namespace tb::test {

LogCapture::LogCapture(bool echo) {
    Debug::SetConsoleEnabled(echo);
    // The sink holds `this`, so the object must stay at its address, and the destructor must
    // remove the sink.
    sinkId_ = Debug::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sinkId_);
    Debug::SetConsoleEnabled(true);
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (const Line& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace tb::test
