#pragma once

#include <string>

namespace engine::render {

// A linked GLSL program; compile and link errors are returned as text with the stage.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* vertexSource, const char* fragmentSource, std::string& errorOut);
    unsigned Id() const { return program_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned program_ = 0;
};

}  // namespace engine::render
