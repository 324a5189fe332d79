#include "common/netplay/SceneWait.h"

#include <cstdio>

#include "common/TitleNotice.h"
#include "engine/Scene.h"
#include "platform/Threads.h"

const char* const kNetworkLostText = "通信が切断されました";
const char* const kNetworkNoAnswerText = "相手から応答がありません";

void SetNetworkLeaveMessage(const std::string& text) {
    if (!text.empty()) std::fprintf(stderr, "network: %s\n", text.c_str());
    SetTitleNotice(text);
}

void SceneWait::Start(uint8_t scene, uint32_t limitMs) {
    scene_ = scene;
    limit_ = limitMs;
    waiting_ = true;
    start_ = platform::GetTickMs();
}

bool SceneWait::TimedOut() const { return limit_ != 0 && platform::GetTickMs() - start_ >= limit_; }

namespace {

NetworkBattleHook g_battleHook = nullptr;

}  // namespace

void SetNetworkBattleHook(NetworkBattleHook hook) { g_battleHook = hook; }

void RunNetworkBattleHook(int32_t sceneId) {
    if (g_battleHook) g_battleHook(sceneId);
}

int32_t LeaveAfterWait(SceneWait::Result r) {
    SetNetworkLeaveMessage(r == SceneWait::kTimedOut ? kNetworkNoAnswerText : kNetworkLostText);
    return kSceneTitle;
}
