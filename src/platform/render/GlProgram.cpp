/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. build has to succeed first, then use must make the program current before a set, because
 * the setters write to whichever program is in use. Locations are looked up once through uniform
 * and kept until the next successful build.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace bw {
namespace {

GLuint compile(GLenum kind, const char* source, std::string* error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so data() is a valid empty string even when there is no log.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (error)
            *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    // The old program is replaced only after a good link, so a failed rebuild leaves it usable.
    // Its cached locations mean nothing in the new one.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
    return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::uniform(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, name);
    // A -1 is cached too; GL ignores writes to that location.
    locations_[name] = loc;
    return loc;
}

void GlProgram::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlProgram::set(const char* name, int v) { glUniform1i(uniform(name), v); }
void GlProgram::set(const char* name, Vec3 v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
void GlProgram::set(const char* name, Color c) { glUniform4f(uniform(name), c.r, c.g, c.b, c.a); }
void GlProgram::set(const char* name, const Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m.m); }
void GlProgram::setMat3(const char* name, const float* m) { glUniformMatrix3fv(uniform(name), 1, GL_FALSE, m); }

}  // namespace bw
