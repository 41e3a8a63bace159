// The consistency walk of the item tests: every valid item of the level is
// reached exactly once, from the place its pos and link name.
#pragma once

#include <map>

#include <gtest/gtest.h>

#include "items/item_record.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/env.h"

// Walks every place an item can be and checks that each valid item of
// `mitm` is reached exactly once, from where its pos and link say, and that
// the pack's items carry their own slots.
inline ::testing::AssertionResult items_consistent()
{
    std::map<int, int> reached;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            int steps = 0;
            for (int i = igrd[x][y]; i != NON_ITEM; i = mitm[i].link)
            {
                if (i < 0 || i >= MAX_ITEMS || ++steps > MAX_ITEMS)
                    return ::testing::AssertionFailure() << "bad chain at " << x << "," << y;
                if (!is_valid_item(mitm[i]))
                    return ::testing::AssertionFailure() << "empty item " << i << " in a chain";
                if (mitm[i].pos != coord_def(x, y))
                    return ::testing::AssertionFailure() << "item " << i << " has the wrong pos";
                ++reached[i];
            }
        }
    for (int m = 0; m < MAX_MONSTERS; ++m)
        for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
        {
            const int i = menv[m].inv[s];
            if (i == NON_ITEM)
                continue;
            if (!menv[m].alive() || !mitm[i].held_by_monster() || mitm[i].link != NON_ITEM + 1 + m)
                return ::testing::AssertionFailure() << "item " << i << " in monster " << m;
            ++reached[i];
        }
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        const item_record& item = mitm[i];
        if (!is_valid_item(item))
            continue;
        const int times = reached.count(i) ? reached[i] : 0;
        const bool nowhere = item.pos.origin() && item.link == NON_ITEM;
        if (nowhere ? times != 0 : times != 1)
            return ::testing::AssertionFailure() << "item " << i << " reached " << times;
    }
    for (int s = 0; s < ENDOFPACK; ++s)
        if (is_valid_item(you.inv[s])
            && (you.inv[s].pos != ITEM_IN_INVENTORY || you.inv[s].link != s))
        {
            return ::testing::AssertionFailure() << "pack slot " << s;
        }
    return ::testing::AssertionSuccess();
}
