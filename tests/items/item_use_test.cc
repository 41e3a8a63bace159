// A used-up corpse on the floor leaves its cell's stack whole: the item
// under it stays linked and the emptied slot is in no chain.
#include <gtest/gtest.h>

#include "../world/world_fixture.h"
#include "items/item_record.h"
#include "items/item_use.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "wizard/level_consistency.h"

namespace
{
class UsedUpCorpseTest : public WorldTest
{
};

TEST_F(UsedUpCorpseTest, ChunkedOrBottledCorpseLeavesTheStackLinked)
{
    for (void (*use_up)(item_record&) : {butcher_corpse_to_chunks, bottle_corpse_blood})
    {
        SetUp();
        const coord_def cell(20, 20);
        item_record& corpse = mitm[7];
        corpse.base_type = OBJ_CORPSES;
        corpse.sub_type = CORPSE_BODY;
        corpse.plus = MONS_GOBLIN;
        corpse.quantity = 1;
        corpse.pos = cell;
        corpse.link = 8;
        mitm[8].base_type = OBJ_WEAPONS;
        mitm[8].quantity = 1;
        mitm[8].pos = cell;
        igrd(cell) = 7;

        use_up(corpse);

        EXPECT_FALSE(is_valid_item(mitm[7]));
        EXPECT_EQ(8, igrd(cell));
        EXPECT_TRUE(level_consistency_problems().empty());
    }
}
} // namespace
