#include "platform/render/ProgramBinaryCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/render/Gl.h"

namespace tb {
namespace {

constexpr char kMagic[4] = {'T', 'B', 'P', 'B'};

std::filesystem::path& FolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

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

std::string_view GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? std::string_view(s) : std::string_view();
}

std::filesystem::path FileOf(uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return ProgramBinaryCache::folder() / name;
}

}  // namespace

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
    // Magic, format, then the driver's bytes.
    if (size <= 8 || size > (64 << 20)) return false;
    std::vector<char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size) || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    GLenum format = 0;
    std::memcpy(&format, bytes.data() + 4, sizeof format);
    glProgramBinary(program, format, bytes.data() + 8, static_cast<GLsizei>(size - 8));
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
    std::vector<char> bytes(8 + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + 8);
    if (written <= 0) return;
    std::memcpy(bytes.data(), kMagic, 4);
    std::memcpy(bytes.data() + 4, &format, sizeof format);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = FileOf(key);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(8 + static_cast<size_t>(written)));
        if (!out) {
            Debug::LogWarning("shader cache: cannot write " + temp.string() + "; shaders compile again next start");
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Debug::LogWarning("shader cache: cannot keep " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
    }
}

}  // namespace tb
