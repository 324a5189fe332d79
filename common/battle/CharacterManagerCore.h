// The characters of a battle, as both games keep them: a few slots with
// ready flags, the list of the characters taking part in the update, the
// fighter factory's table, and a loader thread (normal priority) and a
// deleter thread (idle priority) so that loading and releasing a fighter's
// pictures and sounds never stall the game loop. Each game supplies its
// character class, setup record, slot count, the building of a fighter and
// its top-fighter rule through a traits class:
//   using CharacterType, Setup;  static constexpr int32_t kSlots;
//   static CharacterType* Build(const Setup&);   // null: nothing to build
//   static uint8_t ChooseTopFighter(const CharacterType&, const CharacterType&);
//   static void Register(TCharacterManager<Traits>*), Unregister(...);
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "engine/CriticalSection.h"
#include "engine/Renderer.h"
#include "platform/Threads.h"

// The fighter classes by character id; each fighter's owner installs its
// constructor at the program's wiring point. An id without one, and any id
// outside the table, creates nothing.
template <class C, class Setup, int32_t kIds>
struct TCharacterFactorySeam {
    using Constructor = C* (*)(const Setup& setup);
    Constructor construct[kIds] = {};

    bool CanBuild(int64_t id) const { return id >= 0 && id < kIds && construct[id] != nullptr; }
    C* Construct(int64_t id, const Setup& setup) const {
        return CanBuild(id) ? construct[id](setup) : nullptr;
    }
};

// The top-fighter rule both games share: the fighter that started an attack
// (action `firstAttack` or above) while the other is not attacking is drawn on
// top; otherwise the choice stays.
inline uint8_t ChooseTopByAttack(int32_t firstAction, int32_t secondAction, int32_t firstAttack,
                                 uint8_t top) {
    if (secondAction < firstAttack && firstAction >= firstAttack) return 0;
    if (secondAction >= firstAttack && firstAction < firstAttack) return 1;
    return top;
}

template <class Traits>
class TCharacterManager {
public:
    using CharacterType = typename Traits::CharacterType;
    using Setup = typename Traits::Setup;
    static constexpr int32_t kSlots = Traits::kSlots;

    TCharacterManager();
    ~TCharacterManager();
    TCharacterManager(const TCharacterManager&) = delete;
    TCharacterManager& operator=(const TCharacterManager&) = delete;

    // Builds the setup's fighter and stores it in the slot at once; an id
    // without a class leaves the slot empty.
    void CreateCharacter(int32_t slot, const Setup& setup);
    // Unloads the slot, then builds at once or (asynchronous) on the loader
    // thread. The setup is copied, so it need not outlive the call.
    void LoadCharacter(int32_t slot, const Setup& setup, bool asynchronous);
    void UnloadCharacter(int32_t slot);
    void UnloadAll();
    // True once the slot's character exists; the first true adds it to the
    // present list. Polled once per update.
    bool IsReady(int32_t slot);
    bool IsSlotReady(int32_t slot);
    CharacterType* GetCharacter(int32_t slot);
    // Exchanges characters and ready flags; the present list stays.
    void SwapSlots(int32_t a, int32_t b);
    void RefreshList();

    // The five fighter passes, each over all present characters in order.
    void UpdateCharacters();
    // After hit detection: movement, status settling, timers.
    void PostUpdateCharacters();
    void DrawCharacters();
    void DrawShadows();
    void DrawObjectLayer(int8_t layer);
    void DrawAfterimages();
    void DrawCutIns();

    // The characters of the frame (game-loop thread only).
    const std::vector<CharacterType*>& Present() const { return present_; }
    // Loads queued or building, and characters waiting for deletion.
    bool IsBusy();

private:
    struct LoadRequest {
        int32_t slot;
        uint32_t serial;
        Setup setup;
    };

    static uint32_t LoaderThread(void* self);
    static uint32_t DeleterThread(void* self);
    static bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kSlots; }
    // Under the lock: the slot's old character to the delete queue.
    void DetachSlotLocked(int32_t slot);

    // One lock over the queues, the slots, the ready flags and the serials.
    CCriticalSection lock_;
    std::list<LoadRequest> loadQueue_;
    std::list<CharacterType*> deleteQueue_;
    CharacterType* slots_[kSlots] = {};
    uint8_t ready_[kSlots] = {};
    // Raised by every load and unload of a slot: a fighter built for an
    // older serial is deleted instead of stored.
    uint32_t serial_[kSlots] = {};
    int32_t building_ = 0;
    int32_t deleting_ = 0;
    std::vector<CharacterType*> present_;

    std::atomic<bool> running_{true};
    platform::Event loadEvent_{false, false};
    platform::Event deleteEvent_{false, false};
    ThreadHandle loader_;
    ThreadHandle deleter_;
};

template <class Traits>
TCharacterManager<Traits>::TCharacterManager() {
    Traits::Register(this);
    loader_.Start(&TCharacterManager::LoaderThread, this);
    deleter_.Start(&TCharacterManager::DeleterThread, this);
    deleter_.SetPriority(platform::kPriorityIdle);
}

template <class Traits>
TCharacterManager<Traits>::~TCharacterManager() {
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
    for (CharacterType* c : deleteQueue_) delete c;
    deleteQueue_.clear();
    for (CharacterType*& c : slots_) {
        delete c;
        c = nullptr;
    }
    present_.clear();
    Traits::Unregister(this);
}

template <class Traits>
void TCharacterManager<Traits>::DetachSlotLocked(int32_t slot) {
    ready_[slot] = 0;
    if (slots_[slot]) {
        deleteQueue_.push_back(slots_[slot]);
        slots_[slot] = nullptr;
        deleteEvent_.Set();
    }
}

template <class Traits>
void TCharacterManager<Traits>::CreateCharacter(int32_t slot, const Setup& setup) {
    if (!ValidSlot(slot)) return;
    CharacterType* c = Traits::Build(setup);
    lock_.Enter();
    ScopedLock hold(&lock_);
    ++serial_[slot];
    if (slots_[slot]) {
        DetachSlotLocked(slot);
        RefreshList();
    }
    slots_[slot] = c;
}

template <class Traits>
void TCharacterManager<Traits>::LoadCharacter(int32_t slot, const Setup& setup, bool asynchronous) {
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

template <class Traits>
void TCharacterManager<Traits>::UnloadCharacter(int32_t slot) {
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

template <class Traits>
void TCharacterManager<Traits>::UnloadAll() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    loadQueue_.clear();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        ++serial_[slot];
        DetachSlotLocked(slot);
    }
    present_.clear();
    deleteEvent_.Set();
}

template <class Traits>
bool TCharacterManager<Traits>::IsReady(int32_t slot) {
    if (!ValidSlot(slot)) return false;
    lock_.Enter();
    ScopedLock hold(&lock_);
    if (ready_[slot]) return true;
    if (!slots_[slot]) return false;  // still being built
    ready_[slot] = 1;
    RefreshList();
    return true;
}

template <class Traits>
bool TCharacterManager<Traits>::IsSlotReady(int32_t slot) {
    if (!ValidSlot(slot)) return false;
    lock_.Enter();
    ScopedLock hold(&lock_);
    return ready_[slot] != 0;
}

template <class Traits>
typename TCharacterManager<Traits>::CharacterType* TCharacterManager<Traits>::GetCharacter(
    int32_t slot) {
    if (!ValidSlot(slot)) return nullptr;
    lock_.Enter();
    ScopedLock hold(&lock_);
    return slots_[slot];
}

template <class Traits>
void TCharacterManager<Traits>::SwapSlots(int32_t a, int32_t b) {
    if (!ValidSlot(a) || !ValidSlot(b)) return;
    lock_.Enter();
    ScopedLock hold(&lock_);
    std::swap(slots_[a], slots_[b]);
    std::swap(ready_[a], ready_[b]);
}

template <class Traits>
void TCharacterManager<Traits>::RefreshList() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    present_.clear();
    for (int32_t slot = 0; slot < kSlots; ++slot)
        if (slots_[slot] && ready_[slot]) present_.push_back(slots_[slot]);
}

template <class Traits>
bool TCharacterManager<Traits>::IsBusy() {
    lock_.Enter();
    ScopedLock hold(&lock_);
    return !loadQueue_.empty() || building_ != 0 || !deleteQueue_.empty() || deleting_ != 0;
}

template <class Traits>
void TCharacterManager<Traits>::UpdateCharacters() {
    for (CharacterType* c : present_) c->UpdateStatus();
    for (CharacterType* c : present_)
        if (c->objectManager) c->objectManager->UpdateStatus();
    for (CharacterType* c : present_) c->Update();
    for (CharacterType* c : present_) c->UpdateMovementAndDecision();
    for (CharacterType* c : present_)
        if (c->objectManager) c->objectManager->Update();
}

template <class Traits>
void TCharacterManager<Traits>::PostUpdateCharacters() {
    for (CharacterType* c : present_) c->ApplyMovement();
    for (CharacterType* c : present_) c->SettleStatus();
    for (CharacterType* c : present_) c->CountDownTimers();
}

template <class Traits>
void TCharacterManager<Traits>::DrawCharacters() {
    if (present_.size() < 2) {
        // Only both players make a top-fighter choice; draw whoever is here.
        for (CharacterType* c : present_) c->Draw();
        return;
    }
    const uint8_t top = Traits::ChooseTopFighter(*present_[0], *present_[1]) != 0 ? 1 : 0;
    constexpr uint32_t kDepthAlways = 8;
    g_renderer.SetDepthMode(1, 1);
    g_renderer.SetDepthFunc(kDepthAlways);
    present_[1u - top]->Draw();
    present_[top]->Draw();
    g_renderer.SetDepthMode(0, 0);
    for (size_t i = 2; i < present_.size(); ++i) present_[i]->Draw();
}

template <class Traits>
void TCharacterManager<Traits>::DrawShadows() {
    for (CharacterType* c : present_)
        if (c->objectManager) c->objectManager->DrawShadows();
    for (CharacterType* c : present_) c->DrawShadow();
}

template <class Traits>
void TCharacterManager<Traits>::DrawObjectLayer(int8_t layer) {
    for (CharacterType* c : present_)
        if (c->objectManager) c->objectManager->Draw(layer);
}

template <class Traits>
void TCharacterManager<Traits>::DrawAfterimages() {
    for (CharacterType* c : present_) c->afterimages.Draw();
}

template <class Traits>
void TCharacterManager<Traits>::DrawCutIns() {
    for (CharacterType* c : present_) c->cutIn.Draw();
}

template <class Traits>
uint32_t TCharacterManager<Traits>::LoaderThread(void* param) {
    auto* self = static_cast<TCharacterManager*>(param);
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
            CharacterType* c = Traits::Build(request.setup);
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

template <class Traits>
uint32_t TCharacterManager<Traits>::DeleterThread(void* param) {
    auto* self = static_cast<TCharacterManager*>(param);
    while (self->running_) {
        self->deleteEvent_.Wait();
        for (;;) {
            CharacterType* c;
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
