/*
 * Builds clips from WAV or Ogg files or from samples in memory, and puts off filling file-backed
 * clips until data() is first called. Loading keeps only the path, channel count, frequency and
 * frame count; a non-empty file_ marks samples still to be read. ReadSamples then empties file_
 * and fills data_ with frames_ * channels_ floats, or with silence if the file fails. That first
 * call writes mutable members without a lock, so let it finish before other threads use the clip.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/OggDecoder.h"
#include "platform/core/WholeFile.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace tb {
namespace {

// Reads at offsets of an open file, for the decoder's header walk.
WavDecoder::ReadAt Reader(std::ifstream& in) {
    // The lambda keeps a reference to the stream, so the stream must outlive it.
    return [&in](std::uint64_t offset, std::size_t n, std::uint8_t* out) {
        // A short read leaves the fail bit set, which would make the next seek fail.
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return in.gcount() == static_cast<std::streamsize>(n);
    };
}

// Opening at the end lets tellg give the file size. `readable` tells a file that won't open from
// one whose header is bad, which is reported in the header's error.
WavDecoder::Header ReadHeader(const std::filesystem::path& path, bool& readable) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    readable = static_cast<bool>(in);
    if (!readable) return {};
    const auto size = static_cast<std::uint64_t>(in.tellg());
    return WavDecoder::ReadHeader(size, Reader(in));
}

bool ReadWhole(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) { return WholeFile::Read(path, bytes); }

// An Ogg Vorbis file: its headers now, its samples decoded when first asked for.
std::unique_ptr<AudioClip> LoadOgg(const std::filesystem::path& path, const std::string& where) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(path, bytes)) {
        Debug::LogError(where + "the file cannot be read");
        return nullptr;
    }
    const OggDecoder::Info info = OggDecoder::ReadInfo(bytes);
    if (!info.error.empty()) {
        Debug::LogError(where + info.error);
        return nullptr;
    }
    return std::make_unique<AudioClip>(path.stem().string(), path, info.channels, info.frequency, info.frames);
}

// The samples of an Ogg clip, `count` of them; silence where the file no longer gives them.
void DecodeOgg(const std::filesystem::path& file, std::size_t count, std::vector<float>& out) {
    std::vector<std::uint8_t> bytes;
    // An unreadable file becomes an empty result, so it shares the error and silence path with a
    // failed decode.
    OggDecoder::Result ogg = ReadWhole(file, bytes) ? OggDecoder::Decode(bytes) : OggDecoder::Result{};
    if (ogg.samples.empty())
        Debug::LogError("AudioClip: '" + file.string() + "' changed or went away since it was loaded; it plays silence");
    out = std::move(ogg.samples);
    // Pads or cuts to the promised length: if 2000 samples are due and 1500 were decoded, 500
    // zeros follow.
    out.resize(count, 0.0f);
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

// data_ is declared before frames_ and so is filled first; the count must come from data_, as
// `samples` has been moved from. Six samples in two channels make 3 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : data_(std::move(samples)), channels_(channels), frequency_(frequency),
      frames_(static_cast<int>(data_.size()) / channels) {
    setName(std::move(name));
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int frames)
    : file_(std::move(file)), channels_(channels), frequency_(frequency), frames_(frames) {
    setName(std::move(name));
}

const std::vector<float>& AudioClip::data() const {
    if (!file_.empty()) ReadSamples();
    return data_;
}

// The header was read when the clip was loaded; the file is read again for its samples.
// Should it have changed or gone since, the clip keeps its length and plays silence.
void AudioClip::ReadSamples() const {
    // Emptying file_ before reading means one attempt only: after a failure, later calls return
    // the silence without touching the disk.
    const std::filesystem::path file = std::move(file_);
    file_.clear();
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t count = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
    if (file.extension() == ".ogg") return DecodeOgg(file, count, data_);
    bool readable = false;
    const WavDecoder::Header h = ReadHeader(file, readable);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(h.dataBytes));
    std::ifstream in(file, std::ios::binary);
    // The order matters: the samples are read into `bytes` only after the header matches the
    // stored values.
    const bool same = readable && h.error.empty() && h.channels == channels_ && h.frequency == frequency_ &&
                      h.frames() == frames_ && in && Reader(in)(h.dataOffset, bytes.size(), bytes.data());
    if (!same) {
        Debug::LogError("AudioClip: '" + file.string() + "' changed or went away since it was loaded; it plays silence");
        data_.assign(count, 0.0f);
        return;
    }
    WavDecoder::Convert(h, bytes, data_);
}

// Runs before the members are destroyed, so the engine still gets a whole clip. There may be no
// engine.
AudioClip::~AudioClip() {
    if (AudioEngine* engine = AudioEngine::instance()) engine->ForgetClip(*this);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // The channel test comes first, so a count of 0 never reaches the modulo. Five samples in two
    // channels leave 1 over and are refused.
    const bool valid = (channels == 1 || channels == 2) && frequency > 0 && samples.size() % channels == 0;
    assert(valid && "AudioClip::Create needs 1 or 2 channels, a positive frequency and whole frames");
    if (!valid) return nullptr;
    return std::make_unique<AudioClip>(std::move(name), std::move(samples), channels, frequency);
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    const std::string where = "AudioClip: cannot load '" + path.string() + "': ";
    // The match is exact and case-sensitive; any other extension is read as WAV.
    if (path.extension() == ".ogg") return LoadOgg(path, where);
    bool readable = false;
    const WavDecoder::Header h = ReadHeader(path, readable);
    if (!readable) {
        Debug::LogError(where + "the file cannot be read");
        return nullptr;
    }
    if (!h.error.empty()) {
        Debug::LogError(where + h.error);
        return nullptr;
    }
    if (h.truncated)
        Debug::LogWarning("AudioClip: '" + path.string() + "' is cut short; playing the part that is there");
    return std::make_unique<AudioClip>(path.stem().string(), path, h.channels, h.frequency, h.frames());
}

}  // namespace tb
