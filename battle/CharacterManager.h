// The fighters of a battle: four character slots (0 and 1 the players, 2
// and 3 extra characters of story scenes), the characters that take part in
// the frame, the character factory, and the loader and deleter threads that
// build fighters in the background and delete them at idle priority.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "battle/Character.h"
#include "engine/CriticalSection.h"

constexpr int32_t kCharacterIdCount = 22;  // 0..19 playable, 20 none, 21 the boss
constexpr int32_t kBossCharacterId = 21;
constexpr int kCharacterSlots = 4;

// The fighter classes by CharacterId. Each fighter's owner installs its
// constructor; an id without one creates nothing.
struct CharacterFactorySeam {
    using Constructor = Character* (*)(const PlayerSetup& setup);
    Constructor construct[kCharacterIdCount] = {};
};
extern CharacterFactorySeam g_characterFactorySeam;
// Whether a fighter class for the id is installed (while only some fighters
// exist, the screens and the arcade offer only these).
bool CanBuildCharacter(int32_t id);

class CharacterManager;
extern CharacterManager* g_characterManager;
// The top-fighter choice of DrawCharacters between the two players.
void ChooseTopFighter(const Character& first, const Character& second);
// Index (0 or 1) of the player drawn on top.
extern uint8_t g_topFighter;

class CharacterManager {
public:
    CharacterManager();
    ~CharacterManager();
    CharacterManager(const CharacterManager&) = delete;
    CharacterManager& operator=(const CharacterManager&) = delete;

    // Builds the setup's fighter and stores it in the slot at once; an id
    // without a class leaves the slot empty.
    void CreateCharacter(int32_t slot, const PlayerSetup& setup);
    // Unloads the slot, then builds at once or (asynchronous) on the loader
    // thread. The setup is copied, so it need not outlive the call.
    void LoadCharacter(int32_t slot, const PlayerSetup& setup, bool asynchronous);
    void UnloadCharacter(int32_t slot);
    void UnloadAll();
    // True once the slot's character exists; the first true adds it to the
    // present list. Polled once per update.
    bool IsReady(int32_t slot);
    bool IsSlotReady(int32_t slot);
    Character* GetCharacter(int32_t slot);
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
    const std::vector<Character*>& Present() const { return present_; }
    // Loads queued or building, and characters waiting for deletion.
    bool IsBusy();

private:
    struct LoadRequest {
        int32_t slot;
        uint32_t serial;
        PlayerSetup setup;
    };

    static uint32_t LoaderThread(void* self);
    static uint32_t DeleterThread(void* self);
    // Constructs and loads the fighter (no slot involved); null for an id
    // without a class.
    static Character* Build(const PlayerSetup& setup);
    // Under the lock: the slot's old character to the delete queue.
    void DetachSlotLocked(int32_t slot);

    // One lock over the queues, the slots, the ready flags and the serials.
    CCriticalSection lock_;
    std::list<LoadRequest> loadQueue_;
    std::list<Character*> deleteQueue_;
    Character* slots_[kCharacterSlots] = {};
    uint8_t ready_[kCharacterSlots] = {};
    // Raised by every load and unload of a slot: a fighter built for an
    // older serial is deleted instead of stored.
    uint32_t serial_[kCharacterSlots] = {};
    int32_t building_ = 0;
    int32_t deleting_ = 0;
    std::vector<Character*> present_;

    std::atomic<bool> running_{true};
    platform::Event loadEvent_;
    platform::Event deleteEvent_;
    ThreadHandle loader_;
    ThreadHandle deleter_;
};
