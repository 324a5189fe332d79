// An object's own hit rectangle, added to its frame's attack boxes by both
// games' hit checks (beams, growing shots, pillars).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

struct ExtraAttackBox {
    int32_t left = 0;  // the smaller x and y are kept as left and top
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int16_t angle = 0;  // degrees; 0 an axis-aligned box
    int16_t centreX = 0;
    int16_t centreY = 0;
};

// SetHitRect of both games' projectiles: the record is made on first use and
// rewritten by later calls; each corner pair is put in order.
inline void SetHitRect(std::unique_ptr<ExtraAttackBox>& box, int32_t left, int32_t top,
                       int32_t right, int32_t bottom, int16_t angle, int16_t centreX,
                       int16_t centreY) {
    if (!box) box = std::make_unique<ExtraAttackBox>();
    box->left = std::min(left, right);
    box->right = std::max(left, right);
    box->top = std::min(top, bottom);
    box->bottom = std::max(top, bottom);
    box->angle = angle;
    box->centreX = centreX;
    box->centreY = centreY;
}
