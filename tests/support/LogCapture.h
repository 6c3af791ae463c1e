#pragma once
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace tb::test {

// Records every log line while it lives; the console stays quiet unless asked.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line of this level contains `fragment`.
    bool Contains(LogLevel level, const std::string& fragment) const;
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
};

}  // namespace tb::test
