// The engine's shader programs by name, built on first use in the current GL
// context, and the projection every program's built-in matrix uniform receives.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::render {

/// Column-major 4 x 4 matrix, as glUniformMatrix4fv takes it.
using Mat4 = std::array<float, 16>;

class ShaderCache {
public:
    /// Flat colour: attribute 0 "a_position" (vec2), uniform "u_color" (straight alpha).
    static constexpr const char* SHADER_NAME_POSITION_U_COLOR = "ShaderPosition_uColor";
    /// Textured and tinted: position, colour (premultiplied) and texture coordinate.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    /// The colour uniform of the flat-colour program.
    static constexpr const char* UNIFORM_NAME_COLOR = "u_color";
    /// The sampler of the textured program.
    static constexpr const char* UNIFORM_NAME_TEXTURE = "u_texture";

    static ShaderCache& instance();

    /// A built-in program, compiled on first use. Without a GL context (or if it
    /// fails to build) an inert program that draws nothing; null for an unknown name.
    GlProgram* getProgram(const std::string& name);
    /// Frees every program; call while their GL context is still current.
    void clear();
    /// Forgets every program without deleting it: their GL context was lost.
    void abandon();

    /// The projection loaded by GlProgram::setUniformsForBuiltins().
    void setProjection(const Mat4& m) { projection_ = m; }
    const Mat4& getProjection() const { return projection_; }
    /// Maps the rectangle (0, 0)-(width, height) onto clip space, y up.
    static Mat4 ortho(float width, float height);

private:
    ShaderCache();
    std::map<std::string, RefPtr<GlProgram>> programs_;
    std::map<std::string, RefPtr<GlProgram>> inert_;
    Mat4 projection_;
};

}  // namespace engine::render
