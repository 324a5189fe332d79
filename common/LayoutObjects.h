// Layout objects looked up by id. A layout without the id (damaged or
// foreign data) gives a hidden stand-in, so the screen keeps running.
#pragma once

#include <cassert>
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

#include "engine/Design.h"

class LayoutObjects {
public:
    // The same stand-in for every lookup of one missing id and kind, so a
    // screen that looks its objects up each frame does not grow.
    template <class T>
    T* Find(const CDesignBase& layout, uint32_t id) {
        T* found = nullptr;
        layout.FindObject(&found, id);
        if (found) return found;
        auto& spare = spares_[{id, std::type_index(typeid(T))}];
        if (!spare) {
            spare = std::make_unique<T>();
            spare->m_visible = 0;
        }
        return static_cast<T*>(spare.get());
    }
    void Clear() { spares_.clear(); }
    // The layout goes with its stand-ins.
    void Clear(CDesignBase& layout) {
        layout.Clear();
        Clear();
    }

private:
    std::map<std::pair<uint32_t, std::type_index>, std::unique_ptr<CDesignObjectBase>> spares_;
};
