// Layout objects looked up by id. A layout without the id (damaged or
// foreign data) gives a hidden stand-in, so the screen keeps running.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Design.h"

class LayoutObjects {
public:
    template <class T>
    T* Find(const CDesignBase& layout, uint32_t id) {
        T* found = nullptr;
        layout.FindObject(&found, id);
        if (found) return found;
        auto spare = std::make_unique<T>();
        spare->m_visible = 0;
        found = spare.get();
        spares_.push_back(std::move(spare));
        return found;
    }
    void Clear() { spares_.clear(); }

private:
    std::vector<std::unique_ptr<CDesignObjectBase>> spares_;
};
