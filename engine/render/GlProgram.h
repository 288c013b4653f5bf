#pragma once
#include <memory>
#include <string>

// A linked GLSL ES 3.00 program. Attribute locations come from the shaders' layout qualifiers.
// Kept free of GL headers (GL names are plain unsigned ints) so only the renderer's .cpp files see GL.
class GlProgram {
public:
    // Null with the compiler's or linker's log in *error.
    static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource, std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned Id() const { return program_; }
    int Uniform(const char* name) const;  // -1 when the program has no such uniform
    // Ties the program's uniform block `block` to a binding point, if the program uses the block.
    void BindBlock(const char* block, unsigned bindingPoint) const;
    void Use() const;

private:
    explicit GlProgram(unsigned program) : program_(program) {}
    unsigned program_ = 0;
};
