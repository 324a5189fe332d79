// The card resources of both games: the card bar and the card-name
// renderer. Card tables put the names of up to 16 cards, each followed by "<br>", into one 512 x
// 256 texture, a name a 16-pixel line. Tables load on the loader thread and on the game loop (the
// deck editor), so renders take turns.
#pragma once

#include <cstdint>
#include <string>

#include "engine/HandleManager.h"
#include "engine/TextRenderer.h"

constexpr int32_t kCardNamesPerTexture = 16;
constexpr int32_t kCardNameLineHeight = 16;

// Loads "data/battle/cardbar.bmp" (releasing the one before) and sets the
// names' style: 14-pixel outlined text, white at the top shading to
// (r, g, b) at the bottom, with the game's colour-tag rules.
void LoadCardResources(uint8_t r, uint8_t g, uint8_t b, GlyphTagRules rules);
void ReleaseCardBar();
ManagedHandle GetCardBarTexture();
// A 512 x 256 texture of the block's text; 0 when it could not be made.
ManagedHandle RenderCardNames(const std::string& block);
