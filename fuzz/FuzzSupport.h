#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tb {
class Engine;
}

namespace tb::fuzz {

// A folder of this process's own for the files a reader must find on disk, removed at exit.
const std::filesystem::path& Scratch();
void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// One headless engine for the whole run, with the real assets and an overlay folder
// (Scratch()/"overlay") where a target puts the file under test, so that what it refers
// to (parts, sprites, clips) is found. Logging is silenced: every input logs errors.
Engine& SharedEngine();
// Stops the run loudly (libFuzzer and the driver both report it as a crash): a reader
// broke a promise that is not a crash by itself, such as a round trip.
[[noreturn]] void Broken(const std::string& what);

}  // namespace tb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
