// Morvel's skill-card moves of the first two skills: the eruptions, the
// quake and the returning stone of the first (500..511), the recoil of
// catching that stone (514), and the falling rocks, the orbiting stones and
// the hand-held stone of the second (520..531).
#include <algorithm>
#include <iterator>

#include "engine/MathUtil.h"
#include "fighters/morvel/Morvel.h"

namespace {

// The card of each skill action: the index of its level in bonusTable,
// which is also its skill slot.
struct SkillCardRow {
    int16_t first, last;
    int8_t card;
};
constexpr SkillCardRow kSkillCards[] = {
    {500, 503, 0}, {505, 506, 4}, {510, 511, 8},  {520, 523, 1}, {525, 529, 5}, {530, 531, 9},
    {540, 543, 2}, {545, 548, 6}, {550, 551, 10}, {560, 561, 3}, {565, 567, 7}, {570, 573, 11},
};

}  // namespace

bool Morvel::BuiltCardAction(int32_t action) {
    // 514 and 599 are started by an object and by scripts, never by a card.
    if (action == 514 || action == 599) return false;
    static constexpr int16_t kStory[] = {700, 701, 710, 720, 730, 731, 740, 741, 750,
                                         770, 771, 780, 781, 782, 788, 795, 797, 798};
    return SkillSlotOf(action) >= 0 || (action >= 600 && action <= 609) || action == 657 ||
           action == 659 || action == 695 || action == 696 ||
           std::find(std::begin(kStory), std::end(kStory), action) != std::end(kStory);
}

bool Morvel::StartSkill() { return StartFirstSkills() || StartLaterSkills(); }

bool Morvel::UpdateSkill() { return UpdateFirstSkills() || UpdateLaterSkills(); }

int8_t Morvel::SkillSlotOf(int32_t action) {
    for (const SkillCardRow& r : kSkillCards)
        if (action >= r.first && action <= r.last) return r.card;
    return -1;
}

int32_t Morvel::CardLevel(int32_t k) const { return k >= 0 && k < 32 ? bonusTable[k] : 0; }

void Morvel::SkillCost(int16_t delay, int32_t gauge) {
    ConsumeSpirit(200, delay);
    AddCardGaugeScaled(gauge);
}

void Morvel::SpawnBothWays(int16_t id, float px, float py, std::initializer_list<float> p) {
    SpawnObjectWith(id, px, py, facing, 1, p, static_cast<int32_t>(p.size()));
    SpawnObjectWith(id, px, py, static_cast<int8_t>(-facing), 1, p, static_cast<int32_t>(p.size()));
}

void Morvel::EffectBothWays(int32_t id, float px, float py, int8_t layer) {
    SpawnEffect(id, px, py, facing, layer);
    SpawnEffect(id, px, py, static_cast<int8_t>(-facing), layer);
}

float Morvel::LaunchX() const {
    return x + static_cast<float>(facing) *
                   (attackFrame ? static_cast<float>(attackFrame->anchorPoints[2].x) : 0.0f);
}

float Morvel::LaunchY() const {
    return y - (attackFrame ? static_cast<float>(attackFrame->anchorPoints[2].y) : 0.0f);
}

bool Morvel::SkillGroundHead(int32_t releaseButton) {
    StartFallIfUnsupported();
    bonusIndex = SkillSlotOf(actionId);
    if (releaseButton >= 0) ReleaseHold(releaseButton);
    return AdvanceInto(kActionStand);
}

bool Morvel::SkillAirHead(int16_t landing, bool landByNext, int32_t releaseButton) {
    if (sequenceIndex != landing) {
        speedY -= gravity;
        if (HasLanded()) {
            SettleOnGround();
            if (landByNext)
                NextSequence();
            else
                SelectSequence(landing);
            return true;
        }
    } else {
        StartFallIfUnsupported();
    }
    bonusIndex = SkillSlotOf(actionId);
    if (releaseButton >= 0) ReleaseHold(releaseButton);
    if (AdvanceInto(kActionStand)) return true;
    // The animation ran into the landing before Morvel came down.
    if (EnteredSequence(landing)) {
        SetAction(9);
        return true;
    }
    return false;
}

void Morvel::AirFlash() { SpawnObjectWith(848, x, y, facing, -1, {0.0f, 0.0f, 2.0f}, 3); }

bool Morvel::StartFirstSkills() {
    const int8_t slot = SkillSlotOf(actionId);
    if (actionId == 514) {
        StartRecoil();
        return true;
    }
    if (slot < 0 || actionId > 531) return false;
    bonusIndex = slot;
    if (actionId == 528 || actionId == 529) {
        // The air shots keep a little of their drift and hang.
        ScaleVelocity(0.15f);
        gravity = 0.0f;
    } else {
        ClearVelocity();
    }
    if (actionId == 530 || actionId == 531) return true;
    keepMomentum = 0;
    contactState = 1;
    switch (actionId) {
        case 500:
        case 501:
            gravity = 0.55f;
            actionWork1 = 0;
            remainingHits = 1;
            break;
        case 502:
        case 503:
        case 522:
        case 523:
            remainingHits = 1;
            actionWork1 = 0;
            AirFlash();
            break;
        case 510:
        case 511:
            remainingHits = 0;
            HoldFlag() = 1;
            break;
        case 520:
        case 521:
            actionWork1 = 0;
            remainingHits = 99;
            break;
        case 528:
        case 529:
            remainingHits = 0;
            actionWork1 = 0;
            AirFlash();
            break;
        default:  // 505, 506, 525..527
            remainingHits = 0;
            actionWork1 = 0;
            break;
    }
    return true;
}

void Morvel::StartRecoil() {
    rotationZ = 0.0f;
    if (sequenceIndex == 0) {
        speedY = 0.0f;
        y = GetGroundHeight();
    } else {
        speedY = 10.0f;
        gravity = 0.5f;
    }
    speedX = -10.0f;
    const float ax = attackFrame ? static_cast<float>(attackFrame->anchorPoints[1].x) : 0.0f;
    SpawnEffect(2, x + static_cast<float>(facing) * ax, LaunchY(), facing, 1);
    PlaySystemSe(1);
}

bool Morvel::UpdateFirstSkills() {
    static constexpr ActionRow<Morvel> kRows[] = {
        {500, 501, &Morvel::UpdateTwinEruptions},  {502, 503, &Morvel::UpdateAirEruptions},
        {505, 505, &Morvel::UpdateStageQuake},     {506, 506, &Morvel::UpdateLocalQuake},
        {510, 511, &Morvel::UpdateReturningStone}, {514, 514, &Morvel::UpdateRecoil},
        {520, 521, &Morvel::UpdateFallingRocks},   {522, 523, &Morvel::UpdateAirFallingRocks},
        {525, 525, &Morvel::UpdateRaiseOrbit},     {526, 527, &Morvel::UpdateFireOrbit},
        {528, 529, &Morvel::UpdateAirFireOrbit},   {530, 531, &Morvel::UpdateHandStone},
    };
    return RunActionRow(*this, kRows);
}

void Morvel::FireEruptions(float groundY) {
    const float speed = (actionId & 1) == 0 ? 15.0f : 30.0f;
    SpawnBothWays(810, x, groundY, {0.0f, speed, 0.0f});
    EffectBothWays(127, x, groundY, -1);
    SkillCost(120, 50);
    ShakeCamera(10.0f);
}

void Morvel::UpdateTwinEruptions() {
    if (SkillGroundHead(1)) return;
    if (EnteredFrame(0, 10)) FireEruptions(y);
}

void Morvel::UpdateAirEruptions() {
    if (SkillAirHead(1, true, 1)) return;
    if (EnteredFrame(0, 10)) FireEruptions(GetGroundHeight());
    if (EnteredFrame(0, 14)) gravity = 0.5f;
}

void Morvel::UpdateStageQuake() {
    if (SkillGroundHead(1)) return;
    if (!EnteredFrame(0, 10)) return;
    if (target && target->y <= GetGroundHeightAt(target->x))
        SpawnObjectWith(811, target->x, target->y, facing, 1, {0.0f, 0.0f, 6.0f}, 3);
    RubbleVolley([this](float px, float py, std::initializer_list<float> p) {
        SpawnObjectWith(811, px, py, facing, 1, p, 3);
    });
    EffectBothWays(127, x, y, -1);
    ConsumeSpirit(200, 120);
    PlayCharacterSe(18);
    AddCardGaugeScaled(50);
    ShakeCamera(10.0f);
}

void Morvel::UpdateLocalQuake() {
    if (SkillGroundHead(1)) return;
    if (!EnteredFrame(0, 10)) return;
    SpawnObjectWith(811, x, y, facing, 1, {0.0f, 0.0f, 7.0f}, 3);
    EffectBothWays(127, x, y, -1);
    SkillCost(120, 50);
}

void Morvel::UpdateReturningStone() {
    if (SkillGroundHead(1)) return;
    if (EnteredSequenceInto(1, kActionStand)) return;
    if (!EnteredFrame(0, 7)) return;
    const float px = LaunchX();
    const float py = LaunchY();
    SpawnObjectWith(812, px, py, facing, 1, {actionId == 510 ? 0.0f : -30.0f, 25.0f, 0.0f}, 3);
    ConsumeSpirit(200, 120);
    PlayCharacterSe(21);
    AddCardGaugeScaled(50);
    ShakeCamera(10.0f);
    for (int32_t i = 0; i < 15; ++i) {
        const float a = RandomFloat(10) + 24.0f * static_cast<float>(i);
        const float s = RandomFloat(20) * 0.1f + 12.5f;
        SpawnObjectWith(812, px, py, facing, 1, {a, s, 1.0f}, 3);
    }
}

void Morvel::UpdateRecoil() {
    if (sequenceIndex == 0) {
        StartFallIfUnsupported();
        speedX = std::min(speedX + 0.3f, 0.0f);
    } else if (sequenceIndex == 1) {
        speedY -= gravity;
        speedX = std::min(speedX + 0.1f, 0.0f);
        if (HasLanded()) {
            SettleOnGround();
            SetAction(kActionLand);
            return;
        }
    }
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) SetAction(kActionStand);
}

void Morvel::DropRocks(float firstSide, float secondSide) {
    const float f = static_cast<float>(facing);
    SpawnObjectWith(815, x + firstSide * 150.0f * f, 1000.0f, facing, 1, {90.0f, 30.0f, 0.0f}, 3);
    if (CardLevel(1) >= 4)
        SpawnObjectWith(815, x + secondSide * 150.0f * f, 1000.0f, facing, 1, {90.0f, 30.0f, 0.0f},
                        3);
    SkillCost(120, 50);
    PlayCharacterSe(11);
}

void Morvel::UpdateFallingRocks() {
    if (SkillGroundHead(1)) return;
    if (EnteredFrame(0, 6)) {
        if (actionId == 520)
            DropRocks(-1.0f, 1.0f);
        else
            DropRocks(1.0f, -1.0f);
    }
}

void Morvel::UpdateAirFallingRocks() {
    if (SkillAirHead(1, true, 1)) return;
    // 522 stacks its second rock on the first; 523 puts it on the other side.
    if (EnteredFrame(0, 6)) DropRocks(1.0f, actionId == 522 ? 1.0f : -1.0f);
    if (EnteredFrame(0, 13)) gravity = 0.5f;
}

int16_t Morvel::OrbitLength() const { return static_cast<int16_t>((CardLevel(5) + 2) * 60); }

void Morvel::UpdateRaiseOrbit() {
    if (SkillGroundHead(-1)) return;
    if (EnteredFrame(0, 6)) {
        const float f = static_cast<float>(facing);
        for (int32_t i = 0; i < 4; ++i) {
            const float a = -90.0f * static_cast<float>(i);
            SpawnObjectWith(816, x + f * 100.0f * CosDeg(-a), y + 25.0f * SinDeg(-a), facing, 1,
                            {a, 100.0f, 0.0f}, 3);
            ++orbitCount;
        }
        orbitTimer = OrbitLength();
        SkillCost(45, 50);
        PlayCharacterSe(16);
    }
    // The orbit's time runs only once the raising is over.
    if (sequenceIndex == 0 && frameIndex >= 6) orbitTimer = OrbitLength();
}

void Morvel::OrderOrbit() {
    const bool all = (actionId & 1) != 0;  // 527, 529
    contactState = 1;
    orbitCommand = all ? 2 : 1;
    if (all)
        SkillCost(60, 50);
    else
        SkillCost(45, 25);
    PlayCharacterSe(11);
}

void Morvel::UpdateFireOrbit() {
    if (SkillGroundHead(1)) return;
    if (EnteredFrame(0, 6)) OrderOrbit();
}

void Morvel::UpdateAirFireOrbit() {
    if (SkillAirHead(1, true, -1)) return;
    if (EnteredFrame(0, 6)) OrderOrbit();
    if (EnteredFrame(0, 13)) gravity = 0.5f;
}

void Morvel::UpdateHandStone() {
    if (SkillGroundHead(-1)) return;
    if (EnteredFrame(0, 1))
        SpawnObjectWith(817, LaunchX(), LaunchY(), facing, 1, {0.0f, 0.0f, 1.0f}, 3);
    if (EnteredFrame(0, 10)) SkillCost(120, 50);
}

void RubbleVolley(const std::function<void(float, float, std::initializer_list<float>)>& spawn) {
    // Stage positions; the parameters drawn first, then the height, then
    // the place.
    for (int32_t i = 0; i < 22; ++i) {
        const float a = RandomFloat(360);
        const float py = 20.0f - RandomFloat(40);
        const float px = RandomFloat(40) + 60.0f * static_cast<float>(i);
        spawn(px, py, {a, 20.0f, 5.0f});
    }
    struct Volley {
        int32_t count;
        uint32_t speedRange;
        float speedBase;
        float sequence;
        uint32_t placeRange;
        float spacing;
    };
    static constexpr Volley kVolleys[] = {
        {14, 10, 5.0f, 2.0f, 60, 90.0f},
        {10, 8, 4.0f, 3.0f, 100, 120.0f},
        {8, 6, 3.0f, 4.0f, 120, 160.0f},
    };
    for (const Volley& v : kVolleys) {
        for (int32_t i = 0; i < v.count; ++i) {
            const float a = -RandomFloat(90) - 45.0f;
            const float sp = RandomFloat(v.speedRange) + v.speedBase;
            const float py = 20.0f - RandomFloat(40);
            const float px = RandomFloat(v.placeRange) + v.spacing * static_cast<float>(i);
            spawn(px, py, {a, sp, v.sequence});
        }
    }
}
