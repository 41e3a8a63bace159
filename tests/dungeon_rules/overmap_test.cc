// The dungeon overview: recording what the player sees, the layout of each
// section of the overview text, forgetting and moving entries, and the saved
// form of the tables.
#include "dungeon_rules/overmap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "config/macro.h"
#include "dungeon_rules/annotations.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "frontend/libgui.h"
#include "item_rules/shopping.h"
#include "menus/overview.h"
#include "player/player.h"
#include "test_levels.h"
#include "world/dgnevent.h"
#include "world/env.h"

namespace
{
// Puts dungeon features on levels, reports them as seen, and compares the overview text or the
// tables behind it with exact expected values. The helper see writes a feature into the grid and
// hands it to seen_notable_thing, which files it in the known_* tables;
// overview_description_string turns those tables into marked-up text, and section cuts one part
// out of it. The tables, yorel_state and the player's god are global, so the fixture resets them
// before a test body runs. Later tests work on the tables themselves: forgetting and moving
// entries, failing assertions, and a round trip through a byte buffer.
const std::string heading = "                    <white>Overview of the Dungeon</white>\n";

// Shows the player a feature at a cell of the level the player is on.
void see(int branch, int depth, dungeon_feature_type feature, const coord_def& pos)
{
    // The level change comes first, because grd and the recorded position both refer to the level
    // the player is on.
    go_to(branch, depth);
    grd(pos) = feature;
    seen_notable_thing(feature, pos);
}

// The part of the overview from a section heading to the next blank line.
std::string section(const std::string& text, const std::string& title)
{
    // The leading break ties the match to the start of a line. It is not part of the section, so
    // the text is taken from start + 1.
    const size_t start = text.find("\n<green>" + title);
    if (start == std::string::npos)
        return "";
    const size_t end = text.find("\n\n", start + 1);
    // The length end - start reaches up to and including the first of the two breaks, so a section
    // closed by a blank line ends in one newline. The last section has no blank line after it and
    // runs to the end of the text without one.
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

// Puts a portal vault on a Dungeon level and reports it as seen. The key chooses which marker
// property carries the name; an empty key leaves the vault nameless, and a colour of 0 leaves its
// cell without a colour.
void add_vault(int depth, const coord_def& pos, const std::string& key, const std::string& name,
               const std::string& note = "", int colour = LIGHTGREY)
{
    go_to(BRANCH_MAIN_DUNGEON, depth);
    // Markers from an earlier call are dropped, so the new one cannot be confused with another at
    // the same cell.
    env.markers.clear();
    auto* marker = new map_wiz_props_marker(pos);
    if (!key.empty())
        marker->set_property(key, name);
    if (!note.empty())
        marker->set_property("overmap_note", note);
    env.markers.add_marker(marker);
    // Marker and colour are in place before see runs, since the name, note and colour are picked
    // up when the vault is noted.
    env.grid_colours(pos) = colour;
    see(BRANCH_MAIN_DUNGEON, depth, DNGN_ENTER_PORTAL_VAULT, pos);
}
// Every test starts from an empty overview in a game in progress.
class OverviewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clear_overview();
        // The overview wraps at the screen width: a terminal's 80 columns.
        set_screen_size(80, 25);
        yorel_state.need_save = false;
        // The dump test leaves this flag set, and it changes the wording of the whole overview, so
        // it has to go back to false here.
        yorel_state.updating_scores = false;
        // The player's god moves to the head of the altar list, so a god left over from another
        // test would change the expected order.
        you.religion = GOD_NO_GOD;
    }
};
} // namespace

TEST_F(OverviewTest, NewGameHasFoundNothingYet)
{
    EXPECT_EQ(heading + "You haven't discovered anything interesting yet.",
              overview_description_string());
}

TEST_F(OverviewTest, DumpAfterDeathHasNoHintsAndThePastTense)
{
    yorel_state.need_save = false;
    // This flag alone selects the past tense here; need_save is false in the other wording too.
    yorel_state.updating_scores = true;
    EXPECT_EQ(heading + "You didn't discover anything interesting.", overview_description_string());

    see(BRANCH_MAIN_DUNGEON, 2, DNGN_ENTER_ORCISH_MINES, coord_def(10, 10));
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ALTAR_ZIN, coord_def(10, 10));
    const std::string text = overview_description_string();
    EXPECT_EQ(std::string::npos, text.find("(use"));
    // The break directly after the closing tag shows that no hint follows the heading.
    EXPECT_NE(std::string::npos, text.find("\n<green>Branches:</green>\n"));
    EXPECT_NE(std::string::npos, text.find("\n<green>Altars:</green>\n"));
}

TEST_F(OverviewTest, BranchesFourToALine)
{
    see(BRANCH_MAIN_DUNGEON, 5, DNGN_ENTER_TEMPLE, coord_def(10, 10));
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ENTER_ORCISH_MINES, coord_def(10, 10));
    see(BRANCH_MAIN_DUNGEON, 8, DNGN_ENTER_LAIR, coord_def(10, 10));
    see(BRANCH_MAIN_DUNGEON, 12, DNGN_ENTER_HIVE, coord_def(10, 10));
    // A name is padded to six columns and a place to seven, then come three separating blanks: D:5
    // has 4 + 3 = 7 blanks after it. The fourth entry has a line break instead of the separator,
    // so D:12 keeps just its three blanks of padding.
    const std::string four = "<green>Branches:</green> (use <white>G</white> to reach them and "
                             "<white>?/B</white> for more information)\n"
                             "<yellow>Temple</yellow>: D:5       <yellow>Orc   </yellow>: D:3    "
                             "   <yellow>Lair  </yellow>: D:8       <yellow>Hive  </yellow>: D:12"
                             "   \n";
    // With exactly four entries the text ends after the padding of the fourth, so the expected
    // string loses its final break.
    EXPECT_EQ(heading + "\n" + four.substr(0, four.size() - 1), overview_description_string());

    // The fifth keeps its three blanks before the closing break.
    see(BRANCH_MAIN_DUNGEON, 14, DNGN_ENTER_VAULTS, coord_def(10, 10));
    EXPECT_EQ(heading + "\n" + four + "<yellow>Vault </yellow>: D:14      ",
              overview_description_string());

    // Seen again elsewhere, an entrance moves its record.
    see(BRANCH_MAIN_DUNGEON, 9, DNGN_ENTER_LAIR, coord_def(20, 10));
    // The table holds one level per branch, so the sighting on level 9 replaces the one on level
    // 8.
    EXPECT_EQ(dungeon_level(9), known_branch_entries[BRANCH_LAIR]);
}

TEST_F(OverviewTest, AltarsByGodOutsideTheTemple)
{
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ALTAR_ZIN, coord_def(10, 10));
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ALTAR_ZIN, coord_def(20, 10));
    see(BRANCH_MAIN_DUNGEON, 7, DNGN_ALTAR_ZIN, coord_def(20, 10));
    see(BRANCH_MAIN_DUNGEON, 4, DNGN_ALTAR_XOM, coord_def(5, 5));
    see(BRANCH_MAIN_DUNGEON, 2, DNGN_ALTAR_MAKHLEB, coord_def(5, 5));
    // This altar is seen like the others, but Beogh is missing from both expected lists because
    // Temple altars are not printed.
    see(BRANCH_ECUMENICAL_TEMPLE, 1, DNGN_ALTAR_BEOGH, coord_def(5, 5));
    const std::string hint = " (use <white>Ctrl-F \"altar\"</white> to reach them and "
                             "<white>?/G</white> for information about gods)\n";

    // Two altars of a god on one level share an entry marked with a star, hence D:3* for Zin. The
    // gods do not go by depth, as Makhleb on D:2 comes last. The appended blank line makes section
    // end in one newline wherever the altars stand in the text.
    EXPECT_EQ("<green>Altars:</green>" + hint + "Zin: D:3*, D:7\nXom: D:4\nMakhleb: D:2\n",
              section(overview_description_string() + "\n\n", "Altars"));

    // The player's own god now comes first, while Zin and Makhleb keep their order relative to
    // each other.
    you.religion = GOD_XOM;
    EXPECT_EQ("<green>Altars:</green>" + hint + "Xom: D:4\nZin: D:3*, D:7\nMakhleb: D:2\n",
              section(overview_description_string() + "\n\n", "Altars"));
}

TEST_F(OverviewTest, ABranchLevelIsNamedByItsDepthInTheBranch)
{
    see(BRANCH_LAIR, 2, DNGN_ALTAR_XOM, coord_def(5, 5));
    // Confirms that go_to counted the depth within the Lair, so that the name checked next rests
    // on the right level.
    EXPECT_EQ(dungeon_level(2, BRANCH_LAIR), current_level_id());
    EXPECT_NE(std::string::npos, overview_description_string().find("Xom: Lair:2"))
        << overview_description_string();
}

TEST_F(OverviewTest, TempleAltarsAloneMakeNoAltarSection)
{
    see(BRANCH_ECUMENICAL_TEMPLE, 1, DNGN_ALTAR_ZIN, coord_def(5, 5));
    see(BRANCH_ECUMENICAL_TEMPLE, 1, DNGN_ALTAR_BEOGH, coord_def(6, 5));
    // Both altars are recorded. The sentence about having found nothing therefore depends on what
    // would be printed, not on the tables being empty.
    EXPECT_EQ(2u, known_altars.size());
    EXPECT_EQ(heading + "You haven't discovered anything interesting yet.",
              overview_description_string());
}

TEST_F(OverviewTest, ShopsWrapPastTheScreenWidth)
{
    // Shop i of the level record stands at (10 + i, 10).
    const auto add_shop = [](int depth, int slot, int type)
    {
        const coord_def pos(10 + slot, 10);
        // The shop record is filled in before the sighting, because the glyph comes from the type
        // of the shop standing at that cell.
        env.shop[slot].type = type;
        env.shop[slot].pos = pos;
        see(BRANCH_MAIN_DUNGEON, depth, DNGN_ENTER_SHOP, pos);
    };
    for (int depth = 1; depth <= 11; ++depth)
        add_shop(depth, 0, 0);
    add_shop(1, 1, 5);
    add_shop(1, 2, 2);
    // Type 99 has no glyph of its own and shows as x.
    add_shop(2, 3, 99);

    // Each level takes its name, ": " and its glyphs, and the blanks between
    // levels count one column: on 80 columns the line wraps once it has
    // passed 63.
    std::string first = "<brown>D:1</brown>: (=<yellow>(</yellow>  <brown>D:2</brown>: (x";
    // D:1 with three glyphs takes 8 columns and D:2 with two takes 7, which makes 16 with the gap.
    // Each further level adds 1 + 6: D:8 ends at 58, still within 63, and D:9 at 65, so the break
    // falls before D:10. The colour tags are not counted.
    for (int depth = 3; depth <= 9; ++depth)
        first += "  <brown>D:" + std::to_string(depth) + "</brown>: (";
    EXPECT_EQ("<green>Shops:</green> (use <white>Ctrl-F \"shop\"</white> to reach them)\n" + first
                  + "\n<brown>D:10</brown>: (  <brown>D:11</brown>: (\n",
              section(overview_description_string() + "\n\n", "Shops"));
}

TEST_F(OverviewTest, ShopGlyphs)
{
    // Colour sets apart types that share a character: 0 and 2 are both a round bracket, 1 and 3
    // both a square one. The last two cases, 12 and -1, check the fallback on either side of the
    // listed types.
    const std::vector<std::pair<int, std::string>> cases = {{0, "("},
                                                            {1, "["},
                                                            {2, "<yellow>(</yellow>"},
                                                            {3, "<yellow>[</yellow>"},
                                                            {4, "<yellow>*</yellow>"},
                                                            {5, "="},
                                                            {6, "/"},
                                                            {7, "+"},
                                                            {8, "%"},
                                                            {9, "!"},
                                                            {10, "?"},
                                                            {11, "*"},
                                                            {12, "x"},
                                                            {-1, "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, shop_glyph(c.first)) << c.first;
}

TEST_F(OverviewTest, PortalsByKindThenVaultsByName)
{
    see(BRANCH_MAIN_DUNGEON, 4, DNGN_ENTER_LABYRINTH, coord_def(5, 5));
    // A second labyrinth on the same level, at another cell, adds a star to D:4 instead of a
    // second place.
    see(BRANCH_MAIN_DUNGEON, 4, DNGN_ENTER_LABYRINTH, coord_def(6, 5));
    see(BRANCH_MAIN_DUNGEON, 9, DNGN_ENTER_LABYRINTH, coord_def(6, 5));
    see(BRANCH_MAIN_DUNGEON, 2, DNGN_ENTER_ABYSS, coord_def(6, 5));
    see(BRANCH_MAIN_DUNGEON, 20, DNGN_ENTER_PANDEMONIUM, coord_def(6, 5));
    EXPECT_TRUE(portal_feature_known(DNGN_ENTER_ABYSS));
    EXPECT_FALSE(portal_feature_known(DNGN_ENTER_HELL));

    add_vault(3, coord_def(30, 30), "overmap", "bazaar", "", 4);
    add_vault(6, coord_def(30, 30), "dstname", "Ziggurat");
    // Vaults with notes are not merged into a star: the two on level 5 print their notes one after
    // the other, while the two on level 7 have none and become D:7*.
    add_vault(5, coord_def(30, 30), "dst", "ice_cave", "cold");
    add_vault(5, coord_def(31, 30), "dst", "ice_cave", "colder");
    add_vault(7, coord_def(31, 30), "dst", "ice_cave");
    add_vault(7, coord_def(32, 30), "dst", "ice_cave");
    // A marker without a name property still yields an entry, listed as "Buggy vault portal".
    add_vault(8, coord_def(30, 30), "", "");
    // The opening bracket is doubled in the output, since a single one would start a colour tag.
    add_vault(8, coord_def(31, 30), "overmap", "<odd> place");
    // Underscores turn into blanks and just the first letter is raised, so this becomes "Ice
    // Cave", a different name from the "Ice cave" made of ice_cave.
    add_vault(9, coord_def(30, 30), "dst", "ice_Cave");
    add_vault(9, coord_def(31, 30), "dst", "ice");

    // Names sort by their bytes after the first letter is upper-cased: '<'
    // before letters, "Ice" before "Ice Cave" before "Ice cave".
    EXPECT_EQ("<green>Portals:</green>\n"
              "<cyan>Labyrinth:</cyan> D:4* D:9\n"
              "<magenta>Abyss:</magenta> D:2\n"
              "<blue>Pan:</blue> D:20\n"
              "<lightgrey><<odd> place</lightgrey>: D:8\n"
              "<red>Bazaar</red>: D:3\n"
              "<lightgrey>Buggy vault portal</lightgrey>: D:8\n"
              "<lightgrey>Ice</lightgrey>: D:9\n"
              "<lightgrey>Ice Cave</lightgrey>: D:9\n"
              "<lightgrey>Ice cave</lightgrey>: D:5 (cold)  (colder) D:7*\n"
              "<lightgrey>Ziggurat</lightgrey>: D:6",
              section(overview_description_string(), "Portals"));

    // Without a cell colour a vault portal takes its display colour, the
    // shimmering blue, drawn when it is noted.
    add_vault(10, coord_def(33, 30), "dst", "shimmer", "", 0);
    // The flag guards the loop: without it the test would pass even if the vault had never been
    // recorded. No other vault here stands at (33, 30), so the cell is enough to pick out the
    // entry.
    bool found = false;
    for (const auto& entry : known_vault_colours)
        if (entry.first.pos == coord_def(33, 30))
        {
            found = true;
            EXPECT_TRUE(entry.second == BLUE || entry.second == LIGHTBLUE || entry.second == CYAN)
                << int(entry.second);
        }
    EXPECT_TRUE(found);
}

TEST_F(OverviewTest, NothingIsRecordedOffDungeonLevelsButTheEventIsSent)
{
    struct listener : dgn_event_listener
    {
        int heard = 0;
        bool notify_dgn_event(const dgn_event& e) override
        {
            heard += e.type == DET_PLAYER_IN_LOS;
            return true;
        }
    } ear;
    // The listener is bound to the cell, so it counts events sent for (10, 10).
    dungeon_event_dispatcher.register_listener(DET_PLAYER_IN_LOS, &ear, coord_def(10, 10));
    go_to(BRANCH_MAIN_DUNGEON, 3, LEVEL_LABYRINTH);
    grd(coord_def(10, 10)) = DNGN_ALTAR_ZIN;
    // Called directly because see cannot ask go_to for a labyrinth level.
    seen_notable_thing(DNGN_ALTAR_ZIN, coord_def(10, 10));
    EXPECT_EQ(1, ear.heard);
    EXPECT_TRUE(known_altars.empty());
    // The listener is a local object, so it is removed before it goes out of scope; the dispatcher
    // would otherwise keep a pointer to a dead object.
    dungeon_event_dispatcher.remove_listener(&ear, coord_def(10, 10));
}

TEST_F(OverviewTest, ForgettingTakesOneEntry)
{
    const coord_def pos(10, 10);
    const level_position here{dungeon_level(3), pos};
    go_to(BRANCH_MAIN_DUNGEON, 3);
    // The tables are filled by hand, because a cell holds one feature at a time and sightings
    // could not stack a portal, a vault and an altar on it. Each call below then peels off one
    // layer, in that order.
    known_portals[here] = PK_HELL;
    known_vault_names[here] = "Bazaar";
    known_vault_notes[here] = "";
    known_vault_colours[here] = 4;
    known_altars[here] = GOD_ZIN;

    EXPECT_TRUE(forget_notable_feature(here)); // the portal
    EXPECT_TRUE(known_portals.empty());
    EXPECT_EQ(1u, known_vault_names.size());
    EXPECT_TRUE(forget_notable_feature(here)); // the vault with its note and colour
    EXPECT_TRUE(known_vault_names.empty() && known_vault_notes.empty()
                && known_vault_colours.empty());
    EXPECT_TRUE(forget_notable_feature(here)); // the altar
    // With the three layers gone nothing matches the position, and the result is false.
    EXPECT_FALSE(forget_notable_feature(here));

    // A branch entry goes by the entrance now on the cell.
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ENTER_LAIR, pos);
    // The cell does hold the Lair entrance, but the Lair is recorded on level 3, so asking for
    // level 4 removes nothing.
    EXPECT_FALSE(forget_notable_feature(level_position{dungeon_level(4), pos}));
    EXPECT_TRUE(forget_notable_feature(here));
    EXPECT_TRUE(known_branch_entries.empty());
}

TEST_F(OverviewTest, SwappedAltarIsListedOnceAtItsNewCell)
{
    const coord_def orig(10, 10), dest(12, 10);
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ALTAR_ZIN, orig);
    // The target must not hold notable terrain when the record moves, or the call ends in an
    // assertion.
    grd(dest) = DNGN_FLOOR;
    EXPECT_TRUE(transfer_notable_feature(orig, dest));
    ASSERT_EQ(1u, known_altars.size());
    EXPECT_EQ(dest, known_altars.begin()->first.pos);
    const std::string text = overview_description_string();
    // The nine characters are the break plus "Zin: D:3". A star here would mean that the old cell
    // was still recorded as well.
    EXPECT_EQ("\nZin: D:3", text.substr(text.size() - 9));
    EXPECT_EQ(text.find("Zin:"), text.rfind("Zin:"));

    grd(coord_def(20, 20)) = DNGN_FLOOR;
    // Plain floor has no record to move, so the call reports false and does not assert.
    EXPECT_FALSE(transfer_notable_feature(coord_def(20, 20), coord_def(21, 20)));
}

// Each EXPECT_DEATH statement runs in a child process and its pattern is matched against the error
// output, so changes made inside one do not reach the other tests.
TEST(OverviewDeathTest, FailedAssertions)
{
    go_to(BRANCH_MAIN_DUNGEON, 3);
    grd(coord_def(10, 10)) = DNGN_ALTAR_ZIN;
    grd(coord_def(11, 10)) = DNGN_ALTAR_XOM;
    EXPECT_DEATH(transfer_notable_feature(coord_def(10, 10), coord_def(11, 10)),
                 "!is_notable_terrain\\(grd\\(dest\\)\\)");
    // The cell holds an altar and would fail the terrain check too; the expected message shows
    // that the two cells are compared first.
    EXPECT_DEATH(transfer_notable_feature(coord_def(10, 10), coord_def(10, 10)), "orig != dest");
    // The target is again an altar, so the bounds check has to come before the terrain check as
    // well, and before grd is read at column -1.
    EXPECT_DEATH(transfer_notable_feature(coord_def(-1, 10), coord_def(10, 10)),
                 "in_bounds\\(orig\\) && in_bounds\\(dest\\)");

    // Taking away the Lair's entrance leaves no branch that matches the feature, so the search
    // runs through to NUM_BRANCHES.
    EXPECT_DEATH(
        {
            branches[BRANCH_LAIR].entry_stairs = NUM_FEATURES;
            seen_notable_thing(DNGN_ENTER_LAIR, coord_def(10, 10));
        },
        "ASSERT\\(i != NUM_BRANCHES\\) in 'overmap.cc'");
}

TEST_F(OverviewTest, SaveRoundTrip)
{
    see(BRANCH_MAIN_DUNGEON, 2, DNGN_ENTER_ORCISH_MINES, coord_def(10, 10));
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ALTAR_BEOGH, coord_def(11, 10));
    see(BRANCH_MAIN_DUNGEON, 4, DNGN_ENTER_HELL, coord_def(12, 10));
    env.shop[0].type = 7;
    env.shop[0].pos = coord_def(13, 10);
    see(BRANCH_MAIN_DUNGEON, 5, DNGN_ENTER_SHOP, coord_def(13, 10));
    add_vault(6, coord_def(14, 10), "overmap", "sewer", "wet", 2);
    // Annotations belong to the saved overview too; one is on the Dungeon and one in a branch, so
    // the branch has to survive the trip.
    store_level_annotation("danger!", dungeon_level(7));
    store_level_annotation("ore", dungeon_level(2, BRANCH_ORCISH_MINES));
    const std::string before = overview_description_string();

    std::vector<unsigned char> buf;
    tag_writer out(&buf);
    marshall_overview(out);
    // Emptying the tables, annotations included, proves that what is compared later came out of
    // the buffer.
    clear_overview();
    EXPECT_EQ(heading + "You haven't discovered anything interesting yet.",
              overview_description_string());

    tag_reader in(&buf);
    unmarshall_overview(in);
    EXPECT_FALSE(in.damaged());
    // The reader has to use up exactly what the writer produced, or whatever follows in a save
    // would be read from the wrong place.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(before, overview_description_string());
    // There is a single vault, so the first element of each table is the one added above.
    EXPECT_EQ("wet", known_vault_notes.begin()->second);
    EXPECT_EQ(2, known_vault_colours.begin()->second);
}

TEST_F(OverviewTest, SaveDamagedInputIsRefused)
{
    see(BRANCH_MAIN_DUNGEON, 3, DNGN_ALTAR_BEOGH, coord_def(11, 10));
    store_level_annotation("note", dungeon_level(7));
    std::vector<unsigned char> good;
    tag_writer out(&good);
    marshall_overview(out);

    // Tries every proper prefix, from no bytes up to one short of the whole, so a cut inside any
    // field has to be noticed.
    for (size_t cut = 0; cut < good.size(); ++cut)
    {
        std::vector<unsigned char> truncated(good.begin(), good.begin() + cut);
        tag_reader in(&truncated);
        unmarshall_overview(in);
        EXPECT_TRUE(in.damaged()) << cut;
    }

    // The altar entry follows the three counts: x, y, the level (branch
    // byte, depth, kind byte) and the god as a long.
    const auto corrupt = [&](size_t at, unsigned char value)
    {
        // A fresh copy per call keeps the changes apart, so each result comes from one altered
        // byte.
        std::vector<unsigned char> bad = good;
        bad[at] = value;
        tag_reader in(&bad);
        unmarshall_overview(in);
        return in.damaged();
    };
    // Three counts of four bytes put the altar at offset 12. This holds while no other sighting is
    // written ahead of it.
    const size_t altar_pos = 4 + 4 + 4;
    // Gives 12 + 4 + 4 + 1 + 4 + 1 + 3 = 29. Numbers are stored with the high byte first, so the
    // low byte is the last of the four.
    const size_t altar_god = altar_pos + 4 + 4 + 1 + 4 + 1 + 3; // its low byte
    // The control case: a changed but valid god is accepted, so the refusals below come from the
    // values and not from touching the buffer.
    EXPECT_FALSE(corrupt(altar_god, NUM_GODS - 1));
    EXPECT_TRUE(corrupt(altar_god, NUM_GODS));
    EXPECT_TRUE(corrupt(altar_god, 0));
    EXPECT_TRUE(corrupt(altar_pos + 3, 200));          // x off the map
    EXPECT_TRUE(corrupt(altar_pos + 8, NUM_BRANCHES)); // no such branch
    EXPECT_TRUE(corrupt(altar_pos + 12, 40));          // the Dungeon has 27 levels
    EXPECT_TRUE(corrupt(altar_pos + 13, 1));           // a labyrinth
}

TEST_F(OverviewTest, CommandShowsTheTextLineByLine)
{
    store_level_annotation("watch the long corridor on the east side of this level, it has a "
                           "hidden trap today",
                           dungeon_level(3));
    // With a game in progress the closing redraw leaves the text screen.
    yorel_state.need_save = true;
    // What the pager shows while it waits for its key.
    std::vector<std::string> shown;
    // The text has to be read while the pager waits, because the screen is redrawn once the
    // command ends.
    key_wait_observer = [&shown]
    {
        for (int row = 1; row <= 12; ++row)
            shown.push_back(screen_line_text(row, TEXT_REGION_CRT));
    };
    // The key is queued beforehand; otherwise the command would wait for input.
    add_key_to_buffer(ESCAPE);
    display_overview();
    // The observer refers to the local vector, so it is taken out before that goes away.
    key_wait_observer = nullptr;
    // Twelve rows mean the pager waited exactly once; a second wait would have added twelve more.
    // The check stops the test before the rows are indexed.
    ASSERT_EQ(12u, shown.size());
    // Row r is stored at index r - 1, so this is the second row, below the heading. An annotation
    // alone does not count as a discovery.
    EXPECT_EQ("You haven't discovered anything interesting yet.", shown[1]);
    // The annotation line passes 75 columns, so its first blank after them
    // breaks it; the colour mark-up takes no room and is not shown.
    EXPECT_EQ(" 3: watch the long corridor on the east side of this level, it has a hidden trap",
              shown[6]);
    // "hidden" ends in column 75, and the blank in column 76 comes too early to break at. The next
    // one follows "trap", which ends in column 80, so this word opens the next row and the blank
    // itself is dropped.
    EXPECT_EQ("today", shown[7]);
}
