// The vertical wheel both games' select screens scroll their stage and
// fighter lists on: seven rows around the cursor, easing into place over
// 10 updates after each step of the cursor.
#pragma once

#include <cstdint>

// The list entry shown on wheel row 0..6 (row 3 is the cursor's); the
// index wraps, so a list shorter than the wheel repeats. 0 for an empty
// list.
int32_t WheelRowEntry(int32_t count, int32_t cursor, int32_t row);

// One update of the ease: while the counter is above 0 it counts down and
// the scroll becomes start × (1 − cos(counter × 18°)) / 2.
void StepWheelSlide(int32_t& counter, float& scroll, float start);

// A cursor step starts a new ease from one row away: the scroll and its
// start move by −1 when the vertical counter is below 1, else by +1.
void StartWheelSlide(int32_t& counter, float& scroll, float& start, int32_t vertical);

// A row's alpha at vertical offset t: alpha × (255 − |t|) / 255, not below 0.
float WheelRowAlpha(float alpha, float t);
