// The monster grid scan on a small level: a sound level makes it silent,
// each kind of damage is reported once, in scan order, on its channel, and a
// problem found while a level is generated names the generation and the
// placed maps over the cells at fault.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "consistency_scan_fixture.h"
#include "foundation/string_utils.h"
#include "levelgen/mapdef.h"
#include "levelgen/monster_grid_check.h"

namespace
{
using line = scan_line;
using MonsterGridCheckTest = ConsistencyScanTest;

// The baseline for the fault cases: the level as the fixture builds it gives no output, so a line
// seen there comes from the damage that was applied.
TEST_F(MonsterGridCheckTest, SoundLevelIsSilent)
{
    check_monster_grid();
    EXPECT_EQ(std::vector<line>{}, lines());
}

// Runs a table of faults. Each one gets a newly set up level, is applied, scanned, and compared by
// text, channel and order of the lines.
TEST_F(MonsterGridCheckTest, MonsterGridFaultsAreReportedInOrder)
{
    struct fault
    {
        const char* what;
        std::function<void()> apply;
        std::vector<line> expected; // every line but item dumps
        bool more;                  // a flagged problem ends in the more prompt
    };
    // Read from the level that gtest set up before the test body. The loop sets it up again for
    // each case, so item 2 must keep the same name there for the expected text to fit.
    const std::string held = item_name(mitm[2], DESC_PLAIN);
    const fault faults[] = {
        {"a monster missing from the grid",
         [] { mgrd[12][10] = NON_MONSTER; },
         {{MSGCH_WARN, "Floating monster: goblin at (12,10), midx = 0"}},
         true},
        {"a cell naming a dead monster",
         []
         {
             // The cell goes on naming monster 1 after its hit points are gone, and that is the
             // fault.
             make_goblin(1, coord_def(14, 10));
             menv[1].hp = 0;
         },
         {{MSGCH_WARN, "mgrd at (14,10) points at dead monster goblin"}},
         true},
        {"a cell naming a monster elsewhere, and another on its cell",
         []
         {
             // Two faults in one case. Cell (15,10) names goblin 0, which stands at (12,10), and
             // goblin 1 is given that same position while the cell there still names 0. That makes
             // goblin 1 the floating one and goblin 0 the one also found there.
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
             // Item 2 is already in goblin 0's first slot, so two monsters now claim it while the
             // item itself names goblin 0.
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
             // With the slot emptied, the item's own record still names goblin 0, so the first
             // message stays the same and only the second one changes.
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
        // Called by hand to wipe out the damage of the case before; it must come before apply. No
        // TearDown runs in between, so SetUp has to work on a level that was already used.
        SetUp();
        f.apply();
        check_monster_grid();
        // Taken straight after the scan, because the last check of the loop judges by it whether a
        // more prompt came: zero means it did.
        const int lines_after = lines_since_more;
        std::vector<line> all = lines();
        // Item dumps (a title on the error channel and three plain lines) are
        // left out; a line the window wrapped is joined again.
        std::vector<line> shown;
        for (size_t i = 0; i < all.size(); ++i)
        {
            // An error line directly followed by a plain one is taken for the title of an item
            // dump. The bound is tested first, so the last line is never compared with one past
            // the end.
            if (i + 1 < all.size() && all[i].channel == MSGCH_ERROR
                && all[i + 1].channel == MSGCH_PLAIN)
            {
                // Three here and one from the loop's own step skip the title and its three lines:
                // a title at 2 moves on to 6.
                i += 3;
                continue;
            }
            // A line starting with a small "monster " is the tail of a wrapped message, which
            // breaks before "monster goblin". Whole messages start with a capital, so they are not
            // joined by mistake.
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

// Damages two cells during generation and compares the full report, including which placed maps
// are named for each fault.
TEST_F(MonsterGridCheckTest, GenerationProblemsNameTheirVaults)
{
    generating_level = true;
    dgn_Build_Method = "test build";
    dgn_Layout_Type = "open";
    // One object is changed and pushed again and again. The lists hold copies, so later changes do
    // not touch the entries already added.
    vault_placement place;
    place.pos = coord_def(10, 8);
    // From (10, 8) this covers x 10 to 14 and y 8 to 12, which takes in the goblin's cell at
    // (12,10).
    place.size = coord_def(5, 5);
    place.map.name = "square_room";
    placed_maps.push_back(place);
    place.map.name = "trial";
    temp_placed_maps.push_back(place);
    place.pos = coord_def(30, 30);
    place.map.name = "far_away";
    // It covers 30 to 34 both ways, so it holds neither faulty cell and its name must not appear
    // in the report.
    placed_maps.push_back(place);
    // Two problems: the banner comes once.
    mgrd[12][10] = NON_MONSTER;
    // This cell names goblin 0, which stands elsewhere, and it lies in none of the three maps,
    // hence the line saying so.
    mgrd[40][40] = 0;

    check_monster_grid();
    const std::string banner(39, '!');
    // The scan reports the bad cell before the floating monster, but the vault lines after it name
    // the floating monster first. The banner opens and closes the whole report, not each problem.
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

// With no maps placed, the problem's own line must be the last thing before the closing banner,
// with no vault line between.
TEST_F(MonsterGridCheckTest, GenerationProblemsWithoutVaultsEndInTheBanner)
{
    generating_level = true;
    mgrd[12][10] = NON_MONSTER;
    check_monster_grid();
    const std::vector<line> all = lines();
    // Stops here if the report is too short, since size() - 2 would wrap round to a huge index on
    // a list of fewer than two lines.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ((line{MSGCH_ERROR, std::string(39, '!')}), all.front());
    EXPECT_EQ((line{MSGCH_WARN, "Floating monster: goblin at (12,10), midx = 0"}),
              all[all.size() - 2]);
    EXPECT_EQ((line{MSGCH_ERROR, std::string(39, '!')}), all.back());
}

// Checks the edges of a placement first, then the order and the repeats in the list of names.
TEST_F(MonsterGridCheckTest, VaultNamesListEveryPlacementOverTheCell)
{
    vault_placement place;
    place.pos = coord_def(10, 10);
    // From (10,10) this covers x 10 to 12 and y 10 to 11, so the position plus the size is the
    // first cell outside.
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
    // Level maps come before temporary ones, though "a" was added first, and a map placed twice is
    // named twice.
    EXPECT_EQ((std::vector<std::string>{"b", "b", "a"}), vault_names_at(coord_def(11, 10)));
    EXPECT_EQ(std::vector<std::string>{}, vault_names_at(coord_def(20, 20)));
}

} // namespace
