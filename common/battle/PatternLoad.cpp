// The pattern loaders that reach the resource files and the texture manager.
#include <cstdio>
#include <string>

#include "common/battle/Pattern.h"
#include "common/battle/PatternRecords.h"
#include "engine/FileAccess.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"

CommonPatternSet g_commonPatterns;

ManagedHandle LoadPatternTexture(const std::string& path) {
    int32_t width = 0, height = 0;
    return g_textureManager.LoadFromFile(path.c_str(), &width, &height);
}

void ReleasePatternTextures(const TextureList& textures, size_t from) {
    for (size_t i = from; i < textures.size(); ++i) {
        if (textures[i] != 0) g_textureManager.Release(textures[i]);
    }
}

bool ReadCharacterPatternFile(const char* folder, int palette, const PatternBytesReader& read) {
    const std::string name = folder ? folder : "";
    const std::string path = "data/character/" + name + "/" + name + ".pat";
    FileImage file;
    if (!ReadWholeFile(file, path.c_str())) return false;
    if (file.size == 0) {
        std::fprintf(stderr, "pattern %s: the file is empty\n", path.c_str());
        return false;
    }

    char palettePath[64];
    std::snprintf(palettePath, sizeof palettePath, "palette%03d.bmp", palette);
    const std::string palettePathFull = "data/character/" + name + "/" + palettePath;
    // The palette is current from its load to the last 8-bit image of the
    // file; no other loader may swap it in between.
    g_currentPaletteLock.Enter();
    ScopedLock guard(&g_currentPaletteLock);
    LoadPaletteResource(palettePathFull.c_str(), g_currentPalette, 16);
    std::string error;
    if (read(reinterpret_cast<const uint8_t*>(file.data.get()), file.size, &error)) return true;
    std::fprintf(stderr, "pattern %s: %s\n", path.c_str(), error.c_str());
    return false;
}

bool LoadCharacterPatterns(const char* folder, int palette, SequenceMap& map,
                           CharacterSequenceQueue& queue, TextureList& textures,
                           PatternFormat format) {
    const std::string name = folder ? folder : "";
    return ReadCharacterPatternFile(
        folder, palette, [&](const uint8_t* data, size_t size, std::string* error) {
            return LoadCharacterPatternBytes(data, size, name, LoadPatternTexture, map, queue,
                                             textures, error, format);
        });
}

void LoadCommonPatterns() {
    LoadCharacterPatterns("common", 0, g_commonPatterns.map, g_commonPatterns.queue,
                          g_commonPatterns.textures);
}

void ReleaseCommonPatterns() {
    ReleasePatternTextures(g_commonPatterns.textures, 0);
    g_commonPatterns.textures.clear();
    g_commonPatterns.map.clear();
    g_commonPatterns.queue.clear();
}
