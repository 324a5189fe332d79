// Lookups in a HUD layout shared by the battle's and the story's HUD.
#pragma once

#include <cstdint>

#include "engine/Design.h"

namespace hud_layout {

// The layout object with this id, or null.
template <class T>
T* Take(CDesignBase& layout, uint32_t id) {
    T* out = nullptr;
    layout.FindObject(&out, id);
    return out;
}

// Shows or hides an object the layout may lack.
inline void Show(CDesignObjectBase* o, bool shown) {
    if (o) o->m_visible = shown ? 1 : 0;
}

}  // namespace hud_layout
