// Placing a map on the level the player is on: the entrance feature read
// from the map's tags, the markers and changed cells of a map placed during
// play, the whole-level maps that need clobber, and the announcements of
// level flags.
#include "levelgen/map_on_level.h"

#include <cctype>

#include <gtest/gtest.h>

#include "levelgen/dgn_grid.h"
#include "map_test_fixture.h"
#include "player/mutation.h"
#include "world/branch.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"

namespace
{
// These tags keep the map from being mirrored or turned, so its glyphs land where the tests
// compute them.
const char* const FIXED = "no_hmirror no_vmirror no_rotate";

// A marker that counts its activations.
class counting_marker : public map_marker
{
public:
    explicit counting_marker(const coord_def& p) : map_marker(MARKER_WIZ_PROPS, p) {}
    // A clone starts counting from zero again, so the tests must read the count from the marker
    // they added, not from a copy.
    map_marker* clone() const override { return new counting_marker(pos); }
    std::string describe() const override { return "counting"; }
    void activate(bool) override { ++activations; }
    int activations = 0;
};

class MapOnLevelTest : public MapPlacementTest
{
protected:
    // The messages with the wrapped lines of each joined again: a line
    // that does not begin with a capital continues the one before.
    static std::vector<std::string> joined_messages()
    {
        std::vector<std::string> out;
        for (const std::string& line : messages())
        {
            // A message line is the channel number, ": " and the text, and each line must contain
            // that separator. The index points at the first character of the text.
            const size_t text = line.find(": ") + 2;
            // The cast is needed because isupper is undefined for negative char values. Joining
            // works for the level flag messages since each has a single capital, at its start; a
            // wrapped line that began with a capital would count as a new message.
            if (!out.empty() && !isupper(static_cast<unsigned char>(line[text])))
                out.back() += " " + line.substr(text);
            else
                out.push_back(line);
        }
        return out;
    }

    void SetUp() override
    {
        MapPlacementTest::SetUp();
        // Set after the base class's own set-up, so that its value wins: tests here place maps as
        // if during play unless they turn generation back on.
        generating_level = false;
        you.mutations[MUT_TELEPORT_CONTROL] = 0;
    }
    void TearDown() override
    {
        you.mutations[MUT_TELEPORT_CONTROL] = 0;
        // The markers live in the global env and would otherwise outlast the test that added them.
        env.markers.clear();
        MapPlacementTest::TearDown();
    }
};

TEST_F(MapOnLevelTest, EntranceFeatureFromTags)
{
    // Floor is the answer when no tag names a feature. In the list of four tags, "nowhere" is no
    // branch and the Dungeon has no stairs, so both are passed over and the labyrinth wins before
    // "pan_entry" is read. The text must end right after "_entry", so "lab_entryway" does not
    // count.
    const struct
    {
        const char* tags;
        int feature;
    } cases[] = {
        {"", DNGN_FLOOR},
        {"lab_entry", DNGN_ENTER_LABYRINTH},
        {"bzr_entry", DNGN_ENTER_PORTAL_VAULT},
        {"hell_entry", DNGN_ENTER_HELL},
        {"pan_entry", DNGN_ENTER_PANDEMONIUM},
        {"abyss_entry", DNGN_ENTER_ABYSS},
        // The Dungeon has no entry stairs; branch abbreviations in any case.
        {"d_entry", DNGN_FLOOR},
        {"orc_entry", branches[BRANCH_ORCISH_MINES].entry_stairs},
        {"ORC_entry", branches[BRANCH_ORCISH_MINES].entry_stairs},
        // The first tag naming a feature decides.
        {"nowhere_entry d_entry lab_entry pan_entry", DNGN_ENTER_LABYRINTH},
        {"lab_entryway", DNGN_FLOOR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.feature, map_entrance_feature(make_map("m", MAP_FLOAT, "", c.tags))) << c.tags;
}

TEST_F(MapOnLevelTest, PlacedDuringPlayActivatesMarkersAndMarksUnseenCells)
{
    // The map will cover rows 18 to 22, which is 4 to 8 rows above the player, so that part of it
    // is in sight and part is not. Sight has to be worked out again after the move, before
    // player_sees_cell is asked.
    you.move_to_pos(coord_def(40, 26));
    update_player_los();
    // An 11 x 5 map centred on (40, 20), blank but for its top-left glyph
    // at (35, 18), whose cell loses its markers to the map. Counting
    // markers stand on every other cell of a box larger than the map.
    std::vector<std::string> lines(5, std::string(11, ' '));
    lines[0][0] = '.';
    // These pointers are read again after the placement, so they must belong to markers that
    // survive it; that is why (35, 18) gets none. The box holds 21 x 17 - 1 = 356 markers, of
    // which 54 lie inside the map.
    std::vector<counting_marker*> markers;
    for (int x = 30; x <= 50; ++x)
        for (int y = 12; y <= 28; ++y)
            if (coord_def(x, y) != coord_def(35, 18))
            {
                markers.push_back(new counting_marker(coord_def(x, y)));
                env.markers.add_marker(markers.back());
            }

    map_def m = make_map("here", MAP_FLOAT, rows(lines), FIXED);
    ASSERT_TRUE(place_map_on_level(&m, false, true, coord_def(40, 20)));
    const vault_placement& place = placed_maps.back();
    // The map is centred on the requested cell: 40 - 11 / 2 = 35 and 20 - 5 / 2 = 18.
    ASSERT_EQ(coord_def(35, 18), place.pos);
    auto inside = [&](const coord_def& c)
    {
        return c.x >= place.pos.x && c.x < place.pos.x + place.size.x && c.y >= place.pos.y
               && c.y < place.pos.y + place.size.y;
    };
    // A marker inside the map's rectangle is activated exactly once, even under a blank glyph that
    // leaves its cell alone. Those outside stay untouched.
    for (const counting_marker* marker : markers)
        EXPECT_EQ(inside(marker->pos) ? 1 : 0, marker->activations)
            << marker->pos.x << "," << marker->pos.y;
    int seen = 0, unseen = 0;
    for (int x = place.pos.x; x < place.pos.x + place.size.x; ++x)
        for (int y = place.pos.y; y < place.pos.y + place.size.y; ++y)
        {
            const coord_def c(x, y);
            // Only cells out of the player's sight are flagged as changed.
            const bool changed = env.remembered_map(c).knowledge & MAP_CHANGED_FLAG;
            EXPECT_EQ(!player_sees_cell(c), changed) << x << "," << y;
            (player_sees_cell(c) ? seen : unseen)++;
        }
    // Without both kinds of cell the comparison in the loop would prove only half of the rule.
    EXPECT_GT(seen, 0);
    EXPECT_GT(unseen, 0);
    EXPECT_FALSE(map_colour_grid);
}

TEST_F(MapOnLevelTest, PlacedDuringGenerationLeavesMarkersAndCellsAlone)
{
    // Overrides SetUp's value. The call below passes the same arguments as in the test during
    // play, yet neither the activation nor the changed flag may follow.
    generating_level = true;
    counting_marker* marker = new counting_marker(coord_def(40, 20));
    env.markers.add_marker(marker);
    map_def m = make_map("here", MAP_FLOAT, block(3, 3), FIXED);
    ASSERT_TRUE(place_map_on_level(&m, false, true, coord_def(40, 20)));
    EXPECT_EQ(0, marker->activations);
    EXPECT_FALSE(env.remembered_map(coord_def(40, 20)).knowledge & MAP_CHANGED_FLAG);
}

// A whole-level map: rock around a floor room.
static std::string encompass_grid()
{
    std::vector<std::string> lines(GYM, std::string(GXM, 'x'));
    // The room spans columns 10 to 29 and rows 10 to 19. Twenty characters replace twenty, so each
    // row keeps its full width of GXM.
    for (int y = 10; y < 20; ++y)
        lines[y].replace(10, 20, std::string(20, '.'));
    std::string out;
    for (const std::string& l : lines)
        out += "map('" + l + "') ";
    return out;
}

TEST_F(MapOnLevelTest, EncompassMapNeedsClobber)
{
    // The rat and the marker both stand outside the map's room, so their removal later shows that
    // the whole level is wiped, not just the room.
    monsters& rat = put_monster(MONS_RAT, coord_def(45, 35));
    env.markers.add_marker(new counting_marker(coord_def(50, 50)));
    map_def m = make_map("whole", MAP_ENCOMPASS, encompass_grid(), FIXED);

    // The second argument is clobber. A refusal must come before anything is changed: the checks
    // below find terrain, rat, marker and placed_maps as they were.
    EXPECT_FALSE(place_map_on_level(&m, false, false));
    EXPECT_EQ(std::vector<std::string>{std::to_string(MSGCH_DIAGNOSTICS)
                                       + ": Cannot generate encompass map 'whole' without "
                                         "clobber=true"},
              messages());
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(5, 5)));
    EXPECT_EQ(MONS_RAT, rat.type);
    EXPECT_EQ(1u, env.markers.size());
    EXPECT_TRUE(placed_maps.empty());

    ASSERT_TRUE(place_map_on_level(&m, true, false));
    // Generation must not be left switched on, or a later placement during play would skip
    // activating its markers.
    EXPECT_FALSE(generating_level);
    EXPECT_EQ(DNGN_ROCK_WALL, grd(coord_def(5, 5)));
    EXPECT_EQ(NON_MONSTER, mgrd(coord_def(45, 35)));
    EXPECT_EQ(0u, env.markers.size());
    ASSERT_EQ(1u, placed_maps.size());
    // The player was moved into the map's room.
    EXPECT_EQ(DNGN_FLOOR, grd(you.pos()));
    // The bounds are half-open, matching the room's columns 10 to 29 and rows 10 to 19.
    EXPECT_TRUE(you.pos().x >= 10 && you.pos().x < 30 && you.pos().y >= 10 && you.pos().y < 20);
}

TEST_F(MapOnLevelTest, LevelFlagMessagesOnlyOnChangeAndNotSilent)
{
    const std::string warn = std::to_string(MSGCH_WARN) + ": ";
    const std::string recovery = std::to_string(MSGCH_RECOVERY) + ": ";
    const std::string warps = "You sense the appearance of a powerful magical force which warps "
                              "space.";
    const std::string no_map =
        "A powerful force appears that prevents you from remembering where you've been.";
    const std::string warped = "You sense the disappearance of a powerful magical force which "
                               "warped space.";
    const std::string mapped = "You sense the disappearance of the force that prevented you from "
                               "remembering where you've been.";
    // In each case, set chooses between set_level_flags and unset_level_flags, and changed is the
    // expected return value. It is false when the bits already stand as asked, and true for a real
    // change even if nothing is said. The messages about warped space need control, the player's
    // teleport control; those about remembering the way do not.
    const struct
    {
        unsigned start;
        bool set;
        unsigned flags;
        bool silent;
        bool control;
        bool changed;
        std::vector<std::string> said;
    } cases[] = {
        {0, true, BFLAG_NO_TELE_CONTROL, false, true, true, {warn + warps}},
        {0, true, BFLAG_NO_TELE_CONTROL, false, false, true, {}},
        {0, true, BFLAG_NO_TELE_CONTROL | BFLAG_NOT_MAPPABLE, true, true, true, {}},
        {0, true, BFLAG_NOT_MAPPABLE, false, false, true, {warn + no_map}},
        {BFLAG_NOT_MAPPABLE, true, BFLAG_NOT_MAPPABLE, false, true, false, {}},
        {BFLAG_NO_TELE_CONTROL | BFLAG_NOT_MAPPABLE,
         false,
         BFLAG_NO_TELE_CONTROL | BFLAG_NOT_MAPPABLE,
         false,
         true,
         true,
         {recovery + warped, recovery + mapped}},
        {BFLAG_NO_TELE_CONTROL, false, BFLAG_NO_TELE_CONTROL, false, false, true, {}},
        {BFLAG_NO_TELE_CONTROL, false, BFLAG_NO_TELE_CONTROL, true, true, true, {}},
        {0, false, BFLAG_NOT_MAPPABLE, false, true, false, {}},
        // A flag that changes nothing the player notices is still reported.
        {0, true, BFLAG_NO_MAGIC_MAP, false, true, true, {}},
    };
    for (const auto& c : cases)
    {
        env.level_flags = c.start;
        you.mutations[MUT_TELEPORT_CONTROL] = c.control ? 1 : 0;
        // Emptied for each case, so that messages of the case before do not count.
        clear_message_history();
        const bool changed =
            c.set ? set_level_flags(c.flags, c.silent) : unset_level_flags(c.flags, c.silent);
        EXPECT_EQ(c.changed, changed) << c.start << " " << c.flags;
        EXPECT_EQ(c.said, joined_messages()) << c.start << " " << c.flags;
        // The whole word is compared, so bits that were not asked for must keep their value.
        EXPECT_EQ(c.set ? (c.start | c.flags) : (c.start & ~c.flags), env.level_flags);
    }
    // The last case leaves BFLAG_NO_MAGIC_MAP set in the global env, where a later test could see
    // it.
    env.level_flags = 0;
}
} // namespace
