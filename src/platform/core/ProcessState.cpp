#include "platform/core/ProcessState.h"

#include <string>
#include <vector>

namespace tb {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

// A function-local registry: registrations run during static initialisation, in any
// order across files, possibly before this file's own globals exist.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool ProcessState::Register(std::string_view name, std::function<void()> reset) {
    Registry().push_back({std::string(name), std::move(reset)});
    return true;
}

void ProcessState::ResetAll() {
    for (const Entry& e : Registry()) e.reset();
}

int ProcessState::registeredCount() { return static_cast<int>(Registry().size()); }

}  // namespace tb
