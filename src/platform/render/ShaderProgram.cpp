/*
 * Builds a GL program from vertex and fragment source, or restores it from the binary cache, and
 * passes uniform values to it. The constructor does all the building and leaves the program id at
 * 0 on failure, having logged why. Uniform locations are looked up once per program and kept by
 * enumeration index, so a setter costs an array read and a GL call. Setters write to whichever
 * program is current, so Use() has to come before them.
 */
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Debug.h"
#include "platform/render/Gl.h"
#include "platform/render/ProgramBinaryCache.h"

namespace tb {
namespace {

// Same order as the Uniform enumeration.
const char* const kUniformNames[] = {
    "u_viewProj", "u_shadowMatrix", "u_cameraPos", "u_mainTexST", "u_mainTex", "u_color", "u_emission",
    "u_lightDir", "u_lightColor", "u_ambientSky", "u_ambientGround", "u_lightingParams", "u_shadowMap",
    "u_shadowNormalBias", "u_spotCount", "u_spotPosition", "u_spotDirection", "u_spotColor",
    "u_bendAmount", "u_bendOrigin", "u_bendCenter", "u_bendParams",
    "u_gradientTop", "u_gradientBottom", "u_source", "u_screenSize", "u_viewportOrigin", "u_srgbSlots", "u_slots",
};
// Catches a missing or extra name, but not two names in swapped places.
static_assert(sizeof kUniformNames / sizeof kUniformNames[0] == static_cast<size_t>(Uniform::Count));

// GL's length counts the terminating null, so the returned text ends in one. A length of 0 still
// gets a one-byte buffer.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns 0 after logging and deleting a shader that fails; otherwise the caller must delete the
// result.
GLuint Compile(GLenum stage, std::string_view name, std::string_view defines, std::string_view body) {
    std::string source = "#version 300 es\n";
    source += defines;
    // Ends the last define's line, so the body cannot run on into it.
    source += "\n";
    source += body;
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Debug::LogError(std::string("shader ") + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertex, std::string_view fragment,
                             std::string_view defines)
    : name_(name) {
    // -1 is also GL's answer for an unknown uniform, so on a program that failed to build every
    // setter does nothing.
    for (int& l : locations_) l = -1;
    // A second start links from the binary the first one kept.
    const uint64_t key = ProgramBinaryCache::KeyOf(name, defines, vertex, fragment);
    program_ = glCreateProgram();
    if (ProgramBinaryCache::Load(program_, key)) {
        FindLocations();
        return;
    }
    // A failed load discards this program object; linking starts from a fresh one.
    glDeleteProgram(program_);
    program_ = 0;
    // Both stages compile before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, name, defines, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, name, defines, fragment);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // The hint only affects a later link, so it goes before glLinkProgram.
        if (ProgramBinaryCache::Supported()) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            Debug::LogError("shader " + name_ + " does not link: " + InfoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // An attached shader is only marked for deletion here and goes when its program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) return;
    ProgramBinaryCache::Store(program_, key);
    FindLocations();
}

// Needs a linked program; uniforms it does not use come back as -1.
void ShaderProgram::FindLocations() {
    for (int i = 0; i < static_cast<int>(Uniform::Count); ++i)
        locations_[i] = glGetUniformLocation(program_, kUniformNames[i]);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

void ShaderProgram::Set(Uniform u, int v) const {
    if (Location(u) >= 0) glUniform1i(Location(u), v);
}
void ShaderProgram::Set(Uniform u, float v) const {
    if (Location(u) >= 0) glUniform1f(Location(u), v);
}
void ShaderProgram::Set(Uniform u, float x, float y) const {
    if (Location(u) >= 0) glUniform2f(Location(u), x, y);
}
void ShaderProgram::Set(Uniform u, float x, float y, float z) const {
    if (Location(u) >= 0) glUniform3f(Location(u), x, y, z);
}
void ShaderProgram::Set(Uniform u, float x, float y, float z, float w) const {
    if (Location(u) >= 0) glUniform4f(Location(u), x, y, z, w);
}
// glm stores matrices column by column as GL expects, hence no transpose.
void ShaderProgram::Set(Uniform u, const glm::mat4& m) const {
    if (Location(u) >= 0) glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
// `count` is in vec4s: a count of 3 reads 12 floats from `values`.
void ShaderProgram::SetArray4(Uniform u, const float* values, int count) const {
    if (Location(u) >= 0 && count > 0) glUniform4fv(Location(u), count, values);
}
void ShaderProgram::SetArrayInt(Uniform u, const int* values, int count) const {
    if (Location(u) >= 0 && count > 0) glUniform1iv(Location(u), count, values);
}

}  // namespace tb
