/*
 * Keeps one process-wide list of distinct notice texts in the order they were posted, until Clear
 * empties it.
 */
#include "platform/core/ScreenNotice.h"

#include <algorithm>

namespace tb {
namespace {

// Built on first use, so even a post during static initialization finds a constructed list.
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

void ScreenNotice::Post(std::string text) {
    auto& lines = Lines();
    if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(std::move(text));
}

const std::vector<std::string>& ScreenNotice::lines() { return Lines(); }

void ScreenNotice::Clear() { Lines().clear(); }

}  // namespace tb
