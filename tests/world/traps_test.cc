// Traps: lookup, kinds and their properties, names, ammunition and the
// items traps leave, knowledge, reveal and removal, the counts and kinds a
// new level gets, and where shafts may be.
#include "world/traps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/string_utils.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "world/branch.h"
#include "world_fixture.h"

namespace
{
// Fixture for the trap tests. Its helpers write straight into the global trap list and the grid
// and read the item chains, so a test picks slot, position, knowledge and ammunition itself
// instead of having a level generated.
class Traps : public WorldTest
{
protected:
    // Whether the trap is known is held by the grid, not by the record: a known trap shows its
    // category feature, a hidden one DNGN_UNDISCOVERED_TRAP. The returned reference points into
    // env.trap, so later changes to the slot show through it. Reusing a slot does not clean up the
    // cell it had before.
    static trap_record& put_trap(int slot, trap_type type, const coord_def& pos, bool known,
                                 int ammo = 0)
    {
        trap_record& t = env.trap[slot];
        t.type = type;
        t.pos = pos;
        t.ammo_qty = ammo;
        // category() depends on the type, so the type has to be set before this.
        grd(pos) = known ? t.category() : DNGN_UNDISCOVERED_TRAP;
        return t;
    }

    // The items on a cell, top first.
    static std::vector<const item_record*> items_at(const coord_def& pos)
    {
        std::vector<const item_record*> items;
        // The cell holds the index of its top item and link leads to the one below, until NON_ITEM
        // ends the chain.
        for (int i = igrd(pos); i != NON_ITEM; i = mitm[i].link)
            items.push_back(&mitm[i]);
        return items;
    }

    // Depth is counted within the branch, from 1. The level type matters as much as the branch,
    // since the Abyss and others have rules of their own.
    static level_id level(int branch, int depth, int level_type = LEVEL_DUNGEON)
    {
        level_id id;
        id.branch = branch;
        id.depth = depth;
        id.level_type = level_type;
        return id;
    }
};

const coord_def spot(20, 20);
} // namespace

TEST_F(Traps, LookupFindsTheFirstTrapInUse)
{
    for (int x = 1; x < GXM - 1; x += 7)
        EXPECT_EQ(nullptr, trap_on_square(coord_def(x, 10)));
    EXPECT_EQ(TRAP_NONE, trap_kind_on_square(spot));

    // The higher slot is filled first, so finding slot 12 shows that the order of slots decides
    // and not the order of placing.
    put_trap(40, TRAP_ARROW, spot, true);
    put_trap(12, TRAP_BLADE, spot, true);
    EXPECT_EQ(&env.trap[12], trap_on_square(spot));
    EXPECT_EQ(TRAP_BLADE, trap_kind_on_square(spot));

    // A free slot does not count, whatever its position.
    env.trap[12].type = TRAP_NONE;
    // Slot 12 still holds this position; only its type was cleared. The lookup must pass over it
    // and go on to slot 40.
    EXPECT_EQ(&env.trap[40], trap_on_square(spot));
    EXPECT_FALSE(env.trap[12].type_is_valid());
}

TEST_F(Traps, KindsAmmunitionAndFeatures)
{
    // The ammunition bounds are inclusive, and both are 0 for kinds that carry none. The net is
    // among those, although it does have an ammunition item.
    struct
    {
        trap_type type;
        bool fires;
        dungeon_feature_type feature;
        int min_ammo, max_ammo;
    } kinds[] = {
        {TRAP_DART, true, DNGN_TRAP_MECHANICAL, 3, 11},
        {TRAP_ARROW, true, DNGN_TRAP_MECHANICAL, 3, 11},
        {TRAP_SPEAR, true, DNGN_TRAP_MECHANICAL, 2, 7},
        {TRAP_AXE, true, DNGN_TRAP_MECHANICAL, 2, 7},
        {TRAP_TELEPORT, false, DNGN_TRAP_MAGICAL, 0, 0},
        {TRAP_ALARM, false, DNGN_TRAP_MAGICAL, 0, 0},
        {TRAP_BLADE, false, DNGN_TRAP_MECHANICAL, 0, 0},
        {TRAP_BOLT, true, DNGN_TRAP_MECHANICAL, 3, 11},
        {TRAP_NET, false, DNGN_TRAP_MECHANICAL, 0, 0},
        {TRAP_ZOT, false, DNGN_TRAP_MAGICAL, 0, 0},
        {TRAP_NEEDLE, true, DNGN_TRAP_MECHANICAL, 3, 11},
        {TRAP_SHAFT, false, DNGN_TRAP_NATURAL, 0, 0},
        {TRAP_NONE, false, DNGN_TRAP_MECHANICAL, 0, 0},
    };
    for (const auto& k : kinds)
    {
        trap_record t;
        t.type = k.type;
        EXPECT_EQ(k.fires, t.fires_missiles()) << k.type;
        EXPECT_EQ(k.feature, t.category()) << k.type;
        // Both start outside the possible range, so the first draw replaces them. The checks below
        // are for equality, so 5000 draws must reach both ends of the range and never pass them.
        int low = 100, high = -1;
        for (int i = 0; i < 5000; ++i)
        {
            // Called again and again on one record, this must set the quantity afresh; if it added
            // to the old one, the highest value would soon pass the maximum.
            t.prepare_ammo();
            low = std::min(low, t.ammo_qty);
            high = std::max(high, t.ammo_qty);
        }
        EXPECT_EQ(k.min_ammo, low) << k.type;
        EXPECT_EQ(k.max_ammo, high) << k.type;
    }
}

TEST_F(Traps, NamesWithTheirArticles)
{
    // A type without a name gives a bare "buggy", even where an article is asked for. "An arrow"
    // and "an axe" check the choice of article before a vowel.
    struct
    {
        trap_type type;
        name_detail_level desc;
        const char* name;
    } cases[] = {
        {TRAP_NEEDLE, DESC_CAP_A, "A needle"},
        {TRAP_ARROW, DESC_CAP_A, "An arrow"},
        {TRAP_DART, DESC_NOCAP_A, "a dart"},
        {TRAP_AXE, DESC_NOCAP_A, "an axe"},
        {TRAP_ZOT, DESC_CAP_THE, "The zot"},
        {TRAP_NET, DESC_NOCAP_THE, "the net"},
        {TRAP_ALARM, DESC_PLAIN, "alarm"},
        {TRAP_SHAFT, DESC_INVENTORY, "shaft"},
        {static_cast<trap_type>(12), DESC_CAP_A, "buggy"},
        {TRAP_NONE, DESC_PLAIN, "buggy"},
    };
    for (const auto& c : cases)
    {
        trap_record t;
        t.type = c.type;
        EXPECT_EQ(c.name, t.described_name(c.desc)) << c.type << " " << c.desc;
    }

    trap_record teleport;
    teleport.type = TRAP_TELEPORT;
    teleport.announce_entry();
    trap_record blade;
    blade.type = TRAP_BLADE;
    blade.announce_entry();
    // The text holds the teleport line alone, so entering the blade trap must have stored no
    // message.
    EXPECT_EQ("You enter a teleport trap!\n", stored_texts());
}

TEST_F(Traps, AmmunitionItemsAndTheirRace)
{
    // The brand is compared for missiles only; the 0 in the weapon rows is never looked at.
    struct
    {
        trap_type type;
        item_class_type item_class;
        int sub_type;
        int brand;
    } items[] = {
        {TRAP_DART, OBJ_MISSILES, MI_DART, SPMSL_NORMAL},
        {TRAP_ARROW, OBJ_MISSILES, MI_ARROW, SPMSL_NORMAL},
        {TRAP_SPEAR, OBJ_WEAPONS, WPN_SPEAR, 0},
        {TRAP_AXE, OBJ_WEAPONS, WPN_HAND_AXE, 0},
        {TRAP_BOLT, OBJ_MISSILES, MI_BOLT, SPMSL_NORMAL},
        {TRAP_NET, OBJ_MISSILES, MI_THROWING_NET, SPMSL_NORMAL},
        {TRAP_NEEDLE, OBJ_MISSILES, MI_NEEDLE, SPMSL_POISONED},
    };
    for (const auto& i : items)
    {
        trap_record t;
        t.type = i.type;
        const item_record item = t.ammo_item();
        EXPECT_EQ(i.item_class, item.base_type) << i.type;
        EXPECT_EQ(i.sub_type, item.sub_type) << i.type;
        EXPECT_EQ(1, item.quantity) << i.type;
        EXPECT_EQ(NON_ITEM, item.link);
        // Racial flags come from the player's branch, so this holds only while the player is in
        // neither the Orcish Mines nor the Elven Halls.
        EXPECT_EQ(0u, item.flags & (ISFLAG_ORCISH | ISFLAG_ELVEN)) << i.type;
        if (i.item_class == OBJ_MISSILES)
        {
            EXPECT_EQ(i.brand, get_ammo_brand(item)) << i.type;
        }
    }
    for (trap_type empty : {TRAP_TELEPORT, TRAP_ALARM, TRAP_BLADE, TRAP_ZOT, TRAP_SHAFT})
    {
        trap_record t;
        t.type = empty;
        // Kinds without ammunition still return a record, but one left unassigned; callers have to
        // test it before using it as an item.
        EXPECT_FALSE(is_valid_item(t.ammo_item())) << empty;
        EXPECT_EQ(OBJ_UNASSIGNED, t.ammo_item().base_type);
    }

    trap_record darts;
    darts.type = TRAP_DART;
    // The branch is read at each call and not kept in the trap: the same record gives orcish darts
    // here and elven ones after the next change.
    you.branch = BRANCH_ORCISH_MINES;
    EXPECT_EQ(ISFLAG_ORCISH, darts.ammo_item().flags & (ISFLAG_ORCISH | ISFLAG_ELVEN));
    you.branch = BRANCH_ELVEN_HALLS;
    EXPECT_EQ(ISFLAG_ELVEN, darts.ammo_item().flags & (ISFLAG_ORCISH | ISFLAG_ELVEN));
}

TEST_F(Traps, KnowledgeRevealAndHiding)
{
    trap_record& t = put_trap(0, TRAP_ZOT, spot, false);
    EXPECT_FALSE(t.is_known());
    EXPECT_FALSE(t.is_known(&you));

    show_trap_feature(t);
    // Revealing writes two places, the grid and the player's remembered map, and both must show
    // the category feature.
    EXPECT_EQ(DNGN_TRAP_MAGICAL, grd(spot));
    EXPECT_EQ(unsigned(DNGN_TRAP_MAGICAL), env.remembered_map(spot).object);
    EXPECT_TRUE(t.is_known(&you));

    t.conceal();
    EXPECT_EQ(DNGN_UNDISCOVERED_TRAP, grd(spot));
    // Hiding changes the grid alone. The remembered map keeps the old feature, yet is_known()
    // answers false, so memory of the map does not count as knowledge.
    EXPECT_EQ(unsigned(DNGN_TRAP_MAGICAL), env.remembered_map(spot).object);
    EXPECT_FALSE(t.is_known());
}

TEST_F(Traps, MonstersKnowTrapsByTheirWits)
{
    // One monster type of each intelligence, from the species table.
    init_monster_table();
    // Indexed by intelligence, holding the first valid monster type found with it; -1 means that
    // none was found.
    int of_mind[MIND_HIGH + 1];
    std::fill(of_mind, of_mind + MIND_HIGH + 1, -1);
    for (int type = 0; type < NUM_MONSTER_TYPES; ++type)
        if (!invalid_monster_class(type) && of_mind[species_row(type)->intelligence] < 0)
            of_mind[species_row(type)->intelligence] = type;

    trap_record& t = put_trap(0, TRAP_ARROW, spot, true);
    monsters mon;
    for (int mind : {MIND_INSECT, MIND_ANIMAL, MIND_NORMAL})
    {
        if (of_mind[mind] < 0)
            continue;
        mon.type = of_mind[mind];
        // Asked repeatedly because the answer may be a roll: a one in three chance would still
        // give 30 refusals in a row about five times in a million.
        for (int i = 0; i < 30; ++i)
            EXPECT_FALSE(t.is_known_to_monster(mon)) << mind;
    }
    ASSERT_GE(of_mind[MIND_HIGH], 0);
    mon.type = of_mind[MIND_HIGH];
    int knew = 0;
    // One in three gives about 100 of 300, with a standard deviation near 8, so limits of 60 and
    // 140 leave almost five deviations on either side.
    for (int i = 0; i < 300; ++i)
        knew += t.is_known_to_monster(mon);
    EXPECT_GT(knew, 60); // one in three, asked anew each time
    EXPECT_LT(knew, 140);
}

TEST_F(Traps, DestroyingAndDismantlingLeaveWhatIsLeft)
{
    trap_record& arrows = put_trap(3, TRAP_ARROW, spot, true, 5);
    arrows.dismantle();
    EXPECT_EQ(DNGN_FLOOR, grd(spot));
    // Dismantling frees the whole slot: type, position and ammunition are all reset, so no later
    // lookup can match the old cell.
    EXPECT_FALSE(env.trap[3].type_is_valid());
    EXPECT_EQ(coord_def(-1, -1), env.trap[3].pos);
    EXPECT_EQ(0, env.trap[3].ammo_qty);
    auto left = items_at(spot);
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(OBJ_MISSILES, left[0]->base_type);
    EXPECT_EQ(MI_ARROW, left[0]->sub_type);
    // The five arrows lie as one stack, not as five items.
    EXPECT_EQ(5, left[0]->quantity);
    EXPECT_EQ(spot, left[0]->pos);

    // Empty missile traps and traps that fire nothing leave no item.
    const coord_def other(30, 30);
    for (trap_type type : {TRAP_DART, TRAP_NET, TRAP_TELEPORT, TRAP_ALARM})
    {
        // The dart trap is empty, while the others are given 3 to show that a quantity alone
        // leaves nothing behind: the kind must also be one that fires missiles.
        put_trap(4, type, other, true, type == TRAP_DART ? 0 : 3).dismantle();
        EXPECT_TRUE(items_at(other).empty()) << type;
        EXPECT_EQ(DNGN_FLOOR, grd(other));
    }

    // Placed undiscovered, to check that clearing a cell also removes a trap the player has not
    // found.
    put_trap(7, TRAP_BLADE, other, false);
    trap_record::clear_if_at(spot); // nothing there any more
    trap_record::clear_if_at(other);
    EXPECT_FALSE(env.trap[7].type_is_valid());
    EXPECT_EQ(DNGN_FLOOR, grd(other));
}

TEST_F(Traps, AmmunitionRunsOutWithItsMessage)
{
    you.move_to_pos(spot + coord_def(1, 0));
    // Firing the last missile is covered with the trap effects.
    trap_record& darts = put_trap(0, TRAP_DART, spot, true, 0);
    darts.trigger(you);
    // Reading the stored texts also empties them; the later comparisons in this test expect the
    // newest message alone.
    EXPECT_EQ("The trap is out of ammunition!\n", stored_texts());
    // Triggering an empty trap removes it altogether, which is why the same cell can take the next
    // trap.
    EXPECT_EQ(TRAP_NONE, trap_kind_on_square(spot));
    EXPECT_EQ(DNGN_FLOOR, grd(spot));
    EXPECT_TRUE(items_at(spot).empty());

    // Set off flat-footed, or unknown, an empty trap only clicks; it is
    // revealed in view either way.
    trap_record& hidden = put_trap(1, TRAP_BOLT, spot, false, 0);
    hidden.trigger(you);
    EXPECT_EQ("You hear a soft click.\n", stored_texts());
    EXPECT_EQ(TRAP_NONE, trap_kind_on_square(spot));
    put_trap(2, TRAP_NEEDLE, spot, true, 0).trigger(you, true);
    EXPECT_EQ("You hear a soft click.\n", stored_texts());
}

TEST_F(Traps, CountsAndKindsByLevel)
{
    // The default count does not depend on depth: 0 to 8 at every depth,
    // spread alike (half the sum of a draw of 0 to 8 and one of 0 to 9:
    // about 4).
    const struct
    {
        const char* what;
        int number;
        level_id place;
    } depths[] = {{"Lair:3", -1, level(BRANCH_LAIR, 3)},
                  {"D:1", 0, level(BRANCH_MAIN_DUNGEON, 1)},
                  {"D:5", -1, level(BRANCH_MAIN_DUNGEON, 5)},
                  {"D:14", -1, level(BRANCH_MAIN_DUNGEON, 14)},
                  {"D:27", 26, level(BRANCH_MAIN_DUNGEON, 27)}};
    for (const auto& d : depths)
    {
        SCOPED_TRACE(d.what);
        int total = 0, least = 99, most = -1;
        for (int i = 0; i < 3000; ++i)
        {
            const int n = num_traps_for_place(d.number, d.place);
            total += n;
            least = std::min(least, n);
            most = std::max(most, n);
        }
        // Halves are rounded down. A count of 0 needs a sum of 0 or 1, and 8 a sum of 16 or 17,
        // each 3 of the 90 pairs, so 3000 draws will meet both ends. The sums average 8.5; halving
        // gives 4.25 and rounding takes off 0.25 on average, leaving 4.0.
        EXPECT_EQ(least, 0);
        EXPECT_EQ(most, 8);
        EXPECT_NEAR(total / 3000.0, 4.0, 0.15);
    }
    EXPECT_EQ(0, num_traps_for_place(-1, level(BRANCH_ECUMENICAL_TEMPLE, 1)));
    const int abyss = num_traps_for_place(-1, level(0, -1, LEVEL_ABYSS));
    EXPECT_TRUE(abyss >= 0 && abyss <= 8);
    // NUM_LEVEL_AREA_TYPES is no real level type; a type without a rule gets no traps.
    EXPECT_EQ(0, num_traps_for_place(5, level(0, 1, NUM_LEVEL_AREA_TYPES)));

    // Level number 0: every depth roll is 0.
    for (int i = 0; i < 500; ++i)
    {
        const trap_type t = random_trap_for_place(0, level(BRANCH_MAIN_DUNGEON, 1));
        EXPECT_TRUE(t == TRAP_DART || t == TRAP_NET || t == TRAP_TELEPORT || t == TRAP_ALARM) << t;
    }

    // Deep levels lean towards bolts, blades and zot traps; the Zot branch
    // makes zot traps half the time whatever the depth.
    int deep[NUM_TRAPS] = {}, zot_branch = 0;
    for (int i = 0; i < 2000; ++i)
    {
        ++deep[random_trap_for_place(26, level(BRANCH_MAIN_DUNGEON, 27))];
        zot_branch += random_trap_for_place(0, level(BRANCH_REALM_OF_ZOT, 1)) == TRAP_ZOT;
    }
    // Of 2000 draws, the roll noted below gives 2000 * 12/27 * 1/3, about 296 zot traps, well
    // clear of the limit of 200.
    EXPECT_GT(deep[TRAP_BLADE] + deep[TRAP_ZOT], 1000);
    EXPECT_GT(deep[TRAP_ZOT], 200); // 12 in 27, then 1 in 3
    // With level number 0 the depth rolls give no zot traps, as the loop above shows, so these
    // come from the branch rule alone: about 1000 of 2000.
    EXPECT_GT(zot_branch, 800);
    EXPECT_LT(zot_branch, 1100);

    // The Abyss chooses on a place of its own kind: no Zot rule.
    for (int i = 0; i < 300; ++i)
        EXPECT_NE(TRAP_ZOT, random_trap_for_place(0, level(BRANCH_REALM_OF_ZOT, 1, LEVEL_ABYSS)));
}

TEST_F(Traps, WhereShaftsMayBe)
{
    // Beyond the first two Dungeon levels, so that their rule, tested further down, does not
    // decide these cases.
    you.your_level = 5;
    const int lair_depth = branches[BRANCH_LAIR].depth;
    // A shaft needs a level below it in the same branch, so the last level is refused and the one
    // above it allowed.
    EXPECT_TRUE(shaft_allowed_here(level(BRANCH_LAIR, lair_depth - 1)));
    EXPECT_FALSE(shaft_allowed_here(level(BRANCH_LAIR, lair_depth)));
    EXPECT_FALSE(shaft_allowed_here(level(BRANCH_LAIR, 1, LEVEL_ABYSS)));

    // A special last level: none on the level above while it is built.
    ASSERT_TRUE(branches[BRANCH_SNAKE_PIT].dangerous_bottom_level);
    const int pit = branches[BRANCH_SNAKE_PIT].depth;
    EXPECT_TRUE(shaft_allowed_here(level(BRANCH_SNAKE_PIT, pit - 1)));
    // A turn count of -1 stands for a level still being built. Only the level directly above the
    // dangerous bottom is then refused; two above it, or in the Lair, shafts stay allowed.
    env.turns_on_level = -1;
    EXPECT_FALSE(shaft_allowed_here(level(BRANCH_SNAKE_PIT, pit - 1)));
    EXPECT_TRUE(shaft_allowed_here(level(BRANCH_SNAKE_PIT, pit - 2)));
    EXPECT_TRUE(shaft_allowed_here(level(BRANCH_LAIR, lair_depth - 1)));
    env.turns_on_level = 0;

    // Not while the player is on the first two Dungeon levels.
    EXPECT_TRUE(shaft_allowed_here(level(BRANCH_MAIN_DUNGEON, 6)));
    // Counted from 0, so this is the second level. The rule looks at where the player is, not at
    // the place asked about, which is level 6; it leaves other branches alone, as the Lair check
    // below shows.
    you.your_level = 1;
    EXPECT_FALSE(shaft_allowed_here(level(BRANCH_MAIN_DUNGEON, 6)));
    for (int i = 0; i < 2000; ++i)
        EXPECT_NE(TRAP_SHAFT, random_trap_for_place(-1, level(BRANCH_MAIN_DUNGEON, 6)));
    EXPECT_TRUE(shaft_allowed_here(level(BRANCH_LAIR, 2)));

    // Nor in a branch that forbids teleport control.
    const unsigned saved = branches[BRANCH_LAIR].branch_flags;
    branches[BRANCH_LAIR].branch_flags |= BFLAG_NO_TELE_CONTROL;
    EXPECT_FALSE(shaft_allowed_here(level(BRANCH_LAIR, 2)));
    branches[BRANCH_LAIR].branch_flags = saved;
}

// Needs no world, since the answer depends on the feature alone.
TEST(ShaftGround, FloorsDoorsTrapsAndShopsOnly)
{
    const std::set<int> ground = {DNGN_FLOOR,        DNGN_OPEN_DOOR,    DNGN_TRAP_MECHANICAL,
                                  DNGN_TRAP_MAGICAL, DNGN_TRAP_NATURAL, DNGN_UNDISCOVERED_TRAP,
                                  DNGN_ENTER_SHOP};
    // Goes through every feature, so a newly added one is expected to refuse shafts until it is
    // put in the set.
    for (int f = 0; f < NUM_FEATURES; ++f)
        EXPECT_EQ(ground.count(f) > 0, shaft_can_open_in(f)) << f;
}

TEST_F(Traps, LabyrinthsAndVaultsAreNeverAsked)
{
    // The call runs in a child process that must die, and "false" has to appear in its error
    // output.
    EXPECT_DEATH(num_traps_for_place(-1, level(0, 1, LEVEL_LABYRINTH)), "false");
    EXPECT_DEATH(num_traps_for_place(-1, level(0, 1, LEVEL_PORTAL_VAULT)), "false");
}
