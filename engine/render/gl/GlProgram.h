// A linked GLSL ES program with the engine's fixed attribute slots and its
// built-in matrix uniform. Code that draws with GL directly (the physics debug
// drawing) uses one from the ShaderCache: use(), setUniformsForBuiltins(), then
// its own uniforms and attribute 0.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine::render {

class GlProgram : public Ref {
public:
    /// Attribute slots every program is linked with.
    enum : unsigned {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2
    };
    /// Bits for enableVertexAttribs().
    enum : unsigned {
        VERTEX_ATTRIB_FLAG_NONE = 0,
        VERTEX_ATTRIB_FLAG_POSITION = 1u << VERTEX_ATTRIB_POSITION,
        VERTEX_ATTRIB_FLAG_COLOR = 1u << VERTEX_ATTRIB_COLOR,
        VERTEX_ATTRIB_FLAG_TEX_COORD = 1u << VERTEX_ATTRIB_TEX_COORD,
    };
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    /// The projection from design pixels to clip space, loaded by setUniformsForBuiltins().
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";

    /// Compiles and links; null (one log line naming `name`) when GL refuses it or
    /// no GL context is current.
    static GlProgram* create(const std::string& name, const char* vertexSource,
                             const char* fragmentSource);
    /// A program that does nothing (what callers get when GL is unavailable).
    static GlProgram* createInert(const std::string& name);

    /// Makes this the current program.
    void use() const;
    /// Loads the built-in matrix (the renderer's current projection) into this program.
    void setUniformsForBuiltins() const;
    /// Location of a uniform, -1 when the program has none of that name.
    int getUniformLocation(const char* name) const;
    /// Sets a vec4 uniform of this program (which must be in use).
    void setUniformLocationWith4f(int location, float x, float y, float z, float w) const;
    /// The GL program name; 0 for an inert program.
    unsigned getProgram() const { return program_; }
    bool isValid() const { return program_ != 0; }
    /// Forgets the GL program without deleting it: its context was lost (it draws nothing).
    void abandon() { program_ = 0; }
    const std::string& getName() const { return name_; }

    /// Enables exactly the vertex attribute arrays in `flags` (VERTEX_ATTRIB_FLAG_*).
    static void enableVertexAttribs(unsigned flags);

    ~GlProgram() override;

private:
    GlProgram() = default;
    std::string name_;
    unsigned program_ = 0;
    int mvpLocation_ = -1;
};

}  // namespace engine::render
