// The consistency scans on a small level: a sound level makes them silent,
// and each kind of damage is reported once, in scan order, on its channel.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "levelgen/dungeon.h"
#include "levelgen/luadgn.h"
#include "levelgen/maps.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "temp_files.h"
#include "wizard/debug_checks.h"
#include "world/consistency_check.h"
#include "world/mapmark.h"
#include "world_fixture.h"

namespace
{
// One stored message: its channel and text.
struct line
{
    int channel;
    std::string text;
    bool operator==(const line& o) const { return channel == o.channel && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const line& l)
{
    return os << l.channel << ":" << l.text;
}

class DebugChecksTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        generating_level = false;
        clear_placed_maps();
        init_monster_table(); // the kinds' names
        // A floor stack of two at (10, 10): item 0 then item 1.
        make_item(0, coord_def(10, 10), 1);
        make_item(1, coord_def(10, 10), NON_ITEM);
        igrd[10][10] = 0;
        // A goblin at (12, 10) carrying item 2.
        make_goblin(0, coord_def(12, 10));
        make_item(2, ITEM_IN_MONSTER, NON_ITEM);
        mitm[2].set_holding_monster(0);
        menv[0].inv[0] = 2;
        // A pack item, never in the item array.
        you.inv[3].base_type = OBJ_WEAPONS;
        you.inv[3].quantity = 1;
        you.inv[3].pos = ITEM_IN_INVENTORY;
        you.inv[3].link = 3;
        stored_texts();
    }

    void TearDown() override
    {
        generating_level = false;
        clear_placed_maps();
        WorldTest::TearDown();
    }

    static void make_item(int idx, coord_def pos, int link)
    {
        mitm[idx].base_type = OBJ_WEAPONS;
        mitm[idx].quantity = 1;
        mitm[idx].pos = pos;
        mitm[idx].link = static_cast<int16_t>(link);
    }

    static void make_goblin(int idx, coord_def pos, bool in_grid = true)
    {
        menv[idx].type = MONS_GOBLIN;
        menv[idx].hp = menv[idx].max_hp = 5;
        menv[idx].position = pos;
        if (in_grid)
            mgrd(pos) = static_cast<uint16_t>(idx);
    }

    // Every message since the last call, with its channel.
    static std::vector<line> lines()
    {
        flush_pending_message();
        std::vector<line> all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            for (int r = 0; r < std::max(1, stored_message(slot).repeats); ++r)
                all.push_back({stored_message(slot).channel, stored_message(slot).text});
        clear_message_history();
        return all;
    }

    // The lines of one channel only.
    static std::vector<line> on(int channel, const std::vector<line>& all)
    {
        std::vector<line> out;
        for (const line& l : all)
            if (l.channel == channel)
                out.push_back(l);
        return out;
    }

    static std::string name(int idx) { return item_name(mitm[idx], DESC_PLAIN); }
};

TEST_F(DebugChecksTest, SoundLevelIsSilent)
{
    // Also a shop's stock, which lies off the map in no stack.
    make_item(4, coord_def(0, 6), NON_ITEM);
    check_item_links();
    check_monster_grid();
    EXPECT_EQ(std::vector<line>{}, lines());
}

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
        SetUp();
        f.apply();
        check_item_links();
        const std::vector<line> all = lines();
        std::vector<std::string> errors;
        for (const line& l : on(MSGCH_ERROR, all))
            errors.push_back(l.text);
        std::vector<std::string> expected;
        for (const std::string& e : f.errors)
            expected.push_back(e[0] == '@' ? name(std::stoi(e.substr(1))) : e);
        EXPECT_EQ(expected, errors);
        EXPECT_EQ(static_cast<size_t>(f.plain_lines), on(MSGCH_PLAIN, all).size());
        EXPECT_EQ(all.size(), errors.size() + f.plain_lines);
    }
}

TEST_F(DebugChecksTest, ItemDumpShowsTheFields)
{
    mitm[1].plus = 3;
    mitm[1].plus2 = -2;
    mitm[1].special = 7;
    mitm[1].colour = 4;
    mitm[1].flags = ISFLAG_SUMMONED;
    mitm[1].sub_type = 1;
    check_item_links();
    const std::vector<line> all = lines();
    ASSERT_EQ(5u, all.size());
    EXPECT_EQ((line{MSGCH_ERROR, "Summoned item on floor:"}), all[0]);
    EXPECT_EQ((line{MSGCH_ERROR, name(1)}), all[1]);
    EXPECT_EQ((line{MSGCH_PLAIN, "    item #1:  base: 0; sub: 1; plus: 3; plus2: -2; special: 7"}),
              all[2]);
    EXPECT_EQ(0u, all[3].text.find("    quant: 1; colour: 4; ident: 0x40000000; ident_type: "));
    EXPECT_EQ((line{MSGCH_PLAIN, "    x: 10; y: 10; link: 501"}), all[4]);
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

TEST_F(DebugChecksTest, MonsterGridFaultsAreReportedInOrder)
{
    struct fault
    {
        const char* what;
        std::function<void()> apply;
        std::vector<line> expected; // every line but item dumps
        bool more;                  // a flagged problem ends in the more prompt
    };
    const std::string held = item_name(mitm[2], DESC_PLAIN);
    const fault faults[] = {
        {"a monster missing from the grid",
         [] { mgrd[12][10] = NON_MONSTER; },
         {{MSGCH_WARN, "Floating monster: goblin at (12,10), midx = 0"}},
         true},
        {"a cell naming a dead monster",
         []
         {
             make_goblin(1, coord_def(14, 10));
             menv[1].hp = 0;
         },
         {{MSGCH_WARN, "mgrd at (14,10) points at dead monster goblin"}},
         true},
        {"a cell naming a monster elsewhere, and another on its cell",
         []
         {
             mgrd[15][10] = 0;
             make_goblin(1, coord_def(12, 10), false);
         },
         {{MSGCH_WARN, "Bogosity: mgrd at (15,10) points at goblin, but monster is at (12,10)"},
          {MSGCH_WARN, "Floating monster: goblin at (12,10), midx = 1"},
          {MSGCH_WARN, "Also at (12, 10): goblin, midx = 0"}},
         true},
        {"a monster holding a floor item",
         [] { menv[0].inv[1] = 0; },
         {{MSGCH_WARN, "Monster goblin (12, 10) holding non-monster item (midx = 0)"}},
         true},
        {"a monster holding another's item",
         []
         {
             make_goblin(1, coord_def(14, 10));
             menv[1].inv[0] = 2;
         },
         {{MSGCH_WARN, "Monster goblin (14, 10) [midx = 1] holding item " + held
                           + ", but item thinks it's held by monster goblin (12, 10) [midx = 0]"},
          {MSGCH_WARN, "Other monster thinks it's holding the item, too."}},
         true},
        {"a monster holding an item its holder gave up",
         []
         {
             make_goblin(1, coord_def(14, 10));
             menv[1].inv[0] = 2;
             menv[0].inv[0] = NON_ITEM;
         },
         {{MSGCH_WARN, "Monster goblin (14, 10) [midx = 1] holding item " + held
                           + ", but item thinks it's held by monster goblin (12, 10) [midx = 0]"},
          {MSGCH_WARN, "Other monster isn't holding it, though."}},
         true},
        {"a monster holding an empty item",
         [] { menv[0].inv[1] = 7; },
         {{MSGCH_WARN, "Monster goblin (12, 10) holding invalid item in slot 1 (midx = 0)"}},
         true},
        {"an invalid item index in a slot",
         [] { menv[0].inv[1] = 600; },
         {{MSGCH_ERROR, "Monster goblin (12, 10) has invalid item index 600 in slot 1."}},
         false},
        {"an invalid index in the grid",
         [] { mgrd[5][5] = 400; },
         {{MSGCH_ERROR, "mgrd at (5, 5) has invalid monster index 400"}},
         false},
        {"a monster off the map",
         [] { make_goblin(1, coord_def(0, 5), false); },
         {{MSGCH_ERROR, "Out of bounds monster: goblin at (0, 5), midx = 1"}},
         false},
    };
    for (const fault& f : faults)
    {
        SCOPED_TRACE(f.what);
        SetUp();
        f.apply();
        check_monster_grid();
        const int lines_after = lines_since_more;
        std::vector<line> all = lines();
        // Item dumps (a title on the error channel and three plain lines) are
        // left out; a line the window wrapped is joined again.
        std::vector<line> shown;
        for (size_t i = 0; i < all.size(); ++i)
        {
            if (i + 1 < all.size() && all[i].channel == MSGCH_ERROR
                && all[i + 1].channel == MSGCH_PLAIN)
            {
                i += 3;
                continue;
            }
            if (i > 0 && all[i].text.rfind("monster ", 0) == 0 && !shown.empty())
                shown.back().text += " " + all[i].text;
            else
                shown.push_back(all[i]);
        }
        EXPECT_EQ(f.expected, shown);
        // The more prompt clears the count of lines in the window.
        EXPECT_EQ(f.more, lines_after == 0) << lines_after;
    }
}

// Level generation and the monster turn ask for the grid scan through the
// consistency interface: installed at start-up the call reaches the scan,
// without it the call prints nothing.
TEST_F(DebugChecksTest, TheRulesAskForTheGridScanThroughTheTable)
{
    mgrd[12][10] = NON_MONSTER;
    ask_monster_grid_check();
    EXPECT_EQ(on(MSGCH_WARN, lines()),
              (std::vector<line>{{MSGCH_WARN, "Floating monster: goblin at (12,10), midx = 0"}}));

    {
        scoped_install<consistency_check_interface> none(consistency_check, nullptr);
        ask_monster_grid_check();
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(DebugChecksTest, GenerationProblemsNameTheirVaults)
{
    generating_level = true;
    dgn_Build_Method = "test build";
    dgn_Layout_Type = "open";
    vault_placement place;
    place.pos = coord_def(10, 8);
    place.size = coord_def(5, 5);
    place.map.name = "square_room";
    placed_maps.push_back(place);
    place.map.name = "trial";
    temp_placed_maps.push_back(place);
    place.pos = coord_def(30, 30);
    place.map.name = "far_away";
    placed_maps.push_back(place);
    // Two problems: the banner comes once.
    mgrd[12][10] = NON_MONSTER;
    mgrd[40][40] = 0;

    check_monster_grid();
    const std::string banner(39, '!');
    const std::vector<line> expected = {
        {MSGCH_ERROR, banner},
        {MSGCH_ERROR, "mgrd problem occurred during level generation"},
        {MSGCH_PLAIN, "Currently generating level."},
        {MSGCH_PLAIN, "dgn_Build_Method = test build"},
        {MSGCH_PLAIN, "dgn_Layout_Type  = open"},
        {MSGCH_PLAIN, "Level extras: ABSENT"},
        {MSGCH_PLAIN, "Level vaults:"},
        {MSGCH_PLAIN, "ABSENT"},
        {MSGCH_PLAIN, ""},
        {MSGCH_PLAIN, "Temp vaults:"},
        {MSGCH_PLAIN, "ABSENT"},
        {MSGCH_PLAIN, ""},
        {MSGCH_WARN, "Bogosity: mgrd at (40,40) points at goblin, but monster is at (12,10)"},
        {MSGCH_WARN, "Floating monster: goblin at (12,10), midx = 0"},
        {MSGCH_PLAIN, ""},
        {MSGCH_WARN, "Floating monster goblin (12, 10) in vault(s) square_room and trial."},
        {MSGCH_PLAIN, ""},
        {MSGCH_WARN, "Bogus mgrd (40, 40) pointing to goblin not in any vaults."},
        {MSGCH_ERROR, banner},
    };
    EXPECT_EQ(expected, lines());
}

TEST_F(DebugChecksTest, GenerationProblemsWithoutVaultsEndInTheBanner)
{
    generating_level = true;
    mgrd[12][10] = NON_MONSTER;
    check_monster_grid();
    const std::vector<line> all = lines();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ((line{MSGCH_ERROR, std::string(39, '!')}), all.front());
    EXPECT_EQ((line{MSGCH_WARN, "Floating monster: goblin at (12,10), midx = 0"}),
              all[all.size() - 2]);
    EXPECT_EQ((line{MSGCH_ERROR, std::string(39, '!')}), all.back());
}

TEST_F(DebugChecksTest, VaultNamesListEveryPlacementOverTheCell)
{
    vault_placement place;
    place.pos = coord_def(10, 10);
    place.size = coord_def(3, 2);
    EXPECT_TRUE(placement_contains(place, coord_def(10, 10)));
    EXPECT_TRUE(placement_contains(place, coord_def(12, 11)));
    EXPECT_FALSE(placement_contains(place, coord_def(13, 11)));
    EXPECT_FALSE(placement_contains(place, coord_def(12, 12)));
    EXPECT_FALSE(placement_contains(place, coord_def(9, 10)));

    place.map.name = "a";
    temp_placed_maps.push_back(place);
    place.map.name = "b";
    placed_maps.push_back(place);
    placed_maps.push_back(place);
    EXPECT_EQ((std::vector<std::string>{"b", "b", "a"}), vault_names_at(coord_def(11, 10)));
    EXPECT_EQ(std::vector<std::string>{}, vault_names_at(coord_def(20, 20)));
}

TEST_F(DebugChecksTest, MarkerChecksAndLuaMarkerDump)
{
    env.markers.add_marker(new map_feature_marker(coord_def(5, 5), DNGN_FLOOR));
    check_map_markers();
    EXPECT_EQ(std::vector<line>{}, lines());

    // A marker moved behind the set's back is filed under its old cell.
    map_marker* moved = new map_feature_marker(coord_def(6, 6), DNGN_FLOOR);
    env.markers.add_marker(moved);
    moved->pos = coord_def(0, 7);
    check_map_markers();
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
    std::string text(static_cast<size_t>(ftell(f)), '\0');
    rewind(f);
    text.resize(fread(text.data(), 1, text.size(), f));
    fclose(f);
    EXPECT_EQ("Lua marker 1 at (7, 7):\n{{{{\n{colour = 7, n = 4}}}}}\n", text);
}
} // namespace
