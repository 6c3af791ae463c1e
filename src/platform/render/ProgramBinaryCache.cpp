#include "platform/render/ProgramBinaryCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Debug.h"
#include "platform/render/Gl.h"

namespace tb {
namespace {

// A file: magic, the driver's format, the key, a checksum of the driver's bytes, then
// those bytes. Mesa's llvmpipe crashes on some damaged binaries instead of refusing
// them, so only bytes that are whole as they were written reach the driver.
constexpr char kMagic[4] = {'T', 'B', 'P', '2'};
struct Header {
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint64_t checksum;
};
static_assert(sizeof(Header) == 24);

// A local static is built on first use, so SetFolder works even when called during static
// initialisation.
std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// This is 64-bit FNV-1a, chained by passing the previous hash as `h`. Reading bytes as unsigned
// keeps those above 127 from being sign-extended into the upper bits. Changing any step renames
// every file, so existing binaries would no longer be found.
uint64_t Fnv(uint64_t h, std::string_view text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // A separator, so that ("ab", "c") and ("a", "bc") differ.
    h ^= 0xFFu;
    h *= 1099511628211ull;
    return h;
}

uint64_t Checksum(const char* bytes, size_t size) { return Fnv(14695981039346656037ull, {bytes, size}); }

// glGetString returns null on an error, and a string_view must not be built from null.
std::string_view GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? std::string_view(s) : std::string_view();
}

}  // namespace

std::filesystem::path ProgramBinaryCache::FileOf(uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return folder() / name;
}

void ProgramBinaryCache::SetFolder(std::filesystem::path folder) { FolderSetting() = std::move(folder); }

std::filesystem::path ProgramBinaryCache::folder() { return FolderSetting(); }

bool ProgramBinaryCache::Supported() {
#ifdef __EMSCRIPTEN__
    // WebGL 2 keeps no program binaries; asking it for their formats is an error there.
    return false;
#else
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
#endif
}

uint64_t ProgramBinaryCache::KeyOf(std::string_view name, std::string_view defines, std::string_view vertex,
                                   std::string_view fragment) {
    uint64_t h = 14695981039346656037ull;
    for (std::string_view part : {name, defines, vertex, fragment, GlString(GL_VENDOR), GlString(GL_RENDERER),
                                  GlString(GL_VERSION)})
        h = Fnv(h, part);
    return h;
}

bool ProgramBinaryCache::Load(unsigned program, uint64_t key) {
    if (folder().empty() || !Supported()) return false;
    std::ifstream in(FileOf(key), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size <= static_cast<std::streamoff>(sizeof(Header)) || size > (64 << 20)) return false;
    std::vector<char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return false;
    Header h;
    std::memcpy(&h, bytes.data(), sizeof h);
    const char* driverBytes = bytes.data() + sizeof h;
    const size_t driverSize = bytes.size() - sizeof h;
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.key != key || h.checksum != Checksum(driverBytes, driverSize))
        return false;
    glProgramBinary(program, h.format, driverBytes, static_cast<GLsizei>(driverSize));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void ProgramBinaryCache::Store(unsigned program, uint64_t key) {
    const std::filesystem::path dir = folder();
    if (dir.empty() || !Supported()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> bytes(sizeof(Header) + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(Header));
    if (written <= 0) return;
    bytes.resize(sizeof(Header) + static_cast<size_t>(written));
    Header h;
    std::memcpy(h.magic, kMagic, 4);
    h.format = format;
    h.key = key;
    h.checksum = Checksum(bytes.data() + sizeof h, static_cast<size_t>(written));
    std::memcpy(bytes.data(), &h, sizeof h);
    // Without fsync: a first start writes every program, and a file cut short fails its
    // checksum and is compiled again.
    const std::string error = AtomicFile::Replace(FileOf(key), std::string_view(bytes.data(), bytes.size()), false);
    if (!error.empty()) Debug::LogWarning("shader cache: " + error + "; shaders compile again next start");
}

}  // namespace tb
