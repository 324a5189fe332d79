// A game's replay recorder as the network session uses it: the words of the
// current match for spectators, and the watched match saved as a replay.
// Recorder is the game's recorder class, Get its game-wide instance.
#pragma once

#include <cstdio>
#include <deque>
#include <string>

#include "common/netplay/NetworkSession.h"

template <class Recorder, Recorder* (*Get)()>
class TRecorderLink : public netsession::ISessionRecorder {
public:
    void CopyInputsTo(std::deque<uint16_t>* words) override { Get()->CopyInputsTo(words); }
    void PushInput(uint16_t word) override { Get()->PushInput(word); }
    uint32_t UnplayedWords() override { return Get()->UnplayedWordCount(); }
    void ClearCurrentInputs() override { Get()->ClearCurrentInputs(); }
    bool SaveReplay(const char* name1, const char* name2) override {
        Recorder* r = Get();
        const std::string path = r->MakeReplayFileName(name1, name2);
        if (path.empty()) return false;
        std::string saved;
        const bool ok = r->SaveReplayFile(path, &saved);
        std::fprintf(stderr, "network: replay %s %s\n",
                     ok ? "saved to" : "not saved:", ok ? saved.c_str() : path.c_str());
        return ok;
    }
};
