#include "platform/audio/AudioClip.h"

#include <cassert>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace tb {
namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Clips are assets by path, like templates and sprites.
const bool kLoaderRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(AudioClip), {".wav", ".ogg"},
                              [](const std::filesystem::path& file, std::string_view) -> std::unique_ptr<Object> {
                                  return AudioClip::Load(file);
                              });
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : data_(std::move(samples)), channels_(channels), frequency_(frequency) {
    setName(std::move(name));
}

AudioClip::~AudioClip() {
    if (AudioEngine* engine = AudioEngine::instance()) engine->ForgetClip(*this);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    const bool valid = (channels == 1 || channels == 2) && frequency > 0 && samples.size() % channels == 0;
    assert(valid && "AudioClip::Create needs 1 or 2 channels, a positive frequency and whole frames");
    if (!valid) return nullptr;
    return std::make_unique<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    const std::string where = "AudioClip: cannot load '" + path.string() + "': ";
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        Debug::LogError(where + "the file cannot be read");
        return nullptr;
    }
    WavDecoder::Result wav = path.extension() == ".ogg" ? OggDecoder::Decode(bytes) : WavDecoder::Decode(bytes);
    if (!wav.error.empty()) {
        Debug::LogError(where + wav.error);
        return nullptr;
    }
    if (wav.truncated)
        Debug::LogWarning("AudioClip: '" + path.string() + "' is cut short; playing the part that is there");
    return std::make_unique<AudioClip>(path.stem().string(), std::move(wav.samples), wav.channels, wav.frequency);
}

}  // namespace tb
