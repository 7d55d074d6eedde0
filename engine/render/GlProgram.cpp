/*
 * Turns a vertex and a fragment source into one linked GL program and owns its handle. Build drops
 * any earlier program, compiles both stages through Compile, links them and stores the handle only
 * on success, so a nonzero program_ means a linked program. Until then Location gives -1 and Use
 * leaves the current program bound.
 */
#include "engine/render/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    // The handle is deleted through the function table it was made with, so Build calls this
    // before it replaces gl_.
    if (gl_ && program_) gl_->DeleteProgram(program_);
    program_ = 0;
}

std::string GlProgram::Preamble(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

GLuint GlProgram::Compile(GLenum stage, const char* source) {
    // GLSL wants the version line ahead of any other code, so the preamble goes in front. The
    // string has to live until ShaderSource has copied it.
    const std::string text = Preamble(gl_->gles) + source;
    const char* sources[] = {text.c_str()};
    GLuint shader = gl_->CreateShader(stage);
    gl_->ShaderSource(shader, 1, sources, nullptr);
    gl_->CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl_->GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero. At least one byte is kept, so the log reads
        // as an empty string when the driver has no message.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        gl_->GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("shader {} ({}): {}", name_, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   log.data());
        gl_->DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(const GlApi& gl, std::string name, const char* vertexSource,
                      const char* fragmentSource) {
    Release();
    gl_ = &gl;
    name_ = std::move(name);
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    // A failed vertex stage skips the fragment stage, so one Build logs at most one compile error.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        return false;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    gl.DeleteShader(vs);  // freed with the program
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("shader {} (link): {}", name_, log.data());
        gl.DeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint GlProgram::Location(const char* uniform) const {
    return program_ ? gl_->GetUniformLocation(program_, uniform) : -1;
}

void GlProgram::Use() const {
    if (program_) gl_->UseProgram(program_);
}

}  // namespace engine
