#pragma once
#include <functional>
#include <string_view>

namespace tb {

// The values that live for the process and that a fresh launch of the program starts
// with: class-wide handles, tuning values, the session's counters, generators. Each
// registers where it is declared, with one line (TB_PROCESS_STATE beside the definition,
// or by being a ServiceHandle), so that putting everything back is a walk over the
// registry rather than a list somebody has to keep up to date.
//
// A run that starts over inside one process (the level bot's games, autoplay, a test)
// calls ResetAll before it configures the run. The engine's own context (the clock,
// input, the active scene, the routine scheduler, the bound store, the module slots) is
// owned by the Engine object and set up afresh by each one.
//
// Main thread only. Registration happens during static initialisation.
class ProcessState {
public:
    // `reset` puts one value back to what a fresh process has. Returns true, so that a
    // registration can initialise a namespace-scope constant.
    static bool Register(std::string_view name, std::function<void()> reset);

    // Copies `value` now (its starting value, since registration runs during static
    // initialisation right after the definition) and registers putting that copy back.
    template <class T>
    static bool Keep(T& value, std::string_view name) {
        return Register(name, [&value, start = value] { value = start; });
    }

    static void ResetAll();
    static int registeredCount();
};

}  // namespace tb

#define TB_PROCESS_STATE_CAT2(a, b) a##b
#define TB_PROCESS_STATE_CAT(a, b) TB_PROCESS_STATE_CAT2(a, b)
// Registers a variable defined just above, in a source file, with its starting value.
#define TB_PROCESS_STATE(variable)                                                       \
    [[maybe_unused]] static const bool TB_PROCESS_STATE_CAT(tbProcessState_, __LINE__) = \
        ::tb::ProcessState::Keep(variable, #variable)
// The same for a class-wide member, written in the class right after the member.
#define TB_PROCESS_MEMBER(member) \
    static inline const bool TB_PROCESS_STATE_CAT(tbProcessState_, member) = ::tb::ProcessState::Keep(member, #member)
// Registers a statement that puts some state back, for state that is not a plain value.
#define TB_PROCESS_RESET(name, ...)                                                      \
    [[maybe_unused]] static const bool TB_PROCESS_STATE_CAT(tbProcessReset_, __LINE__) = \
        ::tb::ProcessState::Register(name, [] { __VA_ARGS__; })
