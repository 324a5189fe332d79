// Japanese text entry without the input method's own windows: ImeInput takes
// the window's key, character and composition messages while entry is active
// and keeps a code page 932 edit buffer with a byte cursor and the current
// composition; TextEntryBox shows both and reports Enter.
//
// Messages arrive on the main thread while the widget runs on the game loop:
// every member of ImeInput takes its lock, and the text is handed out as a
// copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/HandleManager.h"
#include "engine/Sprite.h"
#include "platform/Events.h"
#include "platform/Ime.h"

class TextRenderer;

class ImeInput {
public:
    static constexpr size_t kBufferSize = 1024;      // with the terminator
    static constexpr size_t kCompositionSize = 256;  // with the terminator
    static constexpr uint32_t kDefaultMaxLength = 1023;

    // Start-up: the window's input context and IME window, the candidate list
    // kept clear of the window's area, and text input off until entry starts.
    void Init(void* window, int32_t width, int32_t height);
    // Shut-down: releases the input context.
    void Shutdown(void* window);

    // On clears the text and the composition and puts the cursor at 0; off
    // keeps the text. Nothing when unchanged.
    void SetActive(bool on);
    bool IsActive() const;
    // At most the maximum length, cut at a character boundary; the cursor
    // after the text.
    void SetText(const char* text);
    // The edit text; clears the text-changed flag.
    std::string GetText();
    // The edit text when it changed since it was last taken or read
    // (clearing the flag); false otherwise.
    bool TakeText(std::string* text);
    // The composition when it changed since the last call (clearing the
    // flag); false otherwise.
    bool TakeComposition(std::string* composition);
    // True once after Enter was accepted.
    bool TakeEnter();
    // Bytes of edit text allowed, at most 1023.
    void SetMaxLength(uint32_t maxLength);

    // What the widget draws: the cursor, the text's length and the
    // composition's attributes (one per byte).
    struct View {
        bool active = false;
        uint32_t cursor = 0;
        uint32_t textLength = 0;
        std::vector<uint8_t> attributes;
    };
    View GetView() const;
    uint32_t GetCursor() const;

    // True when the message was handled and must not be passed on. Nothing
    // is handled while entry is inactive.
    bool HandleMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    bool HandleMessage(void* window, const platform::Message& message) {
        return HandleMessage(window, message.message, message.wParam, message.lParam);
    }

private:
    void SetActiveLocked(bool on);
    size_t Length() const;
    // Cuts the text to the maximum length without leaving half a character.
    void Truncate();
    size_t PreviousBoundary(size_t at) const;
    void InsertChar(const char* bytes, size_t count);
    void CommitResult();
    void UpdateComposition();
    void CursorLeft();
    void CursorRight();
    void DeleteAtCursor();
    void AcceptEnter();
    platform::InputContext* ContextFor(void* window);

    mutable std::mutex mutex_;
    platform::InputContext* context_ = nullptr;
    void* imeWindow_ = nullptr;
    char buffer_[kBufferSize] = {};
    char composition_[kCompositionSize] = {};
    uint8_t attributes_[kCompositionSize] = {};
    uint32_t maxLength_ = kDefaultMaxLength;
    bool enter_ = false;
    bool textChanged_ = false;
    bool compositionChanged_ = false;
    bool active_ = false;
    uint32_t cursor_ = 0;
    // A double-byte character typed as two character messages: its first
    // byte waits here for the second, so the pair goes in (or not) as one.
    int pendingLead_ = -1;
};

extern ImeInput g_imeInput;

// Start-up and shut-down of g_imeInput (the window procedure then gives it
// every message first).
void InitIme(void* window, int32_t width, int32_t height);
void ReleaseIme(void* window);

// What the entry box needs of the graphics: the device's by default.
class TextEntryCanvas {
public:
    virtual ~TextEntryCanvas() = default;
    // A texture of the given size holding the rendered text; 0 on failure.
    virtual ManagedHandle CreateFromText(const char* text, TextRenderer* renderer, int32_t width,
                                         int32_t height, int32_t* usedWidth,
                                         int32_t* usedHeight) = 0;
    virtual void Release(ManagedHandle texture) = 0;
    // A filled rectangle in the integer form; the caller has begun the scene.
    virtual void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint32_t argb) = 0;
    // Cell (column, 0) of the tile with its top-left at (x, y).
    virtual void DrawCell(CTile& tile, float x, float y, int32_t column) = 0;
};
TextEntryCanvas& DeviceTextEntryCanvas();

// Shows the edit text and the composition on a grid of half-width cells
// (each byte one cell, half the style's height wide), with the composition's
// clause decorations and a caret blinking every 60 updates.
// The later game renders the edit text afresh on every update, the earlier
// game only when it changed.
enum class TextEntryRules { kLater, kEarlier };

class TextEntryBox {
public:
    static constexpr int32_t kTextureWidth = 512;
    static constexpr int32_t kTextureHeight = 32;
    static constexpr uint32_t kWhite = 0xFFFFFFFFu;
    static constexpr uint32_t kTargetConverted = 0xFF6060D0u;
    static constexpr uint32_t kConverted = 0xFF808080u;
    static constexpr uint32_t kTargetNotConverted = 0xFF6060F0u;

    explicit TextEntryBox(ImeInput* ime = &g_imeInput, TextEntryCanvas* canvas = nullptr);
    // The owner releases the textures first.
    ~TextEntryBox() = default;
    TextEntryBox(const TextEntryBox&) = delete;
    TextEntryBox& operator=(const TextEntryBox&) = delete;

    // The renderer (not owned) draws both texts; its style sets the cells.
    void Attach(TextRenderer* renderer, uint32_t maxLength);
    void SetRules(TextEntryRules rules) { rules_ = rules; }
    // 255 while entry is inactive; 1 once when Enter was accepted (entry
    // then ends and the textures are released); otherwise 0.
    int32_t Update();
    void Draw(int32_t x, int32_t y);
    void ReleaseTextures();

private:
    ImeInput* ime_;
    TextEntryCanvas* canvas_;
    ManagedHandle textTexture_ = 0;
    ManagedHandle compositionTexture_ = 0;  // 0: none
    TextRenderer* renderer_ = nullptr;
    CTile textTile_;
    CTile compositionTile_;
    int32_t cellHeight_ = 0;
    int32_t cellX_ = 0;
    int32_t cellY_ = 0;
    uint32_t counter_ = 0;
    uint32_t maxLength_ = 0;
    TextEntryRules rules_ = TextEntryRules::kLater;
};
