#include "common/battle/StageManagerBase.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/TextureManager.h"

namespace gfx = platform::gfx;

namespace {

// The stage effect: the first picture and the mirrored second one averaged
// at half strength, in the vertex colour; the alpha is the first picture's.
constexpr char kStageEffect[] = R"(technique SampleTexhnique
param float4 v4Arg0
param float4 v4Arg1
pass 0 pshaderBlend
pixel
    R = vec4(((v4Arg0 * T).rgb + (v4Arg1 * T2).rgb) / 2.0 * V.rgb, v4Arg0.a * T.a * V.a);
end
)";

constexpr uint32_t kFvfOverlay = gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex2;
constexpr float kFadeOutStep = -0.01f;

}  // namespace

StageManagerBase::StageManagerBase(const StageGame& game) : game_(game) {
    stageEffect.Create(kStageEffect, sizeof kStageEffect - 1);
    loader_.Start(&StageManagerBase::LoaderThread, this);
    deleter_.Start(&StageManagerBase::DeleterThread, this);
    deleter_.SetPriority(platform::kPriorityIdle);
}

StageManagerBase::~StageManagerBase() {
    running_ = 0;
    loaderEvent_.Set();
    deleterEvent_.Set();
    loader_.Join();
    deleter_.Join();
    // Both threads have ended: what is left belongs to this thread alone.
    for (Finished& f : finished_) delete f.background;
    for (BackgroundBase* b : deletions_) delete b;
    for (BackgroundBase* b : backgrounds_) delete b;
    finished_.clear();
    deletions_.clear();
    backgrounds_.clear();
    requests_.clear();
    stageEffect.Release();
}

uint32_t StageManagerBase::LoaderThread(void* self) {
    static_cast<StageManagerBase*>(self)->RunLoader();
    return 0;
}

uint32_t StageManagerBase::DeleterThread(void* self) {
    static_cast<StageManagerBase*>(self)->RunDeleter();
    return 0;
}

void StageManagerBase::RunLoader() {
    while (running_) {
        loaderEvent_.Wait();
        for (;;) {
            LoadRequest request;
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (!running_ || requests_.empty()) {
                    idle_.notify_all();
                    break;
                }
                request = requests_.front();
                requests_.pop_front();
                building_ = true;
            }
            BackgroundBase* background = game_.createBackground(request.stageId);
            bool stale;
            {
                std::lock_guard<std::mutex> hold(lock_);
                building_ = false;
                // Built for a match that has been cleared since: never shown.
                stale = request.generation != generation_;
                if (stale)
                    deletions_.push_back(background);
                else
                    finished_.push_back({background, request.step});
                idle_.notify_all();
            }
            if (stale) deleterEvent_.Set();
        }
    }
}

void StageManagerBase::RunDeleter() {
    for (;;) {
        deleterEvent_.Wait();
        // A stop request still empties the list first.
        for (;;) {
            BackgroundBase* background;
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (deletions_.empty()) {
                    idle_.notify_all();
                    break;
                }
                background = deletions_.front();
                deletions_.pop_front();
                deleting_ = true;
            }
            delete background;
            std::lock_guard<std::mutex> hold(lock_);
            deleting_ = false;
        }
        if (!running_) return;
    }
}

size_t StageManagerBase::PendingLoads() {
    std::lock_guard<std::mutex> hold(lock_);
    return requests_.size() + finished_.size() + (building_ ? 1 : 0);
}

size_t StageManagerBase::PendingDeletions() {
    std::lock_guard<std::mutex> hold(lock_);
    return deletions_.size() + (deleting_ ? 1 : 0);
}

void StageManagerBase::WaitForLoads() {
    {
        std::unique_lock<std::mutex> hold(lock_);
        idle_.wait(hold, [this] { return (requests_.empty() && !building_) || !running_; });
    }
    AdoptFinished();
}

void StageManagerBase::WaitForDeletions() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return deletions_.empty() && !deleting_; });
}

void StageManagerBase::HandToDeleter(BackgroundBase* background) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        deletions_.push_back(background);
    }
    deleterEvent_.Set();
}

void StageManagerBase::SetStage(int32_t stageId, int32_t fadeFrames, uint8_t asynchronous) {
    *game_.currentStageId = static_cast<uint8_t>(stageId);
    if (game_.stageShown) game_.stageShown(stageId);
    // A count below 1 (a script's "Stage" command may give one) shows the
    // stage at once: a negative step would fade it in without end.
    const float step = fadeFrames > 0 ? 1.0f / static_cast<float>(fadeFrames) : 0.0f;
    if (asynchronous && !backgrounds_.empty() && fadeFrames > 0) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            requests_.push_back({stageId, step, generation_});
        }
        loaderEvent_.Set();
        return;
    }
    LoadStage(stageId, step);
}

void StageManagerBase::LoadStage(int32_t stageId, float step) {
    Adopt(game_.createBackground(stageId), step);
}

void StageManagerBase::Adopt(BackgroundBase* background, float step) {
    if (backgrounds_.empty()) {
        background->SetFade(kFadeShown, 0.0f);
    } else {
        if (step == 0.0f)
            background->SetFade(kFadeShown, 0.0f);
        else
            background->SetFade(kFadeIn, step);
        for (BackgroundBase* older : backgrounds_) older->SetFade(kFadeOut, kFadeOutStep);
    }
    backgrounds_.push_back(background);  // drawn over the older ones
}

void StageManagerBase::AdoptFinished() {
    std::deque<Finished> ready;
    {
        std::lock_guard<std::mutex> hold(lock_);
        ready.swap(finished_);
    }
    for (Finished& f : ready) Adopt(f.background, f.step);
}

void StageManagerBase::Clear() {
    const float corners[4][2] = {
        {-0.5f, -0.5f}, {639.5f, -0.5f}, {-0.5f, 479.5f}, {639.5f, 479.5f}};
    for (int i = 0; i < 4; ++i) {
        overlayQuad[i] = OverlayVertex{};
        overlayQuad[i].x = corners[i][0];
        overlayQuad[i].y = corners[i][1];
        overlayQuad[i].z = 1.0f;
        overlayQuad[i].rhw = 1.0f;
        overlayQuad[i].diffuse = 0xFFFFFFFFu;
    }
    overlayLevel = kOverlayHidden;
    overlayRequest = 0;
    frameCounter = 0;
    scrollUA = scrollVA = 0.0f;
    scrollUB = scrollVB = 0.3f;
    tintR = tintG = tintB = 0.0f;
    stageOffsetX = stageOffsetY = 0.0f;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Loads asked for before this point belong to the old match.
        ++generation_;
        requests_.clear();
        for (Finished& f : finished_) deletions_.push_back(f.background);
        finished_.clear();
        for (BackgroundBase* b : backgrounds_) deletions_.push_back(b);
    }
    backgrounds_.clear();
    deleterEvent_.Set();
}

namespace {

// The weather tint's step (the camera has a step of its own).
float TintToward(float current, float target, float step) {
    if (current < target) return std::min(current + step, target);
    if (current > target) return std::max(current - step, target);
    return current;
}

}  // namespace

void StageManagerBase::Update() {
    WeatherManagerBase* const weatherManager = game_.weather();
    int32_t weather = weatherManager ? weatherManager->currentWeather : game_.weatherNone;
    if (overlayRequest != 0) {
        overlayLevel = static_cast<uint8_t>(
            std::clamp<int32_t>(overlayLevel + overlayRequest, kOverlayDeepest, kOverlayHidden));
        overlayRequest = 0;
        weather = game_.weatherNone;  // no weather shows under the overlay
    } else {
        overlayLevel = static_cast<uint8_t>(std::min<int32_t>(overlayLevel + 10, kOverlayHidden));
    }
    game_.runSpawner(weather);
    scrollUA += 0.005f;
    scrollVA += 0.005f;
    scrollUB += 0.005f;
    scrollVB += 0.005f;
    if (weatherManager) {
        tintR = TintToward(tintR, weatherManager->targetTintR, 0.01f);
        tintG = TintToward(tintG, weatherManager->targetTintG, 0.01f);
        tintB = TintToward(tintB, weatherManager->targetTintB, 0.01f);
        weatherManager->Update();
    }
    AdoptFinished();
    for (auto it = backgrounds_.begin(); it != backgrounds_.end();) {
        BackgroundBase* b = *it;
        b->tintR = tintR;
        b->tintG = tintG;
        b->tintB = tintB;
        b->offsetX = stageOffsetX;
        b->offsetY = stageOffsetY;
        b->UpdateFade();
        if (backgrounds_.size() >= 2 && b->fadeMode == kFadeHidden) {
            it = backgrounds_.erase(it);
            HandToDeleter(b);
            continue;
        }
        b->Update();
        ++it;
    }
    ++frameCounter;
}

void StageManagerBase::DrawBackLayer() {
    if (WeatherManagerBase* weatherManager = game_.weather()) {
        weatherManager->DrawSky();
        weatherManager->DrawEffects(-2);
    }
    for (BackgroundBase* b : backgrounds_) b->DrawBack();
    DrawSpellBackgrounds();
}

void StageManagerBase::DrawMiddleLayer() {
    for (BackgroundBase* b : backgrounds_) b->DrawMiddle();
    if (WeatherManagerBase* weatherManager = game_.weather()) weatherManager->DrawEffects(-1);
}

void StageManagerBase::DrawFrontLayer() {
    for (BackgroundBase* b : backgrounds_) b->DrawFront();
    if (WeatherManagerBase* weatherManager = game_.weather()) weatherManager->DrawEffects(1);
}

void StageManagerBase::SetupShadow(CSpriteEx& sprite) {
    if (!backgrounds_.empty()) backgrounds_.back()->SetupShadow(sprite);
}

void StageManagerBase::DrawSpellBackgrounds() {
    if (overlayLevel == kOverlayHidden) return;
    ManagedHandle a = spellBackgroundA, b = spellBackgroundB;
    if (a == 0) a = b;
    if (b == 0) b = a;
    int32_t wa = 0, ha = 0, wb = 0, hb = 0;
    g_textureManager.GetSize(a, &wa, &ha);
    g_textureManager.GetSize(b, &wb, &hb);
    const float ua = 640.0f / static_cast<float>(wa), va = 480.0f / static_cast<float>(ha);
    const float ub = 640.0f / static_cast<float>(wb), vb = 480.0f / static_cast<float>(hb);
    // clang-format off
    const float uv[4][4] = {
        {scrollUA,      scrollVA,      scrollUB + ub, scrollVB},
        {scrollUA + ua, scrollVA,      scrollUB,      scrollVB},
        {scrollUA,      scrollVA + va, scrollUB + ub, scrollVB + vb},
        {scrollUA + ua, scrollVA + va, scrollUB,      scrollVB + vb},
    };
    // clang-format on
    const uint32_t alpha = (3u * (255u - overlayLevel)) >> 2;
    for (int i = 0; i < 4; ++i) {
        overlayQuad[i].u0 = uv[i][0];
        overlayQuad[i].v0 = uv[i][1];
        overlayQuad[i].u1 = uv[i][2];
        overlayQuad[i].v1 = uv[i][3];
        overlayQuad[i].diffuse = alpha << 24 | 0xFFFFFFu;
    }
    g_textureManager.Bind(a, 0);
    g_textureManager.Bind(b, 1);
    gfx::Effect* e = stageEffect.Effect();
    if (e) {
        const float arg[4] = {0.5f, 0.5f, 1.0f, 1.0f};
        e->SetVector("v4Arg0", arg);
        e->SetVector("v4Arg1", arg);
        e->CommitChanges();
        uint32_t passes = 0;
        e->Begin(&passes, 0);
        e->BeginPass(0);
        g_renderer.DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, overlayQuad,
                                   sizeof(OverlayVertex), kFvfOverlay);
        e->EndPass();
        e->End();
    }
    // Later draws use one texture stage.
    g_textureManager.Bind(0, 1);
}
