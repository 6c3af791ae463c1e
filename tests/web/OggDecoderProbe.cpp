// The browser build's Ogg decoder (libvorbisfile compiled to WebAssembly), run by node on
// the host's files: every file after --decodes (the shipped sounds) decodes to the format
// its headers give, and every file after --refuses (the inputs that once broke a
// decoder) is refused with an error. One line a file; the exit status is 1 if any did
// otherwise.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/OggDecoder.h"

namespace {

std::vector<std::uint8_t> Read(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether `path` came out as it should: decoded (`refuse` false) or refused.
bool Check(const char* path, bool refuse) {
    const std::vector<std::uint8_t> bytes = Read(path);
    const tb::OggDecoder::Info info = tb::OggDecoder::ReadInfo(bytes);
    const tb::OggDecoder::Result sound = tb::OggDecoder::Decode(bytes);
    const std::string error = info.error.empty() ? sound.error : info.error;
    bool ok = false;
    if (refuse) {
        ok = !error.empty() && sound.samples.empty();
    } else {
        ok = error.empty() && bytes.size() > 0 && sound.channels == info.channels &&
             sound.frequency == info.frequency &&
             sound.samples.size() == static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels);
    }
    const std::string what = !error.empty() ? error
                                            : std::to_string(sound.channels) + " channels, " +
                                                  std::to_string(sound.frequency) + " Hz, " +
                                                  std::to_string(sound.samples.size() / std::max(sound.channels, 1)) +
                                                  " frames";
    std::printf("%-5s %s %s: %s\n", ok ? "ok" : "FAIL", refuse ? "refuses" : "decodes", path, what.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    bool refuse = false, allOk = true;
    int checked = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--decodes" || a == "--refuses") {
            refuse = a == "--refuses";
            continue;
        }
        allOk = Check(argv[i], refuse) && allOk;
        ++checked;
    }
    return allOk && checked > 0 ? 0 : 1;
}
