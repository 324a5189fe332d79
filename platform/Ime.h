// The input method as the IME-aware window procedure sees it: one input
// context holding the composition being typed (code page 932, one attribute
// byte per byte) and the last committed result, fed by the message pump from
// SDL's text-input events. Text input itself is switched on only while a
// text entry wants it.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Parts of the composition string.
enum : uint32_t {
    kGcsCompStr = 0x0008,
    kGcsCompAttr = 0x0010,
    kGcsResultReadStr = 0x0200,
    kGcsResultStr = 0x0800,
};
// Composition attributes.
enum : uint8_t {
    kAttrInput = 0,
    kAttrTargetConverted = 1,
    kAttrConverted = 2,
    kAttrTargetNotConverted = 3,
};
enum : uint32_t { kCfsExclude = 0x0080 };

struct InputContext;

struct CandidateForm {
    uint32_t index = 0;
    uint32_t style = 0;
    int32_t x = 0, y = 0;                              // position point
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // area the candidates keep clear of
};

// The window's one input context.
InputContext* ImmGetContext(void* window);
bool ImmReleaseContext(void* window, InputContext* context);
// Stand-in handle of the IME's own window (there is none to show).
void* ImmGetDefaultIMEWnd(void* window);
// The candidate list is placed below the exclusion area.
bool ImmSetCandidateWindow(InputContext* context, const CandidateForm* form);
// Byte length of the requested part; with a buffer, also copies at most
// bufferBytes of it (no terminator). Negative for an unknown part.
int32_t ImmGetCompositionStringA(InputContext* context, uint32_t part, void* buffer,
                                 uint32_t bufferBytes);
// Switches text input (and with it the system's input method) on or off.
bool ImmSetOpenStatus(InputContext* context, bool open);
bool ImmGetOpenStatus(InputContext* context);

// The character a key gives without modifiers (US layout); returns the number
// of characters written to out (0 or 1).
int ToAscii(uint32_t virtualKey, uint32_t scanCode, const uint8_t* keyState, uint16_t* out,
            uint32_t flags);

// Fed by the message pump (tests may call them too). The selection is in
// characters, as text input reports it; its bytes become "target" clauses.
void ImeSetComposition(std::string_view cp932, int32_t selectionStart, int32_t selectionLength);
// A committed result; the composition is then empty.
void ImeSetResult(std::string_view cp932);
// True while a composition is being typed.
bool ImeComposing();
// Main thread: hands pending open/close and candidate-area changes to SDL.
void ImeApplyPending();

}  // namespace platform
