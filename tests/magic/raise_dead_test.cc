// Raising the dead: skeletons only, two corpses on one cell, the sanctuary's
// refusal, the zero-headed hydra, a butchered corpse rising, the corpses
// around the player, and the raised monster taking its own items from above
// its corpse until the first foreign one.
#include "magic/raise_dead.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "effect_fixture.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/mon_place.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"

// Lays corpses and gear near the player and checks what raise_corpses_at and raise_corpses_around
// make of them. The items of a cell form a stack with the newest on top, so the order of the lay
// calls decides which corpse is met first and what lies above it. For a single cell the result is
// -1 without a qualifying corpse, 0 when one was found but did not rise, and 1 when it rose or
// would have. The monster is then found through the returned index, or by kind and nearness in the
// shared monster array.
class RaiseDeadTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        // One test queues a butchering delay that names a corpse by its index. The queue is
        // emptied on both sides of each test, so no entry outlives the item it refers to.
        you.delay_queue.clear();
        update_player_los();
        take();
    }
    void TearDown() override
    {
        you.delay_queue.clear();
        SpellEffectTest::TearDown();
    }

    // An item on top of the cell's stack; its index.
    static int lay(const coord_def& where, item_record item)
    {
        item.pos = where;
        EXPECT_TRUE(move_item_to_cell(item, where));
        // The item just laid heads the stack, so the cell's own entry is its index in mitm.
        return igrd(where);
    }
    static item_record corpse_of(int type, int sub = CORPSE_BODY)
    {
        item_record corpse = make_item(OBJ_CORPSES, sub);
        corpse.plus = static_cast<int16_t>(type);
        // The type is stored plus one, here and in carried alike, so a corpse and the gear of the
        // same kind of monster bear the same number.
        corpse.orig_monnum = static_cast<int16_t>(type + 1);
        corpse.quantity = 1;
        return corpse;
    }
    // An item the orc carried in life (or another kind, when given).
    static item_record carried(item_class_type cls, int sub, int owner = MONS_ORC)
    {
        item_record item = make_item(cls, sub);
        item.quantity = 1;
        item.orig_monnum = static_cast<int16_t>(owner + 1);
        item.orig_place = 1;
        return item;
    }
    // Looks for the four zombie and skeleton kinds within a squared distance of 2, which takes in
    // the cell and its eight neighbours: one step diagonally gives 1 + 1 = 2, two steps straight
    // give 4. Returns the first match in array order, or null.
    static monsters* raised_at(const coord_def& near)
    {
        for (monsters& mon : menv)
            if (mon.alive()
                && (mon.type == MONS_SMALL_ZOMBIE || mon.type == MONS_LARGE_ZOMBIE
                    || mon.type == MONS_SMALL_SKELETON || mon.type == MONS_LARGE_SKELETON)
                && distance_squared(mon.pos(), near) <= 2)
                return &mon;
        return nullptr;
    }
};

TEST_F(RaiseDeadTest, SkeletonsOnlyAndTheFirstCorpseOfTheCell)
{
    const coord_def cell = you.pos() + coord_def(2, 0);
    lay(cell, corpse_of(MONS_ORC));
    // An arbitrary start value that no call here would return by chance for a missing corpse, so
    // an untouched index can be told from one set to -1.
    int index = 7;
    EXPECT_EQ(-1, raise_corpses_at(cell, true, BEH_FRIENDLY, MHITYOU, 0, true, false, &index));
    EXPECT_EQ(7, index) << "untouched without a qualifying corpse";
    EXPECT_EQ(nullptr, raised_at(cell));

    // A corpse that cannot rise on top hides the orc below it.
    ASSERT_EQ(0, mons_type_zombie_size(MONS_IMP));
    lay(cell, corpse_of(MONS_IMP));
    // The imp's corpse is met first and ends the search with 0. The orc's corpse below could rise
    // but is not tried.
    EXPECT_EQ(0, raise_corpses_at(cell, false, BEH_FRIENDLY, MHITYOU, 0, true, false, &index));
    EXPECT_EQ(nullptr, raised_at(cell));

    // Asked without acting, the orc's skeleton would rise.
    const coord_def other = you.pos() + coord_def(-2, 0);
    const int bones = lay(other, corpse_of(MONS_ORC, CORPSE_SKELETON));
    // With the sixth argument false the call only answers: 1 for yes, while the index is set to -1
    // because there is no monster to name, and the skeleton stays where it is.
    EXPECT_EQ(1, raise_corpses_at(other, true, BEH_FRIENDLY, MHITYOU, 0, false, false, &index));
    EXPECT_EQ(-1, index);
    EXPECT_EQ(nullptr, raised_at(other));
    EXPECT_TRUE(is_valid_item(mitm[bones]));

    // The same cell again, now acting, which also shows that the question before used nothing up.
    EXPECT_EQ(1, raise_corpses_at(other, true, BEH_FRIENDLY, MHITYOU, 0, true, false, &index));
    ASSERT_GE(index, 0);
    // The type holds the undead kind and its size; the creature it was in life is kept in
    // base_monster.
    EXPECT_EQ(MONS_SMALL_SKELETON, menv[index].type);
    EXPECT_EQ(MONS_ORC, menv[index].base_monster);
    EXPECT_EQ(ATT_FRIENDLY, menv[index].attitude);
    EXPECT_EQ(NON_ITEM, igrd(other)) << "the skeleton is used up";
    EXPECT_TRUE(has(take(), "The dead are walking!"));
}

TEST_F(RaiseDeadTest, NothingRisesInASanctuaryAndTheHeadlessHydraCollapses)
{
    const coord_def cell = you.pos() + coord_def(1, 1);
    lay(cell, corpse_of(MONS_ORC));
    // The mark on the corpse's own cell is enough for the refusal; no sanctuary has been cast
    // here.
    env.remembered_map(cell).flags |= MAP_SANCTUARY_1;
    EXPECT_EQ(0, raise_corpses_at(cell, false, BEH_HOSTILE, MHITYOU, 0, true, false, nullptr));
    EXPECT_EQ("", take());
    EXPECT_NE(NON_ITEM, igrd(cell));
    env.remembered_map(cell).flags &= ~MAP_SANCTUARY_1;

    const coord_def pool = you.pos() + coord_def(-1, 1);
    item_record hydra = corpse_of(MONS_HYDRA);
    // The number of heads is kept with the corpse in this property. At zero the corpse counts as
    // found, hence the 0 below, but it stays on its cell.
    hydra.props["monster-number"].get_short() = 0;
    const int index = lay(pool, hydra);
    EXPECT_EQ(0, raise_corpses_at(pool, false, BEH_HOSTILE, MHITYOU, 0, true, false, nullptr));
    EXPECT_TRUE(has(take(), "The zero-headed hydra corpse sways and immediately collapses!"));
    EXPECT_EQ(index, igrd(pool));
    EXPECT_EQ(nullptr, raised_at(pool));
}

TEST_F(RaiseDeadTest, AButcheredCorpseRisesToJoinOrAttack)
{
    const struct
    {
        int behaviour;
        const char* said;
    } cases[] = {
        {BEH_FRIENDLY, "The corpse you are butchering rises to join your ranks!"},
        {BEH_HOSTILE, "The corpse you are butchering rises to attack!"},
    };
    for (const auto& c : cases)
    {
        const int corpse = lay(you.pos(), corpse_of(MONS_ORC));
        // The entry of the row before names a corpse that has already risen, so it must go before
        // the new one is pushed.
        you.delay_queue.clear();
        delay_queue_entry butcher;
        butcher.type = DELAY_BUTCHER;
        butcher.duration = 4;
        // The delay is tied to the corpse by its item index; this link is what makes the message
        // speak of butchering.
        butcher.parm1 = corpse;
        push_delay_entry(butcher);
        EXPECT_EQ(1,
                  raise_corpses_at(you.pos(), false, c.behaviour, MHITYOU, 0, true, true, nullptr));
        EXPECT_TRUE(has(take(), c.said)) << c.behaviour;
    }
}

TEST_F(RaiseDeadTest, TheCorpsesAroundThePlayer)
{
    lay(you.pos() + coord_def(3, 0), corpse_of(MONS_ORC));
    lay(you.pos() + coord_def(0, -4), corpse_of(MONS_GOBLIN, CORPSE_SKELETON));
    lay(you.pos() + coord_def(7, 0), corpse_of(MONS_ORC)); // beyond 6
    // Asked without acting, the call counts the corpses in reach and says nothing. The second call
    // must then find the same two.
    EXPECT_EQ(2, raise_corpses_around(&you, BEH_FRIENDLY, MHITYOU, 0, false));
    EXPECT_EQ("", take());
    EXPECT_EQ(2, raise_corpses_around(&you, BEH_FRIENDLY, MHITYOU, 0, true));
    // The whole text is compared, so two risen corpses must share one message.
    EXPECT_EQ("plain:The dead are walking!\n", take());
    int undead = 0;
    // The orc's body rises as a small zombie and the goblin's bones as a small skeleton, so both
    // kinds are counted.
    for (const monsters& mon : menv)
        undead += mon.alive() && (mon.type == MONS_SMALL_ZOMBIE || mon.type == MONS_SMALL_SKELETON);
    EXPECT_EQ(2, undead);
    EXPECT_NE(NON_ITEM, igrd(you.pos() + coord_def(7, 0)));
}

TEST_F(RaiseDeadTest, TheRaisedOrcTakesItsOwnGearUpToAForeignItem)
{
    const coord_def cell = you.pos() + coord_def(2, 0);
    // The corpse goes down first, so all the gear lies above it, in the order sword, mail, dagger,
    // axe.
    lay(cell, corpse_of(MONS_ORC));
    const int sword = lay(cell, carried(OBJ_WEAPONS, WPN_LONG_SWORD));
    const int mail = lay(cell, carried(OBJ_ARMOUR, ARM_RING_MAIL));
    const int dagger = lay(cell, carried(OBJ_WEAPONS, WPN_DAGGER, MONS_GOBLIN));
    const int axe = lay(cell, carried(OBJ_WEAPONS, WPN_HAND_AXE));

    int index = -1;
    ASSERT_EQ(1, raise_corpses_at(cell, false, BEH_HOSTILE, MHITYOU, 0, true, true, &index));
    ASSERT_GE(index, 0);
    const monsters& zombie = menv[index];
    EXPECT_EQ(sword, zombie.inv[MSLOT_WEAPON]);
    EXPECT_EQ(mail, zombie.inv[MSLOT_ARMOUR]);
    // The axe bears the orc's number and could have been a second weapon. The empty slot shows
    // that the walk ended at the dagger and did not merely skip it.
    EXPECT_EQ(NON_ITEM, zombie.inv[MSLOT_ALT_WEAPON]);
    // The goblin's dagger stops the walk: it and the axe above stay.
    EXPECT_EQ(cell, mitm[dagger].pos);
    EXPECT_EQ(cell, mitm[axe].pos);
}

TEST_F(RaiseDeadTest, AnItemThePlayerDroppedEndsTheWalk)
{
    const coord_def cell = you.pos() + coord_def(2, 0);
    lay(cell, corpse_of(MONS_ORC));
    item_record dropped = carried(OBJ_WEAPONS, WPN_LONG_SWORD);
    // The sword still bears the orc's number, as in the test before; only this flag makes it
    // foreign.
    dropped.flags |= ISFLAG_DROPPED;
    const int sword = lay(cell, dropped);
    int index = -1;
    ASSERT_EQ(1, raise_corpses_at(cell, false, BEH_HOSTILE, MHITYOU, 0, true, true, &index));
    ASSERT_GE(index, 0);
    EXPECT_EQ(NON_ITEM, menv[index].inv[MSLOT_WEAPON]);
    EXPECT_EQ(cell, mitm[sword].pos);
}
