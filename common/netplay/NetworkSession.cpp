#include "common/netplay/NetworkSession.h"

#include <algorithm>
#include <cstring>

namespace netsession {

namespace {

// Enters a section for a scope.
class Hold {
public:
    explicit Hold(CCriticalSection& section) : section_(section) { section_.Enter(); }
    ~Hold() { section_.Leave(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    CCriticalSection& section_;
};

void EmptyQueue(QueuedInputManager& input) {
    while (input.QueuedCount() != 0) input.PopInjectedInput();
    input.injected = 0;
    input.current = 0;
    input.ResetCounters();
}

int8_t ClampDelay(int value) { return static_cast<int8_t>(std::clamp(value, 0, int{kMaxDelay})); }

}  // namespace

// ---- shared part ----------------------------------------------------------

CNetworkBase::CNetworkBase(SessionServices services)
    : services_(std::move(services)), rosterWord_(services_.rosterWord) {
    setup_.players[1].device = 0;
    WriteNamesBlock();
}

void CNetworkBase::BindPlayers() {
    {
        Hold session(sessionLock_);
        delay_ = 1;
        minimumDelay_ = 1;
        hostScene_.value = clientScene_.value = input_.scene = kSceneNone;
        matchId_ = 0;
    }
    Reset();
    Hold input(inputLock_);
    receivedWords_ = 0xFFFFFFFF;
    catchUp_ = 0;
    totalWords_ = 0;
}

void CNetworkBase::SetLocalPlayerName(const char* name, bool spectatorsAllowed) {
    CopyName(names_[0], reinterpret_cast<const uint8_t*>(name), std::strlen(name));
    spectatorsAllowed_ = spectatorsAllowed;
    WriteNamesBlock();
}

bool CNetworkBase::ConnectTo(const char* host, uint16_t port, bool play, const char* name) {
    udp_.SetMaxChildren(1);
    const std::vector<uint8_t> hello = CNetworkClient::MakeHello(play, name);
    return udp_.Connect(host, port, hello.data(), static_cast<uint16_t>(hello.size()));
}

JoinState CNetworkBase::GetJoinState(int32_t* code) {
    if (code) {
        Hold session(sessionLock_);
        *code = joinResult_;
    }
    switch (udp_.GetState()) {
        case kUdpConnected: return kJoinConnected;
        case kUdpRejected: return kJoinRejected;
        case kUdpFailed: return kJoinFailed;
        default: return kJoinWaiting;
    }
}

void CNetworkBase::CopyName(char* to, const uint8_t* from, size_t length) {
    length = std::min(length, kNameSize - 1);
    std::memset(to, 0, kNameSize);
    std::memcpy(to, from, length);
}

void CNetworkBase::WriteNamesBlock() {
    std::memcpy(namesBlock_, names_, sizeof names_);
    for (int i = 0; i < 4; ++i) namesBlock_[64 + i] = static_cast<uint8_t>(rosterWord_ >> (8 * i));
}

bool CNetworkBase::ReadHello(const uint8_t* hello, uint16_t length, bool* play, char* name) {
    if (length < 1) return false;
    *play = hello[0] == 1;
    if (!*play) return true;
    // A player's name: 1 to 31 bytes inside the 32 the hello holds.
    if (length < 2 + kNameSize) return false;
    const uint8_t n = hello[1];
    if (n == 0 || n >= kNameSize) return false;
    CopyName(name, hello + 2, n);
    return true;
}

void CNetworkBase::Reset() {
    {
        Hold session(sessionLock_);
        Hold input(inputLock_);
        for (QueuedInputManager& q : inputs_) EmptyQueue(q);
        skipCounter_ = stepCounter_ = 0;
        earlyCount_ = lateCount_ = jitter_ = 0;
        ownWord_ = peerWord_ = 0;
        input_.frame = 0;
        input_.words.clear();
        peerFinished_ = false;
    }
    Hold match(matchLock_);
    matchInfoReceived_ = false;
    ownSetupSet_ = false;
}

bool CNetworkBase::SendUp(IPacket& packet, uint32_t timeoutMs, bool replace) {
    uint8_t buffer[kSendBufferSize];
    const uint32_t length = packet.Write(buffer);
    return udp_.Send(buffer, length, timeoutMs, replace ? &packet.queueHandle : nullptr);
}

bool CNetworkBase::SendDown(uint32_t slot, IPacket& packet, uint32_t timeoutMs, bool replace) {
    uint8_t buffer[kSendBufferSize];
    const uint32_t length = packet.Write(buffer);
    return udp_.SendTo(slot, buffer, length, timeoutMs, replace ? &packet.queueHandle : nullptr);
}

bool CNetworkBase::DispatchShared(const uint8_t* data, uint32_t length, CDPP_SCENE& reported,
                                  const CDPP_SCENE& wanted) {
    switch (data[0]) {
        case CDPP_TYPE_SCENE: {
            CDPP_SCENE scene;
            if (!scene.Read(data, length)) break;
            Hold session(sessionLock_);
            reported.value = scene.value;
            if (scene.value == wanted.value) {
                CDPP_SCENE_ACK ack(scene.value);
                SendToPeer(ack, timeouts.frameMs, false);
            }
            break;
        }
        case CDPP_TYPE_SCENE_ACK: {
            CDPP_SCENE_ACK ack;
            if (ack.Read(data, length)) SetPeerScene(ack.value);
            break;
        }
        case CDPP_TYPE_INPUT: {
            CDPP_INPUT in;
            if (in.Read(data, length)) OnInput(in);
            break;
        }
        case CDPP_TYPE_ACK_INFO: {
            CDPP_ACK_INFO info(services_.setupCodec);
            if (info.Read(data, length)) OnMatchInfo(info);
            break;
        }
        case CDPP_TYPE_REQ_INFO:
            if (CDPP_REQ_INFO().Read(data, length)) SendMatchInfo();
            break;
        default: return false;
    }
    return true;
}

bool CNetworkBase::ValidPlayer(const NetPlayerInfo& p, bool withDeck) const {
    const SetupLimits& l = services_.limits;
    const uint8_t characters = rosterWord_ ? l.reducedCharacters : l.characters;
    if (p.character >= characters || p.palette >= l.palettes || p.deckSlot >= l.deckSlots) {
        return false;
    }
    if (l.characterExists && !l.characterExists(p.character)) return false;
    if (!withDeck) return true;
    if (p.device >= l.devices || p.deck.size() > kMaxDeck) return false;
    if (!l.cardExists) return true;
    return std::all_of(p.deck.begin(), p.deck.end(),
                       [&](uint16_t card) { return l.cardExists(p.character, card); });
}

bool CNetworkBase::ValidStageAndMusic(const CDPP_ACK_INFO& info) const {
    return info.stage < services_.limits.stages && info.music < services_.limits.musics;
}

CDPP_ACK_INFO CNetworkBase::FullInfo() {
    CDPP_ACK_INFO info(services_.setupCodec);
    Hold match(matchLock_);
    for (int i = 0; i < 2; ++i) info.players[i] = setup_.players[i];
    info.stage = setup_.stage;
    info.music = setup_.music;
    info.seed = setup_.seed;
    info.matchId = matchId_;
    return info;
}

uint8_t CNetworkBase::MatchId() {
    Hold input(inputLock_);
    return matchId_;
}
uint32_t CNetworkBase::Frame() {
    Hold session(sessionLock_);
    return input_.frame;
}
size_t CNetworkBase::RecordedWordCount() {
    Hold input(inputLock_);
    return recorded_.size();
}
uint32_t CNetworkBase::ReceivedWords() {
    Hold input(inputLock_);
    return receivedWords_;
}
uint32_t CNetworkBase::TotalWords() {
    Hold input(inputLock_);
    return totalWords_;
}
size_t CNetworkBase::HistorySize() {
    Hold session(sessionLock_);
    return input_.words.size();
}
int32_t CNetworkBase::JitterFigure() {
    Hold session(sessionLock_);
    return jitter_;
}

// ---- recorded-input feeding -------------------------------------------------

void CNetworkBase::CopyRecordedInputs() {
    if (!services_.recorder) return;
    Hold input(inputLock_);
    services_.recorder->CopyInputsTo(&recorded_);
}

void CNetworkBase::FixMatchTotal() {
    Hold input(inputLock_);
    if (totalWords_ == 0) totalWords_ = static_cast<uint32_t>(recorded_.size());
}

void CNetworkBase::RequestReplay() {
    if (++requestCounter_ % 4 != 0) return;
    {
        Hold input(inputLock_);
        replayRequest_.startIndex = receivedWords_;
        replayRequest_.matchId = matchId_;
    }
    SendUp(replayRequest_, timeouts.requestMs, false);
}

void CNetworkBase::AnswerReplayRequest(uint32_t slot, const CDPP_REQ_REPLAY& request) {
    if (request.matchId != MatchId()) {
        CDPP_ACK_INFO info = FullInfo();
        SendDown(slot, info, 0, false);
        return;
    }
    CDPP_REPLAY replay;
    replay.endIndex = request.startIndex;
    {
        Hold input(inputLock_);
        replay.matchId = matchId_;
        replay.total = totalWords_;
        const uint64_t start = request.startIndex;
        const uint64_t stop = std::min<uint64_t>(recorded_.size(), start + kMaxReplayWords);
        if (start + kMaxReplayWords <= 0xFFFFFFFFull) {
            for (uint64_t i = start; i < stop; ++i) {
                replay.words.push_front(recorded_[i]);
                ++replay.endIndex;
            }
        }
    }
    SendDown(slot, replay, timeouts.replayMs, false);
}

void CNetworkBase::OnReplay(const CDPP_REPLAY& replay) {
    uint32_t n;
    {
        Hold input(inputLock_);
        if (replay.matchId != matchId_) {
            n = 0xFFFFFFFF;
        } else {
            n = replay.endIndex - receivedWords_;
            totalWords_ = replay.total;
            // A gap (more new words than the block holds) is asked for again.
            if (n > replay.words.size()) return;
            receivedWords_ = replay.endIndex;
        }
    }
    if (n == 0xFFFFFFFF) {
        SetPeerScene(kSceneSelect);
        return;
    }
    for (uint32_t k = n; k-- > 0;) {
        {
            Hold input(inputLock_);
            recorded_.push_back(replay.words[k]);
        }
        if (services_.recorder) services_.recorder->PushInput(replay.words[k]);
    }
}

void CNetworkBase::SaveNetworkReplay() {
    if (!services_.saveWatchedReplays) return;
    ISessionRecorder* recorder = services_.recorder;
    if (!recorder) return;
    Hold input(inputLock_);
    recorder->ClearCurrentInputs();
    for (uint16_t word : recorded_) recorder->PushInput(word);
    recorder->SaveReplay(names_[0], names_[1]);
    recorder->ClearCurrentInputs();
}

// ---- host -----------------------------------------------------------------

CNetworkServer::CNetworkServer(SessionServices services) : CNetworkBase(std::move(services)) {
    udp_.SetEventSink(this);
}

bool CNetworkServer::SendToPeer(IPacket& packet, uint32_t timeoutMs, bool replace) {
    return SendDown(0, packet, timeoutMs, replace);
}

CNetworkServer::~CNetworkServer() {
    udp_.Close();
    udp_.SetEventSink(nullptr);
}

void CNetworkServer::Reset() {
    CNetworkBase::Reset();
    Hold session(sessionLock_);
    delay_ = 2;
    samples_ = sum_ = 0;
    acknowledged_ = 0;
}

uint32_t CNetworkServer::AcknowledgedFrame() {
    Hold session(sessionLock_);
    return acknowledged_;
}

bool CNetworkServer::SyncScene(uint8_t scene) {
    int8_t delay;
    {
        Hold session(sessionLock_);
        hostScene_.value = scene;
        if (clientScene_.value != scene) {
            SendDown(0, hostScene_, timeouts.frameMs, true);
            return false;
        }
        if (input_.scene != scene) {
            Reset();
            input_.scene = scene;
        }
        delay = delay_;
    }
    size_t queued;
    {
        Hold input(inputLock_);
        queued = inputs_[0].QueuedCount();
    }
    if (queued < static_cast<size_t>(delay)) {
        SendInput();
        return false;
    }
    return true;
}

void CNetworkServer::SendInput() {
    uint16_t own, peer;
    {
        Hold session(sessionLock_);
        if (input_.frame - acknowledged_ > static_cast<uint32_t>(delay_) + 3) {
            SendDown(0, input_, timeouts.frameMs, true);  // stalled: re-send the history
            return;
        }
        ++input_.frame;
        ownWord_ = services_.localInput ? services_.localInput() & kWordMask : 0;
        input_.words.push_front(peerWord_);
        input_.words.push_front(ownWord_);
        while (input_.words.size() > 2 * static_cast<size_t>(input_.frame - acknowledged_)) {
            input_.words.pop_back();
            input_.words.pop_back();
        }
        SendDown(0, input_, timeouts.frameMs, true);
        SetDelay(0);
        own = ownWord_;
        peer = peerWord_;
        Hold input(inputLock_);
        inputs_[0].Push(own);
        inputs_[1].Push(peer);
    }
}

void CNetworkServer::OnInput(const CDPP_INPUT& in) {
    Hold session(sessionLock_);
    if (in.frame > input_.frame || in.scene != hostScene_.value) return;
    peerWord_ = in.words.empty() ? 0 : in.words.front() & kWordMask;
    acknowledged_ = std::max(acknowledged_, in.frame);
}

bool CNetworkServer::PopFrame() {
    int8_t delay;
    {
        Hold session(sessionLock_);
        delay = delay_;
    }
    Hold input(inputLock_);
    if (inputs_[0].QueuedCount() <= static_cast<size_t>(delay)) return false;
    inputs_[0].PopInjectedInput();
    inputs_[1].PopInjectedInput();
    return true;
}

void CNetworkServer::SetDelay(int8_t) {
    Hold session(sessionLock_);
    const uint32_t lag = input_.frame - acknowledged_;
    if (lag >= 10 || input_.frame == 0) return;
    ++samples_;
    sum_ += static_cast<int32_t>(lag);
    if (samples_ > 0 && samples_ < 20000) {
        delay_ = ClampDelay(std::max<int>(minimumDelay_, minimumDelay_ + sum_ / samples_));
    } else if (samples_ > 20000) {
        samples_ = sum_ = 0;
    }
}

int8_t CNetworkServer::GetDelay() {
    Hold session(sessionLock_);
    return delay_;
}

void CNetworkServer::SetPeerScene(uint8_t scene) {
    Hold session(sessionLock_);
    clientScene_.value = scene;
}

uint8_t CNetworkServer::GetPeerScene() {
    Hold session(sessionLock_);
    return clientScene_.value;
}

bool CNetworkServer::IsDisconnected() {
    if (!udp_.IsPeerLost(0)) return false;
    udp_.RemovePeer(0);
    return true;
}

bool CNetworkServer::Finish() {
    Hold session(sessionLock_);
    if (input_.frame != acknowledged_) {
        SendDown(0, input_, timeouts.frameMs, true);
        return false;
    }
    CDPP_TERMINATE terminate;
    SendDown(0, terminate, timeouts.frameMs, false);
    return peerFinished_;
}

void CNetworkServer::SetMatchSetup(const NetMatchSetup& setup) {
    Hold match(matchLock_);
    setup_.stage = setup.stage;
    setup_.music = setup.music;
    setup_.seed = setup.seed;
    for (int i = 0; i < 2; ++i) {
        setup_.players[i].character = setup.players[i].character;
        setup_.players[i].palette = setup.players[i].palette;
        setup_.players[i].deckSlot = setup.players[i].deckSlot;
        setup_.extra[i] = setup.extra[i];
    }
    setup_.players[0].deck = setup.players[0].deck;
    setup_.players[0].device = services_.localDevice;
    ownSetupSet_ = true;
}

void CNetworkServer::SendMatchInfo() {
    CDPP_ACK_INFO info(services_.setupCodec);
    {
        Hold match(matchLock_);
        if (!ownSetupSet_) return;
        for (int i = 0; i < 2; ++i) {
            info.players[i].character = setup_.players[i].character;
            info.players[i].palette = setup_.players[i].palette;
            info.players[i].deckSlot = setup_.players[i].deckSlot;
        }
        info.players[0].deck = setup_.players[0].deck;
        info.players[0].device = setup_.players[0].device;
        info.stage = setup_.stage;
        info.music = setup_.music;
        info.seed = setup_.seed;
    }
    SendDown(0, info, 0, false);
}

void CNetworkServer::OnMatchInfo(const CDPP_ACK_INFO& info) {
    Hold match(matchLock_);
    // Only player 2's deck and device are taken; they must fit the fighter
    // this side chose for player 2.
    NetPlayerInfo check = info.players[1];
    check.character = setup_.players[1].character;
    check.palette = setup_.players[1].palette;
    check.deckSlot = setup_.players[1].deckSlot;
    if (!ValidPlayer(check, true)) return;
    setup_.players[1].deck = info.players[1].deck;
    setup_.players[1].device = info.players[1].device;
    matchInfoReceived_ = true;
}

void CNetworkServer::RequestMatchInfo() {
    CDPP_REQ_INFO request;
    SendDown(0, request, timeouts.requestMs, false);
}

bool CNetworkServer::GetMatchSetup(NetMatchSetup* out) {
    {
        Hold match(matchLock_);
        if (!matchInfoReceived_) return false;
    }
    {
        Hold input(inputLock_);
        matchId_ = matchId_ == 255 ? 1 : matchId_ + 1;
        recorded_.clear();
    }
    Hold match(matchLock_);
    *out = setup_;
    matchInfoReceived_ = false;
    return true;
}

void CNetworkServer::OnChildData(uint32_t slot, const uint8_t* data, uint32_t length) {
    if (length == 0) return;
    if (slot != 0) {
        CDPP_REQ_REPLAY request;
        if (request.Read(data, length)) AnswerReplayRequest(slot, request);
        return;
    }
    if (DispatchShared(data, length, clientScene_, hostScene_)) return;
    switch (data[0]) {
        case CDPP_TYPE_DELAY: {
            CDPP_DELAY delay;
            if (!delay.Read(data, length)) return;
            Hold session(sessionLock_);
            minimumDelay_ = ClampDelay(delay.value);
            break;
        }
        case CDPP_TYPE_TERMINATE:
            if (CDPP_TERMINATE().Read(data, length)) {
                Hold session(sessionLock_);
                peerFinished_ = true;
            }
            break;
        default: break;
    }
}

int32_t CNetworkServer::OnHandshake(uint32_t slot, int32_t* result, const uint8_t* hello,
                                    uint16_t helloLength, const uint8_t** reply,
                                    uint16_t* replyLength) {
    bool play = false;
    char name[kNameSize];
    const bool wellFormed = ReadHello(hello, helloLength, &play, name);
    auto reject = [&](int32_t code) {
        *result = code;
        return 9;
    };
    if (slot == 0) {
        if (playerConnected_) return reject(kRejectPlayer);
        if (helloLength >= 1 && hello[0] != 1) return reject(spectatorsAllowed_ ? 1 : 0);
        if (!wellFormed) return reject(kRejectPlayer);
        std::memcpy(names_[1], name, kNameSize);
        playerConnected_ = true;
        WriteNamesBlock();
        *result = spectatorsAllowed_ ? kAcceptSpectatorsAllowed : kAcceptPlayer;
    } else {
        if (!wellFormed || play) return reject(kRejectPlayer);
        if (!spectatorsAllowed_) return reject(0);
        if (!playerConnected_) return reject(1);
        *result = kAcceptSpectator;
    }
    *reply = namesBlock_;
    *replyLength = kNamesBlockSize;
    return 0;
}

// ---- client and spectators ------------------------------------------------

CNetworkClient::CNetworkClient(SessionServices services) : CNetworkBase(std::move(services)) {
    udp_.SetEventSink(this);
}

bool CNetworkClient::SendToPeer(IPacket& packet, uint32_t timeoutMs, bool replace) {
    return SendUp(packet, timeoutMs, replace);
}

CNetworkClient::~CNetworkClient() {
    udp_.Close();
    udp_.SetEventSink(nullptr);
}

std::vector<uint8_t> CNetworkClient::MakeHello(bool play, const char* name) {
    std::vector<uint8_t> hello(kHelloSize, 0);
    hello[0] = play ? 1 : 0;
    if (play && name) {
        const size_t n = std::min(std::strlen(name), kNameSize - 1);
        hello[1] = static_cast<uint8_t>(n);
        std::memcpy(hello.data() + 2, name, n);
    }
    return hello;
}

bool CNetworkClient::IsWatching() {
    Hold session(sessionLock_);
    return watching_;
}

int32_t CNetworkClient::JoinResult() {
    Hold session(sessionLock_);
    return joinResult_;
}

void CNetworkClient::OnConnected(uint32_t code, const uint8_t* reply, uint16_t replyLength) {
    {
        Hold session(sessionLock_);
        joinResult_ = static_cast<int32_t>(code);
        watching_ = (code & 1) != 0;
        spectatorsAllowed_ = (code & 16) != 0;
    }
    if (code & 1) udp_.SetMaxChildren(4);
    // A repeated accept carries no reply: the first names block stays.
    if (replyLength < kNamesBlockSize) return;
    Hold session(sessionLock_);
    CopyName(names_[0], reply, kNameSize - 1);
    CopyName(names_[1], reply + kNameSize, kNameSize - 1);
    rosterWord_ =
        reply[64] | reply[65] << 8 | reply[66] << 16 | static_cast<uint32_t>(reply[67]) << 24;
    WriteNamesBlock();
    namesReceived_ = true;
}

void CNetworkClient::OnConnectStatus(int32_t code) {
    Hold session(sessionLock_);
    joinResult_ = code;
}

void CNetworkClient::OnPeerData(const uint8_t* data, uint32_t length) {
    if (length == 0) return;
    if (DispatchShared(data, length, hostScene_, clientScene_)) return;
    switch (data[0]) {
        case CDPP_TYPE_TERMINATE:
            if (CDPP_TERMINATE().Read(data, length)) {
                CDPP_TERMINATE echo;
                SendUp(echo, timeouts.frameMs, false);
                Hold session(sessionLock_);
                peerFinished_ = true;
            }
            break;
        case CDPP_TYPE_REPLAY:
        case CDPP_TYPE_REPLAY_ALT: {
            CDPP_REPLAY replay;
            if (replay.Read(data, length)) OnReplay(replay);
            break;
        }
        default: break;
    }
}

void CNetworkClient::OnChildData(uint32_t slot, const uint8_t* data, uint32_t length) {
    CDPP_REQ_REPLAY request;
    if (request.Read(data, length)) AnswerReplayRequest(slot, request);
}

int32_t CNetworkClient::OnHandshake(uint32_t, int32_t* result, const uint8_t* hello,
                                    uint16_t helloLength, const uint8_t** reply,
                                    uint16_t* replyLength) {
    const bool allowed = spectatorsAllowed_;
    if (helloLength < 1 || hello[0] == 1) {
        *result = allowed ? 1 : 0;
        return 9;
    }
    if (!allowed) {
        *result = 0;
        return 9;
    }
    *result = kAcceptSpectator;
    *reply = namesBlock_;
    *replyLength = kNamesBlockSize;
    return 0;
}

void CNetworkClient::SetMatchSetup(const NetMatchSetup& setup) {
    Hold match(matchLock_);
    setup_.players[1].device = services_.localDevice;
    setup_.extra[0] = setup.extra[0];
    setup_.extra[1] = setup.extra[1];
    ownSetupSet_ = true;
    if (matchInfoReceived_) answerReady_ = true;
}

void CNetworkClient::SendMatchInfo() {
    CDPP_ACK_INFO info(services_.setupCodec);
    {
        Hold match(matchLock_);
        // The answer stays ready from the host's setup until the next
        // selection, so a request that comes after this side has taken the
        // setup and moved on is still answered.
        if (!answerReady_) return;
        info.players[1].deck = setup_.players[1].deck;
        info.players[1].device = setup_.players[1].device;
    }
    SendUp(info, 0, false);
}

void CNetworkClient::RequestMatchInfo() {
    CDPP_REQ_INFO request;
    SendUp(request, timeouts.frameMs, false);
}

void CNetworkClient::OnMatchInfo(const CDPP_ACK_INFO& info) {
    if (IsWatching()) {
        const bool valid = ValidPlayer(info.players[0], true) &&
                           ValidPlayer(info.players[1], true) && ValidStageAndMusic(info);
        if (!valid) return;
        bool newMatch;
        {
            Hold input(inputLock_);
            newMatch = info.matchId != matchId_;
            if (newMatch) {
                receivedWords_ = 0;
                totalWords_ = 0;
                matchId_ = info.matchId;
            }
        }
        // A repeated setup of the match being watched changes nothing: taking
        // it as news would start that match over once it has been watched.
        if (!newMatch) return;
        SetPeerScene(kSceneSelect);
        Hold match(matchLock_);
        for (int i = 0; i < 2; ++i) setup_.players[i] = info.players[i];
        setup_.stage = info.stage;
        setup_.music = info.music;
        setup_.seed = info.seed;
        matchInfoReceived_ = true;
        return;
    }
    if (!ValidPlayer(info.players[0], true) || !ValidPlayer(info.players[1], false) ||
        !ValidStageAndMusic(info)) {
        return;
    }
    // Player 2's deck is the local profile's deck for the host's choice.
    std::deque<uint16_t> deck;
    if (!services_.getDeck ||
        !services_.getDeck(info.players[1].character, info.players[1].deckSlot, &deck)) {
        return;
    }
    NetPlayerInfo second = info.players[1];
    second.deck = deck;
    second.device = services_.localDevice;
    if (!ValidPlayer(second, true)) return;
    Hold match(matchLock_);
    setup_.players[0] = info.players[0];
    setup_.players[1] = second;
    setup_.stage = info.stage;
    setup_.music = info.music;
    setup_.seed = info.seed;
    matchInfoReceived_ = true;
    if (ownSetupSet_) answerReady_ = true;
}

bool CNetworkClient::GetMatchSetup(NetMatchSetup* out) {
    {
        Hold match(matchLock_);
        if (!matchInfoReceived_) return false;
    }
    const bool watching = IsWatching();
    {
        Hold input(inputLock_);
        recorded_.clear();
        receivedWords_ = 0;
        totalWords_ = 0;
        if (!watching) matchId_ = matchId_ == 255 ? 1 : matchId_ + 1;
    }
    {
        Hold match(matchLock_);
        *out = setup_;
        matchInfoReceived_ = false;
    }
    if (watching) SetPeerScene(kSceneBattle);
    return true;
}

void CNetworkClient::SendInput() {
    Hold session(sessionLock_);
    const uint16_t word = services_.localInput ? services_.localInput() & kWordMask : 0;
    input_.words.assign(1, word);
    ownWord_ = word;
    SendUp(input_, timeouts.frameMs, true);
}

void CNetworkClient::OnInput(const CDPP_INPUT& in) {
    Hold session(sessionLock_);
    if (in.frame <= input_.frame || in.scene != clientScene_.value) return;
    // In 64 bits: a frame far ahead must not wrap into a small word count.
    const uint64_t fresh = static_cast<uint64_t>(in.frame) - input_.frame;
    if (in.words.size() < 2 * fresh) return;
    input_.frame = in.frame;
    Hold input(inputLock_);
    for (uint64_t k = fresh; k-- > 0;) {
        inputs_[1].Push(in.words[2 * k + 1]);
        inputs_[0].Push(in.words[2 * k]);
    }
}

bool CNetworkClient::PopFrame() { return IsWatching() ? PopSpectatorFrame() : PopPlayerFrame(); }

bool CNetworkClient::PopPlayerFrame() {
    Hold session(sessionLock_);
    if (skipCounter_ != 0) {
        --skipCounter_;
        return false;
    }
    Hold input(inputLock_);
    const size_t queued = inputs_[0].QueuedCount();
    const size_t minimum = static_cast<size_t>(std::max<int8_t>(minimumDelay_, 0));
    if (queued == 0) {
        if (stepCounter_ == 0) {
            ++lateCount_;
            skipCounter_ = static_cast<uint8_t>(minimum);
        }
        stepCounter_ = 0;
        return false;
    }
    if (stepCounter_ != 0) {
        if (queued < minimum + 1) {
            stepCounter_ = 0;
            if (queued < minimum) {
                ++lateCount_;
                ++skipCounter_;
            }
            return false;
        }
        ++earlyCount_;
        if (stepCounter_ > 1) {
            stepCounter_ = 0;
            return false;
        }
    }
    inputs_[0].PopInjectedInput();
    inputs_[1].PopInjectedInput();
    ++stepCounter_;
    if (++poppedFrames_ == 60) {
        jitter_ = lateCount_ + earlyCount_;
        lateCount_ = earlyCount_ = 0;
        poppedFrames_ = 0;
    }
    return true;
}

bool CNetworkClient::PopSpectatorFrame() {
    {
        Hold session(sessionLock_);
        if (skipCounter_ != 0) {
            --skipCounter_;
            return false;
        }
    }
    uint32_t recorded, total;
    {
        Hold input(inputLock_);
        recorded = static_cast<uint32_t>(recorded_.size());
        total = totalWords_;
    }
    const uint32_t unplayed = services_.recorder ? services_.recorder->UnplayedWords() : 0;
    // The watched match ends 30 words before its end, once every word of it
    // is here: the replay saved then must hold the whole match.
    if (total != 0 && recorded >= total && recorded - unplayed + 30 >= total) {
        SetPeerScene(kSceneSelect);
    }
    Hold session(sessionLock_);
    if (unplayed <= 2) {
        if (stepCounter_ == 0) skipCounter_ = 4;
        stepCounter_ = 0;
        return false;
    }
    if (stepCounter_ == 0) {
        stepCounter_ = 1;
        return true;
    }
    if (unplayed > 64) {
        catchUp_ = 30;
        return true;
    }
    if (unplayed == 3) {
        ++skipCounter_;
        catchUp_ = 0;
        stepCounter_ = 0;
        return false;
    }
    if (catchUp_ != 0) {
        --catchUp_;
        return true;
    }
    stepCounter_ = 0;
    return false;
}

bool CNetworkClient::SyncScene(uint8_t scene) {
    {
        Hold session(sessionLock_);
        clientScene_.value = scene;
        if (hostScene_.value != scene) {
            SendUp(clientScene_, timeouts.frameMs, true);
            return false;
        }
        if (input_.scene != scene) {
            Reset();
            input_.scene = scene;
            if (scene == kSceneSelect) {
                Hold match(matchLock_);
                answerReady_ = false;
            }
        }
    }
    size_t queued;
    {
        Hold input(inputLock_);
        queued = inputs_[0].QueuedCount();
    }
    if (queued != 0) return true;
    SendInput();
    return false;
}

void CNetworkClient::SetPeerScene(uint8_t scene) {
    Hold session(sessionLock_);
    hostScene_.value = scene;
}

uint8_t CNetworkClient::GetPeerScene() {
    Hold session(sessionLock_);
    return hostScene_.value;
}

void CNetworkClient::SetDelay(int8_t delay) {
    CDPP_DELAY packet(static_cast<uint8_t>(ClampDelay(delay)));
    {
        Hold session(sessionLock_);
        minimumDelay_ = static_cast<int8_t>(packet.value);
    }
    SendUp(packet, 0, false);
}

int8_t CNetworkClient::GetDelay() {
    Hold session(sessionLock_);
    return minimumDelay_;
}

bool CNetworkClient::IsDisconnected() {
    const int32_t state = udp_.GetState();
    return state != kUdpConnected && state != kUdpProbing && state != kUdpJoining;
}

bool CNetworkClient::Finish() {
    Hold session(sessionLock_);
    if (peerFinished_) return true;
    SendUp(input_, timeouts.frameMs, true);
    return false;
}

std::unique_ptr<CNetworkBase> NewSession(bool host, SessionServices services) {
    if (host) return std::make_unique<CNetworkServer>(std::move(services));
    return std::make_unique<CNetworkClient>(std::move(services));
}

}  // namespace netsession
