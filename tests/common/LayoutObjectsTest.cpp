// Lookups of layout objects that the layout lacks.
#include <gtest/gtest.h>

#include "common/LayoutObjects.h"
#include "engine/Design.h"

namespace {

TEST(LayoutObjects, AMissingIdGivesOneHiddenStandInPerKind) {
    CDesignBase empty;
    LayoutObjects objects;
    auto* first = objects.Find<CDesignObjectBase>(empty, 300);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_visible, 0);
    first->m_visible = 1;  // a screen may show it; it still draws nothing real
    EXPECT_EQ(objects.Find<CDesignObjectBase>(empty, 300), first);
    EXPECT_NE(objects.Find<CDesignObjectBase>(empty, 301), first);
    auto* number = objects.Find<CDesignNumber>(empty, 300);
    EXPECT_NE(static_cast<CDesignObjectBase*>(number), first);
    EXPECT_EQ(number->m_visible, 0);
    EXPECT_EQ(objects.Find<CDesignNumber>(empty, 300), number);
}

}  // namespace
