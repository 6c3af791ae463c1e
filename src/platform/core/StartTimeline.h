#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tb {

// When each step of the start was done, in milliseconds from the process's first
// moment (static initialisation, so the dynamic loader's time before it is not in it).
// The window, the device and the scene loader mark their steps; the launcher prints
// the list for the start benchmark. Main thread only; only the first mark of a name counts.
class StartTimeline {
public:
    struct Step {
        std::string name;
        double ms = 0;
    };

    static void Mark(std::string_view name);
    static double NowMs();
    static const std::vector<Step>& marks();
    // "sdl video 3.1, window 12.0, ...": one line for a log or the benchmark.
    static std::string Summary();
};

}  // namespace tb
