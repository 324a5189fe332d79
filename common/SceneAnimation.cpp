#include "common/SceneAnimation.h"

#include <cmath>
#include <cstdio>

#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "platform/Threads.h"

SceneMusicSeam g_sceneMusicSeam;

namespace {

using TrackFileCmd = TCommand5<int32_t, std::string, int32_t, int32_t, int32_t>;
using RectCmd = TCommand6<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
using FloatTweenCmd = TCommand5<int32_t, float, float, float, int32_t>;
using ByteTweenCmd = TCommand5<int32_t, float, float, int32_t, int32_t>;
using IntPairCmd = TCommand2<int32_t, int32_t>;
using IntCmd = TCommand1<int32_t>;
using StringCmd = TCommand1<std::string>;

// A float time in ms as the unsigned clock holds it: the low 32 bits of the
// whole milliseconds, so a time before the start or past 2^32 wraps instead
// of being undefined.
uint32_t ToClock(double ms) {
    if (!std::isfinite(ms)) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(ms)));
}

float* FloatProperty(SceneTrack& t, int32_t command, float** base) {
    switch (command) {
        case kAnimX: *base = &t.baseX; return &t.x;
        case kAnimY: *base = &t.baseY; return &t.y;
        case kAnimU: *base = &t.baseU; return &t.u;
        case kAnimV: *base = &t.baseV; return &t.v;
        case kAnimSx: *base = &t.baseSx; return &t.sx;
        case kAnimSy: *base = &t.baseSy; return &t.sy;
        case kAnimAngle: *base = &t.baseAngle; return &t.angle;
        default: return nullptr;
    }
}

uint8_t* ByteProperty(SceneTrack& t, int32_t command, uint8_t** base) {
    switch (command) {
        case kAnimR: *base = &t.baseR; return &t.r;
        case kAnimG: *base = &t.baseG; return &t.g;
        case kAnimB: *base = &t.baseB; return &t.b;
        case kAnimAlpha: *base = &t.baseAlpha; return &t.alpha;
        default: return nullptr;
    }
}

}  // namespace

float SceneEase(int32_t easing, float f) {
    if (f <= 0.0f) return 0.0f;
    if (f >= 1.0f) return 1.0f;
    switch (easing) {
        case 0: return f;
        case 1: return 1.0f - CosDeg(90.0f * f);
        case 2: return SinDeg(90.0f * f);
        default: return 1.0f;
    }
}

SceneAnimation::SceneAnimation() : clock_(platform::GetTickMs) {}

SceneAnimation::~SceneAnimation() { Clear(); }

void SceneAnimation::SetClock(Clock clock) { clock_ = clock ? clock : platform::GetTickMs; }

void SceneAnimation::RegisterCommands(SceneScriptDialect dialect) {
    const bool earlier = dialect == SceneScriptDialect::kEarlier;
    musicAtStart = earlier;
    script_.RegisterCommand<IntPairCmd>(kAnimBpm, "bpm");
    script_.RegisterCommand<TrackFileCmd>(kAnimPic, "pic");
    if (!earlier) script_.RegisterCommand<RectCmd>(kAnimRect, "rect");
    script_.RegisterCommand<StringCmd>(kAnimBgm, "bgm");
    if (earlier)
        script_.RegisterCommand<CCommand0>(kAnimPlayNow, "play");
    else
        script_.RegisterCommand<IntCmd>(kAnimPlay, "play");
    script_.RegisterCommand<FloatTweenCmd>(kAnimX, "x");
    script_.RegisterCommand<FloatTweenCmd>(kAnimY, "y");
    script_.RegisterCommand<FloatTweenCmd>(kAnimU, "u");
    script_.RegisterCommand<FloatTweenCmd>(kAnimV, "v");
    script_.RegisterCommand<ByteTweenCmd>(kAnimR, "r");
    script_.RegisterCommand<ByteTweenCmd>(kAnimG, "g");
    script_.RegisterCommand<ByteTweenCmd>(kAnimB, "b");
    script_.RegisterCommand<ByteTweenCmd>(kAnimAlpha, "alpha");
    script_.RegisterCommand<FloatTweenCmd>(kAnimSx, "sx");
    script_.RegisterCommand<FloatTweenCmd>(kAnimSy, "sy");
    script_.RegisterCommand<FloatTweenCmd>(kAnimAngle, "angle");
    script_.RegisterCommand<IntPairCmd>(kAnimInterval, "interval");
    script_.RegisterCommand<IntCmd>(kAnimNotify, "notify");
    script_.RegisterCommand<IntCmd>(kAnimEnd, "end");
}

bool SceneAnimation::Load(const char* path) {
    if (!script_.Load(path)) return false;
    path_ = path;
    Build();
    return true;
}

void SceneAnimation::LoadFromText(const char* text, size_t size) {
    script_.LoadFromText(text, size);
    path_ = "(script)";
    Build();
}

SceneTrack* SceneAnimation::Track(int32_t number) {
    auto it = trackMap_.find(number);
    return it == trackMap_.end() ? nullptr : it->second;
}

const SceneTrack* SceneAnimation::FindTrack(int32_t number) const {
    auto it = trackMap_.find(number);
    return it == trackMap_.end() ? nullptr : it->second;
}

SceneTrack& SceneAnimation::TrackOrNew(int32_t number) {
    if (SceneTrack* t = Track(number)) return *t;
    trackList_.emplace_back();
    trackMap_[number] = &trackList_.back();
    return trackList_.back();
}

void SceneAnimation::AddPicture(SceneTrack& track, ManagedHandle texture, int32_t width,
                                int32_t height, int32_t address, int32_t pivot, int32_t blend) {
    // clang-format off
    static const int32_t kAddressU[4] = {1, 3, 1, 3};
    static const int32_t kAddressV[4] = {1, 1, 3, 3};
    // clang-format on
    if (address >= 0 && address <= 3) {
        track.addressU = kAddressU[address];
        track.addressV = kAddressV[address];
    }
    track.pictures.emplace_back();
    CSpriteEx& picture = track.pictures.back();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float halfW = static_cast<float>(width / 2), halfH = static_cast<float>(height / 2);
    bool ready = true;
    switch (pivot) {
        case 0: picture.Setup(texture, 0, 0, w, h, 0, 0); break;
        case 1: picture.Setup(texture, 0, 0, w, h, halfW, halfH); break;
        case 2: picture.Setup(texture, 0, 0, w, h, 0, h); break;
        case 3: picture.Setup(texture, 0, 0, w, h, w, 0); break;
        case 4: picture.Setup(texture, 0, 0, w, h, w, h); break;
        default: ready = false; break;
    }
    track.pictureReady.push_back(ready ? 1 : 0);
    track.blendMode = blend;
}

void SceneAnimation::ScriptError(const CCommandBase* c, const std::string& what) {
    errors.push_back(path_ + ":" + std::to_string(c->m_line) + ": " + what);
    std::fprintf(stderr, "scene animation %s\n", errors.back().c_str());
}

void SceneAnimation::Build() {
    errors.clear();
    tempo = 120;
    lastBeat = 0;
    baseTime = 0;
    endTime = 0;
    bool endSet = false;
    uint32_t latest = 0;
    // ms(b): unsigned, the multiplication first, truncating.
    auto ms = [this](int32_t beat) {
        return baseTime +
               static_cast<uint32_t>(beat - lastBeat) * 60000u / static_cast<uint32_t>(tempo);
    };
    auto msf = [this](float beat) {
        double base = static_cast<double>(baseTime);
        double last = static_cast<double>(static_cast<uint32_t>(lastBeat));
        return ToClock(base +
                       (static_cast<double>(beat) - last) * 60000.0 / static_cast<double>(tempo));
    };
    while (CCommandBase* c = script_.NextCommand()) {
        switch (c->m_id) {
            case kAnimBpm: {
                auto* cmd = static_cast<IntPairCmd*>(c);
                // A tempo of 0 or less would divide by zero: the line is ignored.
                if (cmd->Arg<1>() <= 0) {
                    ScriptError(c, "bpm " + std::to_string(cmd->Arg<1>()) + " ignored");
                    break;
                }
                baseTime = ms(cmd->Arg<0>());
                lastBeat = cmd->Arg<0>();
                tempo = cmd->Arg<1>();
                break;
            }
            case kAnimBgm: musicPath = static_cast<StringCmd*>(c)->Arg<0>(); break;
            case kAnimPic: {
                auto* cmd = static_cast<TrackFileCmd*>(c);
                const std::string& file = cmd->Arg<1>();
                if (file.empty()) break;
                SceneTrack& track = TrackOrNew(cmd->Arg<0>());
                int32_t w = 0, h = 0;
                ManagedHandle texture = g_textureManager.LoadFromFile(file.c_str(), &w, &h);
                if (texture) track.textures.push_back(texture);
                AddPicture(track, texture, w, h, cmd->Arg<2>(), cmd->Arg<3>(), cmd->Arg<4>());
                break;
            }
            case kAnimRect: {
                auto* cmd = static_cast<RectCmd*>(c);
                SceneTrack& track = TrackOrNew(cmd->Arg<0>());
                AddPicture(track, 0, cmd->Arg<1>(), cmd->Arg<2>(), cmd->Arg<3>(), cmd->Arg<4>(),
                           cmd->Arg<5>());
                break;
            }
            case kAnimX:
            case kAnimY:
            case kAnimU:
            case kAnimV:
            case kAnimSx:
            case kAnimSy:
            case kAnimAngle: {
                auto* cmd = static_cast<FloatTweenCmd*>(c);
                if (!Track(cmd->Arg<0>())) break;
                SceneKeyframe k;
                k.track = cmd->Arg<0>();
                k.start = msf(cmd->Arg<1>());
                k.end = msf(cmd->Arg<1>() + cmd->Arg<2>());
                k.target = cmd->Arg<3>();
                k.easing = cmd->Arg<4>();
                k.command = c->m_id;
                latest = std::max(latest, k.end);
                keyframes_.insert(k);
                break;
            }
            case kAnimR:
            case kAnimG:
            case kAnimB:
            case kAnimAlpha: {
                auto* cmd = static_cast<ByteTweenCmd*>(c);
                if (!Track(cmd->Arg<0>())) break;
                SceneKeyframe k;
                k.track = cmd->Arg<0>();
                k.start = msf(cmd->Arg<1>());
                k.end = msf(cmd->Arg<1>() + cmd->Arg<2>());
                k.intTarget = cmd->Arg<3>();
                k.easing = cmd->Arg<4>();
                k.command = c->m_id;
                latest = std::max(latest, k.end);
                keyframes_.insert(k);
                break;
            }
            case kAnimInterval: {
                auto* cmd = static_cast<IntPairCmd*>(c);
                SceneTrack* t = Track(cmd->Arg<0>());
                if (!t) break;
                // Pictures change every interval: 0 or less cannot, and the
                // track stays on its first picture.
                if (cmd->Arg<1>() <= 0) {
                    ScriptError(c, "interval " + std::to_string(cmd->Arg<1>()) + " of track " +
                                       std::to_string(cmd->Arg<0>()) + ": its pictures stop");
                    t->stopped = 1;
                    break;
                }
                t->interval = static_cast<uint32_t>(cmd->Arg<1>());
                t->stopped = 0;
                break;
            }
            case kAnimPlay:
            case kAnimNotify: {
                SceneKeyframe k;
                k.start = k.end = ms(static_cast<IntCmd*>(c)->Arg<0>());
                k.command = c->m_id;
                latest = std::max(latest, k.end);
                keyframes_.insert(k);
                break;
            }
            case kAnimEnd:
                endTime = ms(static_cast<IntCmd*>(c)->Arg<0>());
                endSet = true;
                break;
            default: break;
        }
    }
    // Without "end" the animation ends with its last keyframe.
    if (!endSet) endTime = latest;
    startTime = 0;
    elapsed = 0;
    notifyFlag = 0;
}

void SceneAnimation::Apply(const SceneKeyframe& k) {
    SceneTrack* track = Track(k.track);
    if (!track) return;
    const uint32_t t = elapsed;
    const bool running = t < k.end && k.start != k.end;
    float fraction = 0.0f;
    if (running && t > k.start)
        fraction = SceneEase(k.easing,
                             static_cast<float>(t - k.start) / static_cast<float>(k.end - k.start));
    float* base = nullptr;
    if (float* p = FloatProperty(*track, k.command, &base)) {
        if (!running) {
            *p = *base = k.target;
        } else {
            *p = *base + fraction * (k.target - *base);
        }
        return;
    }
    uint8_t* byteBase = nullptr;
    if (uint8_t* p = ByteProperty(*track, k.command, &byteBase)) {
        if (!running) {
            *p = *byteBase = static_cast<uint8_t>(k.intTarget & 0xFF);
        } else {
            float q = static_cast<float>(*byteBase);
            *p = static_cast<uint8_t>(
                static_cast<int32_t>(q + fraction * (static_cast<float>(k.intTarget) - q)));
        }
    }
}

bool SceneAnimation::Update() {
    notifyFlag = 0;
    if (startTime == 0) {
        elapsed = 0;
        if (g_sceneMusicSeam.prepareBgm && !musicPath.empty())
            g_sceneMusicSeam.prepareBgm(musicPath.c_str());
        if (musicAtStart && g_sceneMusicSeam.playBgm) g_sceneMusicSeam.playBgm(nullptr);
        startTime = clock_();
        if (startTime == 0) startTime = 1;  // 0 means "not started"
    } else {
        elapsed = (elapsed + (clock_() - startTime) + 16u) / 2u;
        if (elapsed >= endTime) return false;
    }
    for (auto it = keyframes_.begin(); it != keyframes_.end() && it->start <= elapsed;) {
        switch (it->command) {
            case kAnimPlay:
                if (g_sceneMusicSeam.playBgm) g_sceneMusicSeam.playBgm(nullptr);
                break;
            case kAnimNotify: notifyFlag = 1; break;
            default: Apply(*it); break;
        }
        if (elapsed >= it->end)
            it = keyframes_.erase(it);
        else
            ++it;
    }
    for (SceneTrack& t : trackList_) t.pictureIndex = t.stopped ? 0 : elapsed / t.interval;
    return true;
}

void SceneAnimation::Draw() {
    g_renderer.SetTextureFilter(2);
    g_renderer.SetBlendMode(1);
    for (SceneTrack& t : trackList_) {
        if (t.alpha == 0 || t.pictures.empty()) continue;
        const size_t i = t.pictureIndex % t.pictures.size();
        if (!t.pictureReady[i]) continue;
        CSpriteEx& p = t.pictures[i];
        p.ResetTransform();
        p.SetColor(static_cast<uint32_t>(t.alpha) << 24 | static_cast<uint32_t>(t.r) << 16 |
                   static_cast<uint32_t>(t.g) << 8 | t.b);
        p.SetSourcePosition(t.u, t.v);
        p.ScaleX(t.sx);
        p.ScaleY(t.sy);
        p.ScaleZ(1.0f);
        p.Rotate(0.0f, 0.0f, t.angle, 0.0f, 0.0f, 0.0f);
        p.Translate(t.x, t.y, 0.0f);
        g_renderer.SetBlendMode(static_cast<uint32_t>(t.blendMode));
        g_renderer.SetSamplerState(0, 1, static_cast<uint32_t>(t.addressU));
        g_renderer.SetSamplerState(0, 2, static_cast<uint32_t>(t.addressV));
        p.Draw();
    }
    g_renderer.SetTextureFilter(1);
    g_renderer.SetSamplerState(0, 1, 1);
    g_renderer.SetSamplerState(0, 2, 1);
    g_renderer.SetBlendMode(1);
}

void SceneAnimation::Clear() {
    keyframes_.clear();
    for (SceneTrack& t : trackList_)
        for (ManagedHandle h : t.textures) g_textureManager.Release(h);
    trackList_.clear();
    trackMap_.clear();
    script_.Clear();
}
