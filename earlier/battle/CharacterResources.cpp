// What a fighter reads from the archives once it is built, and the earlier
// pattern layout read into this game's frame records by the shared reader.
#include <cstdio>
#include <string>

#include "common/battle/FighterResources.h"
#include "common/battle/ObjectSeam.h"
#include "common/battle/PatternRecords.h"
#include "earlier/battle/Character.h"
#include "engine/Sound.h"
#include "engine/TextureManager.h"

namespace dorna {

namespace {

// The fighter's folder under "data/character/" and "data/se/"; empty for an
// id without a name.
std::string FolderName(int32_t characterId) {
    const char* name =
        ::g_objectSeam.getCharacterName ? ::g_objectSeam.getCharacterName(characterId) : nullptr;
    return name ? name : "";
}

// The earlier frame: the fifteen attack values in file order, then the
// factors, values, flags and boxes; nothing after the attack boxes.
struct FighterRecords {
    using Sequence = CharacterPatternData;
    using Map = SequenceMap;
    static constexpr size_t kMinFrameBytes = kMinCharacterFrameBytes;

    static void ReadSequenceHeader(PatternByteCursor& in, PatternFormat, Sequence& s) {
        s.cancelLevel = in.I16();
        s.secondLevel = in.I16();
        s.loop = in.U8();
    }

    static void ReadFrame(PatternByteCursor& in, PatternFrameLayout layout, int32_t textureBase,
                          CharacterFrameData& f) {
        ReadPatternFrameCore(in, layout, textureBase, f);
        for (int16_t& v : f.attackValues) v = in.I16();
        f.knockBackX = static_cast<float>(in.I16()) / 100.0f;
        f.knockBackY = static_cast<float>(in.I16()) / 100.0f;
        f.hitSound = in.I16();
        f.hitEffect = in.I16();
        f.hitLevel = static_cast<uint8_t>(in.U16() & 0xFF);  // the high byte is unused
        f.comboFlags = in.U8();
        f.frameFlags = in.U32();
        f.attackFlags = in.U32();
        ReadPatternFrameBoxes(in, f);
        if (in.Failed()) return;
        if (f.frameFlags & kFrameHurtFromAttackBoxes) f.hurtBoxes = f.attackBoxes;
    }
};

}  // namespace

bool LoadFighterPatternBytes(const uint8_t* data, size_t size, const std::string& folder,
                             const ::PatternImageLoader& loadImage, SequenceMap& map,
                             SequenceStore& store, ::TextureList& textures, std::string* error) {
    return LoadPatternBytesWith<FighterRecords>(data, size, folder, loadImage, map, store, textures,
                                                error, PatternFormat::Earlier);
}

void Character::LoadCharacterPatterns() {
    const std::string folder = FolderName(characterId);
    ownPatternsRead = ReadCharacterPatternFile(
        folder.c_str(), palette, [&](const uint8_t* data, size_t size, std::string* error) {
            return LoadFighterPatternBytes(data, size, folder, ::LoadPatternTexture, ownSequenceMap,
                                           sequenceStore, ownTextures, error);
        });
}

void Character::LoadSounds() { fighter_resources::LoadSounds(FolderName(characterId), sounds); }

void Character::LoadResources() {
    const std::string folder = FolderName(characterId);
    LoadCharacterPatterns();
    LoadSounds();
    if (deck) deck->LoadCards(characterId, controlMode == kControlStoryCards);

    char path[256];
    std::snprintf(path, sizeof path, "data/character/%s/face/face%03d.bmp", folder.c_str(), 0);
    int32_t w = 0, h = 0;
    if (faceTexture != 0) g_textureManager.Release(faceTexture);
    faceTexture = g_textureManager.LoadFromFile(path, &w, &h);
    faceSprite.Setup(faceTexture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    if (side == 1) {
        faceSprite.m_scaleX = -1.0f;
        faceSprite.m_scaleY = 1.0f;
    }

    fighter_resources::LoadSpellBackgrounds(folder, kMaxSpellBackgrounds, spellBackgrounds);
    cutIn.Load(characterId, side);
}

}  // namespace dorna
