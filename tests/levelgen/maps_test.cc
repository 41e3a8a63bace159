// Writing placed maps into the level: the glyph vocabulary, keyed glyphs,
// items and monsters from map specifications, exits, joining corridors and
// rooms, missing stairs, the uniqueness sets, masks, colours and tiles.
#include "levelgen/maps.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/message_channel.h"
#include "items/item_record.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/map_connect.h"
#include "levelgen/map_glyphs.h"
#include "levelgen/map_list.h"
#include "levelgen/map_monsters.h"
#include "levelgen/mon_pick.h"
#include "map_test_fixture.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "world/map_knowledge.h"

namespace
{
// Tags that forbid both mirrors and the turn. Without them a map could be written reversed or
// turned, and the cell offsets in these tests would point at other glyphs.
const char* const FIXED = "no_hmirror no_vmirror no_rotate";
// The usual centre for a test map. A second map that must not overlap the first goes to (20, 50)
// instead.
const coord_def HERE(40, 20);

// Adds to the placement fixture a way to write a map at a known spot and to read the level back in
// the map's own columns and rows.
class MapWriteTest : public MapPlacementTest
{
protected:
    // Places a fixed floating map centred on HERE without joining it; the
    // placement record is the last of placed_maps.
    bool place_here(map_def& m, int rune_subst = -1, bool no_exits = false)
    {
        // The fourth argument, true here, is what keeps the map from being joined to the level;
        // the joining tests further down call place_map_at themselves with false.
        return place_map_at(5, &m, rune_subst, true, false, no_exits, HERE);
    }
    // Needs at least one placement, as back() of an empty container is undefined.
    const vault_placement& last() const { return placed_maps.back(); }
    // The level cell of the map's glyph at (x, y).
    coord_def at(int x, int y) const { return last().pos + coord_def(x, y); }

    static int items_at(const coord_def& c, int base_type = -1, int sub_type = -1)
    {
        // Goes through the whole item array instead of the cell's own stack. Free slots are passed
        // over by their OBJ_UNASSIGNED class, and -1 for a class or sub type matches any.
        int n = 0;
        for (const item_record& item : mitm)
            if (item.base_type != OBJ_UNASSIGNED && item.pos == c
                && (base_type == -1 || item.base_type == base_type)
                && (sub_type == -1 || item.sub_type == sub_type))
            {
                ++n;
            }
        return n;
    }
};

TEST_F(MapWriteTest, FixedGlyphVocabulary)
{
    // Pairs with the table below by position: the glyph at index i must give the feature at index
    // i, so a glyph added here needs its feature at the same place there. F and G both give a
    // granite statue.
    const std::string line = "xXcvbamnowWl})]>{([<AFGITUYV.";
    map_def m = make_map("vocab", MAP_FLOAT, rows({line}), FIXED);
    ASSERT_TRUE(place_here(m));
    const int expect[] = {
        DNGN_ROCK_WALL,
        DNGN_PERMAROCK_WALL,
        DNGN_STONE_WALL,
        DNGN_METAL_WALL,
        DNGN_GREEN_CRYSTAL_WALL,
        DNGN_WAX_WALL,
        DNGN_CLEAR_ROCK_WALL,
        DNGN_CLEAR_STONE_WALL,
        DNGN_CLEAR_PERMAROCK_WALL,
        DNGN_DEEP_WATER,
        DNGN_SHALLOW_WATER,
        DNGN_LAVA,
        DNGN_STONE_STAIRS_DOWN_I,
        DNGN_STONE_STAIRS_DOWN_II,
        DNGN_STONE_STAIRS_DOWN_III,
        DNGN_ESCAPE_HATCH_DOWN,
        DNGN_STONE_STAIRS_UP_I,
        DNGN_STONE_STAIRS_UP_II,
        DNGN_STONE_STAIRS_UP_III,
        DNGN_ESCAPE_HATCH_UP,
        DNGN_STONE_ARCH,
        DNGN_GRANITE_STATUE,
        DNGN_GRANITE_STATUE,
        DNGN_ORCISH_IDOL,
        DNGN_FOUNTAIN_BLUE,
        DNGN_FOUNTAIN_SPARKLING,
        DNGN_FOUNTAIN_BLOOD,
        DNGN_PERMADRY_FOUNTAIN,
        DNGN_FLOOR,
    };
    for (size_t i = 0; i < line.size(); ++i)
        EXPECT_EQ(expect[i], grd(at(static_cast<int>(i), 0))) << line[i];
}

TEST_F(MapWriteTest, AltarsInSequenceAndRandomAltar)
{
    map_def m = make_map("altars", MAP_FLOAT, rows({"BBBC"}), FIXED);
    ASSERT_TRUE(place_here(m));
    // Each B takes the next altar in order, starting with Zin, and altar_count keeps how many have
    // been used: three after "BBB".
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(at(0, 0)));
    EXPECT_EQ(DNGN_ALTAR_ZIN + 1, grd(at(1, 0)));
    EXPECT_EQ(DNGN_ALTAR_ZIN + 2, grd(at(2, 0)));
    EXPECT_EQ(3, last().altar_count);
    // C is drawn at random, so any god's altar or plain floor is accepted.
    EXPECT_TRUE(grd(at(3, 0)) == DNGN_FLOOR || altar_feature_god(grd(at(3, 0))) > 0);
}

TEST_F(MapWriteTest, ExitsFromAtSignsAndBorderDoors)
{
    map_def m = make_map("doors", MAP_FLOAT, rows({"x+xxx", "x.+.@", "xxxx="}), FIXED);
    ASSERT_TRUE(place_here(m));
    // In reading order: '+' in the top row, '@' in the middle row, '=' in the bottom row. The '+'
    // at (2, 1) lies inside the map, so it becomes a door but no exit.
    const std::vector<coord_def> want{at(1, 0), at(4, 1), at(4, 2)};
    EXPECT_EQ(want, last().exits);
    EXPECT_EQ(DNGN_CLOSED_DOOR, grd(at(2, 1)));

    map_def none = make_map("closed", MAP_FLOAT, rows({"x@x"}), FIXED);
    // The last flag, true here, asks for no exits, and it wins over the '@' on the map's border.
    place_map_at(5, &none, -1, true, false, true, coord_def(20, 50));
    EXPECT_TRUE(last().exits.empty());
}

// When a map marks no exits they are chosen from its border, and their number depends on its size.
// The number does not simply grow with area: 2x2 gives 4 while 2x3 gives 1.
TEST_F(MapWriteTest, ChosenExitCounts)
{
    struct Case
    {
        int w, h;
        size_t exits;
    } cases[] = {{2, 3, 1}, {20, 2, 6}, {20, 30, 10}, {2, 2, 4}};
    for (const Case& c : cases)
    {
        // Each case goes to the same spot, so the placement of the case before has to be forgotten
        // first.
        clear_placed_maps();
        map_def m = make_map("open", MAP_FLOAT, block(c.w, c.h), FIXED);
        ASSERT_TRUE(place_here(m));
        EXPECT_EQ(c.exits, last().exits.size()) << c.w << "x" << c.h;
        // Whichever cells are chosen, each must lie on one of the four sides. The far sides are at
        // pos + size - 1, so for width 20 the last column is pos.x + 19.
        for (const coord_def& e : last().exits)
            EXPECT_TRUE(e.x == last().pos.x || e.y == last().pos.y || e.x == last().pos.x + c.w - 1
                        || e.y == last().pos.y + c.h - 1);
    }

    // Minivaults get computed exits only with "mini_float".
    map_def mini = make_map("mini", MAP_FLOAT, block(4, 4), std::string("minivault ") + FIXED);
    ASSERT_TRUE(place_here(mini));
    EXPECT_TRUE(last().exits.empty());
    map_def floating =
        make_map("mf", MAP_FLOAT, block(4, 4), std::string("minivault mini_float ") + FIXED);
    ASSERT_TRUE(place_here(floating));
    EXPECT_FALSE(last().exits.empty());
}

TEST_F(MapWriteTest, MasksAndVaultFlags)
{
    // The blank in the middle row is no part of the map, and K at (1, 2) carries a mask of its own
    // that takes one flag away.
    map_def m = make_map("masked", MAP_FLOAT, rows({"x.x", ". .", "xKx"}) + "kmask('K = !opaque')",
                         std::string("no_monster_gen no_item_gen ") + FIXED);
    ASSERT_TRUE(place_here(m));
    // What an ordinary cell of this map carries; the two "no_" tags add MMT_NO_MONS and
    // MMT_NO_ITEM to each of its cells.
    const unsigned base = MMT_VAULT | MMT_NO_DOOR | MMT_OPAQUE | MMT_NO_MONS | MMT_NO_ITEM;
    EXPECT_EQ(base, map_mask(at(0, 0)));
    EXPECT_EQ(0u, map_mask(at(1, 1))); // the blank
    // '!opaque' clears just that bit and leaves the flags that came from the map's tags.
    EXPECT_EQ(base & ~MMT_OPAQUE, map_mask(at(1, 2)));
    EXPECT_TRUE(env.remembered_map(at(0, 0)).flags & MAP_VAULT_FLAG);
    EXPECT_FALSE(env.remembered_map(at(1, 1)).flags & MAP_VAULT_FLAG);

    map_def layout =
        make_map("layout", MAP_FLOAT, rows({"..."}), std::string("layout transparent ") + FIXED);
    place_map_at(5, &layout, -1, true, false, false, coord_def(20, 50));
    // The cell was written as floor, yet a transparent layout leaves its mask at zero.
    EXPECT_EQ(0u, map_mask(at(1, 0)));
}

// Names and "uniq_" tags are remembered for the whole game in you, "luniq_" tags for the level
// only. The prefix decides which of the two sets takes a tag.
TEST_F(MapWriteTest, UniquenessSets)
{
    map_def m = make_map("once", MAP_FLOAT, rows({"."}),
                         std::string("uniq_ruin luniq_pond luniq ") + FIXED);
    ASSERT_TRUE(place_here(m));
    EXPECT_EQ(1u, you.used_unique_map_names.count("once"));
    EXPECT_EQ(1u, level_unique_map_names.count("once"));
    EXPECT_EQ(1u, you.used_unique_map_tags.count("uniq_ruin"));
    EXPECT_EQ(1u, level_unique_map_tags.count("luniq_pond"));
    EXPECT_EQ(0u, you.used_unique_map_tags.count("luniq_pond"));

    map_def dup = make_map("again", MAP_FLOAT, rows({"."}), std::string("allow_dup ") + FIXED);
    ASSERT_TRUE(place_here(dup));
    // The second placement has to succeed as well; with "allow_dup" the name never enters the
    // game-wide set.
    ASSERT_TRUE(place_here(dup));
    EXPECT_EQ(0u, you.used_unique_map_names.count("again"));

    // A map that found no place leaves every set alone.
    grd.init(DNGN_LAVA);
    map_def blocked = make_map("blocked", MAP_NORTH, rows({"..."}), "uniq_blocked");
    // The fifth argument is true only here: the map must find a place that suits it, and a level
    // full of lava offers none. The sets may be filled only after a place is found, or a failed
    // try would use the map up.
    EXPECT_FALSE(place_map_at(5, &blocked, -1, true, true, false));
    EXPECT_EQ(0u, you.used_unique_map_names.count("blocked"));
    EXPECT_EQ(0u, you.used_unique_map_tags.count("uniq_blocked"));
}

TEST_F(MapWriteTest, LevelColoursTilesAndFlags)
{
    // Built by hand and passed straight to register_placed_map, so only the registering step is
    // tested, without Lua or the writing of glyphs.
    vault_placement place;
    place.pos = coord_def(10, 10);
    place.size = coord_def(1, 1);
    place.map.map.add_line(".");
    place.map.floor_colour = 3;
    place.map.rock_colour = 5;
    place.map.rock_tile = 12;
    place.map.floor_tile = 34;
    place.map.level_flags.flags_set = 0x4;
    // The level starts with 0x1. The map sets 0x4 and unsets 0x1, which leaves exactly 0x4.
    env.level_flags = 0x1;
    place.map.level_flags.flags_unset = 0x1;
    register_placed_map(place, false);
    EXPECT_EQ(3, env.floor_colour);
    EXPECT_EQ(5, env.rock_colour);
    EXPECT_EQ(12, env.tile_default_flavour.wall);
    EXPECT_EQ(34, env.tile_default_flavour.floor);
    EXPECT_EQ(0x4u, env.level_flags);

    // Zeros leave the level's own.
    vault_placement plain = place;
    // Zero stands for "not given" in these four fields, so the values from the first placement
    // must survive.
    plain.map.floor_colour = plain.map.rock_colour = 0;
    plain.map.rock_tile = plain.map.floor_tile = 0;
    register_placed_map(plain, false);
    EXPECT_EQ(3, env.floor_colour);
    EXPECT_EQ(12, env.tile_default_flavour.wall);
}

TEST_F(MapWriteTest, ItemsFromGlyphsAndList)
{
    // The list holds one item. 'd' asks for index 0 and gets the dagger; 'e' asks for index 1,
    // which does not exist, so its cell becomes bare floor and the request is reported.
    map_def m = make_map("items", MAP_FLOAT, rows({"$Z|de"}) + "item('dagger')", FIXED);
    ASSERT_TRUE(place_here(m));
    EXPECT_EQ(1, items_at(at(0, 0), OBJ_GOLD));
    EXPECT_EQ(1, items_at(at(1, 0), OBJ_ORBS, 0));
    EXPECT_EQ(1, items_at(at(2, 0)));
    EXPECT_EQ(1, items_at(at(3, 0), OBJ_WEAPONS));
    EXPECT_EQ(0, items_at(at(4, 0)));
    EXPECT_EQ(DNGN_FLOOR, grd(at(4, 0)));
    const std::vector<std::string> said = messages();
    // Exactly one message: the valid glyphs must say nothing. Asserted because said[0] is read
    // next.
    ASSERT_EQ(1u, said.size());
    EXPECT_EQ(std::to_string(MSGCH_DIAGNOSTICS) + ": Map 'items' requested invalid item index: 1",
              said[0]);
}

TEST_F(MapWriteTest, RunesAndTheirSubstitution)
{
    map_def m = make_map("runes", MAP_FLOAT, rows({"OO"}), FIXED);
    ASSERT_TRUE(place_here(m));
    // The first O gives the rune. The second must still give an item, but not a second rune, and
    // num_runes stays at 1.
    EXPECT_EQ(1, items_at(at(0, 0), OBJ_MISCELLANY, 21));
    EXPECT_EQ(1, items_at(at(1, 0)));
    EXPECT_EQ(0, items_at(at(1, 0), OBJ_MISCELLANY, 21));
    EXPECT_EQ(1, last().num_runes);

    map_def sub = make_map("subst", MAP_FLOAT, rows({"OO"}), FIXED);
    // With a feature as third argument each O is written as that feature and no item is made,
    // neither rune nor stand-by item.
    ASSERT_TRUE(place_map_at(5, &sub, DNGN_ALTAR_XOM, true, false, false, coord_def(20, 50)));
    EXPECT_EQ(DNGN_ALTAR_XOM, grd(at(0, 0)));
    EXPECT_EQ(DNGN_ALTAR_XOM, grd(at(1, 0)));
    EXPECT_EQ(0, items_at(at(0, 0)) + items_at(at(1, 0)));
}

TEST_F(MapWriteTest, MonstersBySlotByLevelAndKeyed)
{
    // '1' takes the first entry of the mons list, K its own kmons entry, and '0' a monster that
    // the test does not name, so only its presence is checked.
    map_def m = make_map("mons", MAP_FLOAT, rows({"1.K.0"}) + "mons('goblin') kmons('K = kobold')",
                         std::string("generate_awake ") + FIXED);
    ASSERT_TRUE(place_here(m));
    // Asserted, not expected, because the next line uses the value as an index into menv.
    ASSERT_NE(NON_MONSTER, mgrd(at(0, 0)));
    const monsters& goblin = menv[mgrd(at(0, 0))];
    EXPECT_EQ(MONS_GOBLIN, goblin.type);
    EXPECT_NE(BEH_SLEEP, goblin.behaviour);
    ASSERT_NE(NON_MONSTER, mgrd(at(2, 0)));
    EXPECT_EQ(MONS_KOBOLD, menv[mgrd(at(2, 0))].type);
    // K names a monster but no feature, so the cell under it is floor.
    EXPECT_EQ(DNGN_FLOOR, grd(at(2, 0)));
    EXPECT_NE(NON_MONSTER, mgrd(at(4, 0)));
}

// A unique that is already placed is normally refused, as the next test shows. A map bound to one
// exact place gets it all the same, and the clash is reported as an error.
TEST_F(MapWriteTest, UniqueWantedAgainByAPlaceMap)
{
    map_def m = make_map("sigmund", MAP_FLOAT, rows({"1"}) + "mons('Sigmund')", FIXED);
    m.place = level_id();
    m.place.branch = BRANCH_MAIN_DUNGEON;
    m.place.depth = 3;
    you.uniques_placed[MONS_SIGMUND] = true;
    ASSERT_TRUE(place_here(m));
    const std::vector<std::string> said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(std::to_string(MSGCH_ERROR)
                  + ": ERROR: Sigmund already generated somewhere else; please file a bug report.",
              said[0]);
    ASSERT_NE(NON_MONSTER, mgrd(at(0, 0)));
    EXPECT_EQ(MONS_SIGMUND, menv[mgrd(at(0, 0))].type);
}

TEST_F(MapWriteTest, MonsterSpecs)
{
    mons_spec none(-1);
    // A type of -1 stands for no monster: the call answers -1 and places nothing.
    EXPECT_EQ(-1, create_monster_from_spec(none, 5, HERE, false, false, false));

    you.uniques_placed[MONS_SIGMUND] = true;
    EXPECT_EQ(-1, create_monster_from_spec(mons_spec(MONS_SIGMUND), 5, HERE, false, false, false));
    // Cleared again, so the rest of the test runs with the unique free.
    you.uniques_placed[MONS_SIGMUND] = false;

    mons_spec friendly(MONS_GOBLIN);
    // The spec uses its own numbering: 3 there has to come out as ATT_FRIENDLY on the monster.
    friendly.attitude = 3;
    const int a = create_monster_from_spec(friendly, 5, HERE, false, false, false);
    ASSERT_NE(-1, a);
    EXPECT_EQ(ATT_FRIENDLY, menv[a].attitude);
    EXPECT_EQ(HERE, menv[a].pos());

    // An occupied cell: moved nearby, unless only the exact cell will do.
    const int b = create_monster_from_spec(mons_spec(MONS_GOBLIN), 5, HERE, false, false, false);
    ASSERT_NE(-1, b);
    EXPECT_NE(HERE, menv[b].pos());
    // The first goblin still stands on HERE, so the second has to land on another cell no more
    // than two steps away.
    EXPECT_LE(grid_distance(HERE, menv[b].pos()), 2);
}

// A zombie of a monster drawn from a place: a draw that gives a type
// without a zombie size is drawn again from the depth that draw used, so
// the depth may drift from the place's own over the redraws.
TEST_F(MapWriteTest, ZombieFromAPlaceRedrawsFromTheDepthLastUsed)
{
    // The monster is left random and the base asks for a zombie, so the type drawn becomes
    // base_monster of the one created.
    mons_spec spec(RANDOM_MONSTER);
    spec.monbase = MONS_SMALL_ZOMBIE;
    spec.place.branch = BRANCH_MAIN_DUNGEON;
    spec.place.depth = 12;
    int compared = 0;
    for (int seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE(seed);
        // Each seed is used twice: first to work out the result by hand, then for the real call.
        // The two agree only if the call takes its random numbers in the same order as this loop,
        // with none drawn before the first pick.
        seed_random(seed);
        int depth = absolute_depth(spec.place);
        int expected = RANDOM_MONSTER;
        for (int draw = 0; draw <= 100; ++draw)
        {
            // The depth goes in as the wanted value and comes back as the one used, so the next
            // draw starts from there and not from the place's own depth.
            const int t = pick_random_monster(spec.place, depth, depth);
            if (t == MONS_PROGRAM_BUG)
                break;
            // A zombie size of zero means the type has no zombie form, so the loop draws again, up
            // to 101 times in all.
            if (mons_type_zombie_size(t) != 0)
            {
                expected = t;
                break;
            }
        }
        // Seeds that yield no usable type have nothing to compare and are passed over.
        if (expected == RANDOM_MONSTER)
            continue;

        seed_random(seed);
        const int index = create_monster_from_spec(spec, 5, HERE, false, false, false);
        ASSERT_NE(-1, index);
        EXPECT_EQ(expected, menv[index].base_monster);
        // Frees HERE, so the next seed starts with the same empty cell.
        monster_cleanup(menv[index]);
        ++compared;
    }
    // Keeps the skipping above from hollowing the test out: more than 40 of the 60 seeds must
    // really have been compared.
    EXPECT_GT(compared, 40);
}

TEST_F(MapWriteTest, WelcomesAndLevelTypeCallbacks)
{
    map_def m = make_map("hello", MAP_FLOAT, rows({"."}) + "welcome('A cold wind blows.')", FIXED);
    ASSERT_TRUE(place_here(m));
    // Whatever the placement printed is dropped, so the one message counted below can come only
    // from the welcome.
    clear_message_history();
    show_placed_map_welcomes();
    const std::vector<std::string> said = messages();
    ASSERT_EQ(1u, said.size());
    EXPECT_EQ("0: A cold wind blows.", said[0]);

    register_level_type_callback("bazaar", "first");
    register_level_type_callback("bazaar", "second");
    // A second registration for the same level type replaces the first; the two do not add up.
    EXPECT_EQ("second", level_type_callbacks["bazaar"]);
    // The table is global, so the entry would otherwise still be there for later tests.
    level_type_callbacks.clear();
}

TEST_F(MapWriteTest, ReapplyWritesTheMapAgainElsewhere)
{
    map_def m = make_map("twice", MAP_FLOAT, rows({"xl"}), FIXED);
    ASSERT_TRUE(place_here(m));
    // A copy, so the record handed to reapply_map_at is not the one kept in placed_maps.
    vault_placement copy = last();
    reapply_map_at(copy, coord_def(10, 60));
    // The point given is the map's top left cell, not its centre as with HERE: 'x' lands on (10,
    // 60) and 'l' one column to the right.
    EXPECT_EQ(DNGN_ROCK_WALL, grd[10][60]);
    EXPECT_EQ(DNGN_LAVA, grd[11][60]);
}

TEST_F(MapWriteTest, MissingStairsAreAdded)
{
    // Counts one feature over the whole grid, so stairs are found wherever they were put.
    auto count = [](int feat)
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += grd[x][y] == feat;
        return n;
    };

    // An encompassing map without "layout" is neither joined nor given stairs.
    map_def plain = make_map("whole", MAP_ENCOMPASS, block(10, 10), FIXED);
    ASSERT_TRUE(place_map_at(5, &plain, -1, false, false, false));
    EXPECT_EQ(0, count(DNGN_STONE_STAIRS_DOWN_I));

    // The map brings only '{', the first up stair. The other five are added, and the one present
    // is not doubled, so each of the six kinds is found exactly once.
    map_def layout = make_map("lay", MAP_ENCOMPASS, rows({"{"}), std::string("layout ") + FIXED);
    ASSERT_TRUE(place_map_at(5, &layout, -1, false, false, false));
    EXPECT_EQ(2, count(DNGN_STONE_STAIRS_UP_I) + count(DNGN_STONE_STAIRS_DOWN_I));
    for (int f = DNGN_STONE_STAIRS_DOWN_I; f <= DNGN_STONE_STAIRS_DOWN_III; ++f)
        EXPECT_EQ(1, count(f)) << f;
    for (int f = DNGN_STONE_STAIRS_UP_I; f <= DNGN_STONE_STAIRS_UP_III; ++f)
        EXPECT_EQ(1, count(f)) << f;
}

TEST_F(MapWriteTest, DisGetsOnlyUpStairs)
{
    you.branch = BRANCH_DIS;
    // The only glyph, '[', is the third up stair, so the level starts with one of those.
    map_def layout = make_map("dis", MAP_ENCOMPASS, rows({"["}), std::string("layout ") + FIXED);
    ASSERT_TRUE(place_map_at(5, &layout, -1, false, false, false));
    int down = 0, up_ii = 0, up_iii = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // Tests a range and so relies on the three down stairs and the down hatch standing
            // next to each other in the enumeration.
            down += grd[x][y] >= DNGN_STONE_STAIRS_DOWN_I && grd[x][y] <= DNGN_ESCAPE_HATCH_DOWN;
            up_ii += grd[x][y] == DNGN_STONE_STAIRS_UP_II;
            up_iii += grd[x][y] == DNGN_STONE_STAIRS_UP_III;
        }
    EXPECT_EQ(0, down);
    EXPECT_EQ(1, up_ii);
    EXPECT_EQ(2, up_iii); // added even though the map has one
}

TEST_F(MapWriteTest, JoiningDigsCorridorsAndRooms)
{
    grd.init(DNGN_ROCK_WALL);
    map_def m = make_map("joined", MAP_FLOAT, rows({"xxxxx", "x...@", "xxxxx"}), FIXED);
    // The fourth argument is false, so the map is joined. The level is solid rock, so floor
    // outside the map can come only from that joining.
    ASSERT_TRUE(place_map_at(5, &m, -1, false, false, false, HERE));
    const coord_def exit = last().exits.at(0);
    // '@' is on the right side of the map, so its corridor has to begin one cell to the right of
    // it.
    EXPECT_EQ(DNGN_FLOOR, grd(exit + coord_def(1, 0)));
    int floor_outside = 0;
    // Floor cells of the map itself are left out by their MMT_VAULT mask, so only corridors and
    // rooms count.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (grd[x][y] == DNGN_FLOOR && !(map_mask[x][y] & MMT_VAULT))
                ++floor_outside;
    EXPECT_GT(floor_outside, 20);
    // The stairs went outside the map.
    EXPECT_EQ(DNGN_ROCK_WALL, grd(at(0, 0)));
}

TEST_F(MapWriteTest, PlaceAndLinkJoinsExitsToFloor)
{
    grd.init(DNGN_ROCK_WALL);
    // Floor fills columns 5 to 74 and rows 5 to 29. The map is centred on row 40, so rock lies
    // between the two and linking has to dig through it.
    for (int x = 5; x < 75; ++x)
        for (int y = 5; y < 30; ++y)
            grd[x][y] = DNGN_FLOOR;
    map_def m = make_map("linked", MAP_FLOAT, rows({"xxx", "xx@", "xxx"}), FIXED);
    ASSERT_TRUE(place_and_link(5, &m, -1, false, false, coord_def(50, 40)));
    ASSERT_EQ(1u, last().exits.size());
    // The cell outside the exit was dug towards the floor row.
    const coord_def start = vault_exit_starts(last(), last().exits).at(0);
    // vault_exit_starts gives the cell just outside each exit. That cell was rock, so floor there
    // shows that digging began at the exit.
    EXPECT_EQ(DNGN_FLOOR, grd(start));
}

TEST_F(MapWriteTest, PlaceAndLinkAtEachEdgeOfTheLevel)
{
    // A floating map pushed against an edge has exits whose outside cells
    // lie off the grid; linking skips them and joins the rest.
    struct edge_case
    {
        const char* name;
        coord_def where;
    };
    const edge_case edges[] = {{"left", coord_def(0, 35)},
                               {"right", coord_def(GXM - 1, 35)},
                               {"top", coord_def(40, 0)},
                               {"bottom", coord_def(40, GYM - 1)}};
    for (const edge_case& e : edges)
    {
        SCOPED_TRACE(e.name);
        // Placements, mask and grid are all cleared for each edge. A mask left from the edge
        // before would also hide border cells from the check below.
        clear_placed_maps();
        map_mask.init(0);
        grd.init(DNGN_ROCK_WALL);
        for (int x = 20; x < 60; ++x)
            for (int y = 20; y < 50; ++y)
                grd[x][y] = DNGN_FLOOR;
        // Exits lie on all four sides, so whichever edge the map is pushed against, some have
        // their outside cell off the grid while others can still be joined.
        map_def m = make_map("edge", MAP_FLOAT, rows({"x@@@x", "@...@", "@...@", "x@@@x"}), FIXED);
        ASSERT_TRUE(place_and_link(5, &m, -1, false, false, e.where));
        // The border of the level stays solid.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (!in_bounds(coord_def(x, y)) && !(map_mask[x][y] & MMT_VAULT))
                {
                    EXPECT_EQ(DNGN_ROCK_WALL, grd[x][y]) << x << "," << y;
                }
    }
    // Nothing is carved from or to a cell off the grid.
    EXPECT_FALSE(join_the_dots(coord_def(-1, 10), coord_def(10, 10), MMT_VAULT));
    // GXM is one past the last column, so this covers a bad end point as the line above covers a
    // bad start.
    EXPECT_FALSE(join_the_dots(coord_def(10, 10), coord_def(GXM, 10), MMT_VAULT, true));
}

TEST_F(MapWriteTest, RoomPathsKeepOffPlacedMaps)
{
    grd.init(DNGN_ROCK_WALL);
    // A wall of vault cells at x = 30 from y = 15 down; the path goes round
    // its top end.
    for (int y = 15; y < GYM; ++y)
        map_mask[30][y] = MMT_VAULT;
    // The straight way along row 20 is blocked at x = 30, so the path has to climb to row 14 or
    // above to cross.
    ASSERT_TRUE(find_room_path(coord_def(20, 20), coord_def(40, 20)));
    EXPECT_EQ(DNGN_FLOOR, grd[20][20]);
    EXPECT_EQ(DNGN_FLOOR, grd[40][20]);
    int dug_at_wall = 0;
    for (int y = 0; y < GYM; ++y)
    {
        if (y >= 15)
        {
            EXPECT_EQ(DNGN_ROCK_WALL, grd[30][y]);
        }
        else
            dug_at_wall += grd[30][y] == DNGN_FLOOR;
    }
    // Just one cell of column 30 is dug: the path crosses it once and does not run along it.
    EXPECT_EQ(1, dug_at_wall);

    // A target walled in by vault cells is not found; nothing is dug.
    grd.init(DNGN_ROCK_WALL);
    // The wall from the first half goes too, so only the ring set next can stop the search.
    map_mask.init(0);
    // All eight neighbours of (60, 40) are closed, diagonals included, while the target cell
    // itself stays free.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                map_mask[60 + dx][40 + dy] = MMT_VAULT;
    EXPECT_FALSE(find_room_path(coord_def(20, 20), coord_def(60, 40)));
    // The start is still rock, so digging waits until a whole path is known.
    EXPECT_EQ(DNGN_ROCK_WALL, grd[20][20]);
}

TEST_F(MapWriteTest, RoomsWithEveryDrawOverlapping)
{
    grd.init(DNGN_ROCK_WALL);
    map_mask.init(MMT_VAULT);
    // One region as large as the level, so each room drawn overlaps it. The call must give up
    // after its tries, return, and leave the rock untouched.
    const std::vector<grid_region> avoid{grid_region(0, 0, GXM, GYM)};
    connect_placed_map(avoid, {}, 15);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            ASSERT_EQ(DNGN_ROCK_WALL, grd[x][y]);
}

TEST_F(MapWriteTest, GlyphInterpreterKeyedChoiceActsAsAnotherGlyph)
{
    map_def m =
        make_map("keyed", MAP_FLOAT, rows({"Kl"}) + "kfeat('K = B') kfeat('B = lava')", FIXED);
    ASSERT_TRUE(place_here(m));
    // K reads as the fixed altar glyph; B's own keyed feature is not used.
    EXPECT_EQ(DNGN_ALTAR_ZIN, grd(at(0, 0)));
    // Reading K as B goes through the same counter as a B drawn in the map, so altar_count rises
    // to 1.
    EXPECT_EQ(1, last().altar_count);
    const int classes[7] = {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_WEAPONS,   OBJ_JEWELLERY,
                            OBJ_BOOKS,   OBJ_STAVES, OBJ_MISCELLANY};
    // The order matters as well as the content, and weapons stand in the list twice.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(classes[i], good_item_classes[i]);
}
} // namespace

namespace
{
// Marker and colour belong to single glyphs: M alone gets the marker, x alone the colour, and the
// dot between them neither.
TEST_F(MapWriteTest, MarkersAndCellColoursJoinTheLevel)
{
    map_def m = make_map("marked", MAP_FLOAT,
                         rows({"M.x"}) + "marker('M = feat:floor') colour('x = red')", FIXED);
    ASSERT_TRUE(place_here(m));
    EXPECT_NE(nullptr, env.markers.find_marker(at(0, 0)));
    EXPECT_EQ(nullptr, env.markers.find_marker(at(1, 0)));
    EXPECT_NE(0, env.grid_colours(at(2, 0)));
    EXPECT_EQ(0, env.grid_colours(at(1, 0)));
    EXPECT_EQ(DNGN_FLOOR, grd(at(0, 0)));
}

// An attempt hook for generate_level: the first attempt places one map and
// is vetoed, the second places another and is kept.
int hook_calls = 0;
// The maps for the two attempts, in order. They belong to the test, which must keep them alive
// while the hook is installed.
map_def* hook_maps[2] = {nullptr, nullptr};
void two_attempts(int level_number, int)
{
    // A vetoed attempt leaves its cells behind, so each attempt starts again from bare floor.
    grd.init(DNGN_FLOOR);
    place_map_at(level_number, hook_maps[hook_calls], -1, true, false, false, coord_def(40, 20));
    // Compares before it counts: the first call sees 0 and vetoes, the second sees 1 and keeps the
    // level. A third call would read past the end of hook_maps.
    level_vetoed = hook_calls++ == 0;
}

TEST_F(MapWriteTest, FailedAttemptRollsTheUsedMapSetsBack)
{
    map_def first = make_map("first_try", MAP_FLOAT, rows({"."}), std::string("uniq_a ") + FIXED);
    map_def second = make_map("second_try", MAP_FLOAT, rows({"."}), std::string("uniq_b ") + FIXED);
    hook_maps[0] = &first;
    hook_maps[1] = &second;
    hook_calls = 0;
    level_attempt_hook = two_attempts;
    EXPECT_TRUE(generate_level(3, LEVEL_DUNGEON));
    // Taken out again because hook_maps points at locals of this test.
    level_attempt_hook = nullptr;
    EXPECT_EQ(2, hook_calls);
    // The first map did enter the sets while its attempt ran. The veto has to undo that, or a
    // level that was thrown away would use up a unique map.
    EXPECT_EQ(0u, you.used_unique_map_names.count("first_try"));
    EXPECT_EQ(0u, you.used_unique_map_tags.count("uniq_a"));
    EXPECT_EQ(1u, you.used_unique_map_names.count("second_try"));
    EXPECT_EQ(1u, you.used_unique_map_tags.count("uniq_b"));
    // Placements roll back like the sets: only the map of the kept attempt is listed.
    ASSERT_EQ(1u, placed_maps.size());
    EXPECT_EQ("second_try", placed_maps[0].map.name);
}
TEST_F(MapWriteTest, TheBuilderPlacesAMapItChoosesFromTheMapList)
{
    // The first level asks for an "entry" map; the only one in the list is
    // a small fixed floor with a fountain at its centre.
    const std::vector<map_def> saved_list = map_list;
    // With the list down to one map the builder's choice is certain, although the level is
    // otherwise random.
    map_list.clear();
    map_def entry =
        make_map("fixture_entry", MAP_FLOAT, rows({".....", ".....", "..T..", ".....", "....."}),
                 std::string("entry ") + FIXED);
    add_parsed_map(entry);
    const int saved_depth = you.your_level;
    const auto saved_branch = you.branch;
    // your_level counts from zero, so 0 is the first level, the one that asks for an "entry" map.
    you.your_level = 0;
    you.branch = BRANCH_MAIN_DUNGEON;

    const bool built = generate_level(0, LEVEL_DUNGEON);
    const bool placed =
        std::any_of(placed_maps.begin(), placed_maps.end(),
                    [](const vault_placement& p) { return p.map.name == "fixture_entry"; });
    int fountains = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            fountains += grd[x][y] == DNGN_FOUNTAIN_BLUE;

    // The globals are put back before any expectation, and the results are held in locals until
    // then.
    you.your_level = saved_depth;
    you.branch = saved_branch;
    map_list = saved_list;
    EXPECT_TRUE(built);
    EXPECT_TRUE(placed);
    EXPECT_EQ(1u, you.used_unique_map_names.count("fixture_entry"));
    // At least one, as the rest of the level may have fountains of its own.
    EXPECT_GE(fountains, 1);
}

} // namespace
