#pragma once
// GlProgram: a linked shader program. Sources are written once in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00 and carry no version line: Build puts the right one in
// front for the context (and default precisions for ES). Compile and link errors are
// logged with the program's name and leave the program invalid.
#include <string>

#include "engine/render/GlApi.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The version line and preamble Build puts in front of a source.
    static std::string Preamble(bool gles);

    bool Build(const GlApi& gl, std::string name, const char* vertexSource,
               const char* fragmentSource);
    bool Valid() const { return program_ != 0; }
    GLuint Id() const { return program_; }
    // -1 when the program has no such active uniform.
    GLint Location(const char* uniform) const;
    void Use() const;

private:
    GLuint Compile(GLenum stage, const char* source);
    void Release();

    const GlApi* gl_ = nullptr;
    std::string name_;
    GLuint program_ = 0;
};

}  // namespace engine
