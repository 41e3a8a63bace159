// The wizard commands on the dungeon, driven through their keys with typed
// answers: stairs and level changes by level kind and branch, the branch
// list, mapping, portals, shops, features, traps, level maps, the
// exploration timer and the monster path test.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "actions/level_change.h"
#include "actions/stairs.h"
#include "config/ylua.h"
#include "dungeon_rules/magic_mapping.h"
#include "files/enter_level.h"
#include "item_rules/shopping.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "map_list_fixture.h"
#include "monster_rules/mon_names.h"
#include "player/burden.h"
#include "player/player_rates.h"
#include "player_rules/player_move.h"
#include "travel/travel_cache.h"
#include "view/viewport.h"
#include "wizard/wizard_dungeon.h"
#include "wizard_fixture.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"
#include "world/traps.h"

namespace
{
// Drives the wizard's dungeon commands by feeding a key and its typed answers to dispatch(), then
// checks the global player, grid and level tables and the messages that said() returns. The
// fixture swaps the level loader for a recorder, so a level change leaves its arguments in
// loaded() while the test's own level stays in place. Tests that look at the record reset it
// before a further command when they need a fresh count. Branch depths, markers and placed maps
// are global too, which is why TearDown puts them back before the base fixture finishes.
struct loader_record
{
    // Counts calls, so 0 proves that a refused command never reached the loader. The other fields
    // start at -1 to tell "not recorded" from a real value of 0.
    int count = 0;
    int stair = -1;
    int old_depth = -1;
    int old_branch = -1;
    int direction = -1; // the game's direction when the level was entered
};

// The recorder is a free function with no fixture to write to, so the record is a function-level
// static. It outlives a test, and assigning a fresh loader_record() through the returned reference
// resets it.
loader_record& loaded()
{
    static loader_record record;
    return record;
}

// Records the level change and leaves the level as it is.
bool recording_loader(int stair, load_mode_type, int, int old_depth, int old_branch)
{
    loaded().count++;
    loaded().stair = stair;
    loaded().old_depth = old_depth;
    loaded().old_branch = old_branch;
    // Taken at the moment of the call, because the Abyss test needs the direction in force on
    // entry, not whatever it is once the command has returned.
    loaded().direction = you.game_direction;
    return false;
}

// The spaces at both ends keep these tags apart from the ones make_map puts before them. With
// flips and rotation barred, a map lies as it was written, so single cells can be checked.
const char* const FIXED = " no_hmirror no_vmirror no_rotate ";

class WizardDungeonTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        init_monster_name_cache();
        init_dungeon_lua();
        // Must be in place before any command that changes level, or the real loader would run.
        level_loader = recording_loader;
        loaded() = loader_record();
        travel_cache.clear();
        clear_placed_maps();
        // Tests rewrite start_depth in the global branch table. The copy is indexed by branch
        // number and is emptied first, so entry i belongs to branch i when TearDown writes it
        // back.
        saved_start_depths.clear();
        for (int i = 0; i < NUM_BRANCHES; ++i)
            saved_start_depths.push_back(branches[i].start_depth);
    }
    void TearDown() override
    {
        level_loader = enter_level;
        // One test sets this to 0 to play a character that began in the Abyss; later tests expect
        // the usual 1.
        you.game_direction = 1;
        travel_cache.clear();
        clear_placed_maps();
        env.markers.clear();
        for (int i = 0; i < NUM_BRANCHES; ++i)
            branches[i].start_depth = saved_start_depths[i];
        WizardTest::TearDown();
    }

    // The player on the depth (1-based) of the branch.
    static void place_player(int branch, int depth, int level_type = LEVEL_DUNGEON)
    {
        you.branch = static_cast<branch_type>(branch);
        you.your_level = branch_absolute_depth(branch, depth);
        you.level_type = static_cast<level_kind_type>(level_type);
    }

    static map_def make_map(const std::string& name, int orient, const std::string& main,
                            const std::string& tags = "")
    {
        map_def m;
        m.name = name;
        m.orient = orient;
        // The leading space and the one that opens FIXED set off the caller's tags on both sides,
        // so "foo_bar" stands as a whole word.
        m.tags = std::string(" ") + tags + FIXED;
        m.main.set_file("test.des");
        m.main.add(1, main);
        return m;
    }

    map_list_scope maps;
    std::vector<int> saved_start_depths;
};

TEST_F(WizardDungeonTest, StairsLeaveByTheLevelKindAndThePlaceInTheBranch)
{
    // In the main dungeon "<" depends on depth: stone stairs on level 1, an escape hatch on level
    // 5. Below that the bottom level decides: 27 in the main dungeon and 4 in the Orcish Mines
    // refuse ">".
    const struct
    {
        int level_type;
        int branch;
        int depth;
        int key;
        int feature; // 0: refused with the text
        const char* text;
    } cases[] = {
        {LEVEL_ABYSS, 0, 5, '>', DNGN_EXIT_ABYSS, ""},
        {LEVEL_ABYSS, 0, 5, '<', DNGN_EXIT_ABYSS, ""},
        {LEVEL_PANDEMONIUM, 0, 5, '>', DNGN_TRANSIT_PANDEMONIUM, ""},
        {LEVEL_PANDEMONIUM, 0, 5, '<', DNGN_EXIT_PANDEMONIUM, ""},
        {LEVEL_PORTAL_VAULT, 0, 5, '>', DNGN_EXIT_PORTAL_VAULT, ""},
        {LEVEL_LABYRINTH, 0, 5, '<', DNGN_ESCAPE_HATCH_UP, ""},
        {LEVEL_LABYRINTH, 0, 5, '>', 0, "Can't go down in the Labyrinth.\n"},
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, 1, '<', DNGN_STONE_STAIRS_UP_I, ""},
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, 5, '<', DNGN_ESCAPE_HATCH_UP, ""},
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, 5, '>', DNGN_STONE_STAIRS_DOWN_I, ""},
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, 27, '>', 0,
         "Can't go down from the bottom of a branch.\n"},
        {LEVEL_DUNGEON, BRANCH_ORCISH_MINES, 1, '<', DNGN_RETURN_FROM_ORCISH_MINES, ""},
        {LEVEL_DUNGEON, BRANCH_ORCISH_MINES, 4, '>', 0,
         "Can't go down from the bottom of a branch.\n"},
        {LEVEL_DUNGEON, BRANCH_VESTIBULE_OF_HELL, 1, '<', DNGN_EXIT_HELL, ""},
        {LEVEL_DUNGEON, BRANCH_DIS, 1, '<', 0, "This branch has no exit stairs defined.\n"},
        {7, 0, 5, '<', 0, "Unknown level type.\n"},
    };
    for (const auto& c : cases)
    {
        place_player(c.branch, c.depth, c.level_type);
        // Floor again for each case, since the case before may have left a stair here; a refusal
        // is recognised by the floor staying.
        grd(you.pos()) = DNGN_FLOOR;
        // Drops messages left from earlier, so the exact comparison below sees this command's text
        // alone.
        said();
        dispatch(c.key);
        const std::string label = std::to_string(c.level_type) + " " + std::to_string(c.branch)
                                  + ":" + std::to_string(c.depth) + " " + char(c.key);
        // A feature of 0 in the table stands for a refusal, hence the floor is expected in its
        // place.
        EXPECT_EQ(grd(you.pos()), c.feature ? c.feature : DNGN_FLOOR) << label;
        EXPECT_EQ(said(), c.text) << label;
        EXPECT_FALSE(you.turn_is_over);
    }
}

TEST_F(WizardDungeonTest, LevelChangesFollowTheExitFeature)
{
    // Down from D:5 by stone stairs, which arrive on D:6.
    place_player(BRANCH_MAIN_DUNGEON, 5);
    dispatch('d');
    EXPECT_EQ(loaded().count, 1);
    EXPECT_EQ(loaded().stair, DNGN_STONE_STAIRS_DOWN_I);
    EXPECT_EQ(loaded().old_depth, branch_absolute_depth(BRANCH_MAIN_DUNGEON, 5));
    // The player's depth has already moved on to D:6 although the recorder loaded nothing: the
    // command sets it itself, and the old depth reaches the loader as an argument.
    EXPECT_EQ(you.your_level, branch_absolute_depth(BRANCH_MAIN_DUNGEON, 6));

    // Up from the labyrinth through an escape hatch; down is refused.
    place_player(BRANCH_MAIN_DUNGEON, 5, LEVEL_LABYRINTH);
    loaded() = loader_record();
    said();
    dispatch('D');
    // The record is not reset between "D" and "U", so the count of 1 further down also confirms
    // that the refused "D" added nothing.
    EXPECT_EQ(loaded().count, 0);
    EXPECT_TRUE(has(said(), "Can't go down in the Labyrinth."));
    dispatch('U');
    EXPECT_EQ(loaded().count, 1);
    EXPECT_EQ(you.level_type, LEVEL_DUNGEON);

    // A portal vault's own down stair is taken from where it lies.
    place_player(BRANCH_MAIN_DUNGEON, 5, LEVEL_PORTAL_VAULT);
    // Away from the player's cell, and the second kind of stair rather than the first, so finding
    // DNGN_STONE_STAIRS_DOWN_II in the record shows that this very stair was used.
    grd[12][7] = DNGN_STONE_STAIRS_DOWN_II;
    loaded() = loader_record();
    dispatch('d');
    EXPECT_EQ(loaded().count, 1);
    EXPECT_EQ(loaded().stair, DNGN_STONE_STAIRS_DOWN_II);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(WizardDungeonTest, GotoLevelTakesTheBranchAndDepthAsked)
{
    place_player(BRANCH_MAIN_DUNGEON, 2);
    const int old_depth = you.your_level;
    // The answer is the branch letter followed by the depth within that branch, ended by Enter. D4
    // lies below D2, so the arrival is by a down stair.
    dispatch('~', "D4\r");
    EXPECT_EQ(loaded().count, 1);
    EXPECT_EQ(loaded().stair, DNGN_STONE_STAIRS_DOWN_I);
    EXPECT_EQ(loaded().old_depth, old_depth);
    EXPECT_EQ(you.your_level, branch_absolute_depth(BRANCH_MAIN_DUNGEON, 4));

    // Down into the first level of a branch arrives by its entrance.
    branches[BRANCH_ORCISH_MINES].start_depth = 6;
    loaded() = loader_record();
    dispatch('~', "O1\r");
    EXPECT_EQ(loaded().stair, branches[BRANCH_ORCISH_MINES].entry_stairs);
    EXPECT_EQ(you.branch, BRANCH_ORCISH_MINES);

    // A depth past the branch's last level is refused.
    loaded() = loader_record();
    said();
    // The Mines end at level 4, so 9 is out of range. The branch checked afterwards is still the
    // Mines because the previous jump left the player there.
    dispatch('~', "O9\r");
    EXPECT_EQ(loaded().count, 0);
    EXPECT_TRUE(has(said(), "Okay, then."));
    EXPECT_EQ(you.branch, BRANCH_ORCISH_MINES);
}

TEST_F(WizardDungeonTest, GotoLevelFromTheStartingAbyssArrivesWhereAsked)
{
    // A character that began in the Abyss has not reached the dungeon: its
    // first dungeon level would be taken for D:1 whatever branch was asked.
    branches[BRANCH_LAIR].start_depth = 10;
    place_player(BRANCH_MAIN_DUNGEON, 1, LEVEL_ABYSS);
    // The state of a character who has not yet entered the dungeon. The recorder must see 1, so
    // the command has to change it before it calls the loader, not after.
    you.game_direction = 0;
    dispatch('~', "L6\r");
    EXPECT_EQ(loaded().count, 1);
    EXPECT_EQ(loaded().direction, 1) << "the dungeon is reached at the level asked for";
    EXPECT_EQ(you.branch, BRANCH_LAIR);
    EXPECT_EQ(you.your_level, branch_absolute_depth(BRANCH_LAIR, 6));
}

TEST_F(WizardDungeonTest, TheBranchListNamesPlacedBranchesAndMissingSwampOrShoals)
{
    // Starts at 1 to leave the main dungeon's own entry alone. A depth of -1 marks a branch as not
    // placed; the Swamp is reported as missing, while the other unplaced branches are passed over
    // in silence.
    for (int i = 1; i < NUM_BRANCHES; ++i)
        branches[i].start_depth = -1;
    branches[BRANCH_LAIR].start_depth = 8;
    // start_depth counts within the parent branch: 3 for the Shoals is printed as level 3 of Lair,
    // not of the dungeon.
    branches[BRANCH_SHOALS].start_depth = 3;
    said();
    dispatch(':');
    EXPECT_EQ(said(), "Branch 4 (the Lair of Beasts) is on level 8 of D\n"
                      "Branch 5 (the Swamp) was not generated this game\n"
                      "Branch 6 (the Shoals) is on level 3 of Lair\n");
}

TEST_F(WizardDungeonTest, MappingAsksBeforeLiftingABan)
{
    env.level_flags = BFLAG_NOT_MAPPABLE | BFLAG_NO_MAGIC_MAP;
    said();
    // Refusing must leave both flags set and the level unknown; a command that cleared them before
    // asking would fail here.
    dispatch('{', "n");
    EXPECT_TRUE(has(said(), "Okay, then."));
    EXPECT_EQ(env.level_flags, unsigned(BFLAG_NOT_MAPPABLE | BFLAG_NO_MAGIC_MAP));
    EXPECT_FALSE(env.remembered_map(coord_def(5, 5)).known());

    dispatch('{', "y");
    // Both bans are lifted, not just one of them. The cells (5, 5) and (75, 65) lie far apart,
    // which shows that the mapping is not confined to the player's surroundings.
    EXPECT_EQ(env.level_flags, 0u);
    EXPECT_TRUE(env.remembered_map(coord_def(5, 5)).known());
    EXPECT_TRUE(env.remembered_map(coord_def(75, 65)).known());
}

TEST_F(WizardDungeonTest, PortalsLeadToANamedOrTaggedMap)
{
    add_parsed_map(make_map("bazaar", MAP_ENCOMPASS, "map('.')"));
    // The name and the tag differ, so the destination shows which of the two was matched.
    add_parsed_map(make_map("market_hall", MAP_ENCOMPASS, "map('.')", "foo_bar"));

    // Answers are trimmed and inner spaces become underscores: "  foo bar " turns into foo_bar,
    // which is a tag, and the portal keeps the tag as its destination instead of market_hall.
    // Enter alone selects bazaar.
    const struct
    {
        const char* answer;
        const char* dest; // null: refused
    } cases[] = {
        {"\r", "bazaar"},
        {"  foo bar \r", "foo_bar"},
        {"market hall\r", "market_hall"},
        {"nowhere\r", nullptr},
        {"\x1b", nullptr},
    };
    for (const auto& c : cases)
    {
        // All cases use the same cell, so a marker from an earlier case would be found there and a
        // refusal would look like a success.
        env.markers.clear();
        grd(you.pos()) = DNGN_FLOOR;
        said();
        dispatch('P', c.answer);
        const std::string text = said();
        map_marker* marker = env.markers.find_marker(you.pos(), MARKER_WIZ_PROPS);
        if (!c.dest)
        {
            EXPECT_EQ(grd(you.pos()), DNGN_FLOOR) << c.answer;
            EXPECT_EQ(marker, nullptr) << c.answer;
            continue;
        }
        EXPECT_EQ(grd(you.pos()), DNGN_ENTER_PORTAL_VAULT) << c.answer;
        // ASSERT rather than EXPECT, because the next lines read through the pointer.
        ASSERT_NE(marker, nullptr) << c.answer;
        EXPECT_EQ(marker->property("dst"), c.dest);
        EXPECT_EQ(marker->property("desc"), std::string("wizard portal, dest = ") + c.dest);
    }
    said();
    dispatch('P', "no where\r");
    EXPECT_TRUE(has(said(), "No map named 'no_where' or tagged 'no_where'."));
}

TEST_F(WizardDungeonTest, ShopsNeedFloorAFreeSlotAndAKnownKind)
{
    grd(you.pos()) = DNGN_ROCK_WALL;
    said();
    dispatch('\\', "weapon\r");
    EXPECT_TRUE(has(said(), "not enough floor space"));
    // The refusal comes before the question: the answer stays untyped.
    pending_keys().clear();
    EXPECT_EQ(grd(you.pos()), DNGN_ROCK_WALL);

    grd(you.pos()) = DNGN_FLOOR;
    // The message shows the answer in lower case with its star still on, which also shows that the
    // case of what is typed does not matter.
    dispatch('\\', "Bogus*\r");
    EXPECT_TRUE(has(said(), "Bad shop type: \"bogus*\""));
    // A bad kind must not use up the slot, as the next shop is expected to land in slot 0.
    EXPECT_EQ(env.shop[0].type, SHOP_UNASSIGNED);

    dispatch('\\', "\r");
    EXPECT_EQ(env.shop[0].type, SHOP_UNASSIGNED);

    dispatch('\\', "weapon*\r");
    EXPECT_TRUE(has(said(), "Done."));
    EXPECT_EQ(grd(you.pos()), DNGN_ENTER_SHOP);
    EXPECT_EQ(env.shop[0].type, 0);

    // The previous cell now holds a shop entrance and is no longer floor, so each further shop
    // needs a cell of its own.
    you.move_to_pos(coord_def(30, 30));
    dispatch('\\', "random\r");
    EXPECT_EQ(grd(you.pos()), DNGN_ENTER_SHOP);
    // The kind is left to chance, so the test asks only that slot 1 was taken.
    EXPECT_NE(env.shop[1].type, SHOP_UNASSIGNED);

    // Both feature commands hand the shop to the shop command.
    you.move_to_pos(coord_def(20, 30));
    // Two answers in a row: the first picks the feature, the second is read by the shop command's
    // own question. The shop goes into slot 2, the next free one.
    dispatch('(', "80\r" "book\r");
    EXPECT_EQ(env.shop[2].type, 7);
    you.move_to_pos(coord_def(20, 20));
    dispatch(')', "enter shop\r" "food\r");
    EXPECT_EQ(env.shop[3].type, 8);

    // Fills just the slots that are still free. The player then stands on plain floor, so a lack
    // of slots is the one reason left to refuse.
    for (int i = 0; i < MAX_SHOPS; ++i)
        if (env.shop[i].type == SHOP_UNASSIGNED)
            env.shop[i].type = 11;
    you.move_to_pos(coord_def(10, 10));
    said();
    dispatch('\\', "weapon\r");
    EXPECT_TRUE(has(said(), "There are too many shops on this level."));
    pending_keys().clear();
    EXPECT_EQ(grd(you.pos()), DNGN_FLOOR);
}

TEST_F(WizardDungeonTest, FeaturesByNumberAndByName)
{
    // Numbers from 1 to 207 are in range, so 0, 208 and -4 are turned down like text or Escape.
    // Names are lowered and joined with underscores, "Closed Door" giving closed_door. A part of a
    // name is enough if it fits one feature, as exit_portal does; altar fits several and changes
    // nothing.
    const struct
    {
        int key;
        const char* answer;
        int feature; // the player's cell afterwards
        const char* text;
    } cases[] = {
        {'(', "61\r", DNGN_LAVA, ""},
        {'(', "0\r", DNGN_FLOOR, "Okay, then."},
        {'(', "abc\r", DNGN_FLOOR, "Okay, then."},
        {'(', "208\r", DNGN_FLOOR, "Okay, then."},
        {'(', "-4\r", DNGN_FLOOR, "Okay, then."},
        {'(', "\x1b", DNGN_FLOOR, "Okay, then."},
        {')', "lava\r", DNGN_LAVA, "Setting (40,35) to lava (61)"},
        {')', "Closed Door\r", DNGN_CLOSED_DOOR, "Setting (40,35) to closed_door (1)"},
        {')', "\r", DNGN_FLOOR, "Okay, then."},
        {')', "no such thing\r", DNGN_FLOOR, "No features matching 'no_such_thing'"},
        {')', "altar\r", DNGN_FLOOR,
         "No exact match for feature 'altar', possible matches are: altar_zin, "},
        {')', "exit_portal\r", DNGN_EXIT_PORTAL_VAULT,
         "Setting (40,35) to exit_portal_vault (161)"},
    };
    for (const auto& c : cases)
    {
        grd(you.pos()) = DNGN_FLOOR;
        // A leftover tile variant of 9 that must be back at 0 once a new feature is set; otherwise
        // the cell would keep a look chosen for the old one.
        env.tile_flavours(you.pos()).special = 9;
        said();
        dispatch(c.key, c.answer);
        const std::string text = said();
        EXPECT_EQ(grd(you.pos()), c.feature) << c.answer;
        EXPECT_TRUE(has(text, c.text)) << c.answer << text;
        if (c.feature != DNGN_FLOOR)
        {
            EXPECT_EQ(env.tile_flavours(you.pos()).special, 0) << c.answer;
        }
    }
    // A number in range without a key name is no feature.
    for (int n = 1; n <= 207; ++n)
        if (!*feature_key_name(n))
        {
            grd(you.pos()) = DNGN_FLOOR;
            dispatch('(', std::to_string(n) + "\r");
            EXPECT_EQ(grd(you.pos()), DNGN_FLOOR) << n;
            EXPECT_TRUE(has(said(), "Okay, then.")) << n;
            break;
        }
}

TEST_F(WizardDungeonTest, TrapsByWholeOrPartName)
{
    place_player(BRANCH_MAIN_DUNGEON, 1);
    // Part names match anywhere in the name, not just at its start: "a" finds dart, arrow and
    // spear. "ne" fits both net and needle and is refused, while "nee" leaves needle alone and is
    // taken.
    const struct
    {
        const char* answer;
        int kind; // -1: none made
        const char* text;
    } cases[] = {
        {"teleport trap\r", TRAP_TELEPORT, "Created a teleport trap, marked it undiscovered"},
        {"NEEDLE\r", TRAP_NEEDLE, "Created a needle trap"},
        {"nee\r", TRAP_NEEDLE, "Created a needle trap"},
        {"ne\r", -1, "No exact match for trap 'ne', possible matches are: net, and needle."},
        {"a\r", -1, "No exact match for trap 'a', possible matches are: dart, arrow, spear,"},
        {"xyzzy\r", -1, "I know no traps named \"xyzzy\""},
        {"\r", -1, ""},
    };
    for (const auto& c : cases)
    {
        // An empty table puts the new trap in slot 0, where the checks look for it.
        for (int i = 0; i < MAX_TRAPS; ++i)
            env.trap[i] = trap_record();
        grd(you.pos()) = DNGN_FLOOR;
        said();
        dispatch('T', c.answer);
        const std::string text = said();
        EXPECT_TRUE(has(text, c.text)) << c.answer << text;
        if (c.kind == -1)
        {
            EXPECT_EQ(grd(you.pos()), DNGN_FLOOR) << c.answer;
            EXPECT_EQ(env.trap[0].type, TRAP_NONE) << c.answer;
            continue;
        }
        // The grid shows an undiscovered trap whatever its kind; the kind itself is kept in the
        // trap record.
        EXPECT_EQ(grd(you.pos()), DNGN_UNDISCOVERED_TRAP) << c.answer;
        EXPECT_EQ(env.trap[0].type, c.kind) << c.answer;
        EXPECT_EQ(env.trap[0].pos, you.pos()) << c.answer;
    }

    // No shaft opens on the first level: another kind is made, and the
    // note says so.
    for (int i = 0; i < MAX_TRAPS; ++i)
        env.trap[i] = trap_record();
    grd(you.pos()) = DNGN_FLOOR;
    said();
    dispatch('T', "shaft\r");
    const std::string text = said();
    EXPECT_TRUE(has(text, "Created a shaft trap, marked it undiscovered"));
    EXPECT_TRUE(has(text, "NOTE: Shaft traps aren't valid on this level."));
    EXPECT_NE(env.trap[0].type, TRAP_SHAFT);
    EXPECT_NE(env.trap[0].type, TRAP_NONE);

    // Refusals: not on floor, every slot taken.
    dispatch('T', "dart\r");
    EXPECT_TRUE(has(said(), "You need to be on a floor square to make a trap."));
    pending_keys().clear();
    // Setting the type is enough to make a slot count as taken. The move to a floor cell rules out
    // the other refusal.
    for (int i = 0; i < MAX_TRAPS; ++i)
        env.trap[i].type = TRAP_DART;
    you.move_to_pos(coord_def(30, 30));
    dispatch('T', "dart\r");
    EXPECT_TRUE(has(said(), "Sorry, this level can't take any more traps."));
    pending_keys().clear();
    EXPECT_EQ(grd(you.pos()), DNGN_FLOOR);
}

TEST_F(WizardDungeonTest, MapsArePlacedByNameOrTheirOnlyMatch)
{
    // Two names share the beginning wizard_test, which makes that text ambiguous, while "pond" and
    // "ava_r" each fit a single map.
    add_parsed_map(make_map("wizard_test_pool", MAP_FLOAT, "map('www') map('www')"));
    add_parsed_map(make_map("wizard_test_pond", MAP_FLOAT, "map('www')"));
    add_parsed_map(make_map("lava_ring", MAP_FLOAT, "map('lll') map('l.l') map('lll')"));

    said();
    dispatch('L', "nothing like it\r");
    EXPECT_TRUE(has(said(), "Can't find map named 'nothing like it'."));

    dispatch('L', "wizard_test\r");
    std::string text = said();
    EXPECT_TRUE(has(text, "No exact matches for 'wizard_test', possible matches are: ")) << text;
    EXPECT_TRUE(has(text, "wizard_test_pool, and")) << text;
    EXPECT_TRUE(has(text, "wizard_test_pond.")) << text;

    dispatch('L', "\r");
    EXPECT_TRUE(has(said(), "Okay, then."));

    // The only match is asked about; "n" places nothing.
    dispatch('L', "ava_r\rn");
    text = said();
    EXPECT_TRUE(has(text, "Only match is 'lava_ring', use that?"));
    EXPECT_FALSE(has(text, "placed"));

    // "*" puts the floating map at the player's cell.
    dispatch('L', "lava_ring *\r");
    EXPECT_TRUE(has(said(), "Successfully placed lava_ring."));
    // The ring is three by three with its middle on the player: the cells to the right and to the
    // upper left are lava, and the "." in the middle leaves floor underfoot.
    EXPECT_EQ(grd(you.pos() + coord_def(1, 0)), DNGN_LAVA);
    EXPECT_EQ(grd(you.pos() + coord_def(-1, -1)), DNGN_LAVA);
    EXPECT_EQ(grd(you.pos()), DNGN_FLOOR);

    you.move_to_pos(coord_def(20, 20));
    // Without the star no place is promised, so the success message alone is checked.
    dispatch('L', "pond\ry");
    EXPECT_TRUE(has(said(), "Successfully placed wizard_test_pond."));
}

TEST_F(WizardDungeonTest, TheExplorationTimerStripsTheLevelAndCountsTurns)
{
    // A walled room of 9 by 5 cells with a door, a trap and a monster, and
    // a corridor beyond the door running out of sight.
    grd.init(DNGN_ROCK_WALL);
    for (int x = 36; x <= 44; ++x)
        for (int y = 33; y <= 37; ++y)
            grd[x][y] = DNGN_FLOOR;
    grd[45][35] = DNGN_CLOSED_DOOR;
    for (int x = 46; x <= 70; ++x)
        grd[x][35] = DNGN_FLOOR;
    grd[38][34] = DNGN_UNDISCOVERED_TRAP;
    // Shut inside rock where no walk can reach it. Its turning to floor shows that the stripping
    // covers the whole level and not just the explored part.
    grd[2][2] = DNGN_SECRET_DOOR;
    put_fighter(MONS_RAT, coord_def(43, 36));
    // The view shows, and so remembers, what is in sight.
    const view_geometry saved_view = yorel_view;
    // A view of 17 cells is 8 on each side of the centre cell. The three fields have to agree,
    // with the centre on the player, for the right cells to be remembered.
    yorel_view.view_size = coord_def(17, 17);
    yorel_view.view_half = coord_def(8, 8);
    yorel_view.vgrdc = you.pos();
    const coord_def start = you.pos();
    // A known setting to compare with afterwards, since the command has to hand the player's
    // option back unchanged.
    const int explore_stop = options.explore_stop = 7;

    said();
    dispatch('O');
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // would pass the altered view on to later tests.
    yorel_view = saved_view;
    const std::string text = said();
    const size_t at = text.find("Explore took ");
    ASSERT_NE(at, std::string::npos) << text;
    // Walking down the corridor takes a turn a cell.
    EXPECT_GT(std::atoi(text.c_str() + at + 13), 20) << text;
    // The walk is only a measurement: the player returns to the start, but the level stays
    // stripped of its monster, door and trap.
    EXPECT_EQ(you.pos(), start);
    EXPECT_EQ(options.explore_stop, explore_stop);
    EXPECT_EQ(mgrd(coord_def(43, 36)), NON_MONSTER);
    EXPECT_EQ(grd[45][35], DNGN_FLOOR);
    EXPECT_EQ(grd[38][34], DNGN_FLOOR);
    EXPECT_EQ(grd[2][2], DNGN_FLOOR);
    EXPECT_TRUE(env.remembered_map(coord_def(70, 35)).known());
}

// A burdened walker's moves take longer than a turn; each turn of the timer
// starts again at the player's speed, so the time taken does not compound
// from one move to the next (down a long corridor it overflowed).
TEST_F(WizardDungeonTest, TheExplorationTimerStartsEachTurnAtThePlayersSpeed)
{
    grd.init(DNGN_ROCK_WALL);
    // A single row, so exploring means one straight walk. Starting at its left end gives the most
    // moves, and with them the most chances for an error to build up.
    for (int x = 2; x < GXM - 2; ++x)
        grd[x][35] = DNGN_FLOOR;
    you.move_to_pos(coord_def(2, 35));
    you.burden_state = BURDEN_BURDENED;
    const view_geometry saved_view = yorel_view;
    yorel_view.view_size = coord_def(17, 17);
    yorel_view.view_half = coord_def(8, 8);
    yorel_view.vgrdc = you.pos();

    said();
    dispatch('O');
    yorel_view = saved_view;
    you.burden_state = BURDEN_UNENCUMBERED;
    EXPECT_TRUE(has(said(), "Explore took ")) << said();
    // The burden was removed above, so the factor here is that of an unburdened player. Twice that
    // leaves room for one slowed move, but not for a time that grows with every step.
    EXPECT_LE(you.time_taken, player_speed_factor() * 2);
}

TEST_F(WizardDungeonTest, ThePathTestPrintsThePathAndWaypoints)
{
    monsters& rat = put_fighter(MONS_RAT, coord_def(30, 35));
    // A wall between the rat and the player's column.
    for (int y = 30; y <= 40; ++y)
        grd[35][y] = DNGN_ROCK_WALL;
    // Follows the new walls, so that sight is worked out on the final terrain before the map is
    // filled in.
    update_player_los();
    magic_mapping(1000, 100, true, true);

    said();
    // The path test is called directly and not through dispatch(), so its keys have to be queued
    // beforehand.
    typed("\x1b");
    wizard_path_test(rat.monster_index());
    EXPECT_TRUE(has(said(), "Okay, then."));

    // The level map's cursor starts on the player; "l" moves it a cell to
    // the right and "." picks that cell.
    typed("l.");
    wizard_path_test(rat.monster_index());
    const std::string text = said();
    EXPECT_TRUE(has(text, "Attempting to calculate a path from (30, 35) to (41, 35)...")) << text;
    EXPECT_TRUE(has(text, "Here's the shortest path: ")) << text;
    EXPECT_TRUE(has(text, "-> path length: ")) << text;
    EXPECT_TRUE(has(text, "And here are the needed waypoints: ")) << text;
    EXPECT_TRUE(has(text, "-> #waypoints: ")) << text;

    said();
    // With no monster given it returns without a word. No keys are queued for it, since it has
    // nothing to ask.
    wizard_path_test(NON_MONSTER);
    EXPECT_EQ(said(), "");
}
} // namespace
