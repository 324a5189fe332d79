// The network session: a match played in delay lock-step over the datagram
// transport. The host (player 1) decides the pair of input words of every
// frame and sends its unacknowledged history; the client (player 2) reports
// its latest word and the last host frame it has, and plays the pairs it is
// sent. Spectators pull the recorded words of the match in blocks from their
// parent and serve them to their own children.
//
// The game thread calls the slots (SyncScene, SendInput, PopFrame, ...); the
// transport's receive thread calls the event sink. The session lock guards
// frames, scenes, delays and flags; the input lock the queues and the
// recorded words; the match lock the setup. The input lock may be taken
// under the session lock, never the reverse; the match lock stands alone.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "common/netplay/NetworkUDP.h"
#include "common/netplay/SessionPackets.h"
#include "engine/CriticalSection.h"
#include "engine/InputManager.h"

namespace netsession {

constexpr uint8_t kSceneSelect = 3;
constexpr uint8_t kSceneBattle = 5;
constexpr uint8_t kSceneNone = 255;
constexpr int8_t kMaxDelay = 10;
constexpr size_t kNameSize = 32;  // 31 characters and the terminator
constexpr size_t kHelloSize = 40;
constexpr size_t kNamesBlockSize = 68;

// Join result codes.
constexpr int32_t kAcceptPlayer = 0;
constexpr int32_t kAcceptSpectatorsAllowed = 16;
constexpr int32_t kAcceptSpectator = 17;
constexpr int32_t kRejectPlayer = -1;

// How a join stands.
enum JoinState { kJoinWaiting, kJoinConnected, kJoinFailed, kJoinRejected };

// The setup of a match as the session keeps and exchanges it.
struct NetMatchSetup {
    NetPlayerInfo players[2];
    uint8_t extra[2] = {};  // the byte after the palette: kept locally, never sent
    uint8_t stage = 0;
    uint8_t music = 0;
    uint32_t seed = 0;
};

// The local tables a peer's setup values must name an entry of; anything
// else drops the setup packet before a value is used.
struct SetupLimits {
    uint8_t characters = 0;         // fighter ids 0 .. characters - 1
    uint8_t reducedCharacters = 0;  // the same while the roster word is not 0
    uint8_t palettes = 0;
    uint8_t deckSlots = 4;
    uint8_t stages = 0;
    uint8_t musics = 0;
    uint8_t devices = 0;  // input device bytes 0 .. devices - 1
    // Whether the card id exists for the fighter (empty: every id does).
    std::function<bool(uint8_t character, uint16_t card)> cardExists;
    // Whether this side can build the fighter (empty: every id below the
    // count can).
    std::function<bool(uint8_t character)> characterExists;
};

// The replay recorder's part the session uses; calls under its own lock.
class ISessionRecorder {
public:
    virtual ~ISessionRecorder() = default;
    // Appends every word of the current match beyond words' length.
    virtual void CopyInputsTo(std::deque<uint16_t>* words) = 0;
    virtual void PushInput(uint16_t word) = 0;
    // Words of the current match not yet played back.
    virtual uint32_t UnplayedWords() = 0;
    virtual void ClearCurrentInputs() = 0;
    // Writes the current match to a free file named after the two players.
    virtual bool SaveReplay(const char* name1, const char* name2) = 0;
};

// What the session takes from the game around it, so that a host, a client
// and spectators can share one process.
struct SessionServices {
    std::function<uint16_t()> localInput;  // the local player's word this frame
    uint8_t localDevice = 0;               // its input device byte
    std::function<bool(uint8_t character, uint8_t slot, std::deque<uint16_t>* deck)> getDeck;
    ISessionRecorder* recorder = nullptr;
    bool saveWatchedReplays = false;  // the game's setting: a watched match is saved
    SetupLimits limits;
    SetupCodec setupCodec;  // the game's match setup layout
    // The word the host's names block carries to every node of the session
    // (the game's roster choice): this side's own until a host's arrives.
    uint32_t rosterWord = 0;
};

struct SessionTimeouts {
    uint32_t frameMs = 80;    // per-frame traffic and the client's requests
    uint32_t requestMs = 32;  // the host's setup request and replay requests
    uint32_t replayMs = 160;  // replay blocks
};

class CNetworkBase {
public:
    explicit CNetworkBase(SessionServices services);
    virtual ~CNetworkBase() = default;
    CNetworkBase(const CNetworkBase&) = delete;
    CNetworkBase& operator=(const CNetworkBase&) = delete;

    // What the shell does when a network mode starts: delays 1, scenes none,
    // match id 0, Reset, received words all ones.
    void BindPlayers();
    // Copies the name (at most 31 bytes) into player 1's name.
    void SetLocalPlayerName(const char* name, bool spectatorsAllowed);
    // Once the transport is open: one child at most, and the join of
    // host:port to play or to watch begins. False as CNetworkUDP::Connect.
    bool ConnectTo(const char* host, uint16_t port, bool play, const char* name);
    // The join's progress from the transport's state; a rejection's code in
    // *code.
    JoinState GetJoinState(int32_t* code);

    virtual void Reset();
    virtual void SetMatchSetup(const NetMatchSetup& setup) = 0;
    virtual bool GetMatchSetup(NetMatchSetup* out) = 0;
    virtual void SendMatchInfo() = 0;
    virtual void RequestMatchInfo() = 0;
    virtual void OnMatchInfo(const CDPP_ACK_INFO& info) = 0;
    virtual void SendInput() = 0;
    virtual void OnInput(const CDPP_INPUT& input) = 0;
    virtual bool PopFrame() = 0;
    virtual bool SyncScene(uint8_t scene) = 0;
    virtual void SetPeerScene(uint8_t scene) = 0;
    virtual uint8_t GetPeerScene() = 0;
    virtual void SetDelay(int8_t delay) = 0;
    virtual int8_t GetDelay() = 0;
    virtual bool IsDisconnected() = 0;
    virtual bool Finish() = 0;

    // Recorded-input feeding.
    void CopyRecordedInputs();
    void FixMatchTotal();
    void RequestReplay();
    void AnswerReplayRequest(uint32_t slot, const CDPP_REQ_REPLAY& request);
    void OnReplay(const CDPP_REPLAY& replay);
    void SaveNetworkReplay();

    CNetworkUDP& Udp() { return udp_; }
    // The two queued managers the battle's players read.
    QueuedInputManager& PlayerInput(int side) { return inputs_[side]; }
    const char* PlayerName(int side) const { return names_[side]; }
    uint32_t RosterWord() const { return rosterWord_; }
    uint8_t MatchId();
    uint32_t Frame();
    size_t RecordedWordCount();
    uint32_t ReceivedWords();
    uint32_t TotalWords();
    size_t HistorySize();
    int32_t JitterFigure();
    SessionTimeouts timeouts;

protected:
    // Queue a packet for the parent (Send) or a child: replace names whether
    // the packet's own handle replaces its older copy.
    bool SendUp(IPacket& packet, uint32_t timeoutMs, bool replace);
    bool SendDown(uint32_t slot, IPacket& packet, uint32_t timeoutMs, bool replace);
    // To the other player: the client (host) or the parent (client).
    virtual bool SendToPeer(IPacket& packet, uint32_t timeoutMs, bool replace) = 0;
    // The packets both sides handle alike: scene, scene acknowledgement,
    // input, setup and setup request. reported is the scene the peer
    // reports, wanted this side's. False for other types.
    bool DispatchShared(const uint8_t* data, uint32_t length, CDPP_SCENE& reported,
                        const CDPP_SCENE& wanted);
    // The packet's setup values name entries of the local tables.
    bool ValidPlayer(const NetPlayerInfo& player, bool withDeck) const;
    bool ValidStageAndMusic(const CDPP_ACK_INFO& info) const;
    // A full setup packet for a spectator.
    CDPP_ACK_INFO FullInfo();
    void ResetQueues();
    void WriteNamesBlock();
    static void CopyName(char* to, const uint8_t* from, size_t length);
    static bool ReadHello(const uint8_t* hello, uint16_t length, bool* play, char* name);

    SessionServices services_;
    char names_[2][kNameSize] = {};
    uint32_t rosterWord_ = 0;
    uint8_t namesBlock_[kNamesBlockSize] = {};

    CCriticalSection sessionLock_;
    CDPP_SCENE hostScene_, clientScene_;
    uint16_t ownWord_ = 0, peerWord_ = 0;
    int8_t delay_ = 1;
    int8_t minimumDelay_ = 1;
    uint8_t stepCounter_ = 0, skipCounter_ = 0;
    int32_t earlyCount_ = 0, lateCount_ = 0, jitter_ = 0;
    CDPP_INPUT input_;

    CCriticalSection inputLock_;
    QueuedInputManager inputs_[2];

    CCriticalSection matchLock_;
    NetMatchSetup setup_;
    bool matchInfoReceived_ = false;
    bool ownSetupSet_ = false;
    bool peerFinished_ = false;
    bool spectatorsAllowed_ = false;
    int32_t joinResult_ = 0;

    CNetworkUDP udp_;
    uint8_t matchId_ = 0;
    uint32_t receivedWords_ = 0xFFFFFFFF, totalWords_ = 0;
    int32_t catchUp_ = 0;
    std::deque<uint16_t> recorded_;
    uint32_t requestCounter_ = 0;
    uint32_t poppedFrames_ = 0;
    CDPP_REQ_REPLAY replayRequest_;
};

class CNetworkServer : public CNetworkBase, public INetworkUDPEventProc {
public:
    explicit CNetworkServer(SessionServices services);
    ~CNetworkServer() override;

    void Reset() override;
    void SetMatchSetup(const NetMatchSetup& setup) override;
    bool GetMatchSetup(NetMatchSetup* out) override;
    void SendMatchInfo() override;
    void RequestMatchInfo() override;
    void OnMatchInfo(const CDPP_ACK_INFO& info) override;
    void SendInput() override;
    void OnInput(const CDPP_INPUT& input) override;
    bool PopFrame() override;
    bool SyncScene(uint8_t scene) override;
    void SetPeerScene(uint8_t scene) override;
    uint8_t GetPeerScene() override;
    // Adapts the delay to the measured lag; the argument is not used.
    void SetDelay(int8_t delay) override;
    int8_t GetDelay() override;
    bool IsDisconnected() override;
    bool Finish() override;

    void OnChildData(uint32_t slot, const uint8_t* data, uint32_t length) override;
    int32_t OnHandshake(uint32_t slot, int32_t* result, const uint8_t* hello, uint16_t helloLength,
                        const uint8_t** reply, uint16_t* replyLength) override;

    uint32_t AcknowledgedFrame();

protected:
    bool SendToPeer(IPacket& packet, uint32_t timeoutMs, bool replace) override;

private:
    int32_t samples_ = 0, sum_ = 0;
    uint32_t acknowledged_ = 0;
    bool playerConnected_ = false;
};

class CNetworkClient : public CNetworkBase, public INetworkUDPEventProc {
public:
    explicit CNetworkClient(SessionServices services);
    ~CNetworkClient() override;

    void SetMatchSetup(const NetMatchSetup& setup) override;
    bool GetMatchSetup(NetMatchSetup* out) override;
    void SendMatchInfo() override;
    void RequestMatchInfo() override;
    void OnMatchInfo(const CDPP_ACK_INFO& info) override;
    void SendInput() override;
    void OnInput(const CDPP_INPUT& input) override;
    bool PopFrame() override;
    bool SyncScene(uint8_t scene) override;
    void SetPeerScene(uint8_t scene) override;
    uint8_t GetPeerScene() override;
    // Asks the host for this minimum delay (clamped to 0..10).
    void SetDelay(int8_t delay) override;
    int8_t GetDelay() override;
    bool IsDisconnected() override;
    bool Finish() override;

    void OnConnected(uint32_t result, const uint8_t* reply, uint16_t replyLength) override;
    void OnConnectStatus(int32_t result) override;
    void OnPeerData(const uint8_t* data, uint32_t length) override;
    void OnChildData(uint32_t slot, const uint8_t* data, uint32_t length) override;
    int32_t OnHandshake(uint32_t slot, int32_t* result, const uint8_t* hello, uint16_t helloLength,
                        const uint8_t** reply, uint16_t* replyLength) override;

    bool IsWatching();
    int32_t JoinResult();
    // The 40-byte join hello: play or watch, and the name when playing.
    static std::vector<uint8_t> MakeHello(bool play, const char* name);

protected:
    bool SendToPeer(IPacket& packet, uint32_t timeoutMs, bool replace) override;

private:
    bool PopPlayerFrame();
    bool PopSpectatorFrame();

    bool watching_ = false;
    bool namesReceived_ = false;
    bool answerReady_ = false;  // match lock: the host's setup request can be answered
};

// A host's or a client's session.
std::unique_ptr<CNetworkBase> NewSession(bool host, SessionServices services);

}  // namespace netsession
