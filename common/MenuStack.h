// The menu stack both games run: the open menus oldest first, the count of
// suspended ones at the bottom, the overlay's alpha that fades with them and
// the closing of a finished top menu once the player lets go of the buttons.
// Each game keeps its own stack of its own menu type; the drawing and the
// menus' resources are the game's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>

// What both games' menus are to their stack: a step a turn while on top, a
// draw above the scene, and a call when the menus above come back to it.
// Each game's Menu adds what making and deleting one does there.
class MenuBase {
public:
    MenuBase() = default;
    virtual ~MenuBase() = default;
    MenuBase(const MenuBase&) = delete;
    MenuBase& operator=(const MenuBase&) = delete;

    // The suspended menus come back: run on the top one.
    virtual void Resume() {}
    // One step; false once the menu has finished.
    virtual bool Update() = 0;
    virtual void Draw() = 0;
};

template <class M>
class MenuStack {
public:
    MenuStack() = default;
    MenuStack(const MenuStack&) = delete;
    MenuStack& operator=(const MenuStack&) = delete;

    // The stack owns the menu from now on.
    void Open(M* menu) {
        if (menu) menus_.push_back(menu);
    }

    void Pop() {
        if (menus_.empty()) return;
        M* top = menus_.back();
        menus_.pop_back();
        if (base_ > menus_.size()) base_ = static_cast<uint8_t>(menus_.size());
        delete top;
    }

    // Deletes the menus above the suspended base, newest first.
    void CloseAboveBase() {
        while (menus_.size() > base_) Pop();
        if (menus_.empty()) {
            alpha_ = 0;
            closing_ = false;
        }
    }

    // Deletes every menu, suspended ones included.
    void CloseAll() {
        base_ = 0;
        CloseAboveBase();
    }

    // true: the open menus become the suspended base (hidden, not updated).
    // false: the base is lifted and the top menu resumes; the overlay comes
    // back at once, also without a menu when overlayWithoutMenus is set (it
    // then fades out over the next updates).
    void Suspend(bool suspend, bool overlayWithoutMenus) {
        if (suspend) {
            base_ = static_cast<uint8_t>(std::min<size_t>(menus_.size(), 255));
            alpha_ = 0;
            return;
        }
        if (!menus_.empty()) menus_.back()->Resume();
        if (!menus_.empty() || overlayWithoutMenus) alpha_ = 255;
        base_ = 0;
    }

    bool IsOpen() const { return menus_.size() > base_; }
    // Menus exist but all of them are suspended.
    bool AllSuspended() const { return base_ > 0 && menus_.size() <= base_; }
    size_t Count() const { return menus_.size(); }
    M* Top() const { return menus_.empty() ? nullptr : menus_.back(); }
    uint8_t Base() const { return base_; }
    uint8_t OverlayAlpha() const { return alpha_; }
    bool Closing() const { return closing_; }

    // One update: the overlay moves 15 toward shown or hidden; a finished
    // top menu is removed once buttonsHeld() is false; otherwise the top
    // menu runs unless a scene request is pending, and a false answer marks
    // it finished.
    template <class Held>
    void Step(Held buttonsHeld, bool requestPending) {
        if (IsOpen()) {
            if (alpha_ != 255) alpha_ = static_cast<uint8_t>(std::min(255, alpha_ + 15));
        } else if (alpha_ != 0) {
            alpha_ = static_cast<uint8_t>(std::max(0, alpha_ - 15));
        }
        if (menus_.empty()) return;
        if (closing_) {
            if (!buttonsHeld()) {
                Pop();
                closing_ = false;
            }
            return;
        }
        if (IsOpen() && !requestPending && !menus_.back()->Update()) closing_ = true;
    }

private:
    std::deque<M*> menus_;
    uint8_t base_ = 0;
    uint8_t alpha_ = 0;
    bool closing_ = false;
};
