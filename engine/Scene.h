// Scenes, the scene manager and the scene-change fade.
#pragma once

#include <cstdint>

// Scene numbers that the scene manager creates; -1 ends the program.
enum SceneId : int32_t {
    kSceneEnd = -1,
    kSceneLogo = 0,
    kSceneOpening = 1,
    kSceneTitle = 2,
    kSceneSelect = 3,
    kSceneBattle = 5,
    kSceneLoading = 6,
    kSceneSelectServer = 8,
    kSceneSelectClient = 9,
    kSceneLoadingServer = 10,
    kSceneLoadingClient = 11,
    kSceneLoadingWatch = 12,
    kSceneBattleServer = 13,
    kSceneBattleClient = 14,
    kSceneBattleWatch = 15,
    kSceneSelectScenario = 16,
    kSceneEnding = 20,
};

// True for the ids that name a scene class.
bool IsSceneId(int32_t id);

class IScene {
public:
    virtual ~IScene() = default;
    // The scene's own id to stay, another id to change scene, -1 to end.
    virtual int32_t Update() = 0;
    // False when the frame was not drawn (device busy or lost).
    virtual bool Draw() = 0;
    virtual void Reserved() {}
    virtual void Enter(int32_t /*previousId*/) {}
    virtual void Leave(int32_t /*nextId*/) {}
};

class IFade {
public:
    virtual ~IFade() = default;
    virtual bool Init() = 0;
    virtual void Shutdown() {}
    virtual bool Update() = 0;
    virtual bool FadeOut() = 0;
    // Starts fully faded out, as the window is before the first scene.
    virtual void StartFadedOut() {}
    // The fade rectangle's colour (0xRRGGBB; the alpha is the fade's own).
    virtual void SetColour(uint32_t /*rgb*/) {}
    virtual bool Draw() = 0;
};

// 60 updates to black before a scene change, 60 back after it.
class CFade : public IFade {
public:
    bool Init() override;
    bool Update() override;
    // True once fully faded out; a running fade-in is mirrored so the
    // darkness never jumps.
    bool FadeOut() override;
    void StartFadedOut() override { counter_ = 60; }
    void SetColour(uint32_t rgb) override { colour_ = rgb & 0x00FFFFFFu; }
    uint32_t Colour() const { return colour_; }
    bool Draw() override;

    int32_t Counter() const { return counter_; }
    void SetCounter(int32_t c) { counter_ = c; }
    // Alpha of the fade rectangle at a counter value.
    static uint32_t AlphaFor(int32_t counter);

private:
    uint32_t colour_ = 0;
    int32_t counter_ = 0;
};

// Base of the scenes that use the application's fade.
class CSceneBase : public IScene {
public:
    CSceneBase();

protected:
    IFade* fade_;
};

class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    virtual void Update() = 0;
    virtual bool Draw() = 0;
    virtual IScene* Create(int32_t id) = 0;
};

// The renderer states every scene starts from (set once at start-up): point
// filtering, no culling, no depth, alpha blending and test, wrapped sampling.
void ApplyRendererDefaults();

class CSceneManager : public ISceneManager {
public:
    // Renderer defaults, music threads, sound voices, game data, loader job 1.
    bool Init() override;
    void Shutdown() override;
    void Update() override;
    bool Draw() override;
    // A new scene of the id's class; null for ids without one.
    IScene* Create(int32_t id) override;
};
