#include "platform/core/Replay.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/AtomicFile.h"

namespace tb {
namespace {

const char* PhaseName(PointerPhase p) {
    switch (p) {
        case PointerPhase::Down: return "down";
        case PointerPhase::Move: return "move";
        case PointerPhase::Up: return "up";
    }
    // Reached only by a value outside the three phases; Parse refuses a touch with this word.
    return "?";
}

// Leaves `out` untouched when the word is unknown.
bool ParsePhase(const std::string& s, PointerPhase& out) {
    if (s == "down") return out = PointerPhase::Down, true;
    if (s == "move") return out = PointerPhase::Move, true;
    if (s == "up") return out = PointerPhase::Up, true;
    return false;
}

// A recorded level is a few kilobytes; this is room for hours of touches, and it stops
// a wrong file (a device, a video) from being read into memory whole.
constexpr std::size_t kMaxBytes = 4u << 20;
// Days of play at 60 frames a second, and far enough below the integer limit that a
// run's end (ten seconds after the last touch) and a frame offset stay in range.
constexpr int kMaxFrame = 100'000'000;

}  // namespace

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    ++lineNo;
    if (!std::getline(in, line) || line != "towerbird-replay 1") return fail("not a replay (expected \"towerbird-replay 1\")");
    // Header lines left out keep the defaults of the struct, and a repeated one overrides the
    // earlier.
    Replay r;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "version") {
            words >> r.version;
        } else if (first == "level") {
            if (!(words >> r.level) || r.level < 1) return fail("level takes a number from 1");
        } else if (first == "frame-time") {
            // Written as a negated range so that NaN would be refused too.
            if (!(words >> r.frameTime) || !(r.frameTime > 0.0f && r.frameTime <= 1.0f))
                return fail("frame-time takes seconds between 0 and 1");
        } else {
            Touch t{};
            std::string phase;
            // The number must fill the whole word: "12x" stops at the x and is refused here, while
            // "-3" parses and falls to the range check.
            auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), t.frame);
            if (ec == std::errc::result_out_of_range) t.frame = -1;  // refused by the range check below
            else if (ec != std::errc{} || end != first.data() + first.size())
                return fail("expected a frame number, version, level or frame-time, found \"" + first + "\"");
            if (t.frame < 1 || t.frame > kMaxFrame)
                return fail("frame " + first + " is out of range; frames count from 1 to " + std::to_string(kMaxFrame));
            if (!(words >> phase >> t.position.x >> t.position.y) || !ParsePhase(phase, t.phase))
                return fail("a touch is: FRAME down|move|up X Y");
            // Equal frames are fine (120, 120, 130); going back is not. lastFrame() relies on this
            // order.
            if (!r.touches.empty() && t.frame < r.touches.back().frame) return fail("touches must come in frame order");
            r.touches.push_back(t);
        }
    }
    return r;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open";
        return std::nullopt;
    }
    // One byte more than the limit: a file of exactly 4194304 bytes passes, and one that fills all
    // 4194305 is known to be too large.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
        error = file.string() + ": larger than " + std::to_string(kMaxBytes >> 20) +
                " MB, too large for a replay (a recorded level is a few kilobytes); is it the right file?";
        return std::nullopt;
    }
    // A file shorter than the buffer ends the read with the eof and fail bits set, which is normal
    // here, so only bad() is tested.
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}

std::string Replay::ToText() const {
    std::ostringstream out;
    out << "towerbird-replay 1\n";
    out << "version " << version << "\n";
    out << "level " << level << "\n";
    char buf[64];
    // Nine significant digits bring a float back exactly: 1/60 is written as 0.0166666675.
    std::snprintf(buf, sizeof buf, "%.9g", frameTime);
    out << "frame-time " << buf << "\n";
    for (const std::string& note : notes) out << "# " << note << "\n";
    for (const Touch& t : touches) {
        std::snprintf(buf, sizeof buf, "%.9g %.9g", t.position.x, t.position.y);
        out << t.frame << " " << PhaseName(t.phase) << " " << buf << "\n";
    }
    return out.str();
}

// Recorded replays are the bot's proof of a level and a player's record of a run: a kill
// or a power cut leaves the old file or the new one, never a torn one.
bool Replay::Save(const std::filesystem::path& file, std::string& error) const {
    error = AtomicFile::Replace(file, ToText(), true);
    return error.empty();
}

void Replay::Feed(ScriptedInput& input, int frameOffset) const {
    // With an offset of 60, a touch recorded at frame 120 is queued for frame 180.
    for (const Touch& t : touches) input.PointerAt(t.frame + frameOffset, t.phase, t.position);
}

}  // namespace tb
