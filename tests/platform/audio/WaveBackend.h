#pragma once
#include <filesystem>

namespace tb::test {

// OpenAL Soft reads its configuration once per process, at its first use, so the
// wave-file backend is set up for this whole program before any test runs: every
// device a test opens writes what it plays to file() (stereo float at 48 kHz, no HRTF),
// which the test reads back once it has closed the device.
class WaveBackend {
public:
    static const std::filesystem::path& file();
};

}  // namespace tb::test
