// A fighter's stealth: how far it is seen (a factor 0..1 on an alpha
// ceiling that climbs back after the fighter vanished) and the sprite alpha
// they give. Shots pass through a stealthy fighter by its projectile
// invulnerability, which the fighter raises by one for each update a stealth
// timer runs (the status update lowers it by one).
#pragma once

#include <cstdint>

// One update of the visibility: hidden, it sinks by 0.05 to 0, or, while
// `exposed` (attacking, guarding, hit), moves by 0.05 toward 0.5 and stops
// there; not hidden it climbs by 0.05 to 1.
void StepStealthVisibility(float& visibility, bool hidden, bool exposed);

// The sprite alpha of this update (the ceiling times the visibility,
// truncated, its low byte); then the ceiling climbs by 20 back to 255.
uint8_t TakeStealthAlpha(int16_t& baseAlpha, float visibility);
