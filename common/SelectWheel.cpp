#include "common/SelectWheel.h"

#include <cmath>

#include "engine/MathUtil.h"

int32_t WheelRowEntry(int32_t count, int32_t cursor, int32_t row) {
    if (count <= 0) return 0;
    const int32_t k = (cursor - 3 + row) % count;
    return k < 0 ? k + count : k;
}

void StepWheelSlide(int32_t& counter, float& scroll, float start) {
    if (counter <= 0) return;
    --counter;
    scroll = start * (1.0f - CosDegInt(counter * 18)) * 0.5f;
}

void StartWheelSlide(int32_t& counter, float& scroll, float& start, int32_t vertical) {
    counter = 10;
    scroll = start = scroll + (vertical < 1 ? -1.0f : 1.0f);
}

float WheelRowAlpha(float alpha, float t) {
    const float a = alpha * (255.0f - std::fabs(t)) / 255.0f;
    return a < 0.0f ? 0.0f : a;
}
