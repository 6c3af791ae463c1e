/*
 * Points OpenAL Soft at its wave-file output before the tests run. A global test environment,
 * registered during static initialisation, creates a temporary directory, writes a configuration
 * there and names it in an environment variable.
 */
#include "WaveBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "support/TempDir.h"

namespace tb::test {
namespace {

std::filesystem::path g_file;

class WaveBackendEnvironment : public testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<TempDir>();
        g_file = dir_->path() / "played.wav";
        const std::filesystem::path conf = dir_->path() / "alsoft.conf";
        std::ofstream(conf) << "drivers=wave\nchannels=stereo\nsample-type=float32\nfrequency=48000\n"
                               "hrtf=false\n[wave]\nfile="
                            << g_file.string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        // This variable would take precedence over the drivers line in the configuration.
        unsetenv("ALSOFT_DRIVERS");
    }
    void TearDown() override { dir_.reset(); }

private:
    std::unique_ptr<TempDir> dir_;
};

// GoogleTest takes ownership and deletes the environment.
const testing::Environment* const kEnvironment [[maybe_unused]] =
    testing::AddGlobalTestEnvironment(new WaveBackendEnvironment);

}  // namespace

const std::filesystem::path& WaveBackend::file() { return g_file; }

}  // namespace tb::test
