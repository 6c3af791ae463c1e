#include "platform/audio/OggDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

// The game decodes with libvorbisfile, natively and in the browser (built there from
// Debian's source): it checks every length a damaged or hostile file gives (it is fuzzed
// upstream for years), where stb_vorbis wrote past its buffers on a comment header of a
// few wrong bytes.
#include <vorbis/vorbisfile.h>

namespace tb {

namespace {

// Why the decoder is not even tried on `bytes`; empty when it may be.
std::string Unfit(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S')
        return "not an Ogg file (no \"OggS\" at its start)";
    // stb_vorbis takes the length as an int, so a larger size would not survive the casts below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return "too large for the Ogg decoder";
    return {};
}

std::string ChannelError(int channels) {
    if (channels == 1 || channels == 2) return {};
    return "has " + std::to_string(channels) + " channels; sounds are mono or stereo";
}

// The bytes of the file as libvorbisfile's stream.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

size_t ReadMemory(void* to, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (s->bytes.size() - s->at) / size);
    std::memcpy(to, s->bytes.data() + s->at, items * size);
    s->at += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                                                           : static_cast<ogg_int64_t>(s->bytes.size());
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    if (offset < -base || offset > static_cast<ogg_int64_t>(s->bytes.size()) - base) return -1;
    s->at = static_cast<size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

// An open stream of the file, closed when it goes; `error` says why it did not open.
class VorbisFile {
public:
    explicit VorbisFile(std::span<const std::uint8_t> bytes) : stream_{bytes} {
        const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        open_ = ov_open_callbacks(&stream_, &file_, nullptr, 0, callbacks) == 0;
        if (!open_) error = "not a readable Ogg Vorbis stream";
        else if (ov_streams(&file_) != 1) error = "holds several chained streams; a sound is one";
    }
    ~VorbisFile() {
        if (open_) ov_clear(&file_);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    OggVorbis_File* get() { return &file_; }
    std::string error;

private:
    MemoryStream stream_;
    OggVorbis_File file_{};
    bool open_ = false;
};

}  // namespace

OggDecoder::Info OggDecoder::ReadInfo(std::span<const std::uint8_t> bytes) {
    Info out;
    if (out.error = Unfit(bytes); !out.error.empty()) return out;
    VorbisFile v(bytes);
    if (out.error = v.error; !out.error.empty()) return out;
    const vorbis_info* info = ov_info(v.get(), 0);
    const ogg_int64_t frames = ov_pcm_total(v.get(), 0);
    out.channels = info ? info->channels : 0;
    out.frequency = info && info->rate > 0 && info->rate <= INT_MAX ? static_cast<int>(info->rate) : 0;
    out.frames = frames < 0 || frames > INT_MAX ? 0 : static_cast<int>(frames);
    if (out.error = ChannelError(out.channels); !out.error.empty()) return out;
    if (out.frequency <= 0 || out.frames <= 0) out.error = "holds no sound";
    return out;
}

// As many frames as the headers promise at most; a hole in the data (a damaged page) is
// skipped, as a player would hear it.
OggDecoder::Result OggDecoder::Decode(std::span<const std::uint8_t> bytes) {
    Result out;
    const Info info = ReadInfo(bytes);
    if (out.error = info.error; !out.error.empty()) return out;
    VorbisFile v(bytes);
    out.samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    size_t frames = 0;
    for (int link = 0; frames < static_cast<size_t>(info.frames);) {
        float** pcm = nullptr;
        const long got = ov_read_float(v.get(), &pcm, static_cast<int>(std::min<size_t>(4096, info.frames - frames)), &link);
        if (got == OV_HOLE) continue;
        if (got <= 0) break;
        for (long f = 0; f < got; ++f)
            for (int c = 0; c < info.channels; ++c) out.samples.push_back(pcm[c][f]);
        frames += static_cast<size_t>(got);
    }
    if (frames == 0) {
        out.samples.clear();
        out.error = "not a readable Ogg Vorbis stream";
        return out;
    }
    out.channels = info.channels;
    out.frequency = info.frequency;
    return out;
}

}  // namespace tb
