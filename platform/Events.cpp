#include "platform/Events.h"

#include <SDL.h>

#include <deque>
#include <mutex>

#include "platform/Ime.h"
#include "platform/Input.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "platform/Window.h"

namespace platform {

namespace {

std::mutex g_queueMutex;
std::deque<Message> g_queue;

Message Make(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    Message m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

// Turns one SDL event into messages; keyboard and mouse state are updated
// for the input layer on the way.
void Translate(const SDL_Event& e, std::deque<Message>& out) {
    switch (e.type) {
        case SDL_QUIT: out.push_back(Make(kWmClose)); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(Make(kWmClose));
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                KeyboardFocus(true);
                out.push_back(Make(kWmActivate, 1));
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                KeyboardFocus(false);
                out.push_back(Make(kWmActivate, 0));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            KeyboardEvent(e.key.keysym.scancode, down);
            uint32_t vk = KeycodeToVirtualKey(e.key.keysym.sym);
            if (vk == 0) break;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            bool system = alt || vk == kVkF10 || vk == kVkMenu;
            uint32_t msg =
                down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
            out.push_back(Make(msg, vk, e.key.repeat ? 0x40000000 : 0));
            // Control characters that text input does not deliver.
            if (down && !alt &&
                (vk == kVkBack || vk == kVkReturn || vk == kVkEscape || vk == kVkTab))
                out.push_back(Make(kWmChar, vk == kVkEscape ? 27 : vk));
            break;
        }
        case SDL_TEXTINPUT: {
            Message m = Make(kWmImeComposition);
            m.text = Utf8ToCp932(e.text.text);
            // A character typed outside a composition; one that ends a
            // composition is its result.
            if (m.text.size() == 1 && static_cast<unsigned char>(m.text[0]) < 0x80 &&
                !ImeComposing()) {
                out.push_back(Make(kWmChar, static_cast<unsigned char>(m.text[0])));
            } else {
                m.lParam = 0x800;  // result string
                ImeSetResult(m.text);
                out.push_back(m);
                // The result is committed when the composition ends.
                out.push_back(Make(kWmImeEndComposition));
            }
            break;
        }
        case SDL_TEXTEDITING:
        case SDL_TEXTEDITING_EXT: {
            bool ext = e.type == SDL_TEXTEDITING_EXT;
            const char* text = ext ? e.editExt.text : e.edit.text;
            Sint32 start = ext ? e.editExt.start : e.edit.start;
            Sint32 length = ext ? e.editExt.length : e.edit.length;
            Message m = Make(kWmImeComposition);
            m.text = Utf8ToCp932(text ? text : "");
            if (ext) SDL_free(e.editExt.text);
            m.wParam = static_cast<uintptr_t>(start < 0 ? 0 : start);
            m.lParam = 0x8;  // composition string
            ImeSetComposition(m.text, start, length);
            out.push_back(m);
            break;
        }
        case SDL_MOUSEMOTION: MouseMotionEvent(e.motion.xrel, e.motion.yrel, 0); break;
        case SDL_MOUSEWHEEL: MouseMotionEvent(0, 0, e.wheel.y * 120); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButtonEvent(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        default: break;
    }
}

}  // namespace

uint32_t KeycodeToVirtualKey(int32_t k) {
    if (k >= 'a' && k <= 'z') return static_cast<uint32_t>(k - 'a' + 'A');
    if (k >= '0' && k <= '9') return static_cast<uint32_t>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return kVkF1 + static_cast<uint32_t>(k - SDLK_F1);
    switch (k) {
        case SDLK_BACKSPACE: return kVkBack;
        case SDLK_TAB: return kVkTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return kVkReturn;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return kVkShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return kVkControl;
        case SDLK_LALT:
        case SDLK_RALT: return kVkMenu;
        case SDLK_ESCAPE: return kVkEscape;
        case SDLK_SPACE: return kVkSpace;
        case SDLK_PAGEUP: return kVkPrior;
        case SDLK_PAGEDOWN: return kVkNext;
        case SDLK_END: return kVkEnd;
        case SDLK_HOME: return kVkHome;
        case SDLK_LEFT: return kVkLeft;
        case SDLK_UP: return kVkUp;
        case SDLK_RIGHT: return kVkRight;
        case SDLK_DOWN: return kVkDown;
        case SDLK_INSERT: return kVkInsert;
        case SDLK_DELETE: return kVkDelete;
        default: return 0;
    }
}

void PostMessage(const Message& message) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back(message);
}

bool PeekMessage(Message* out) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    if (TerminationRequested()) {
        ClearTerminationRequest();
        g_queue.push_back(Make(kWmClose));
    }
    if (g_queue.empty() && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // A later copy asks through the one-copy lock to see this window.
        static uint32_t lastLook = 0;
        const uint32_t now = SDL_GetTicks();
        if (now - lastLook >= 250) {
            lastLook = now;
            if (TakeShowRequest()) RaiseMainWindow();
        }
        ImeApplyPending();
        SDL_Event e;
        while (g_queue.empty() && SDL_PollEvent(&e)) Translate(e, g_queue);
    }
    if (g_queue.empty()) return false;
    *out = std::move(g_queue.front());
    g_queue.pop_front();
    return true;
}

}  // namespace platform
