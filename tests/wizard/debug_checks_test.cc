// The item link and marker scans on a small level: a sound level makes them
// silent, and each kind of damage is reported once, in scan order, on its
// channel.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ylua.h"
#include "consistency_scan_fixture.h"
#include "foundation/string_utils.h"
#include "levelgen/luadgn.h"
#include "temp_files.h"
#include "wizard/debug_checks.h"
#include "world/mapmark.h"

namespace
{
using line = scan_line;
using DebugChecksTest = ConsistencyScanTest;

// Item 4 lies at (0, 6), off the map, and must pass unreported, while a row of the next test has
// an item at (0, 0) reported as temporary: the scan tells the two places apart.
TEST_F(DebugChecksTest, SoundLevelIsSilent)
{
    // Also a shop's stock, which lies off the map in no stack.
    make_item(4, coord_def(0, 6), NON_ITEM);
    check_item_links();
    EXPECT_EQ(std::vector<line>{}, lines());
}

// The level has items 0 and 1 stacked at (10, 10), 0 linking to 1, and item 2 carried by monster 0
// at (12, 10). The indices in the rows hold only for that layout.
TEST_F(DebugChecksTest, ItemLinkFaultsAreReportedInOrder)
{
    struct fault
    {
        const char* what;
        std::function<void()> apply;
        // The error-channel lines, in order, and how many item dumps follow
        // titles among them (three plain lines each) plus other plain lines.
        std::vector<std::string> errors;
        int plain_lines;
    };
    // In the first row item 1 is reached from (10, 10) through item 0 and again as the head at
    // (11, 10). The second visit finds a position that does not match the cell and an item already
    // met, so a possible infinite stack is reported although no link loops.
    const fault faults[] = {
        {"an item in two stacks",
         [] { igrd[11][10] = 1; },
         {"Item position incorrect at (11,10)!", "@1", "Potential INFINITE STACK at (11, 10)"},
         3},
        {"a stack looping back on itself",
         [] { mitm[1].link = 0; },
         {"Potential INFINITE STACK at (10, 10)"},
         0},
        {"an unlinked floor item", [] { mitm[0].link = NON_ITEM; }, {"Unlinked item:", "@1"}, 4},
        {"an invalid index in the grid",
         [] { igrd[20][20] = 600; },
         {"Igrd has invalid item index 600 at (20, 20)"},
         0},
        {"an invalid link",
         [] { mitm[1].link = 700; },
         {"Item in stack at (10, 10) has invalid link 700"},
         0},
        {"an empty item in a stack",
         [] { mitm[1].quantity = 0; },
         {"Linked invalid item at (10,10)!", "@1"},
         3},
        {"a temporary item",
         [] { make_item(5, coord_def(0, 0), NON_ITEM); },
         {"Unlinked temporary item:", "@5"},
         3},
        {"an item held by a dead monster",
         []
         {
             menv[0].type = MONS_NO_MONSTER;
             mgrd[12][10] = NON_MONSTER;
         },
         {"Unlinked item held by dead monster:", "@2"},
         3},
        {"a bad name, whose values are not tested",
         []
         {
             mitm[0].inscription = "eggplant";
             mitm[0].plus = 40;
         },
         {"Bad item:", "@0"},
         3},
        {"a summoned item on the floor",
         [] { mitm[1].flags |= ISFLAG_SUMMONED; },
         {"Summoned item on floor:", "@1"},
         3},
        {"a summoned item carried is fine", [] { mitm[2].flags |= ISFLAG_SUMMONED; }, {}, 0},
    };
    for (const fault& f : faults)
    {
        SCOPED_TRACE(f.what);
        // The rows damage shared arrays, so the level is set up anew; otherwise one row's damage
        // would show in the next row's lines.
        SetUp();
        f.apply();
        check_item_links();
        const std::vector<line> all = lines();
        std::vector<std::string> errors;
        for (const line& l : on(MSGCH_ERROR, all))
            errors.push_back(l.text);
        std::vector<std::string> expected;
        // An entry such as "@1" becomes name(1), worked out after the damage is done, as the scan
        // saw the item.
        for (const std::string& e : f.errors)
            expected.push_back(e[0] == '@' ? name(std::stoi(e.substr(1))) : e);
        EXPECT_EQ(expected, errors);
        EXPECT_EQ(static_cast<size_t>(f.plain_lines), on(MSGCH_PLAIN, all).size());
        // With both counts matched, this total rules out lines on a third channel: the first row
        // gives 3 errors and 3 plain lines, 6 together.
        EXPECT_EQ(all.size(), errors.size() + f.plain_lines);
    }
}

TEST_F(DebugChecksTest, PlusesAndSpecialsAtAndPastTheirLimits)
{
    struct values
    {
        int base;
        int plus, plus2, special;
        bool artefact;
        bool bad;
    };
    // A weapon passes with special 29 or 181 and fails with 30 or 180. The artefact flag lifts
    // that test but not the plus limits: special 100 passes, plus 31 fails. Missiles and armour
    // have a plus limit of 25 instead of 30, and potions pass with values far beyond these.
    const values cases[] = {
        {OBJ_WEAPONS, 30, 0, 0, false, false},    {OBJ_WEAPONS, 31, 0, 0, false, true},
        {OBJ_WEAPONS, -31, 0, 0, false, true},    {OBJ_WEAPONS, 0, 30, 0, false, false},
        {OBJ_WEAPONS, 0, -31, 0, false, true},    {OBJ_WEAPONS, 0, 0, 29, false, false},
        {OBJ_WEAPONS, 0, 0, 30, false, true},     {OBJ_WEAPONS, 0, 0, 180, false, true},
        {OBJ_WEAPONS, 0, 0, 181, false, false},   {OBJ_WEAPONS, 0, 0, 100, true, false},
        {OBJ_WEAPONS, 31, 0, 0, true, true},      {OBJ_MISSILES, 25, 0, 0, false, false},
        {OBJ_MISSILES, 26, 0, 0, false, true},    {OBJ_MISSILES, 0, 0, 29, false, false},
        {OBJ_MISSILES, 0, 0, 30, false, true},    {OBJ_ARMOUR, -25, 0, 0, false, false},
        {OBJ_ARMOUR, -26, 0, 0, false, true},     {OBJ_ARMOUR, 0, 0, 30, false, true},
        {OBJ_ARMOUR, 0, 0, 500, true, false},     {OBJ_ARMOUR, 26, 0, 0, true, true},
        {OBJ_POTIONS, 90, 90, 900, false, false},
    };
    for (const values& v : cases)
    {
        SCOPED_TRACE(testing::Message() << "base " << v.base << " plus " << v.plus << " plus2 "
                                        << v.plus2 << " special " << v.special);
        SetUp();
        // A carried item: only the value test can speak.
        item_record& item = mitm[2];
        item.base_type = static_cast<item_class_type>(v.base);
        item.sub_type = 0;
        item.plus = static_cast<int16_t>(v.plus);
        item.plus2 = static_cast<int16_t>(v.plus2);
        item.special = v.special;
        if (v.artefact)
            item.flags |= ISFLAG_RANDOM_ARTEFACT;
        check_item_links();
        const std::vector<line> errors = on(MSGCH_ERROR, lines());
        if (v.bad)
        {
            // A bad value gives two error lines, the title and one after it; the count is asserted
            // first because errors[0] must exist.
            ASSERT_EQ(2u, errors.size());
            EXPECT_EQ("Bad plus or special value:", errors[0].text);
        }
        else
            EXPECT_EQ(std::vector<line>{}, errors);
    }
}

TEST_F(DebugChecksTest, BuggyMonsterName)
{
    menv[0].given_name = "questionable";
    menv[0].flags |= MF_NAME_REPLACES_KIND;
    check_item_links();
    const std::vector<line> all = lines();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ((line{MSGCH_ERROR, "Program bug detected!"}), all[0]);
    EXPECT_EQ((line{MSGCH_ERROR, "Buggy monster detected: monster #0; position (12,10)"}), all[1]);
}

TEST_F(DebugChecksTest, MarkerChecksAndLuaMarkerDump)
{
    env.markers.add_marker(new map_feature_marker(coord_def(5, 5), DNGN_FLOOR));
    check_map_markers();
    EXPECT_EQ(std::vector<line>{}, lines());

    // A marker moved behind the set's back is filed under its old cell.
    map_marker* moved = new map_feature_marker(coord_def(6, 6), DNGN_FLOOR);
    env.markers.add_marker(moved);
    // add_marker filed the marker under the cell it had then, (6, 6). Changing pos afterwards does
    // not refile it, and x = 0 also puts the new position out of bounds.
    moved->pos = coord_def(0, 7);
    check_map_markers();
    // The first line numbers the marker among the level's markers, after the one at (5, 5); the
    // second numbers it within the cell it is filed under, so #1 becomes #0.
    const std::vector<line> expected = {
        {MSGCH_ERROR, "Marker #1, type 0 at (0, 7) out of bounds"},
        {MSGCH_ERROR, "Marker #0, type 0 at (6, 6) thinks it's at (0, 7)"},
        {MSGCH_ERROR, "Further, it thinks it's out of bounds."},
    };
    EXPECT_EQ(expected, lines());

    // No Lua marker, nothing dumped.
    FILE* f = test_tmpfile();
    dump_lua_markers(f);
    EXPECT_EQ(0L, ftell(f));
    fclose(f);
}

TEST_F(DebugChecksTest, LuaMarkersAreDumpedWithTheirTables)
{
    // The Lua state must be set up before plain_kind is defined in it, and plain_kind before the
    // marker text naming it is parsed.
    init_dungeon_lua();
    ASSERT_EQ(0, dungeon_lua.lua_execstring("function plain_kind(t) return t end", "test", 0))
        << dungeon_lua.error;
    env.markers.add_marker(new map_feature_marker(coord_def(5, 5), DNGN_FLOOR));
    map_marker* lua = parse_map_marker("lua:plain_kind { n = 4, colour = 7 }");
    ASSERT_TRUE(lua);
    lua->pos = coord_def(7, 7);
    env.markers.add_marker(lua);

    FILE* f = test_tmpfile();
    dump_lua_markers(f);
    // The dump leaves the file position at its end, so ftell gives the length; after the rewind
    // the text is cut to the bytes read.
    std::string text(static_cast<size_t>(ftell(f)), '\0');
    rewind(f);
    text.resize(fread(text.data(), 1, text.size(), f));
    fclose(f);
    // The feature marker counts as number 0 without being printed, so the Lua marker is 1. The
    // keys come out as colour, then n, though written the other way round, and the first of the
    // five closing braces ends the table.
    EXPECT_EQ("Lua marker 1 at (7, 7):\n{{{{\n{colour = 7, n = 4}}}}}\n", text);
}
} // namespace
