/*
 * Draws a frame's list of batches with a single GLES2 shader program. The constructor builds the
 * program and two buffers; Draw clears the target, sets the shared state, then for each non-empty
 * batch chooses the transform, binds the texture and refills the same two buffers before one draw
 * call. Textures are uploaded lazily, when a batch first uses them and again when their library
 * revision changes. If the program fails to build it is 0, and frames show only the background.
 * Everything here, the destructor included, needs the GL context to be current.
 */
#include "engine/platform/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <string>

namespace engine {

namespace {

// These slots tie the shader's attributes, bound by name in Link, to the vertex layout set in
// Draw.
constexpr GLuint c_PositionAttribute = 0;
constexpr GLuint c_UvAttribute = 1;
constexpr GLuint c_ColorAttribute = 2;

// The tint's colour is multiplied by its alpha here, to match the blend function in Draw; texels
// are used as they come.
constexpr const char* c_VertexShader = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_transform;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

constexpr const char* c_FragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char message[1024] = {};
        glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
        Log::Error(std::string("GL shader did not compile: ") + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, c_VertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, c_FragmentShader);
    // Either handle may be 0 at this point; glDeleteShader ignores 0, so both can be passed
    // without a test.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, c_PositionAttribute, "a_position");
    glBindAttribLocation(program, c_UvAttribute, "a_uv");
    glBindAttribLocation(program, c_ColorAttribute, "a_color");
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they live on until the program itself is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(program, sizeof(message), nullptr, message);
        Log::Error(std::string("GL program did not link: ") + message);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool IsPowerOfTwo(int n) {
    // A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64.
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

GlRenderer::GlRenderer()
    : m_Program(Link()) {
    if (m_Program) {
        m_TransformUniform = glGetUniformLocation(m_Program, "u_transform");
        m_TextureUniform = glGetUniformLocation(m_Program, "u_texture");
    }
    glGenBuffers(1, &m_VertexBuffer);
    glGenBuffers(1, &m_IndexBuffer);
}

GlRenderer::~GlRenderer() {
    for (const Texture& texture : m_Textures) {
        // Textures that no batch has used have no GL object yet.
        if (texture.handle) {
            glDeleteTextures(1, &texture.handle);
        }
    }
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteBuffers(1, &m_IndexBuffer);
    if (m_Program) {
        glDeleteProgram(m_Program);
    }
}

void GlRenderer::BindTexture(TextureId id) {
    const TextureLibrary& library = TextureLibrary::Get();
    if (id >= m_Textures.size()) {
        // Growing to the library's full count makes room for every texture known so far at once;
        // `id` must be below that count.
        m_Textures.resize(library.GetCount());
    }
    Texture& texture = m_Textures[id];
    if (!texture.handle) {
        glGenTextures(1, &texture.handle);
    }
    // Binding comes before the revision check because the caller's draw needs this texture even
    // when there is nothing to upload.
    glBindTexture(GL_TEXTURE_2D, texture.handle);
    if (texture.revision == library.GetRevision(id)) {
        return;
    }
    texture.revision = library.GetRevision(id);
    const Image& image = library.GetImage(id);
    // Rows are tightly packed; GL's default alignment is 4 bytes, and this states the layout
    // outright.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // GLES2 mipmaps only power-of-two textures.
    const bool mipmaps = library.GetFilter(id) == TextureFilter::LinearMipmapped &&
                         IsPowerOfTwo(image.width) && IsPowerOfTwo(image.height);
    if (mipmaps) {
        // The smaller levels are built from level 0, so this has to follow the upload.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // GL's default minifying filter expects mipmaps; leaving it on a texture without them would
    // make the texture incomplete, and it would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES2 also requires clamping for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlRenderer::Draw(const DrawList& list, const Mat4& viewProjection, Color background, int width,
                      int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The background's own alpha is ignored and the target is cleared opaque.
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!m_Program) {
        return;
    }

    glEnable(GL_BLEND);
    // Source colours count as already multiplied by alpha: a white texel tinted white at alpha 0.5
    // leaves the shader as 0.5, and over black gives 0.5 + 0 * 0.5 = 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_Program);
    glUniform1i(m_TextureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    // The attribute pointers below record the array buffer bound at the time of the call, so
    // binding comes first. Refilling that buffer for each batch keeps them valid.
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glEnableVertexAttribArray(c_PositionAttribute);
    glEnableVertexAttribArray(c_UvAttribute);
    glEnableVertexAttribArray(c_ColorAttribute);
    constexpr GLsizei c_Stride = sizeof(DrawVertex);
    glVertexAttribPointer(c_PositionAttribute, 3, GL_FLOAT, GL_FALSE, c_Stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glVertexAttribPointer(c_UvAttribute, 2, GL_FLOAT, GL_FALSE, c_Stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    glVertexAttribPointer(c_ColorAttribute, 4, GL_FLOAT, GL_FALSE, c_Stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));

    // Screen batches: pixels, origin at the bottom left; z is left to the draw order.
    const Mat4 screen = Mat4::Orthographic(0.0f, static_cast<float>(width), 0.0f,
                                           static_cast<float>(height), -1000.0f, 1000.0f);
    // The flag forces an upload for the first batch drawn. The program keeps its uniform between
    // frames, so without it a leading World batch would match the initial value and could draw
    // with the last frame's screen matrix.
    bool spaceSet = false;
    DrawSpace space = DrawSpace::World;
    for (const DrawBatch& batch : list.GetBatches()) {
        if (batch.indices.empty()) {
            continue;
        }
        if (!spaceSet || batch.space != space) {
            space = batch.space;
            spaceSet = true;
            glUniformMatrix4fv(m_TransformUniform, 1, GL_FALSE,
                               space == DrawSpace::World ? viewProjection.m : screen.m);
        }
        BindTexture(batch.texture);
        // The draw call reads 16-bit indices, so a batch's indices must fit within 65535.
        m_Indices.assign(batch.indices.begin(), batch.indices.end());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(DrawVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m_Indices.size() * sizeof(std::uint16_t)),
                     m_Indices.data(), GL_STREAM_DRAW);
        // With an element buffer bound, the null pointer is an offset of 0 into it.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_Indices.size()), GL_UNSIGNED_SHORT,
                       nullptr);
    }
    glDisableVertexAttribArray(c_PositionAttribute);
    glDisableVertexAttribArray(c_UvAttribute);
    glDisableVertexAttribArray(c_ColorAttribute);
}

} // namespace engine
