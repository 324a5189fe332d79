#include "platform/Ime.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct InputContext {
    std::mutex mutex;
    std::string composition;
    std::vector<uint8_t> attributes;
    std::string result;
    std::string resultReading;
    bool open = true;  // SDL starts with text input on
    bool openPending = false;
    CandidateForm candidate;
    bool candidatePending = false;
};

namespace {

InputContext& Context() {
    static InputContext* context = new InputContext;  // outlives static destructors
    return *context;
}

bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFE); }

int32_t Copy(const void* data, size_t size, void* buffer, uint32_t bufferBytes) {
    if (buffer && bufferBytes) std::memcpy(buffer, data, std::min<size_t>(size, bufferBytes));
    return static_cast<int32_t>(size);
}

}  // namespace

InputContext* ImmGetContext(void* /*window*/) { return &Context(); }

bool ImmReleaseContext(void* /*window*/, InputContext* context) { return context != nullptr; }

void* ImmGetDefaultIMEWnd(void* /*window*/) { return &Context(); }

bool ImmSetCandidateWindow(InputContext* context, const CandidateForm* form) {
    if (!context || !form) return false;
    std::lock_guard<std::mutex> lock(context->mutex);
    context->candidate = *form;
    context->candidatePending = true;
    return true;
}

int32_t ImmGetCompositionStringA(InputContext* context, uint32_t part, void* buffer,
                                 uint32_t bufferBytes) {
    if (!context) return -1;
    std::lock_guard<std::mutex> lock(context->mutex);
    switch (part) {
        case kGcsCompStr:
            return Copy(context->composition.data(), context->composition.size(), buffer,
                        bufferBytes);
        case kGcsCompAttr:
            return Copy(context->attributes.data(), context->attributes.size(), buffer,
                        bufferBytes);
        case kGcsResultStr:
            return Copy(context->result.data(), context->result.size(), buffer, bufferBytes);
        case kGcsResultReadStr:
            return Copy(context->resultReading.data(), context->resultReading.size(), buffer,
                        bufferBytes);
        default: return -1;
    }
}

bool ImmSetOpenStatus(InputContext* context, bool open) {
    if (!context) return false;
    std::lock_guard<std::mutex> lock(context->mutex);
    if (context->open != open) {
        context->open = open;
        context->openPending = true;
    }
    return true;
}

bool ImmGetOpenStatus(InputContext* context) {
    if (!context) return false;
    std::lock_guard<std::mutex> lock(context->mutex);
    return context->open;
}

int ToAscii(uint32_t vk, uint32_t /*scanCode*/, const uint8_t* keyState, uint16_t* out,
            uint32_t /*flags*/) {
    bool shift = keyState && (keyState[0x10] & 0x80) != 0;
    char c = 0;
    if (vk >= 'A' && vk <= 'Z') {
        c = static_cast<char>(shift ? vk : vk - 'A' + 'a');
    } else if (vk >= '0' && vk <= '9') {
        c = shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
    } else if (vk >= 0x60 && vk <= 0x69) {
        c = static_cast<char>('0' + vk - 0x60);
    } else {
        struct Key {
            uint32_t vk;
            char plain, shifted;
        };
        static constexpr Key kKeys[] = {
            {0x08, 8, 8},      {0x09, 9, 9},     {0x0D, 13, 13},    {0x1B, 27, 27},
            {0x20, ' ', ' '},  {0x6A, '*', '*'}, {0x6B, '+', '+'},  {0x6D, '-', '-'},
            {0x6E, '.', '.'},  {0x6F, '/', '/'}, {0xBA, ';', ':'},  {0xBB, '=', '+'},
            {0xBC, ',', '<'},  {0xBD, '-', '_'}, {0xBE, '.', '>'},  {0xBF, '/', '?'},
            {0xC0, '`', '~'},  {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
            {0xDE, '\'', '"'},
        };
        for (const Key& k : kKeys)
            if (k.vk == vk) c = shift ? k.shifted : k.plain;
    }
    if (c == 0) return 0;
    if (out) *out = static_cast<uint8_t>(c);
    return 1;
}

void ImeSetComposition(std::string_view cp932, int32_t selectionStart, int32_t selectionLength) {
    InputContext& context = Context();
    std::lock_guard<std::mutex> lock(context.mutex);
    context.composition.assign(cp932);
    context.result.clear();
    context.resultReading.clear();
    context.attributes.assign(cp932.size(), kAttrInput);
    int64_t first = selectionStart;
    int64_t end = first + std::max(0, selectionLength);
    int64_t character = 0;
    for (size_t i = 0; i < cp932.size(); ++character) {
        size_t bytes = IsLead(static_cast<uint8_t>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
        if (character >= first && character < end)
            std::fill_n(context.attributes.begin() + static_cast<ptrdiff_t>(i), bytes,
                        kAttrTargetConverted);
        i += bytes;
    }
}

void ImeSetResult(std::string_view cp932) {
    InputContext& context = Context();
    std::lock_guard<std::mutex> lock(context.mutex);
    context.result.assign(cp932);
    // Text input reports no reading; a non-empty one marks that a result came.
    context.resultReading.assign(cp932);
    context.composition.clear();
    context.attributes.clear();
}

bool ImeComposing() {
    InputContext& context = Context();
    std::lock_guard<std::mutex> lock(context.mutex);
    return !context.composition.empty();
}

void ImeApplyPending() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // kept for when the window exists
    InputContext& context = Context();
    bool changeOpen = false, open = false, changeArea = false;
    CandidateForm form;
    {
        std::lock_guard<std::mutex> lock(context.mutex);
        changeOpen = context.openPending;
        open = context.open;
        changeArea = context.candidatePending;
        form = context.candidate;
        context.openPending = false;
        context.candidatePending = false;
    }
    if (changeOpen) {
        if (open) {
            // Long compositions arrive whole instead of cut at 32 bytes.
            SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    if (changeArea) {
        SDL_Rect area;
        if (form.style == kCfsExclude) {
            area = {form.left, form.top, std::max(0, form.right - form.left),
                    std::max(0, form.bottom - form.top)};
        } else {
            area = {form.x, form.y, 0, 0};
        }
        SDL_SetTextInputRect(&area);
    }
}

}  // namespace platform
