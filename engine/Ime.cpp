#include "engine/Ime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/FileAccess.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"

ImeInput g_imeInput;

namespace {

constexpr uint32_t kEscape = 27;

// The length of the longest prefix of text[0, length) that ends on a
// character boundary and holds no zero byte.
size_t WholeCharacters(const char* text, size_t length) {
    size_t whole = 0;
    for (size_t i = 0; i < length;) {
        size_t bytes = IsShiftJisLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
        if (i + bytes > length) break;
        i += bytes;
        whole = i;
    }
    return strnlen(text, whole);
}

}  // namespace

void InitIme(void* window, int32_t width, int32_t height) {
    g_imeInput.Init(window, width, height);
}

void ReleaseIme(void* window) { g_imeInput.Shutdown(window); }

void ImeInput::Init(void* window, int32_t width, int32_t height) {
    std::lock_guard<std::mutex> lock(mutex_);
    context_ = platform::ImmGetContext(window);
    imeWindow_ = platform::ImmGetDefaultIMEWnd(window);
    platform::CandidateForm form;
    form.index = 0;
    form.style = platform::kCfsExclude;
    form.right = width;
    form.bottom = height;
    platform::ImmSetCandidateWindow(context_, &form);
    platform::ImmSetOpenStatus(context_, active_);
}

void ImeInput::Shutdown(void* window) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (context_) platform::ImmReleaseContext(window, context_);
    context_ = nullptr;
    imeWindow_ = nullptr;
}

platform::InputContext* ImeInput::ContextFor(void* window) {
    return context_ ? context_ : platform::ImmGetContext(window);
}

size_t ImeInput::Length() const { return strnlen(buffer_, kBufferSize - 1); }

size_t ImeInput::PreviousBoundary(size_t at) const {
    // Trail bytes share values with lead bytes, so boundaries are found by
    // walking from the start.
    size_t previous = 0;
    for (size_t i = 0; i < at;) {
        previous = i;
        i += IsShiftJisLeadByte(static_cast<uint8_t>(buffer_[i])) && buffer_[i + 1] != '\0' ? 2 : 1;
    }
    return previous;
}

void ImeInput::Truncate() {
    size_t limit = std::min<size_t>(maxLength_, kBufferSize - 1);
    size_t length = Length();
    if (length >= limit) {
        // The last character that ends at or before the limit.
        size_t end = WholeCharacters(buffer_, limit);
        std::memset(buffer_ + end, 0, kBufferSize - end);
        length = end;
    }
    cursor_ = static_cast<uint32_t>(std::min<size_t>(cursor_, length));
}

void ImeInput::InsertChar(const char* bytes, size_t count) {
    size_t length = Length();
    size_t at = std::min<size_t>(cursor_, length);
    // Shift inside the buffer (the last byte stays the terminator), then cut.
    size_t room = kBufferSize - 1;
    size_t tail = std::min(length - at, room - std::min(room, at + count));
    std::memmove(buffer_ + at + count, buffer_ + at, tail);
    std::memcpy(buffer_ + at, bytes, std::min(count, room - at));
    buffer_[std::min(room, at + count + tail)] = '\0';
    uint32_t before = cursor_;
    cursor_ = static_cast<uint32_t>(at + count);
    if (cursor_ > maxLength_) cursor_ = before;
    Truncate();
    textChanged_ = true;
}

void ImeInput::CommitResult() {
    pendingLead_ = -1;
    char result[kCompositionSize] = {};
    int32_t size = platform::ImmGetCompositionStringA(context_, platform::kGcsResultStr, result,
                                                      kCompositionSize - 1);
    size_t length = static_cast<size_t>(std::clamp<int32_t>(size, 0, kCompositionSize - 1));
    // A result cut at 255 bytes keeps whole characters only.
    length = WholeCharacters(result, length);
    if (length > 0) {
        // Only what fits the buffer goes in, and the cursor moves past that.
        size_t at = std::min<size_t>(cursor_, Length());
        InsertChar(result, std::min(length, kBufferSize - 1 - at));
    }
    composition_[0] = '\0';
    std::memset(attributes_, 0, sizeof(attributes_));
    textChanged_ = true;
}

void ImeInput::UpdateComposition() {
    if (platform::ImmGetCompositionStringA(context_, platform::kGcsResultReadStr, nullptr, 0) > 0)
        CommitResult();
    char text[kCompositionSize] = {};
    int32_t size = platform::ImmGetCompositionStringA(context_, platform::kGcsCompStr, text,
                                                      kCompositionSize - 1);
    size_t length = static_cast<size_t>(std::clamp<int32_t>(size, 0, kCompositionSize - 1));
    // No half character when the composition is longer than the buffer.
    length = WholeCharacters(text, length);
    std::memcpy(composition_, text, length);
    composition_[length] = '\0';
    std::memset(attributes_, 0, sizeof(attributes_));
    platform::ImmGetCompositionStringA(context_, platform::kGcsCompAttr, attributes_,
                                       static_cast<uint32_t>(length));
    compositionChanged_ = true;
}

void ImeInput::CursorLeft() {
    cursor_ = static_cast<uint32_t>(cursor_ < 2 ? 0 : PreviousBoundary(cursor_));
}

void ImeInput::CursorRight() {
    size_t length = Length();
    if (cursor_ >= length) return;
    size_t step =
        IsShiftJisLeadByte(static_cast<uint8_t>(buffer_[cursor_])) && cursor_ + 1 < length ? 2 : 1;
    cursor_ = static_cast<uint32_t>(std::min<size_t>({cursor_ + step, maxLength_, length}));
}

void ImeInput::DeleteAtCursor() {
    size_t length = Length();
    if (cursor_ >= length) return;
    size_t bytes =
        IsShiftJisLeadByte(static_cast<uint8_t>(buffer_[cursor_])) && cursor_ + 1 < length ? 2 : 1;
    std::memmove(buffer_ + cursor_, buffer_ + cursor_ + bytes, length - cursor_ - bytes + 1);
    Truncate();
    textChanged_ = true;
}

void ImeInput::AcceptEnter() {
    // Only once the widget has shown the latest text and composition.
    if (textChanged_ || compositionChanged_) return;
    composition_[0] = '\0';
    enter_ = true;
}

void ImeInput::SetActiveLocked(bool on) {
    if (active_ == on) return;
    active_ = on;
    if (on) {
        std::memset(buffer_, 0, sizeof(buffer_));
        std::memset(composition_, 0, sizeof(composition_));
        std::memset(attributes_, 0, sizeof(attributes_));
        cursor_ = 0;
        enter_ = false;
        pendingLead_ = -1;
    }
    if (context_) platform::ImmSetOpenStatus(context_, on);
}

void ImeInput::SetActive(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    SetActiveLocked(on);
}

bool ImeInput::IsActive() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return active_;
}

void ImeInput::SetText(const char* text) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::memset(buffer_, 0, sizeof(buffer_));
    size_t end = text ? WholeCharacters(text, strnlen(text, kBufferSize - 1)) : 0;
    if (end) std::memcpy(buffer_, text, end);
    // Text put in is there to be edited: the caret follows it, as it
    // follows typed text, so Backspace and typing continue the name.
    cursor_ = kBufferSize - 1;
    Truncate();
    pendingLead_ = -1;
    textChanged_ = true;
}

std::string ImeInput::GetText() {
    std::lock_guard<std::mutex> lock(mutex_);
    textChanged_ = false;
    return std::string(buffer_, Length());
}

bool ImeInput::TakeText(std::string* text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!textChanged_) return false;
    textChanged_ = false;
    if (text) text->assign(buffer_, Length());
    return true;
}

bool ImeInput::TakeComposition(std::string* composition) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!compositionChanged_) return false;
    compositionChanged_ = false;
    if (composition) composition->assign(composition_);
    return true;
}

bool ImeInput::TakeEnter() {
    std::lock_guard<std::mutex> lock(mutex_);
    bool enter = enter_;
    enter_ = false;
    return enter;
}

void ImeInput::SetMaxLength(uint32_t maxLength) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxLength_ = std::min(maxLength, kDefaultMaxLength);
    Truncate();
}

ImeInput::View ImeInput::GetView() const {
    std::lock_guard<std::mutex> lock(mutex_);
    View view;
    view.active = active_;
    view.cursor = cursor_;
    view.textLength = static_cast<uint32_t>(Length());
    size_t k = strnlen(composition_, kCompositionSize - 1);
    view.attributes.assign(attributes_, attributes_ + k);
    return view;
}

uint32_t ImeInput::GetCursor() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cursor_;
}

bool ImeInput::HandleMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return false;
    if (!context_) context_ = ContextFor(window);

    switch (message) {
        case platform::kWmKeyDown:
            pendingLead_ = -1;
            switch (wParam) {
                case platform::kVkBack:
                    if (cursor_ > 0) {
                        CursorLeft();
                        DeleteAtCursor();
                    }
                    return true;
                case platform::kVkDelete: DeleteAtCursor(); return true;
                case platform::kVkReturn: AcceptEnter(); return true;
                case platform::kVkLeft: CursorLeft(); return true;
                case platform::kVkRight: CursorRight(); return true;
                case platform::kVkHome: cursor_ = 0; return true;
                case platform::kVkEnd: cursor_ = static_cast<uint32_t>(Length()); return true;
                default: {
                    uint16_t character = 0;
                    uint32_t scanCode =
                        static_cast<uint32_t>(static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF;
                    return platform::ToAscii(static_cast<uint32_t>(wParam), scanCode, nullptr,
                                             &character, 1) == 0;
                }
            }
        case platform::kWmChar: {
            uint32_t c = static_cast<uint32_t>(wParam) & 0xFF;
            if (c == platform::kVkBack || c == platform::kVkTab) {
                pendingLead_ = -1;
                return true;
            }
            if (c == platform::kVkReturn) {
                pendingLead_ = -1;
                AcceptEnter();
                return false;
            }
            if (c == kEscape) {
                pendingLead_ = -1;
                SetActiveLocked(false);
                return true;
            }
            if (composition_[0] != '\0') return false;  // the composition owns the keys
            if (pendingLead_ >= 0) {
                char pair[2] = {static_cast<char>(pendingLead_), static_cast<char>(c)};
                pendingLead_ = -1;
                if ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC)) {
                    InsertChar(pair, 2);
                    return false;
                }
                // Not a second byte: the lone first byte is dropped.
            }
            if (IsShiftJisLeadByte(static_cast<uint8_t>(c))) {
                pendingLead_ = static_cast<int>(c);
                return false;
            }
            if (c == 0) return false;
            char byte = static_cast<char>(c);
            InsertChar(&byte, 1);
            return false;
        }
        case platform::kWmImeStartComposition:
        case platform::kWmImeComposition:
            if (static_cast<uintptr_t>(lParam) & platform::kGcsCompStr) UpdateComposition();
            return true;
        case platform::kWmImeEndComposition: CommitResult(); return true;
        case platform::kWmImeSetContext:
            // The input method's composition, guide and candidate windows
            // stay hidden: SDL shows none of its own, so nothing to pass on.
            return true;
        case platform::kWmImeNotify: return wParam >= 1 && wParam <= 5;
        default: return false;
    }
}

// ---------------------------------------------------------------- TextEntryBox

namespace {

class DeviceCanvas : public TextEntryCanvas {
public:
    ManagedHandle CreateFromText(const char* text, TextRenderer* renderer, int32_t width,
                                 int32_t height, int32_t* usedWidth, int32_t* usedHeight) override {
        return g_textureManager.CreateFromText(text, renderer, width, height, usedWidth,
                                               usedHeight);
    }
    void Release(ManagedHandle texture) override { g_textureManager.Release(texture); }
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                  uint32_t argb) override {
        g_renderer.DrawRect(left, top, right, bottom, argb, 1);
    }
    void DrawCell(CTile& tile, float x, float y, int32_t column) override {
        tile.DrawCell(x, y, column, 0);
    }
};

}  // namespace

TextEntryCanvas& DeviceTextEntryCanvas() {
    static DeviceCanvas canvas;
    return canvas;
}

TextEntryBox::TextEntryBox(ImeInput* ime, TextEntryCanvas* canvas)
    : ime_(ime ? ime : &g_imeInput), canvas_(canvas ? canvas : &DeviceTextEntryCanvas()) {}

void TextEntryBox::Attach(TextRenderer* renderer, uint32_t maxLength) {
    renderer_ = renderer;
    maxLength_ = maxLength > 1022 ? ImeInput::kDefaultMaxLength : maxLength;
    ime_->SetMaxLength(maxLength_);
    if (renderer) {
        const TextStyle& style = renderer->GetStyle();
        cellHeight_ = style.height;
        cellX_ = style.outline + style.offsetX;
        cellY_ = style.outline + style.offsetY;
    }
    counter_ = 0;
}

void TextEntryBox::ReleaseTextures() {
    if (textTexture_) canvas_->Release(textTexture_);
    if (compositionTexture_) canvas_->Release(compositionTexture_);
    textTexture_ = 0;
    compositionTexture_ = 0;
}

int32_t TextEntryBox::Update() {
    if (!ime_->IsActive()) return 255;
    ++counter_;
    if (ime_->TakeEnter()) {
        ReleaseTextures();
        counter_ = 0;
        ime_->SetActive(false);
        return 1;
    }
    const float cellWidth = static_cast<float>(cellHeight_ / 2);
    const float cellHeight = static_cast<float>(cellHeight_);
    auto render = [&](const std::string& text, ManagedHandle& texture, CTile& tile) {
        if (texture) canvas_->Release(texture);
        int32_t usedWidth = 0, usedHeight = 0;
        texture = canvas_->CreateFromText(text.c_str(), renderer_, kTextureWidth, kTextureHeight,
                                          &usedWidth, &usedHeight);
        tile.Setup(texture, static_cast<float>(cellX_), static_cast<float>(cellY_), cellWidth,
                   cellHeight);
    };
    // The composition is drawn when it changed; the text too, or every
    // update under the later game's rules.
    std::string text;
    if (rules_ == TextEntryRules::kLater)
        render(ime_->GetText(), textTexture_, textTile_);
    else if (ime_->TakeText(&text))
        render(text, textTexture_, textTile_);
    std::string composition;
    if (ime_->TakeComposition(&composition))
        render(composition, compositionTexture_, compositionTile_);
    return 0;
}

void TextEntryBox::Draw(int32_t x, int32_t y) {
    ImeInput::View view = ime_->GetView();
    if (!view.active) return;
    const int32_t half = cellHeight_ / 2;
    const int64_t c = view.cursor;
    const int64_t k = static_cast<int64_t>(view.attributes.size());
    const int64_t n = std::max<int64_t>(c + k, view.textLength);
    for (int64_t i = 0; i < n; ++i) {
        int32_t left = x + static_cast<int32_t>(i) * half;
        if (i >= c && i < c + k) {
            int32_t column = static_cast<int32_t>(i - c);
            switch (view.attributes[static_cast<size_t>(column)]) {
                case platform::kAttrInput:
                    canvas_->FillRect(left, y + cellHeight_, left + half, y + cellHeight_ + 1,
                                      kWhite);
                    break;
                case platform::kAttrTargetConverted:
                    canvas_->FillRect(left, y, left + half, y + cellHeight_ + 1, kTargetConverted);
                    break;
                case platform::kAttrConverted:
                    canvas_->FillRect(left, y, left + half, y + cellHeight_ + 1, kConverted);
                    break;
                case platform::kAttrTargetNotConverted:
                    canvas_->FillRect(left, y + cellHeight_, left + half, y + cellHeight_ + 1,
                                      kTargetNotConverted);
                    break;
                default: break;
            }
            if (compositionTexture_)
                canvas_->DrawCell(compositionTile_, static_cast<float>(left), static_cast<float>(y),
                                  column);
        } else if (textTexture_) {
            canvas_->DrawCell(textTile_, static_cast<float>(left), static_cast<float>(y),
                              static_cast<int32_t>(i));
        }
    }
    if (counter_ % 60 < 30) {
        int32_t caret = x + static_cast<int32_t>(c) * half;
        canvas_->FillRect(caret, y, caret + 1, y + cellHeight_ + 1, kWhite);
    }
}
