/*
 * Records named start steps in order against one steady clock, which changes to the system time do
 * not disturb, and prints them as one line.
 */
#include "platform/core/StartTimeline.h"

#include <chrono>
#include <cstdio>

namespace tb {
namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation, before main.
const Clock::time_point kProcessBegin = Clock::now();

// Built on first use, so a mark made during static initialisation finds the list ready.
std::vector<StartTimeline::Step>& Marks() {
    static std::vector<StartTimeline::Step> marks;
    return marks;
}

}  // namespace

double StartTimeline::NowMs() { return std::chrono::duration<double, std::milli>(Clock::now() - kProcessBegin).count(); }

void StartTimeline::Mark(std::string_view name) {
    for (const Step& m : Marks())
        if (m.name == name) return;
    Marks().push_back({std::string(name), NowMs()});
}

const std::vector<StartTimeline::Step>& StartTimeline::marks() { return Marks(); }

std::string StartTimeline::Summary() {
    std::string line;
    char number[32];
    for (const Step& m : Marks()) {
        if (!line.empty()) line += ", ";
        // The space belongs to the format: "window" at 12.04 becomes "window 12.0".
        std::snprintf(number, sizeof number, " %.1f", m.ms);
        line += m.name;
        line += number;
    }
    return line;
}

}  // namespace tb
