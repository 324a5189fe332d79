// The practice controller: the training dummy's settings applied on every
// world step, the function keys F1 to F7 of the practice and versus modes,
// and the recorder of the dummy's moves played by the second player.
#pragma once

#include <cstdint>
#include <deque>

class Character;
struct PracticeDummySettings;

// Keyboard codes of the function keys.
constexpr uint8_t kKeyF1 = 59, kKeyF2 = 60, kKeyF3 = 61, kKeyF5 = 63, kKeyF6 = 64, kKeyF7 = 65;

class PracticeController {
public:
    enum Recorder : int32_t { kStopped = 0, kRecording = 1, kPlaying = 2 };

    // Settings back to their defaults; the recorded list is kept.
    void Reset();
    // Once per world step with the side-0 fighter p and side-1 fighter d.
    void Update(int32_t gameMode, Character* p, Character* d);
    void HandleFunctionKeys(int32_t gameMode, bool network, bool playingBack, Character* p,
                            Character* d);
    // The battle manager's input step: the recorded word that drives the
    // dummy (before the fighters read input) and the word recorded after.
    void PlayRecordedInput(int32_t gameMode, Character* d);
    void RecordInput(int32_t gameMode, Character* d, bool f2, bool f3);
    void ReadDummySettings(PracticeDummySettings* out) const;

    int32_t one = 0;
    int32_t hpLevel = 0;
    int32_t weatherHeld = 0;
    int32_t guardFlag = 0;
    int32_t recorderState = kStopped;
    int32_t playbackIndex = 0;
    std::deque<uint16_t> recorded;
    int32_t weather = 0;
    int32_t spirit = 5;
    int32_t stance = 0;
    int32_t position = 16;
    int32_t guardMode = 1;
    int32_t counter = 1;
    int32_t recovery = 3;
    int16_t spare[2] = {};
};

// The one instance (CreateBattleSingletons); null outside battles.
extern PracticeController* g_practiceController;

// Fills the world seam's readPracticeDummy from g_practiceController.
void InstallPracticeSeams();
