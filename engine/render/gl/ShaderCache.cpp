// The built-in programs' sources and the program cache.
#include "engine/render/gl/ShaderCache.h"

#include "engine/render/gl/Gl.h"

namespace engine::render {
namespace {

const char* const positionUColorVertex = R"(
attribute vec2 a_position;
uniform mat4 u_MVPMatrix;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    gl_PointSize = 1.0;
}
)";

// Callers give a straight colour; the frame is blended premultiplied.
const char* const positionUColorFragment = R"(
precision mediump float;
uniform vec4 u_color;
void main() {
    gl_FragColor = vec4(u_color.rgb * u_color.a, u_color.a);
}
)";

const char* const positionTextureColorVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The tint is multiplied in as it arrives, without the alpha step of the flat-colour shader,
// because this program expects premultiplied colours.
const char* const positionTextureColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

}  // namespace

ShaderCache& ShaderCache::instance() {
    static ShaderCache cache;
    return cache;
}

ShaderCache::ShaderCache() : projection_(ortho(1136, 640)) {}

GlProgram* ShaderCache::getProgram(const std::string& name) {
    auto it = programs_.find(name);
    if (it != programs_.end()) return it->second.get();
    const char* vs = nullptr;
    const char* fs = nullptr;
    if (name == SHADER_NAME_POSITION_U_COLOR) {
        vs = positionUColorVertex, fs = positionUColorFragment;
    } else if (name == SHADER_NAME_POSITION_TEXTURE_COLOR) {
        vs = positionTextureColorVertex, fs = positionTextureColorFragment;
    } else {
        return nullptr;
    }
    auto& inert = inert_[name];
    if (inert) return inert.get();  // failed before in this context: said once already
    if (GlProgram* p = GlProgram::create(name, vs, fs)) {
        // Looking the name up in inert_ made an empty entry; it goes, so that map holds failures
        // only. The reference `inert` is dangling from here on.
        inert_.erase(name);
        programs_[name] = p;
        if (name == SHADER_NAME_POSITION_TEXTURE_COLOR) {
            // glUniform1i writes to the program in use, so use() must come first. The sampler then
            // reads texture unit 0.
            p->use();
            glUniform1i(p->getUniformLocation(UNIFORM_NAME_TEXTURE), 0);
        }
        return p;
    }
    // Kept under its name, so later calls return it without compiling again until clear() or
    // abandon().
    inert = GlProgram::createInert(name);
    return inert.get();
}

void ShaderCache::abandon() {
    // Each program is told to abandon before clear() drops the references, so that letting go of
    // it does not touch the lost context.
    for (auto& [name, program] : programs_) program->abandon();
    clear();
}

void ShaderCache::clear() {
    programs_.clear();
    inert_.clear();
}

// Scales by 2/size and shifts by -1. With 1136 x 640, (0, 0) lands on (-1, -1), (568, 320) on (0,
// 0) and (1136, 640) on (1, 1). Neither side may be zero.
Mat4 ShaderCache::ortho(float width, float height) {
    Mat4 m{};
    m[0] = 2.0f / width;
    m[5] = 2.0f / height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
    return m;
}

}  // namespace engine::render
