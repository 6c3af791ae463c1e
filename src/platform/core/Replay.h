#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace tb {

class ScriptedInput;

// A recording of one finger: the touches of a run, by frame number, with what they were
// recorded for. As text, one touch a line, so people can read and diff them:
//
//   towerbird-replay 1
//   version 0.1.0
//   level 3
//   frame-time 0.0166667
//   120 down 270 300
//   121 move 268 280.5
//   130 up 268 200
//
// Frames count from the first frame of the run (frame 1).
struct Replay {
    struct Touch {
        int frame;
        PointerPhase phase;
        Vector2 position;
        bool operator==(const Touch&) const = default;
    };
    std::string version;
    int level = 1;
    float frameTime = 1.0f / 60.0f;
    std::vector<Touch> touches;
    // Written as "# " lines after the header, for people (how the replay was made);
    // reading a replay skips them.
    std::vector<std::string> notes;

    // Null with `error` set (naming the file and line) when the file cannot be read.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<Replay> Parse(const std::string& text, const std::string& fileName, std::string& error);
    std::string ToText() const;
    // Writes through a temporary file so a failed write leaves any old replay whole.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    // Queues every touch on `input`, `frameOffset` frames later than recorded.
    void Feed(ScriptedInput& input, int frameOffset = 0) const;
    int lastFrame() const { return touches.empty() ? 0 : touches.back().frame; }
};

}  // namespace tb
