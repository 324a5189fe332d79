// Shader generation (the shared vertex stages, the fixed-function pixel stages
// built from the texture-stage states and alpha test) and the maps from the
// device's enums to OpenGL's.
#include <cstdio>
#include <string>

#include "platform/GfxInternal.h"

namespace platform::gfx {

const char* const kVertexPrelude = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
uniform vec2 uViewport;
out vec4 vColor;
out vec2 vUv0;
out vec2 vUv1;
// Pixel centres of the emulated device lie on whole coordinates, OpenGL's on
// halves: shift by half a pixel. Rows are stored top first, so y flips.
vec4 FromClip(vec4 c) {
    return vec4(c.x + c.w / uViewport.x, -c.y + c.w / uViewport.y, 2.0 * c.z - c.w, c.w);
}
)";

std::string FixedVertexSource(VertexKind kind) {
    std::string s = kVertexPrelude;
    s += "void main() {\n    vColor = aColor;\n    vUv0 = aUv0;\n    vUv1 = aUv1;\n";
    if (kind == kVertexPretransformed) {
        s += R"(    float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
    vec2 ndc = (aPosition.xy + 0.5) * 2.0 / uViewport - 1.0;
    gl_Position = vec4(ndc * w, (2.0 * aPosition.z - 1.0) * w, w);
}
)";
    } else {
        s += "    gl_Position = FromClip(aPosition);\n}\n";
    }
    return s;
}

void LocateCommonUniforms(Program* program) {
    GLuint p = program->name;
    program->viewport = glGetUniformLocation(p, "uViewport");
    program->alphaRef = glGetUniformLocation(p, "uAlphaRef");
    program->hasTexture[0] = glGetUniformLocation(p, "uHasTex0");
    program->hasTexture[1] = glGetUniformLocation(p, "uHasTex1");
    program->alphaFunc = glGetUniformLocation(p, "uAlphaFunc");
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTex0"), 0);
    glUniform1i(glGetUniformLocation(p, "uTex1"), 1);
    glUseProgram(static_cast<GLuint>(previous));
}

namespace {

// The object when its status is good; otherwise its log joins the errors
// and the object is deleted.
template <class GetStatus, class GetLog, class Delete>
GLuint Checked(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove,
               std::string* errors) {
    GLint ok = GL_FALSE;
    getStatus(object, status, &ok);
    if (ok) return object;
    char log[2048] = {};
    getLog(object, sizeof log, nullptr, log);
    if (errors) *errors += log;
    remove(object);
    return 0;
}

GLuint CompileStage(GLenum type, const std::string& source, std::string* errors) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return Checked(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
                   errors);
}

}  // namespace

GLuint BuildProgram(const std::string& vertex, const std::string& fragment, std::string* errors) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, errors);
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragment, errors) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return Checked(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
                   errors);
}

namespace {

// The fixed-function pixel stage for one combination of stage operations,
// bound textures and alpha test, as a key and as GLSL.
struct FixedKey {
    VertexKind kind = kVertexPretransformed;
    uint32_t colorOp[2], colorArg1[2], colorArg2[2];
    uint32_t alphaOp[2], alphaArg1[2], alphaArg2[2];
    bool texture[2] = {false, false};
    uint32_t alphaFunc = 0;  // 0: no alpha test

    uint64_t Pack() const {
        uint64_t k = kind;
        int shift = 1;
        auto put = [&](uint64_t v, int bits) {
            k |= (v & ((1ull << bits) - 1)) << shift;
            shift += bits;
        };
        for (int s = 0; s < 2; ++s) {
            put(colorOp[s], 3), put(colorArg1[s], 2), put(colorArg2[s], 2);
            put(alphaOp[s], 3), put(alphaArg1[s], 2), put(alphaArg2[s], 2);
            put(texture[s], 1);
        }
        put(alphaFunc, 4);
        return k;
    }
};

uint32_t KnownOp(uint32_t op) { return op >= kTopDisable && op <= kTopAdd ? op : kTopDisable; }
uint32_t KnownArg(uint32_t arg) { return arg <= kTaTexture ? arg : kTaCurrent; }

std::string StageExpression(uint32_t op, uint32_t arg1, uint32_t arg2, int stage,
                            const char* part) {
    auto arg = [&](uint32_t a) {
        std::string name = a == kTaDiffuse   ? "diffuse"
                           : a == kTaTexture ? (stage == 0 ? "tex0" : "tex1")
                                             : "current";
        return name + "." + part;
    };
    std::string a1 = arg(arg1), a2 = arg(arg2);
    switch (op) {
        case kTopSelectArg1: return a1;
        case kTopSelectArg2: return a2;
        case kTopModulate: return a1 + " * " + a2;
        case kTopModulate2x: return "clamp(2.0 * " + a1 + " * " + a2 + ", 0.0, 1.0)";
        case kTopAdd: return "clamp(" + a1 + " + " + a2 + ", 0.0, 1.0)";
    }
    return "current." + std::string(part);
}

const char* CompareOperator(uint32_t func) {
    switch (func) {
        case kCmpLess: return "<";
        case kCmpEqual: return "==";
        case kCmpLessEqual: return "<=";
        case kCmpGreater: return ">";
        case kCmpNotEqual: return "!=";
        case kCmpGreaterEqual: return ">=";
    }
    return nullptr;
}

}  // namespace

std::string AlphaTestSource(uint32_t func, const char* alpha) {
    if (func == 0 || func == kCmpAlways) return "";
    if (func == kCmpNever || !CompareOperator(func)) return "    discard;\n";
    return std::string("    if (!(floor(") + alpha + " * 255.0 + 0.5) " + CompareOperator(func) +
           " uAlphaRef)) discard;\n";
}

namespace {

std::string FixedFragmentSource(const FixedKey& key) {
    std::string s = R"(#version 330 core
in vec4 vColor;
in vec2 vUv0;
in vec2 vUv1;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform float uAlphaRef;
out vec4 fragColor;
void main() {
    vec4 diffuse = vColor;
    vec4 current = diffuse;
)";
    // A stage without a texture reads opaque white, so untextured
    // rectangles show their vertex colour.
    s +=
        key.texture[0] ? "    vec4 tex0 = texture(uTex0, vUv0);\n" : "    vec4 tex0 = vec4(1.0);\n";
    s +=
        key.texture[1] ? "    vec4 tex1 = texture(uTex1, vUv1);\n" : "    vec4 tex1 = vec4(1.0);\n";
    for (int st = 0; st < 2; ++st) {
        if (key.colorOp[st] == kTopDisable) break;
        s += "    {\n        vec3 c = " +
             StageExpression(key.colorOp[st], key.colorArg1[st], key.colorArg2[st], st, "rgb") +
             ";\n";
        if (key.alphaOp[st] == kTopDisable)
            s += "        float a = current.a;\n";
        else
            s += "        float a = " +
                 StageExpression(key.alphaOp[st], key.alphaArg1[st], key.alphaArg2[st], st, "a") +
                 ";\n";
        s += "        current = vec4(c, a);\n    }\n";
    }
    s += AlphaTestSource(key.alphaFunc, "current.a");
    s += "    fragColor = current;\n}\n";
    return s;
}

}  // namespace

Program* Device::Impl::FixedProgram(const VertexLayout& layout, bool alphaTest) {
    FixedKey key;
    key.kind = layout.kind;
    for (int s = 0; s < 2; ++s) {
        const auto& st = stage[s];
        key.colorOp[s] = KnownOp(st[Ss(StageState::ColorOp)]);
        key.colorArg1[s] = KnownArg(st[Ss(StageState::ColorArg1)]);
        key.colorArg2[s] = KnownArg(st[Ss(StageState::ColorArg2)]);
        key.alphaOp[s] = KnownOp(st[Ss(StageState::AlphaOp)]);
        key.alphaArg1[s] = KnownArg(st[Ss(StageState::AlphaArg1)]);
        key.alphaArg2[s] = KnownArg(st[Ss(StageState::AlphaArg2)]);
        key.texture[s] = textures[s] != nullptr;
    }
    if (key.colorOp[0] == kTopDisable) key.colorOp[1] = kTopDisable;
    if (alphaTest && rs[Rs(RenderState::AlphaTestEnable)]) {
        uint32_t f = rs[Rs(RenderState::AlphaFunc)];
        key.alphaFunc = f >= kCmpNever && f <= kCmpAlways ? f : kCmpAlways;
    }
    uint64_t packed = key.Pack();
    auto it = fixedPrograms.find(packed);
    if (it != fixedPrograms.end()) return it->second.name ? &it->second : nullptr;
    Program& program = fixedPrograms[packed];
    std::string errors;
    program.name = BuildProgram(FixedVertexSource(key.kind), FixedFragmentSource(key), &errors);
    if (!program.name) {
        std::fprintf(stderr, "graphics: fixed-function program: %s\n", errors.c_str());
        return nullptr;
    }
    LocateCommonUniforms(&program);
    return &program;
}

// ---------------------------------------------------------------- GL enum maps

GLenum GlBlend(uint32_t b) {
    switch (b) {
        case kBlendZero: return GL_ZERO;
        case kBlendOne: return GL_ONE;
        case kBlendSrcColor: return GL_SRC_COLOR;
        case kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case kBlendSrcAlpha: return GL_SRC_ALPHA;
        case kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case kBlendDestAlpha: return GL_DST_ALPHA;
        case kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case kBlendDestColor: return GL_DST_COLOR;
        case kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

GLenum GlBlendOp(uint32_t op) {
    switch (op) {
        case kBlendOpSubtract: return GL_FUNC_SUBTRACT;
        case kBlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case kBlendOpMin: return GL_MIN;
        case kBlendOpMax: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLenum GlCompare(uint32_t func) {
    switch (func) {
        case kCmpNever: return GL_NEVER;
        case kCmpLess: return GL_LESS;
        case kCmpEqual: return GL_EQUAL;
        case kCmpLessEqual: return GL_LEQUAL;
        case kCmpGreater: return GL_GREATER;
        case kCmpNotEqual: return GL_NOTEQUAL;
        case kCmpGreaterEqual: return GL_GEQUAL;
    }
    return GL_ALWAYS;
}

GLenum GlStencilOp(uint32_t op) {
    switch (op) {
        case kStencilZero: return GL_ZERO;
        case kStencilReplace: return GL_REPLACE;
        case kStencilIncrSat: return GL_INCR;
        case kStencilDecrSat: return GL_DECR;
        case kStencilInvert: return GL_INVERT;
        case kStencilIncr: return GL_INCR_WRAP;
        case kStencilDecr: return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

GLint GlAddress(uint32_t mode) {
    switch (mode) {
        case kAddressMirror: return GL_MIRRORED_REPEAT;
        case kAddressClamp:
        case kAddressMirrorOnce: return GL_CLAMP_TO_EDGE;
        case kAddressBorder: return GL_CLAMP_TO_BORDER;
    }
    return GL_REPEAT;
}

}  // namespace platform::gfx
