// Cloning monsters: who may be cloned, the clone beside its source with
// every field and its own copies of the items, the message and the
// noticed flag, and the clones that cannot be made.
#include "monster_rules/mon_cast.h"

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "item_rules/makeitem.h"
#include "items/randart.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_clone.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"

namespace
{
// The tests clone a monster with clone_monster, which returns the clone's index in menv or
// NON_MONSTER, and compare the two field by field and item by item. monster_can_clone is tested on
// its own, for each kind of obstacle. Monsters, walls and items stay on the level until removed,
// so tests that run through several cases clear up after each one.
class Cloning : public MonsterItemsTest
{
protected:
    // A hurt, hasted orc near the player with a weapon that carries a
    // property and a potion.
    monsters& armed_orc()
    {
        monsters& orc = monster_at(MONS_ORC, near_cell);
        // An unusual number, so a clone that was created afresh instead of copied would hardly
        // match it.
        orc.hp = 17;
        orc.god = GOD_BEOGH;
        orc.foe = MHITYOU;
        add_enchantment(orc, monster_enchantment(ENCH_HASTE, 0, KC_OTHER, 90));
        item_record& sword = held(orc, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
        sword.plus = 3;
        // The property is stored apart from the plain fields, so it shows whether the copy of the
        // item takes its properties along.
        sword.props["kills"].get_long() = 77;
        held(orc, MSLOT_POTION, make_item(OBJ_POTIONS, POT_HEALING));
        return orc;
    }

    // Counts the slots in use; a type of -1 marks a free one.
    static int monsters_on_level()
    {
        int n = 0;
        for (const monsters& mon : menv)
            n += mon.type != -1;
        return n;
    }

    // Walls on every neighbour of the cell.
    static void wall_in(const coord_def& c)
    {
        // The centre is skipped, so the monster's own cell stays as it is. The cell must not lie
        // on the edge of the map, as all eight neighbours are written.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy)
                    grd(c + coord_def(dx, dy)) = DNGN_ROCK_WALL;
    }
};

TEST_F(Cloning, WhoMayBeCloned)
{
    enum
    {
        PLAIN,
        UNIQUE,
        NAMED,
        GHOST,
        ARTEFACT,
        WALLED_IN,
        CROWDED
    };
    // WALLED_IN appears twice with opposite results: the walls forbid cloning only when room is
    // asked for. The other refusals, for a unique, a name, a ghost or an artefact, hold even
    // without that demand.
    const struct
    {
        int setup;
        bool need_room, clonable;
    } cases[] = {
        {PLAIN, true, true},      {UNIQUE, false, false},   {NAMED, false, false},
        {GHOST, false, false},    {ARTEFACT, false, false}, {WALLED_IN, true, false},
        {WALLED_IN, false, true}, {CROWDED, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.setup << " " << c.need_room);
        const coord_def cell(30, 20);
        // Being unique comes with the type, so it is chosen at creation; the other set-ups change
        // an ordinary orc afterwards.
        monsters& mon = monster_at(c.setup == UNIQUE ? MONS_BLORK_THE_ORC : MONS_ORC, cell);
        switch (c.setup)
        {
        case NAMED:
            mon.given_name = "Grel";
            break;
        case GHOST:
            mon.ghost.reset(new ghost_record());
            break;
        case ARTEFACT:
            held(mon, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_RANDOM_ARTEFACT));
            break;
        case WALLED_IN:
            wall_in(cell);
            break;
        case CROWDED:
            // Here the neighbouring cells are floor but all eight are occupied, which must count
            // as no room just as walls do.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy)
                        put_monster(MONS_RAT, cell + coord_def(dx, dy));
            break;
        }
        EXPECT_EQ(monster_can_clone(mon, c.need_room), c.clonable);
        // Monsters, walls and items are all cleared, because the next case uses the same cell and
        // must not meet the leftovers of this one.
        for (monsters& m : menv)
            if (m.type != -1)
                reset_monster(m);
        grd.init(DNGN_FLOOR);
        clear_items();
    }
}

TEST_F(Cloning, TheCloneIsTheSourceOverAgainWithItsOwnItems)
{
    monsters& orc = armed_orc();
    // The item indices are noted before cloning, to show afterwards that the source still holds
    // the very same items.
    const short sword = orc.inv[MSLOT_WEAPON];
    const short potion = orc.inv[MSLOT_POTION];
    bool noticed = false;
    // A default coord_def leaves the choice of cell to the function, which must pick one next to
    // the source.
    const int index = clone_monster(orc, false, &noticed, coord_def());
    ASSERT_NE(index, NON_MONSTER);
    const monsters& clone = menv[index];

    EXPECT_EQ(grid_distance(clone.pos(), orc.pos()), 1);
    EXPECT_EQ(mgrd(clone.pos()), index);
    EXPECT_EQ(clone.type, MONS_ORC);
    EXPECT_EQ(clone.hp, 17);
    EXPECT_EQ(clone.god, GOD_BEOGH);
    EXPECT_EQ(clone.foe, MHITYOU);
    EXPECT_EQ(get_enchantment(clone, ENCH_HASTE), get_enchantment(orc, ENCH_HASTE));

    // The source keeps its items; the clone holds copies of its own.
    EXPECT_EQ(orc.inv[MSLOT_WEAPON], sword);
    EXPECT_EQ(orc.inv[MSLOT_POTION], potion);
    for (const int slot : {MSLOT_WEAPON, MSLOT_POTION})
    {
        const int copy = clone.inv[slot];
        ASSERT_NE(copy, NON_ITEM);
        // Different indices but equal sub types: the clone has a second item, not a second claim
        // on the source's. The holder is checked too, since an item must lead back to the monster
        // that carries it.
        EXPECT_NE(copy, orc.inv[slot]);
        EXPECT_EQ(mitm[copy].sub_type, mitm[orc.inv[slot]].sub_type);
        EXPECT_EQ(mitm[copy].holding_monster(), &clone);
    }
    item_record& copied_sword = mitm[clone.inv[MSLOT_WEAPON]];
    EXPECT_EQ(copied_sword.plus, 3);
    ASSERT_TRUE(copied_sword.props.exists("kills"));
    EXPECT_EQ(copied_sword.props["kills"].get_long(), 77);
    check_item_links();

    EXPECT_TRUE(noticed);
    EXPECT_EQ(texts(), "The orc is duplicated!\n");
}

TEST_F(Cloning, TheMessageAndTheNoticedFlagFollowWhatThePlayerSees)
{
    // The second case shows that the flag and the message are separate: a quiet clone in sight
    // says nothing but is still noticed.
    const struct
    {
        coord_def where;
        bool quiet, noticed;
        const char* said;
    } cases[] = {
        {near_cell, false, true, "The orc is duplicated!\n"},
        {near_cell, true, true, ""},
        {far_cell, false, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.said);
        monsters& orc = monster_at(MONS_ORC, c.where);
        // Starts as the opposite of the expected value, so the check passes only if the function
        // really writes the flag.
        bool noticed = !c.noticed;
        ASSERT_NE(clone_monster(orc, c.quiet, &noticed, coord_def()), NON_MONSTER);
        EXPECT_EQ(noticed, c.noticed);
        EXPECT_EQ(texts(), c.said);
        // The flag may be left out.
        ASSERT_NE(clone_monster(orc, true, nullptr, coord_def()), NON_MONSTER);
        // Removes the orc and both of its clones before the next case.
        for (monsters& m : menv)
            if (m.type != -1)
                reset_monster(m);
    }
}

TEST_F(Cloning, AGivenCellIsTakenAsItIs)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    // Four rows away is not a neighbouring cell, so the clone can only get there because the cell
    // was given.
    const coord_def cell = near_cell + coord_def(0, 4);
    const int index = clone_monster(orc, true, nullptr, cell);
    ASSERT_NE(index, NON_MONSTER);
    EXPECT_EQ(menv[index].pos(), cell);
    EXPECT_EQ(mgrd(cell), index);
}

TEST_F(Cloning, NoCloneWithoutAFreeCellOrSlot)
{
    // Walled in, as in a dead-end corridor.
    monsters& orc = monster_at(MONS_ORC, near_cell);
    wall_in(near_cell);
    // The count shows that a failed attempt leaves no half-made monster behind.
    const int before = monsters_on_level();
    EXPECT_EQ(clone_monster(orc, false, nullptr, coord_def()), NON_MONSTER);
    EXPECT_EQ(monsters_on_level(), before);
    // The floor is restored so that the second failure can only come from the lack of a slot.
    grd.init(DNGN_FLOOR);

    // Every monster slot taken.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type == -1)
        {
            // Setting the type is enough to make a slot count as taken. These rats are never
            // entered in the grid, so the cells around the orc stay free.
            menv[i].type = MONS_RAT;
            menv[i].position = coord_def(0, 0);
        }
    EXPECT_EQ(clone_monster(orc, false, nullptr, coord_def()), NON_MONSTER);
    // Neither attempt was quiet, so this also shows that a failed cloning announces nothing.
    EXPECT_EQ(texts(), "");
}

TEST_F(Cloning, ACloneWithoutItemSlotsGoesWithoutTheItems)
{
    monsters& orc = armed_orc();
    // Every item slot that may be handed out holds an item off the floor,
    // which no culling frees.
    for (int i = 0; i < MAX_ITEMS - 10; ++i)
        if (!is_valid_item(mitm[i]))
        {
            mitm[i] = make_item(OBJ_MISSILES, MI_STONE);
            mitm[i].pos = coord_def(-1, -1);
        }
    const int index = clone_monster(orc, true, nullptr, coord_def());
    ASSERT_NE(index, NON_MONSTER);
    for (const int slot : {MSLOT_WEAPON, MSLOT_POTION})
    {
        // The slot must be empty rather than keep the source's index, or two monsters would hold
        // one item.
        EXPECT_EQ(menv[index].inv[slot], NON_ITEM);
        EXPECT_NE(orc.inv[slot], NON_ITEM);
    }
    // The sword must still lead back to the source, even though copying it failed.
    EXPECT_EQ(mitm[orc.inv[MSLOT_WEAPON]].holding_monster(), &orc);
}
} // namespace
