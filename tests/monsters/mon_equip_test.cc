// The visibility hint that the item code passes along: -1 is found out once
// and kept, 0 is unseen and any other value seen, whatever the cell.
#include "monsters/mon_equip.h"

#include <gtest/gtest.h>

#include "mon_inventory_fixture.h"

namespace
{
class MonsterEquip : public MonsterItemsTest
{
};
} // namespace

TEST_F(MonsterEquip, VisibilityHintIsResolvedOnceAndOtherwiseBelieved)
{
    monsters& near = monster_at(MONS_GOBLIN, near_cell);
    monsters& far = monster_at(MONS_GOBLIN, far_cell);
    const struct
    {
        monsters* mon;
        int hint;
        bool seen;
        int kept;
    } cases[] = {
        {&near, -1, true, 1}, {&far, -1, false, 0}, {&near, 0, false, 0},
        {&far, 1, true, 1},   {&far, 2, true, 2},
    };
    for (const auto& c : cases)
    {
        int hint = c.hint;
        EXPECT_EQ(visible_to_you_by_hint(*c.mon, hint), c.seen) << c.hint;
        EXPECT_EQ(hint, c.kept) << c.hint;
    }
}
