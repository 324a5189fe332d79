// Keyframed sprite animation timed in musical beats on the wall clock, so
// that it stays in step with streamed music: tracks of pictures moved,
// scaled, turned, coloured and faded between beat positions.
//
// Script keywords (arguments after ':', separated by ','):
//   bpm:beat,tempo            pic:track,file,address,pivot,blend
//   rect:track,w,h,address,pivot,blend       bgm:file      play:beat
//   x|y|u|v|sx|sy|angle:track,beat,length,target,easing
//   r|g|b|alpha:track,beat,length,target(0-255),easing
//   interval:track,ms         notify:beat    end:beat
// Address 0 wrap both, 1 clamp U, 2 clamp V, 3 clamp both; pivot 0
// top-left, 1 centre, 2 bottom-left, 3 top-right, 4 bottom-right; easing 0
// linear, 1 in, 2 out, other values jump.
//
// The earlier game's scripts are the same but for two keywords: they have no
// "rect", and their "play" takes no beat and does nothing, since its music
// starts with the animation's first update.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Script.h"
#include "engine/EffectSprite.h"
#include "engine/HandleManager.h"

// The games' music helpers, filled by each game's install function; unset
// entries do nothing.
struct SceneMusicSeam {
    // Opens a music file without starting it; the current music fades out.
    void (*prepareBgm)(const char* path) = nullptr;
    // Null starts the stream that prepareBgm opened.
    void (*playBgm)(const char* path) = nullptr;
};

extern SceneMusicSeam g_sceneMusicSeam;

enum class SceneScriptDialect { kLater, kEarlier };

enum SceneAnimationCommand : int32_t {
    kAnimBpm = 0,
    kAnimPic = 1,
    kAnimRect = 2,
    kAnimBgm = 3,
    kAnimPlay = 4,
    kAnimX = 5,
    kAnimY = 6,
    kAnimU = 7,
    kAnimV = 8,
    kAnimR = 9,
    kAnimG = 10,
    kAnimB = 11,
    kAnimAlpha = 12,
    kAnimSx = 13,
    kAnimSy = 14,
    kAnimAngle = 15,
    kAnimInterval = 16,
    kAnimNotify = 17,
    kAnimEnd = 18,
    kAnimPlayNow = 19,  // the earlier game's "play": no effect
};

struct SceneTrack {
    std::deque<ManagedHandle> textures;
    std::deque<CSpriteEx> pictures;
    // A picture whose pivot was out of range was never set up: not drawn.
    std::deque<uint8_t> pictureReady;
    float x = 0, y = 0, u = 0, v = 0, sx = 1, sy = 1, angle = 0;
    float baseX = 0, baseY = 0, baseU = 0, baseV = 0, baseSx = 1, baseSy = 1, baseAngle = 0;
    uint8_t alpha = 0, baseAlpha = 0;
    uint8_t r = 255, g = 255, b = 255;
    uint8_t baseR = 255, baseG = 255, baseB = 255;
    int32_t blendMode = 1;
    // Set by an interval of 0 or less: the track keeps its first picture.
    uint8_t stopped = 0;
    int32_t addressU = 1, addressV = 1;  // 1 wrap, 3 clamp
    uint32_t pictureIndex = 0;
    uint32_t interval = 1000;
};

struct SceneKeyframe {
    int32_t track = 0;
    uint32_t start = 0, end = 0;
    float target = 0;       // x, y, u, v, sx, sy, angle
    int32_t intTarget = 0;  // r, g, b, alpha
    int32_t easing = 0;
    int32_t command = 0;

    bool operator<(const SceneKeyframe& o) const { return start < o.start; }
};

// 0 for f <= 0, 1 for f >= 1; in between linear, 1 - cos(90 f), sin(90 f),
// or 1 for an unknown easing.
float SceneEase(int32_t easing, float f);

class SceneAnimation {
public:
    using Clock = uint32_t (*)();

    SceneAnimation();
    ~SceneAnimation();
    SceneAnimation(const SceneAnimation&) = delete;
    SceneAnimation& operator=(const SceneAnimation&) = delete;

    void RegisterCommands(SceneScriptDialect dialect = SceneScriptDialect::kLater);
    // False when the file cannot be read; nothing changes then.
    bool Load(const char* path);
    // Builds from script text already read (tests, benchmarks).
    void LoadFromText(const char* text, size_t size);
    // False once the end time is reached.
    bool Update();
    void Draw();
    void Clear();

    // Tests drive time themselves; null restores the wall clock.
    void SetClock(Clock clock);

    int32_t notifyFlag = 0;
    int32_t tempo = 120;
    uint32_t startTime = 0;
    uint32_t elapsed = 0;
    uint32_t endTime = 0;
    int32_t lastBeat = 0;
    uint32_t baseTime = 0;
    std::string musicPath;
    // The earlier game's music starts with the first update, not at a beat.
    bool musicAtStart = false;
    // Script errors of the last load, one line each ("path:line: ...").
    std::vector<std::string> errors;

    const SceneTrack* FindTrack(int32_t number) const;
    const std::list<SceneTrack>& Tracks() const { return trackList_; }
    size_t PendingKeyframes() const { return keyframes_.size(); }

private:
    void Build();
    SceneTrack* Track(int32_t number);
    SceneTrack& TrackOrNew(int32_t number);
    void AddPicture(SceneTrack& track, ManagedHandle texture, int32_t width, int32_t height,
                    int32_t address, int32_t pivot, int32_t blend);
    void Apply(const SceneKeyframe& k);

    void ScriptError(const CCommandBase* c, const std::string& what);

    CScript script_;
    std::string path_;
    std::map<int32_t, SceneTrack*> trackMap_;
    std::list<SceneTrack> trackList_;
    std::multiset<SceneKeyframe> keyframes_;
    Clock clock_;
};
