/*
 * Describes the current GL context by reading its strings and limits and deriving a shader level,
 * a memory size and an id from them. ReadGraphicsInfo makes the GL calls and passes the results to
 * ShaderLevelFromVersions and GraphicsMemoryMb, which touch no GL themselves: one takes plain
 * strings, the other a callback for the memory query. An unreadable version or a refused query
 * ends as 0 rather than as an error.
 */
#include "engine/platform/GlDeviceInfo.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

namespace {

// glGetString returns null on failure, which must not reach the std::string constructor; callers
// see an empty string instead.
std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

struct Version {
    int major;
    int minor;
    bool es;
};

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The first "M.m" of `text`, and whether the text names OpenGL ES; none without a version.
std::optional<Version> ParseVersion(std::string_view text) {
    // Writing the bound as i + 2 < size avoids the unsigned wrap that size - 2 would give on texts
    // shorter than two characters.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (IsDigit(text[i]) && text[i + 1] == '.' && IsDigit(text[i + 2])) {
            // Only one digit is kept on each side of the dot, so GLSL "4.60" becomes 4 and 6, and
            // "3.20" becomes 3 and 2, the same minor as GL ES 3.2.
            return Version{text[i] - '0', text[i + 2] - '0',
                           text.find("ES") != std::string_view::npos};
        }
    }
    return std::nullopt;
}

// Both ES numberings (GL ES 3.x, GLSL ES 3.x0) map the same way.
int LevelOfEs3(int minor) {
    return minor >= 2 ? 50 : minor == 1 ? 45 : 35;
}

// Desktop 4.x, GL or GLSL: compute shaders came with 4.3.
int LevelOfDesktop4(int minor) {
    return minor >= 3 ? 50 : 45;
}

int LevelOfGl(Version v) {
    if (v.es) {
        return v.major >= 3 ? LevelOfEs3(v.minor) : v.major == 2 ? 20 : 0;
    }
    if (v.major >= 4) {
        return LevelOfDesktop4(v.minor);
    }
    return v.major == 3 ? 35 : v.major == 2 ? 20 : 0;
}

// Desktop GLSL numbers follow GL's from 3.30 on; 1.30 to 1.50 came with GL 3.0 to 3.2.
int LevelOfGlsl(Version v) {
    if (v.es) {
        return v.major >= 3 ? LevelOfEs3(v.minor) : v.major == 1 ? 20 : 0;
    }
    if (v.major >= 4) {
        return LevelOfDesktop4(v.minor);
    }
    // GLSL "1.30" parses as 1 and 3 and lands with the 3.x versions, while "1.20" stays at 20.
    if (v.major == 3 || (v.major == 1 && v.minor >= 3)) {
        return 35;
    }
    return v.major == 1 ? 20 : 0;
}

// FNV-1a, folded to a positive int.
int HashId(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash & 0x7FFFFFFFu);
}

bool HasExtension(std::string_view extensions, std::string_view name) {
    // Accepts a match only when spaces or the ends of the list surround it. After a partial match
    // the search resumes one character further on, so a longer name that contains this one does
    // not hide a later exact entry.
    for (std::size_t at = extensions.find(name); at != std::string_view::npos;
         at = extensions.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || extensions[at - 1] == ' ') &&
            (end == extensions.size() || extensions[end] == ' ')) {
            return true;
        }
    }
    return false;
}

// The driver's answer to a memory query, in KB; 0 when it refuses it.
int QueryKb(unsigned query) {
    // GL keeps errors until they are read, so older ones are drained first; otherwise the check
    // below would blame this query for them.
    while (glGetError() != GL_NO_ERROR) {
    }
    // GL_ATI_meminfo writes four integers, so a single one would be overrun; the first is the
    // figure used.
    GLint kb[4] = {};
    glGetIntegerv(static_cast<GLenum>(query), kb);
    return glGetError() == GL_NO_ERROR ? kb[0] : 0;
}

} // namespace

int ShaderLevelFromVersions(std::string_view glVersion, std::string_view shadingVersion) {
    const std::optional<Version> gl = ParseVersion(glVersion);
    const std::optional<Version> glsl = ParseVersion(shadingVersion);
    if (gl && glsl) {
        // A GL string worth 50 with a GLSL string worth 35 gives 35.
        return std::min(LevelOfGl(*gl), LevelOfGlsl(*glsl));
    }
    return gl ? LevelOfGl(*gl) : glsl ? LevelOfGlsl(*glsl) : 0;
}

int GraphicsMemoryMb(std::string_view extensions, const std::function<int(unsigned)>& queryKb) {
    int kb = 0;
    if (HasExtension(extensions, "GL_NVX_gpu_memory_info")) {
        kb = queryKb(c_NvxDedicatedVideoMemory);
    } else if (HasExtension(extensions, "GL_ATI_meminfo")) {
        kb = queryKb(c_AtiTextureFreeMemory);
    }
    return std::max(0, kb / 1024);
}

bool ReadGraphicsInfo(DeviceInfo& info) {
    // The renderer name doubles as the test for a working context, so it is read before `info` is
    // touched.
    const std::string renderer = GlString(GL_RENDERER);
    if (renderer.empty()) {
        return false;
    }
    info.graphicsRead = true;
    info.graphicsDeviceName = renderer;
    info.graphicsDeviceVendor = GlString(GL_VENDOR);
    info.graphicsDeviceVersion = GlString(GL_VERSION);
    info.graphicsShadingVersion = GlString(GL_SHADING_LANGUAGE_VERSION);
    // The id depends on the two names alone, so a driver update that changes only the version
    // string keeps it.
    info.graphicsDeviceId = HashId(info.graphicsDeviceVendor + "/" + renderer);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    info.graphicsMaxTextureSize = maxTexture;
    info.graphicsShaderLevel =
        ShaderLevelFromVersions(info.graphicsDeviceVersion, info.graphicsShadingVersion);
    info.graphicsMemorySize = GraphicsMemoryMb(GlString(GL_EXTENSIONS), QueryKb);
    info.graphicsMultiThreaded = false;
    return true;
}

} // namespace engine
