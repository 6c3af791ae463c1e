// A stand-in for libFuzzer where the build is not made with clang (the tests): replays
// every input file it is given, then mutates them at random for a few seconds. It has no
// coverage feedback, so it finds only shallow faults; scripts/fuzz runs the real thing.
// A failure prints the seed and the mutation number, which repeat it exactly:
//   fuzz_replay --seed S --seconds 0 --mutations N FILES...
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> ReadInputs(const std::vector<std::string>& paths) {
    std::vector<Bytes> inputs;
    auto add = [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const std::string& p : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file() && e.path().filename() != "README.md") add(e.path());
        } else if (std::filesystem::is_regular_file(p, ec)) {
            add(p);
        }
    }
    return inputs;
}

// Text that readers of numbers and structure stumble on.
const char* const kTokens[] = {"1e309", "-1", "0", "2147483647", "2147483648", "-2147483648", "nan", "inf", "{", "}",
                               "[", "]", "\"", ":", ",", "\n", "%", "\\u0000", "null", "true", "99999999999999999999"};

Bytes Mutate(const std::vector<Bytes>& inputs, std::mt19937& random) {
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    Bytes b = inputs.empty() ? Bytes{} : inputs[pick(inputs.size())];
    const int steps = 1 + int(pick(4));
    for (int s = 0; s < steps; ++s) {
        switch (pick(6)) {
            case 0:  // flip a byte
                if (!b.empty()) b[pick(b.size())] ^= std::uint8_t(1u << pick(8));
                break;
            case 1:  // random byte
                if (!b.empty()) b[pick(b.size())] = std::uint8_t(pick(256));
                break;
            case 2:  // cut
                b.resize(pick(b.size() + 1));
                break;
            case 3: {  // remove a range
                const std::size_t at = pick(b.size() + 1), n = pick(b.size() - at + 1);
                b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
                break;
            }
            case 4: {  // a token in
                const std::string t = kTokens[pick(std::size(kTokens))];
                b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), t.begin(), t.end());
                break;
            }
            default: {  // a piece of another input
                if (inputs.empty()) break;
                const Bytes& o = inputs[pick(inputs.size())];
                const std::size_t from = pick(o.size() + 1), n = std::min<std::size_t>(pick(o.size() - from + 1), 4096);
                b.insert(b.begin() + std::ptrdiff_t(pick(b.size() + 1)), o.begin() + std::ptrdiff_t(from),
                         o.begin() + std::ptrdiff_t(from + n));
            }
        }
    }
    return b;
}

unsigned gSeed = 0;
volatile long gMutation = 0;

// What repeats a failure, written as the process dies (from a signal handler, or from the
// sanitizer's death callback in a sanitized build).
void TellHowToRepeat() {
    char line[160];
    const int n = std::snprintf(line, sizeof line, "\nfuzz driver: failed at seed %u mutation %ld (0: a given input)\n",
                                gSeed, gMutation);
    if (n > 0) (void)!::write(2, line, size_t(n));
}

void OnFatalSignal(int signal) {
    TellHowToRepeat();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

int main(int argc, char** argv) {
    double seconds = 3.0;
    long maxMutations = -1;
    unsigned seed = std::random_device{}();
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--mutations" && i + 1 < argc) maxMutations = std::atol(argv[++i]);
        else paths.push_back(a);
    }
    gSeed = seed;
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(s, OnFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(TellHowToRepeat);
    const std::vector<Bytes> inputs = ReadInputs(paths);
    std::printf("%s: seed %u, %zu inputs\n", argv[0], seed, inputs.size());
    std::fflush(stdout);
    for (const Bytes& b : inputs) LLVMFuzzerTestOneInput(b.data(), b.size());
    std::mt19937 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long n = 0;
    for (; maxMutations < 0 ? std::chrono::steady_clock::now() < end : n < maxMutations; ++n) {
        const Bytes b = Mutate(inputs, random);
        if (maxMutations >= 0 && n + 1 < maxMutations) continue;  // replaying one: skip to it
        gMutation = n + 1;
        LLVMFuzzerTestOneInput(b.data(), b.size());
    }
    std::printf("%s: %zu inputs replayed, %ld mutations, none failed\n", argv[0], inputs.size(), n);
    return 0;
}
