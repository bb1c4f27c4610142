// Shader compilation and linking with fixed attribute slots.
#include "engine/render/gl/GlProgram.h"

#include <new>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderCache.h"

namespace engine::render {
namespace {

// Builds GL programs from vertex and fragment source and wraps them in autoreleased objects.
// create() compiles both shaders through compile(), ties the attribute names to fixed slots,
// links, and looks up the matrix uniform; a failure on the way frees what was made and returns
// null. An inert program has id 0, and its drawing methods then do nothing, so callers need no
// separate path for it. use() must come before the uniform setters, because GL writes uniforms to
// the program in use.
GLuint compile(const std::string& name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the %s below gets a terminated string even when the driver has
    // no log.
    std::vector<char> text(size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    logError("gl", "shader program %s: the %s shader does not compile: %s", name.c_str(),
             kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram* GlProgram::create(const std::string& name, const char* vertexSource,
                             const char* fragmentSource) {
    if (!hasCurrentGlContext()) {
        logError("gl", "shader program %s: no GL context", name.c_str());
        return nullptr;
    }
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = vs ? compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots take effect at link time, so these calls must come before glLinkProgram.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    glLinkProgram(program);
    // The shaders stay attached, so GL only marks them here and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        logError("gl", "shader program %s does not link: %s", name.c_str(), text);
        glDeleteProgram(program);
        return nullptr;
    }
    auto* p = new (std::nothrow) GlProgram();
    if (!p) {
        glDeleteProgram(program);
        return nullptr;
    }
    p->name_ = name;
    p->program_ = program;
    p->mvpLocation_ = glGetUniformLocation(program, UNIFORM_NAME_MVP_MATRIX);
    p->autorelease();
    return p;
}

GlProgram* GlProgram::createInert(const std::string& name) {
    auto* p = new (std::nothrow) GlProgram();
    if (!p) return nullptr;
    p->name_ = name;
    p->autorelease();
    return p;
}

GlProgram::~GlProgram() {
    // Deleting needs the context; an inert program has nothing to delete.
    if (program_ && hasCurrentGlContext()) glDeleteProgram(program_);
}

void GlProgram::use() const {
    if (program_) glUseProgram(program_);
}

void GlProgram::setUniformsForBuiltins() const {
    // The location is -1 when the linked program has no active matrix uniform.
    if (!program_ || mvpLocation_ < 0) return;
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, ShaderCache::instance().getProjection().data());
}

int GlProgram::getUniformLocation(const char* name) const {
    // An inert program answers -1, as GL does for an unknown name, and setUniformLocationWith4f()
    // ignores that value.
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

void GlProgram::setUniformLocationWith4f(int location, float x, float y, float z, float w) const {
    if (program_ && location >= 0) glUniform4f(location, x, y, z, w);
}

void GlProgram::enableVertexAttribs(unsigned flags) {
    if (!hasCurrentGlContext()) return;
    // Set every slot: a slot left on from another draw would make GL read a stale pointer.
    for (unsigned slot = 0; slot < 3; ++slot) {
        // Bit n stands for slot n: flags of 5 (binary 101) turn slots 0 and 2 on and slot 1 off.
        if (flags & (1u << slot))
            glEnableVertexAttribArray(slot);
        else
            glDisableVertexAttribArray(slot);
    }
}

}  // namespace engine::render
