// The replay format (--replay files): parsed, and what parses writes back to itself.
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<tb::Replay> replay = tb::Replay::Parse(text, "fuzz.replay", error);
    if (!replay) {
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file name and a colon.
        if (error.rfind("fuzz.replay:", 0) != 0) tb::fuzz::Broken("a refusal that does not name the file: " + error);
        return 0;
    }
    std::optional<tb::Replay> again = tb::Replay::Parse(replay->ToText(), "again", error);
    // The second parse is tested first, so its fields are read only when there is a replay to
    // compare.
    if (!again || again->touches != replay->touches || again->level != replay->level ||
        again->frameTime != replay->frameTime)
        tb::fuzz::Broken("a replay does not read back as written: " + error);
    return 0;
}
