// Effects: a small text format of parameters and numbered passes, each pass a
// GLSL pixel stage and optionally a GLSL vertex stage.
//
//   # comment
//   technique NAME
//   param float NAME          (or: param float4 NAME)
//   pass 0 NAME               (passes numbered 0, 1, ... in order)
//   vertex                    (optional)
//     ...GLSL statements...
//   end
//   pixel
//     ...GLSL statements...
//   end
//
// Pixel statements read T (the stage-0 texel at the first texture coordinate),
// T2 (the stage-1 texel at the second), V (the vertex colour) and the
// parameters by name, and write R. A stage without a texture reads opaque
// black. saturate() clamps to 0..1. Vertex statements read P (the position as
// submitted), UV0, UV1 and COLOR, and write CLIP (clip coordinates), OUV0,
// OUV1 and OCOLOR, which start as the inputs. Without a vertex stage the
// pass uses the fixed-function one for the vertex format drawn.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/Gfx.h"
#include "platform/GfxInternal.h"

namespace platform::gfx {

namespace {

constexpr uint32_t kMaxEffectBytes = 1u << 20;
constexpr size_t kMaxPasses = 64;
constexpr size_t kMaxParams = 64;

bool IsIdentifier(const std::string& s) {
    if (s.empty() || s.size() > 64 ||
        !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

std::string Trim(std::string_view line) {
    size_t b = 0, e = line.size();
    while (b < e && std::isspace(static_cast<unsigned char>(line[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(line[e - 1]))) --e;
    return std::string(line.substr(b, e - b));
}

std::string ParamDeclarations(const Effect::Impl& effect) {
    std::string s;
    for (const auto& p : effect.params)
        s += std::string("uniform ") + (p.components == 4 ? "vec4 " : "float ") + p.name + ";\n";
    return s;
}

const char* const kPixelPrelude = R"(#version 330 core
in vec4 vColor;
in vec2 vUv0;
in vec2 vUv1;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform int uHasTex0;
uniform int uHasTex1;
uniform float uAlphaRef;
uniform int uAlphaFunc;
out vec4 fragColor;
float saturate(float v) { return clamp(v, 0.0, 1.0); }
vec3 saturate(vec3 v) { return clamp(v, 0.0, 1.0); }
vec4 saturate(vec4 v) { return clamp(v, 0.0, 1.0); }
bool AlphaPasses(float a) {
    float v = floor(a * 255.0 + 0.5);
    switch (uAlphaFunc) {
        case 1: return false;
        case 2: return v < uAlphaRef;
        case 3: return v == uAlphaRef;
        case 4: return v <= uAlphaRef;
        case 5: return v > uAlphaRef;
        case 6: return v != uAlphaRef;
        case 7: return v >= uAlphaRef;
    }
    return true;
}
)";

std::string PixelSource(const Effect::Impl& effect, const Effect::Impl::Pass& pass) {
    std::string s = kPixelPrelude;
    s += ParamDeclarations(effect);
    s += R"(void main() {
    vec4 T = uHasTex0 != 0 ? texture(uTex0, vUv0) : vec4(0.0, 0.0, 0.0, 1.0);
    vec4 T2 = uHasTex1 != 0 ? texture(uTex1, vUv1) : vec4(0.0, 0.0, 0.0, 1.0);
    vec4 V = vColor;
    vec4 R = vec4(0.0);
    {
)";
    s += pass.pixelCode;
    s += R"(    }
    if (!AlphaPasses(R.a)) discard;
    fragColor = R;
}
)";
    return s;
}

std::string VertexSource(const Effect::Impl& effect, const Effect::Impl::Pass& pass) {
    std::string s = kVertexPrelude;
    s += ParamDeclarations(effect);
    s += R"(void main() {
    vec4 P = aPosition;
    vec2 UV0 = aUv0;
    vec2 UV1 = aUv1;
    vec4 COLOR = aColor;
    vec4 CLIP = P;
    vec2 OUV0 = UV0;
    vec2 OUV1 = UV1;
    vec4 OCOLOR = COLOR;
    {
)";
    s += pass.vertexCode;
    s += R"(    }
    vColor = OCOLOR;
    vUv0 = OUV0;
    vUv1 = OUV1;
    gl_Position = FromClip(CLIP);
}
)";
    return s;
}

}  // namespace

bool ParseEffect(std::string_view text, Effect::Impl* out, std::string* error) {
    auto fail = [&](size_t line, const std::string& why) {
        if (error) *error = "effect line " + std::to_string(line) + ": " + why;
        return false;
    };
    enum class In { Top, Vertex, Pixel } in = In::Top;
    size_t lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string line = Trim(raw);
        if (line.find('\0') != std::string::npos) return fail(lineNo, "zero byte");
        if (in != In::Top) {
            if (line == "end") {
                in = In::Top;
                continue;
            }
            Effect::Impl::Pass& pass = out->passes.back();
            (in == In::Vertex ? pass.vertexCode : pass.pixelCode) += std::string(raw) + "\n";
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string keyword, a, b, extra;
        words >> keyword >> a >> b >> extra;
        if (!extra.empty()) return fail(lineNo, "unexpected words");
        if (keyword == "technique") {
            if (!IsIdentifier(a) || !b.empty()) return fail(lineNo, "bad technique");
            out->technique = a;
        } else if (keyword == "param") {
            if ((a != "float" && a != "float4") || !IsIdentifier(b))
                return fail(lineNo, "bad param");
            if (out->Find(b.c_str())) return fail(lineNo, "param declared twice");
            if (out->params.size() >= kMaxParams) return fail(lineNo, "too many params");
            Effect::Impl::Param p;
            p.name = b;
            p.components = a == "float4" ? 4 : 1;
            out->params.push_back(p);
        } else if (keyword == "pass") {
            if (out->passes.size() >= kMaxPasses) return fail(lineNo, "too many passes");
            if (a != std::to_string(out->passes.size()) || !IsIdentifier(b))
                return fail(lineNo, "passes must be numbered in order and named");
            out->passes.emplace_back();
            out->passes.back().name = b;
        } else if (keyword == "vertex" || keyword == "pixel") {
            if (out->passes.empty() || !a.empty()) return fail(lineNo, "code outside a pass");
            Effect::Impl::Pass& pass = out->passes.back();
            std::string& code = keyword == "vertex" ? pass.vertexCode : pass.pixelCode;
            if (!code.empty()) return fail(lineNo, "stage given twice");
            in = keyword == "vertex" ? In::Vertex : In::Pixel;
        } else {
            return fail(lineNo, "unknown keyword '" + keyword + "'");
        }
    }
    if (in != In::Top) return fail(lineNo, "missing end");
    if (out->passes.empty()) return fail(lineNo, "no pass");
    for (const auto& pass : out->passes)
        if (pass.pixelCode.empty())
            return fail(lineNo, "pass " + pass.name + " has no pixel stage");
    return true;
}

Effect::Impl::Param* Effect::Impl::Find(const char* name) {
    if (!name) return nullptr;
    for (Param& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

void Effect::Impl::Commit() {
    bool changed = false;
    for (Param& p : params) {
        if (std::memcmp(p.pending, p.committed, sizeof p.pending) != 0) {
            std::memcpy(p.committed, p.pending, sizeof p.pending);
            changed = true;
        }
    }
    if (changed) ++committedVersion;
}

Program* Effect::Impl::ProgramFor(uint32_t passIndex, VertexKind kind, std::string* errors) {
    if (passIndex >= passes.size()) return nullptr;
    Pass& pass = passes[passIndex];
    size_t slot = pass.vertexCode.empty() ? static_cast<size_t>(kind) : 0;
    Program& program = pass.programs[slot];
    if (program.name) return &program;
    if (pass.failed[slot]) return nullptr;
    std::string vertex =
        pass.vertexCode.empty() ? FixedVertexSource(kind) : VertexSource(*this, pass);
    program.name = BuildProgram(vertex, PixelSource(*this, pass), errors);
    if (!program.name) {
        pass.failed[slot] = true;
        return nullptr;
    }
    LocateCommonUniforms(&program);
    program.params.clear();
    for (const Param& p : params)
        program.params.push_back(glGetUniformLocation(program.name, p.name.c_str()));
    program.uploadedParams = 0;
    return &program;
}

Effect::Effect(Device* device, std::unique_ptr<Impl> impl)
    : device_(device), impl_(std::move(impl)) {
    device_->AddRef();
}

Effect::~Effect() {
    for (auto& pass : impl_->passes)
        for (auto& program : pass.programs)
            if (program.name) impl_->shared->QueueProgram(program.name);
    device_->Release();
}

Result Effect::Create(Device* device, const void* data, uint32_t size, Effect** effect,
                      std::string* errors) {
    if (!device || !data || !effect || size == 0 || size > kMaxEffectBytes)
        return Result::InvalidCall;
    *effect = nullptr;
    auto impl = std::make_unique<Impl>();
    impl->shared = device->shared_;
    std::string error;
    if (!ParseEffect(std::string_view(static_cast<const char*>(data), size), impl.get(), &error)) {
        if (errors) *errors = error;
        return Result::CompileFailed;
    }
    NearestRounding rounding;
    Device::Impl& d = GfxAccess::Of(device);
    // The context is taken for one pass at a time: built on a loading
    // thread, the passes leave room between them for the frames drawn
    // meanwhile (a software driver takes tens of milliseconds a pass).
    Result result = Result::Ok;
    for (uint32_t i = 0; i < impl->passes.size() && result == Result::Ok; ++i) {
        if (!d.Acquire()) {
            result = Result::NotAvailable;
            break;
        }
        if (!impl->ProgramFor(i, kVertexPretransformed, &error)) result = Result::CompileFailed;
        d.Release();
    }
    if (result != Result::Ok) {
        // The next frame deletes what was built.
        for (auto& pass : impl->passes)
            for (auto& program : pass.programs)
                if (program.name) impl->shared->QueueProgram(program.name);
        if (errors) *errors = error;
        return result;
    }
    *effect = new Effect(device, std::move(impl));
    return Result::Ok;
}

Result CreateEffect(Device* device, const void* data, uint32_t size, Effect** effect,
                    std::string* errors) {
    return Effect::Create(device, data, size, effect, errors);
}

uint32_t Effect::PassCount() const { return static_cast<uint32_t>(impl_->passes.size()); }

Result Effect::SetFloat(const char* name, float value) {
    Impl::Param* p = impl_->Find(name);
    if (!p) return Result::InvalidCall;
    p->pending[0] = value;
    return Result::Ok;
}

Result Effect::SetVector(const char* name, const float value[4]) {
    Impl::Param* p = impl_->Find(name);
    if (!p || !value) return Result::InvalidCall;
    for (int i = 0; i < p->components; ++i) p->pending[i] = value[i];
    return Result::Ok;
}

Result Effect::CommitChanges() {
    if (impl_->inPass) GfxAccess::Of(device_).Flush();
    impl_->Commit();
    return Result::Ok;
}

Result Effect::Begin(uint32_t* passes, uint32_t) {
    if (impl_->begun) return Result::InvalidCall;
    impl_->begun = true;
    if (passes) *passes = PassCount();
    return Result::Ok;
}

Result Effect::BeginPass(uint32_t pass) {
    if (!impl_->begun || impl_->inPass || pass >= PassCount()) return Result::InvalidCall;
    Device::Impl& d = GfxAccess::Of(device_);
    d.Flush();
    impl_->Commit();
    AddRef();
    if (d.effect) d.effect->Release();
    d.effect = this;
    d.effectPass = pass;
    impl_->inPass = true;
    GfxAccess::Of(device_).Record(DeviceCall::kBeginPass, pass);
    return Result::Ok;
}

Result Effect::EndPass() {
    if (!impl_->inPass) return Result::InvalidCall;
    Device::Impl& d = GfxAccess::Of(device_);
    d.Flush();
    impl_->inPass = false;
    GfxAccess::Of(device_).Record(DeviceCall::kEndPass);
    if (d.effect == this) {
        d.effect = nullptr;
        Release();  // may not be the last reference: the caller holds one
    }
    return Result::Ok;
}

Result Effect::End() {
    if (!impl_->begun || impl_->inPass) return Result::InvalidCall;
    impl_->begun = false;
    return Result::Ok;
}

Result Effect::OnLostDevice() {
    GfxAccess::Of(device_).Record(DeviceCall::kEffectLost);
    return Result::Ok;
}

Result Effect::OnResetDevice() {
    GfxAccess::Of(device_).Record(DeviceCall::kEffectReset);
    return Result::Ok;
}

}  // namespace platform::gfx
