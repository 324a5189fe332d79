// The earlier game reads its BMP pictures with one rule of its own: a pure
// green pixel (0, 255, 0) of a 24-bit picture is fully transparent. The
// program chooses the rules once at start-up; the later game's are the
// default. Converted pictures (".cv2") are not affected.
#pragma once

enum class BitmapRules { kLater, kEarlier };

void SetBitmapRules(BitmapRules rules);
BitmapRules GetBitmapRules();
