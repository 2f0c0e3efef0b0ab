// A linked GLSL program and its uniform locations (GL context required).
#pragma once
#include <map>
#include <string>

#include "platform/core/Math.h"

namespace bw {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's message in `error`.
    bool build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void use() const;
    unsigned id() const { return id_; }
    // The location of a uniform (cached; -1 when the program has none of that name).
    int uniform(const char* name);

    void set(const char* name, float v);
    void set(const char* name, int v);
    void set(const char* name, Vec3 v);
    void set(const char* name, Color c);
    void set(const char* name, const Mat4& m);
    void setMat3(const char* name, const float* columnMajor9);

private:
    unsigned id_ = 0;
    std::map<std::string, int> locations_;
};

}  // namespace bw
