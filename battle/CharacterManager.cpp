#include "battle/CharacterManager.h"

#include <utility>

#include "battle/ShellSeam.h"
#include "engine/Renderer.h"

CharacterFactorySeam g_characterFactorySeam;

bool CanBuildCharacter(int32_t id) {
    return id >= 0 && id < kCharacterIdCount && g_characterFactorySeam.construct[id] != nullptr;
}
CharacterManager* g_characterManager = nullptr;
uint8_t g_topFighter = 0;

namespace {

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kCharacterSlots; }

constexpr uint32_t kDepthAlways = 8;

}  // namespace

CharacterManager::CharacterManager() : loadEvent_(false, false), deleteEvent_(false, false) {
    g_characterManager = this;
    loader_.Start(&CharacterManager::LoaderThread, this);
    deleter_.Start(&CharacterManager::DeleterThread, this);
    deleter_.SetPriority(platform::kPriorityIdle);
}

CharacterManager::~CharacterManager() {
    {
        // Requests still queued would build fighters nobody takes.
        lock_.Enter();
        ScopedLock hold(&lock_);
        loadQueue_.clear();
    }
    running_ = false;
    loadEvent_.Set();
    deleteEvent_.Set();
    loader_.Join();
    deleter_.Join();
    for (Character* c : deleteQueue_) delete c;
    deleteQueue_.clear();
    for (Character*& c : slots_) {
        delete c;
        c = nullptr;
    }
    present_.clear();
    if (g_characterManager == this) g_characterManager = nullptr;
}

Character* CharacterManager::Build(const PlayerSetup& setup) {
    if (setup.character < 0 || setup.character >= kCharacterIdCount) return nullptr;
    const auto construct = g_characterFactorySeam.construct[setup.character];
    if (!construct) return nullptr;
    Character* c = construct(setup);
    if (!c) return nullptr;
    c->LoadResources();
    if (g_battleShellSeam.setCharacterPlayed) g_battleShellSeam.setCharacterPlayed(setup.character);
    return c;
}

void CharacterManager::DetachSlotLocked(int32_t slot) {
    ready_[slot] = 0;
    if (slots_[slot]) {
        deleteQueue_.push_back(slots_[slot]);
        slots_[slot] = nullptr;
        deleteEvent_.Set();
    }
}

void CharacterManager::CreateCharacter(int32_t slot, const PlayerSetup& setup) {
    if (!ValidSlot(slot)) return;
    Character* c = Build(setup);
    lock_.Enter();
    ScopedLock hold(&lock_);
    ++serial_[slot];
    if (slots_[slot]) {
        DetachSlotLocked(slot);
        RefreshList();
    }
    slots_[slot] = c;
}

void CharacterManager::LoadCharacter(int32_t slot, const PlayerSetup& setup, bool asynchronous) {
    if (!ValidSlot(slot)) return;
    UnloadCharacter(slot);
    if (!asynchronous) {
        CreateCharacter(slot, setup);
        return;
    }
    lock_.Enter();
    ScopedLock hold(&lock_);
    // A newer request for the slot replaces a queued older one.
    loadQueue_.remove_if([slot](const LoadRequest& r) { return r.slot == slot; });
    loadQueue_.push_back(LoadRequest{slot, ++serial_[slot], setup});
    loadEvent_.Set();
}

void CharacterManager::UnloadCharacter(int32_t slot) {
    if (!ValidSlot(slot)) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    // A load still queued or building for the slot is superseded as well.
    ++serial_[slot];
    loadQueue_.remove_if([slot](const LoadRequest& r) { return r.slot == slot; });
    if (!slots_[slot]) return;
    DetachSlotLocked(slot);
    RefreshList();
}

void CharacterManager::UnloadAll() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    loadQueue_.clear();
    for (int32_t slot = 0; slot < kCharacterSlots; ++slot) {
        ++serial_[slot];
        DetachSlotLocked(slot);
    }
    present_.clear();
    deleteEvent_.Set();
}

bool CharacterManager::IsReady(int32_t slot) {
    if (!ValidSlot(slot)) return false;
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (ready_[slot]) return true;
    if (!slots_[slot]) return false;  // still being built
    ready_[slot] = 1;
    RefreshList();
    return true;
}

bool CharacterManager::IsSlotReady(int32_t slot) {
    if (!ValidSlot(slot)) return false;
    lock_.Enter();
    ScopedLock hold(&lock_);
    return ready_[slot] != 0;
}

Character* CharacterManager::GetCharacter(int32_t slot) {
    if (!ValidSlot(slot)) return nullptr;
    lock_.Enter();
    ScopedLock hold(&lock_);
    return slots_[slot];
}

void CharacterManager::SwapSlots(int32_t a, int32_t b) {
    if (!ValidSlot(a) || !ValidSlot(b)) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    std::swap(slots_[a], slots_[b]);
    std::swap(ready_[a], ready_[b]);
}

void CharacterManager::RefreshList() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    present_.clear();
    for (int32_t slot = 0; slot < kCharacterSlots; ++slot)
        if (slots_[slot] && ready_[slot]) present_.push_back(slots_[slot]);
}

bool CharacterManager::IsBusy() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return !loadQueue_.empty() || building_ != 0 || !deleteQueue_.empty() || deleting_ != 0;
}

void CharacterManager::UpdateCharacters() {
    for (Character* c : present_) c->UpdateStatus();
    for (Character* c : present_)
        if (c->objectManager) c->objectManager->UpdateStatus();
    for (Character* c : present_) c->Update();
    for (Character* c : present_) c->UpdateMovementAndDecision();
    for (Character* c : present_)
        if (c->objectManager) c->objectManager->Update();
}

void CharacterManager::PostUpdateCharacters() {
    for (Character* c : present_) c->ApplyMovement();
    for (Character* c : present_) c->SettleStatus();
    for (Character* c : present_) c->CountDownTimers();
}

void CharacterManager::DrawCharacters() {
    if (present_.size() < 2) {
        // Only both players make a top-fighter choice; draw whoever is here.
        for (Character* c : present_) c->Draw();
        return;
    }
    ChooseTopFighter(*present_[0], *present_[1]);
    g_renderer.SetDepthMode(1, 1);
    g_renderer.SetDepthFunc(kDepthAlways);
    present_[1u - g_topFighter]->Draw();
    present_[g_topFighter]->Draw();
    g_renderer.SetDepthMode(0, 0);
    for (size_t i = 2; i < present_.size(); ++i) present_[i]->Draw();
}

void ChooseTopFighter(const Character& first, const Character& second) {
    // Otherwise the fighter that started an attack last stays on top.
    if (second.characterId == kBossCharacterId)
        g_topFighter = 0;
    else if (second.actionId < kActionFirstAttack && first.actionId >= kActionFirstAttack)
        g_topFighter = 0;
    else if (second.actionId >= kActionFirstAttack && first.actionId < kActionFirstAttack)
        g_topFighter = 1;
}

void CharacterManager::DrawShadows() {
    for (Character* c : present_)
        if (c->objectManager) c->objectManager->DrawShadows();
    for (Character* c : present_) c->DrawShadow();
}

void CharacterManager::DrawObjectLayer(int8_t layer) {
    for (Character* c : present_)
        if (c->objectManager) c->objectManager->Draw(layer);
}

void CharacterManager::DrawAfterimages() {
    for (Character* c : present_) c->afterimages.Draw();
}

void CharacterManager::DrawCutIns() {
    for (Character* c : present_) c->cutIn.Draw();
}

uint32_t CharacterManager::LoaderThread(void* param) {
    auto* self = static_cast<CharacterManager*>(param);
    while (self->running_) {
        self->loadEvent_.Wait();
        for (;;) {
            LoadRequest request{};
            {
                self->lock_.Enter();
                ScopedLock hold(&self->lock_);
                if (!self->running_ || self->loadQueue_.empty()) break;
                request = std::move(self->loadQueue_.front());
                self->loadQueue_.pop_front();
                ++self->building_;
            }
            Character* c = Build(request.setup);
            self->lock_.Enter();
            ScopedLock hold(&self->lock_);
            --self->building_;
            if (!c) continue;
            // Superseded by a later load or unload of the slot: never stored.
            if (request.serial == self->serial_[request.slot] && !self->slots_[request.slot]) {
                self->slots_[request.slot] = c;
            } else {
                self->deleteQueue_.push_back(c);
                self->deleteEvent_.Set();
            }
        }
    }
    return 0;
}

uint32_t CharacterManager::DeleterThread(void* param) {
    auto* self = static_cast<CharacterManager*>(param);
    while (self->running_) {
        self->deleteEvent_.Wait();
        for (;;) {
            Character* c;
            {
                self->lock_.Enter();
                ScopedLock hold(&self->lock_);
                if (self->deleteQueue_.empty()) break;
                c = self->deleteQueue_.front();
                self->deleteQueue_.pop_front();
                ++self->deleting_;
            }
            delete c;
            self->lock_.Enter();
            ScopedLock hold(&self->lock_);
            --self->deleting_;
        }
    }
    return 0;
}
