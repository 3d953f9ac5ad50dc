#pragma once
// One linked GL program. Sources start without a #version line: the program
// prepends the line of the context (GL 3.3 core or GLES 3.0), so each shader
// is written once for both.
#include <memory>
#include <string>

namespace engine::render {

class ShaderProgram {
public:
    // Compiles and links, logging the GL info log on failure (then nullptr).
    static std::unique_ptr<ShaderProgram> Build(const std::string& name, const char* vertexSource,
                                                const char* fragmentSource, bool gles);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned int Id() const { return id_; }
    int Location(const char* uniform) const;

private:
    explicit ShaderProgram(unsigned int id) : id_(id) {}
    unsigned int id_;
};

}  // namespace engine::render
