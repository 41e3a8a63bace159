// Level identities: equality and order, the packed place, absolute depths,
// the specification parser, the saved forms and the level navigation.
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tile_fixture.h"
#include "test_levels.h"
#include "dungeon_rules/overmap.h"
#include "foundation/tags.h"
#include "player/player.h"
#include "travel/interlevel.h"
#include "world/branch.h"
#include "world/level_id.h"

// Makes a level of one of the special types. The parameters come in the order type, branch, depth,
// while the fields of level_id run branch, depth, level_type. Branch and depth are mere leftovers
// on such a level, so the tests vary them to show that they do not count.
static level_id special(int level_type, int branch = 0, int depth = -1)
{
    return level_id{branch, depth, level_type};
}

// Equality and order must agree that a special level is known by its type alone. If just one of
// them read the leftover branch or depth, two Abyss values could be equal and still take two
// places in a set or map.
TEST(LevelIdentity, EachSpecialLevelTypeIsOneLevel)
{
    // Made on different occasions, with different leftovers in the fields.
    EXPECT_EQ(special(LEVEL_ABYSS, 0, -1), special(LEVEL_ABYSS, 4, 12));
    EXPECT_EQ(special(LEVEL_PANDEMONIUM, 2, 3), special(LEVEL_PANDEMONIUM, 0, -1));
    // Ordered containers treat two keys as the same when neither is less than the other, so both
    // directions are asked. One direction alone could pass by luck of the leftovers.
    EXPECT_FALSE(special(LEVEL_ABYSS) < special(LEVEL_ABYSS, 7, 9));
    EXPECT_FALSE(special(LEVEL_ABYSS, 7, 9) < special(LEVEL_ABYSS));
    EXPECT_NE(special(LEVEL_ABYSS), special(LEVEL_PANDEMONIUM));
    // On dungeon levels branch and depth do count: D:3 differs from D:4 and from Lair:3.
    EXPECT_NE(dungeon_level(3), dungeon_level(4));
    EXPECT_NE(dungeon_level(3), dungeon_level(3, BRANCH_LAIR));

    std::set<level_id> levels{special(LEVEL_ABYSS, 0, 1), special(LEVEL_ABYSS, 3, 8),
                              special(LEVEL_PANDEMONIUM, 0, 1), special(LEVEL_PANDEMONIUM, 5, 2)};
    // Four inserts leave two levels, one Abyss and one Pandemonium.
    EXPECT_EQ(levels.size(), 2u);

    // The same holds for places on them.
    const level_position a{special(LEVEL_ABYSS, 1, 2), {10, 10}};
    const level_position b{special(LEVEL_ABYSS, 6, 7), {10, 10}};
    EXPECT_EQ(a, b);
    // The second pair has a key equivalent to the first, so the map drops it and keeps one entry.
    // The order of places, like their equality, thus ignores the leftovers.
    EXPECT_EQ((std::map<level_position, int>{{a, 1}, {b, 2}}).size(), 1u);
}

// Dungeon levels sort by branch and then by depth, ahead of the special levels, which sort by
// type. The keys go in out of order so that insertion order cannot pass for sorting.
TEST(LevelIdentity, MapsListDungeonLevelsFirstThenTheSpecialTypes)
{
    std::map<level_id, int> levels;
    // Put in scrambled.
    levels[special(LEVEL_PORTAL_VAULT)] = 0;
    // With leftovers 9 and 9 the Labyrinth would land behind the other special levels if the order
    // read branch or depth before the type.
    levels[special(LEVEL_LABYRINTH, 9, 9)] = 0;
    levels[dungeon_level(1, BRANCH_ECUMENICAL_TEMPLE)] = 0;
    levels[special(LEVEL_PANDEMONIUM)] = 0;
    for (int depth = 27; depth >= 1; --depth)
        levels[dungeon_level(depth)] = 0;
    levels[dungeon_level(2, BRANCH_LAIR)] = 0;
    levels[special(LEVEL_ABYSS)] = 0;

    std::vector<level_id> expected;
    for (int depth = 1; depth <= 27; ++depth)
        expected.push_back(dungeon_level(depth));
    expected.push_back(dungeon_level(1, BRANCH_ECUMENICAL_TEMPLE));
    expected.push_back(dungeon_level(2, BRANCH_LAIR));
    for (int type : {LEVEL_LABYRINTH, LEVEL_ABYSS, LEVEL_PANDEMONIUM, LEVEL_PORTAL_VAULT})
        expected.push_back(special(type));

    std::vector<level_id> order;
    for (const auto& entry : levels)
        order.push_back(entry.first);
    // The Labyrinth key still carries its leftovers 9 and 9, but it matches
    // special(LEVEL_LABYRINTH) because equality skips them.
    EXPECT_EQ(order, expected);
}

// A default level_id stands for no level: main dungeon, depth -1. A dungeon level is valid with a
// known depth and a branch below NUM_BRANCHES; a special level is valid even though its depth is
// -1.
TEST(LevelIdentity, ValidityAndTheNoneValue)
{
    const level_id none;
    EXPECT_EQ(none.branch, BRANCH_MAIN_DUNGEON);
    EXPECT_EQ(none.depth, -1);
    EXPECT_EQ(none.level_type, LEVEL_DUNGEON);
    EXPECT_FALSE(none.is_valid());
    EXPECT_FALSE(dungeon_level(3, NUM_BRANCHES).is_valid());
    EXPECT_TRUE(dungeon_level(3).is_valid());
    EXPECT_TRUE(special(LEVEL_ABYSS).is_valid());

    // A known place needs more than a valid level: depth 0 is accepted here, but position (-1, -1)
    // is not, and neither is (5, 5) in the Abyss, although the Abyss itself is valid above.
    EXPECT_TRUE((level_position{dungeon_level(0), {3, 4}}.is_known()));
    EXPECT_FALSE((level_position{dungeon_level(2), {-1, -1}}.is_known()));
    EXPECT_FALSE((level_position{special(LEVEL_ABYSS), {5, 5}}.is_known()));
}

// The packed form holds the branch in the high byte and the depth in the low byte, so Lair:3, with
// the Lair as branch 4, packs to 0x0403. The loops run through the whole branch table, from depth
// 1 to the last level of each branch.
TEST(PackedPlace, EveryDungeonLevelRoundTrips)
{
    for (int branch = 0; branch < NUM_BRANCHES; ++branch)
        for (int depth = 1; depth <= branches[branch].depth; ++depth)
        {
            const level_id id = dungeon_level(depth, branch);
            const unsigned short place = level_id_packed_place(id);
            EXPECT_EQ(place, (branch << 8) | depth);
            const level_id back = level_id_from_packed_place(place);
            EXPECT_EQ(back.branch, branch);
            EXPECT_EQ(back.depth, depth);
            EXPECT_EQ(back.level_type, LEVEL_DUNGEON);
        }
}

// A special level packs its type into the high byte and 0xFF into the low one, so the Abyss, type
// 2, gives 0x02FF. The leftovers 3 and 7 are lost on the way and both come back as -1.
TEST(PackedPlace, SpecialLevelsKeepOnlyTheirType)
{
    for (int type : {LEVEL_LABYRINTH, LEVEL_ABYSS, LEVEL_PANDEMONIUM, LEVEL_PORTAL_VAULT})
    {
        const level_id id = special(type, 3, 7);
        const unsigned short place = level_id_packed_place(id);
        EXPECT_EQ(place, (type << 8) | 0xFF);
        const level_id back = level_id_from_packed_place(place);
        // The fields are checked one by one because equality, asked last, would hold for any
        // branch and depth on a special level.
        EXPECT_EQ(back.branch, -1);
        EXPECT_EQ(back.depth, -1);
        EXPECT_EQ(back.level_type, type);
        EXPECT_EQ(back, id);
    }
}

// Depth -1 fills the low byte with 0xFF, the mark of a special level, so the branch number is then
// read as a level type. Branch 4 comes back as type 4, the portal vault, and branch 0 as type 0,
// which is no special level and gets the text "Bug". A dungeon level therefore survives packing
// only while its depth is known.
TEST(PackedPlace, AnUnknownDepthReadsBackAsASpecialLevel)
{
    const unsigned short dungeon = level_id_packed_place(dungeon_level(-1));
    EXPECT_EQ(dungeon & 0xFF, 0xFF);
    EXPECT_EQ(level_text(dungeon_level(-1), false, true), "Bug");
    const level_id lair = level_id_from_packed_place(level_id_packed_place(dungeon_level(-1, 4)));
    EXPECT_EQ(lair.level_type, LEVEL_PORTAL_VAULT);
    EXPECT_EQ(level_text(dungeon_level(-1, 4), false, true), "Port");
}

// Keeps the program-wide values that the level navigation reads, the player's depth, the exit
// depth of Hell and the branch entrances seen so far, and puts them back after each test, so that
// no test depends on what another one left.
class LevelPlaceTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        saved_depth = you.your_level;
        saved_hell_exit = you.hell_exit_depth;
        saved_entries = known_branch_entries;
        // Tests start with no entrance seen. LevelsAboveAndBelowAtBranchEnds relies on this when
        // it first asks for the way up from Lair:1 and expects an unknown level.
        known_branch_entries.clear();
    }
    void TearDown() override
    {
        you.your_level = saved_depth;
        you.hell_exit_depth = saved_hell_exit;
        known_branch_entries = saved_entries;
        // The base class is torn down last, the reverse of SetUp, which set it up first.
        TileLevelTest::TearDown();
    }

    int saved_depth = 0;
    uint8_t saved_hell_exit = 0;
    std::map<branch_type, level_id> saved_entries;
};

// Asking for the depth does not guarantee one: the Temple and Hell print their bare names, and so
// do the special levels. Depth 0 prints as "$".
TEST_F(LevelPlaceTest, TextsOfLevels)
{
    const struct
    {
        level_id id;
        bool long_name, with_depth;
        const char* text;
    } cases[] = {
        {dungeon_level(3), false, true, "D:3"},
        {dungeon_level(2, BRANCH_LAIR), false, true, "Lair:2"},
        {dungeon_level(2, BRANCH_LAIR), false, false, "Lair"},
        {dungeon_level(1, BRANCH_ECUMENICAL_TEMPLE), false, true, "Temple"},
        {dungeon_level(1, BRANCH_VESTIBULE_OF_HELL), false, true, "Hell"},
        {dungeon_level(0, BRANCH_REALM_OF_ZOT), false, true, "Zot:$"},
        {dungeon_level(3), true, true, "Level 3 of the Dungeon"},
        {dungeon_level(3, BRANCH_LAIR), true, false, "the Lair of Beasts"},
        {special(LEVEL_LABYRINTH), false, true, "Lab"},
        {special(LEVEL_LABYRINTH), true, true, "a Labyrinth"},
        {special(LEVEL_ABYSS), true, true, "The Abyss"},
        {special(LEVEL_PANDEMONIUM), false, true, "Pan"},
        {special(LEVEL_PORTAL_VAULT), true, true, "a Portal Chamber"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(level_text(c.id, c.long_name, c.with_depth), c.text) << c.text;
}

// Absolute depths count from 0 at D:1. A branch adds its own depth to that of the level it is
// entered from: D:8 is 7, so Lair:3 is 10 and Swamp:3, entered from there, is 13. No entrance has
// been seen at this point, so the sums do not depend on known_branch_entries.
TEST_F(LevelPlaceTest, AbsoluteDepthsAcrossBranchesAndHell)
{
    // Labyrinths and portal vaults have no depth of their own and take this one, while the Abyss
    // and Pandemonium stay at 51 and 52. The value 13 is zero-based and means D:14.
    you.your_level = 13;
    const struct
    {
        level_id id;
        int depth;
    } cases[] = {
        {dungeon_level(1), 0},
        {dungeon_level(27), 26},
        {dungeon_level(1, BRANCH_LAIR), 8},               // entered from D:8
        {dungeon_level(3, BRANCH_SWAMP), 8 + 3 + 2},      // below the Lair's third level
        {dungeon_level(1, BRANCH_ELVEN_HALLS), 6 + 4},    // below the Mines
        {dungeon_level(1, BRANCH_VESTIBULE_OF_HELL), 27}, // the single Hell level
        {dungeon_level(1, BRANCH_DIS), 28},
        {dungeon_level(7, BRANCH_TARTARUS), 34},
        {special(LEVEL_ABYSS), 51},
        {special(LEVEL_PANDEMONIUM), 52},
        {special(LEVEL_LABYRINTH), 13}, // where the player is
        {special(LEVEL_PORTAL_VAULT), 13},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(absolute_depth(c.id), c.depth) << level_text(c.id, false, true);
        // dungeon_absolute_depth is asked about dungeon levels only; for these both functions must
        // agree.
        if (c.id.level_type == LEVEL_DUNGEON)
        {
            EXPECT_EQ(dungeon_absolute_depth(c.id), c.depth);
        }
    }
}

// The function stops the program on an unknown depth or on a branch one past the last, instead of
// returning a number that could be taken for a real depth. The second argument of EXPECT_DEATH is
// matched against the error output.
TEST(LevelIdDeathTest, DungeonDepthNeedsAKnownLevel)
{
    EXPECT_DEATH(dungeon_absolute_depth(dungeon_level(-1)), "depth != -1");
    EXPECT_DEATH(dungeon_absolute_depth(dungeon_level(2, NUM_BRANCHES)), "NUM_BRANCHES");
}

// A specification is a branch or level name with an optional depth after a colon. With no depth a
// branch means its first level, "$" means its deepest, and text without a number counts as 0,
// which is accepted.
TEST(ParseLevelId, EverySpecificationForm)
{
    const struct
    {
        const char* spec;
        level_id id;
    } cases[] = {
        {"Abyss", special(LEVEL_ABYSS)},
        {"Pan", special(LEVEL_PANDEMONIUM)},
        {"Lab", special(LEVEL_LABYRINTH)},
        {"Port", special(LEVEL_PORTAL_VAULT)},
        {"Abyss:7", special(LEVEL_ABYSS)}, // the depth part is ignored
        {"Lair", dungeon_level(1, BRANCH_LAIR)},
        {"Lair:$", dungeon_level(10, BRANCH_LAIR)},
        {"Zot:0", dungeon_level(0, BRANCH_REALM_OF_ZOT)},
        {"D:27", dungeon_level(27)},
        {"Orc:4", dungeon_level(4, BRANCH_ORCISH_MINES)},
        {"D:3rd", dungeon_level(3)}, // a leading number
        {"D:x", dungeon_level(0)},   // no number at all
        {"Hell", dungeon_level(1, BRANCH_VESTIBULE_OF_HELL)},
    };
    for (const auto& c : cases)
    {
        const level_id id = parse_level_id(c.spec);
        // Equality would overlook the branch and depth of a special level, so each field is
        // compared. This pins what the parser leaves there: branch 0 and depth -1.
        EXPECT_EQ(id.branch, c.id.branch) << c.spec;
        EXPECT_EQ(id.depth, c.id.depth) << c.spec;
        EXPECT_EQ(id.level_type, c.id.level_type) << c.spec;
    }
}

// Errors are thrown as std::string. Names must match in case, and an empty specification fails as
// an unknown branch. A depth is refused when it is negative, deeper than the branch (the Orcish
// Mines end at 4) or too large for an integer.
TEST(ParseLevelId, ErrorTextsNameThePartAndTheSpec)
{
    const struct
    {
        const char* spec;
        const char* error;
    } cases[] = {
        {"lair:2", "Invalid branch \"lair\" in spec \"lair:2\""},
        {"abyss", "Invalid branch \"abyss\" in spec \"abyss\""},
        {"", "Invalid branch \"\" in spec \"\""},
        {"Orc:9", "Invalid depth for Orc in spec \"Orc:9\""},
        {"D:28", "Invalid depth for D in spec \"D:28\""},
        {"D:-1", "Invalid depth for D in spec \"D:-1\""},
        {"D:99999999999999999999", "Invalid depth for D in spec \"D:99999999999999999999\""},
    };
    for (const auto& c : cases)
    {
        try
        {
            parse_level_id(c.spec);
            // Reached only if nothing was thrown; without it a specification that wrongly parsed
            // would pass unnoticed.
            ADD_FAILURE() << c.spec << " parsed";
        }
        catch (const std::string& error)
        {
            EXPECT_EQ(error, c.error);
        }
    }
}

// Returns the bytes written for a place if lp is given, else for the level. Exactly one pointer is
// meant to be set: id is not looked at when lp is there, and must not be null when lp is.
static std::vector<unsigned char> saved(const level_position* lp, const level_id* id)
{
    std::vector<unsigned char> bytes;
    tag_writer writer(&bytes);
    if (lp)
        marshall_level_pos(writer, *lp);
    else
        marshall_level_id(writer, *id);
    return bytes;
}

// A level is saved as three 16-bit numbers, high byte first: branch, depth, level type. A place
// adds x and y. So 300 becomes 0x01 0x2C and -1 becomes 0xFF 0xFF. Writing does not check ranges:
// x 300 goes out although reading refuses 80.
TEST(SavedLevelId, TheSixAndTenByteForms)
{
    const level_id lair = dungeon_level(3, BRANCH_LAIR);
    EXPECT_EQ(saved(nullptr, &lair), (std::vector<unsigned char>{0, 4, 0, 3, 0, 0}));
    const level_id unknown = dungeon_level(-1);
    EXPECT_EQ(saved(nullptr, &unknown), (std::vector<unsigned char>{0, 0, 0xFF, 0xFF, 0, 0}));
    const level_position place{special(LEVEL_ABYSS), {300, -1}};
    EXPECT_EQ(saved(&place, nullptr),
              (std::vector<unsigned char>{0, 0, 0xFF, 0xFF, 0, 2, 0x01, 0x2C, 0xFF, 0xFF}));

    for (const level_id& id : {lair, unknown, special(LEVEL_PORTAL_VAULT), dungeon_level(0, 19)})
    {
        const std::vector<unsigned char> bytes = saved(nullptr, &id);
        tag_reader reader(&bytes);
        const level_id back = unmarshall_level_id(reader);
        EXPECT_FALSE(reader.damaged());
        EXPECT_EQ(back.branch, id.branch);
        EXPECT_EQ(back.depth, id.depth);
        EXPECT_EQ(back.level_type, id.level_type);
    }
    // The last cell of the map in both directions, which must still be accepted on reading.
    const level_position on_d2{dungeon_level(2), {79, 69}};
    const std::vector<unsigned char> bytes = saved(&on_d2, nullptr);
    tag_reader reader(&bytes);
    EXPECT_EQ(unmarshall_level_pos(reader), on_d2);
    EXPECT_FALSE(reader.damaged());
}

// Each entry breaks one rule. The reader is then marked as damaged, and the caller gets a level
// with depth -1, the none value, not a half-read one.
TEST(SavedLevelId, DamagedFormsAreRefused)
{
    const std::vector<unsigned char> bad_ids[] = {
        {0, 21, 0, 1, 0, 0},      // branch past NUM_BRANCHES
        {0xFF, 0xFF, 0, 1, 0, 0}, // negative branch
        {0, 0, 0, 51, 0, 0},      // depth past 50
        {0, 0, 0xFF, 0xFE, 0, 0}, // depth -2
        {0, 0, 0, 1, 0, 5},       // level type past the portal vault
        {0, 0, 0, 1},             // cut short
    };
    for (const auto& bytes : bad_ids)
    {
        tag_reader reader(&bytes);
        const level_id id = unmarshall_level_id(reader);
        EXPECT_TRUE(reader.damaged());
        EXPECT_EQ(id.depth, -1);
        EXPECT_EQ(id.level_type, LEVEL_DUNGEON);
    }
    // The level part of both is a good D:1, so the damage comes from the position alone. It is
    // reset to (-1, -1) as a whole, even though one coordinate was in range.
    const std::vector<unsigned char> bad_places[] = {
        {0, 0, 0, 1, 0, 0, 0, 80, 0, 5},      // x off the map
        {0, 0, 0, 1, 0, 0, 0, 5, 0xFF, 0xFE}, // y -2
    };
    for (const auto& bytes : bad_places)
    {
        tag_reader reader(&bytes);
        const level_position lp = unmarshall_level_pos(reader);
        EXPECT_TRUE(reader.damaged());
        EXPECT_EQ(lp.pos, coord_def(-1, -1));
    }
}

// The answer depends on the player's level as well as on the feature, so each case moves the
// player first. Returning from a branch gives its entry level, such as Lair:3 for the Swamp. The
// exit of Hell names the Dungeon with an unknown depth, and a feature that leads to no other
// dungeon level gives the current one.
TEST_F(LevelPlaceTest, WhereEachStairKindLeads)
{
    go_to(BRANCH_MAIN_DUNGEON, 5);
    const coord_def cell(20, 20);
    const struct
    {
        int branch, depth; // where the player stands
        int feat;
        level_id to;
    } cases[] = {
        {BRANCH_MAIN_DUNGEON, 5, DNGN_STONE_STAIRS_DOWN_I, dungeon_level(6)},
        {BRANCH_MAIN_DUNGEON, 5, DNGN_STONE_STAIRS_DOWN_III, dungeon_level(6)},
        {BRANCH_MAIN_DUNGEON, 5, DNGN_ESCAPE_HATCH_DOWN, dungeon_level(6)},
        {BRANCH_MAIN_DUNGEON, 5, DNGN_STONE_STAIRS_UP_II, dungeon_level(4)},
        {BRANCH_MAIN_DUNGEON, 5, DNGN_ESCAPE_HATCH_UP, dungeon_level(4)},
        {BRANCH_MAIN_DUNGEON, 8, DNGN_ENTER_LAIR, dungeon_level(1, BRANCH_LAIR)},
        {BRANCH_LAIR, 1, DNGN_RETURN_FROM_LAIR, dungeon_level(8)},
        {BRANCH_SWAMP, 1, DNGN_RETURN_FROM_SWAMP, dungeon_level(3, BRANCH_LAIR)},
        {BRANCH_MAIN_DUNGEON, 20, DNGN_ENTER_HELL, dungeon_level(1, BRANCH_VESTIBULE_OF_HELL)},
        {BRANCH_VESTIBULE_OF_HELL, 1, DNGN_EXIT_HELL, dungeon_level(-1)},
        {BRANCH_VESTIBULE_OF_HELL, 1, DNGN_ENTER_DIS, dungeon_level(1, BRANCH_DIS)},
        {BRANCH_MAIN_DUNGEON, 5, DNGN_FLOOR, dungeon_level(5)},
        {BRANCH_MAIN_DUNGEON, 5, DNGN_ENTER_PORTAL_VAULT, dungeon_level(5)},
    };
    for (const auto& c : cases)
    {
        go_to(c.branch, c.depth);
        grd(cell) = static_cast<dungeon_feature_type>(c.feat);
        const level_id to = stair_destination_level(cell);
        EXPECT_EQ(to.branch, c.to.branch) << c.feat;
        EXPECT_EQ(to.depth, c.to.depth) << c.feat;
        EXPECT_EQ(to.level_type, LEVEL_DUNGEON) << c.feat;
        // Only the branch is compared, so the exit of Hell counts as leaving although its depth is
        // unknown.
        EXPECT_EQ(stair_leaves_branch(cell), c.to.branch != c.branch) << c.feat;
    }
}

TEST_F(LevelPlaceTest, LevelsAboveAndBelowAtBranchEnds)
{
    // Below: one deeper, but not past the branch's bottom.
    EXPECT_EQ(level_below(dungeon_level(3)), dungeon_level(4));
    // At the bottom the same level comes back, not an invalid one, so a caller sees the end of the
    // branch by comparing the answer with its question.
    EXPECT_EQ(level_below(dungeon_level(27)), dungeon_level(27));
    EXPECT_EQ(level_below(dungeon_level(4, BRANCH_ORCISH_MINES)),
              dungeon_level(4, BRANCH_ORCISH_MINES));

    // Above inside a branch, and off the Dungeon's top.
    EXPECT_EQ(level_above(dungeon_level(3, BRANCH_LAIR)), dungeon_level(2, BRANCH_LAIR));
    EXPECT_FALSE(level_above(dungeon_level(1)).is_valid());
    // With the second argument set, the way leads straight out of the branch instead of one level
    // up. The Dungeon has no branch above it, so even D:5 has no answer.
    EXPECT_FALSE(level_above(dungeon_level(5), true).is_valid());

    // Out of a branch: where the overview saw its entrance, else unknown.
    EXPECT_FALSE(level_above(dungeon_level(1, BRANCH_LAIR)).is_valid());
    // An unseen entrance has depth 0 here, not the -1 of the none value; level_above still turns
    // it into an invalid level.
    EXPECT_EQ(branch_entry_level(BRANCH_LAIR).depth, 0);
    known_branch_entries[BRANCH_LAIR] = dungeon_level(9);
    EXPECT_EQ(level_above(dungeon_level(1, BRANCH_LAIR)), dungeon_level(9));
    // From Lair:6 the flag skips the five levels between and gives the seen entrance, D:9.
    EXPECT_EQ(level_above(dungeon_level(6, BRANCH_LAIR), true), dungeon_level(9));
    EXPECT_EQ(branch_entry_level(BRANCH_LAIR).branch, BRANCH_MAIN_DUNGEON);

    // Dis's up-stairs always leave it, to the Hell level holding its gate.
    known_branch_entries[BRANCH_DIS] = dungeon_level(1, BRANCH_VESTIBULE_OF_HELL);
    EXPECT_EQ(level_above(dungeon_level(3, BRANCH_DIS)),
              dungeon_level(1, BRANCH_VESTIBULE_OF_HELL));
    // Hell leads back to the Dungeon level it was entered from.
    you.hell_exit_depth = 14;
    // hell_exit_depth counts from 0 and level depths from 1, hence 14 becomes D:15.
    EXPECT_EQ(level_above(dungeon_level(1, BRANCH_VESTIBULE_OF_HELL)), dungeon_level(15));

    EXPECT_EQ(parent_branch(BRANCH_ELVEN_HALLS), BRANCH_ORCISH_MINES);
    EXPECT_EQ(parent_branch(BRANCH_TOMB), BRANCH_CRYPT);
}

TEST_F(LevelPlaceTest, InterlevelTravelAimsAtReachableLevels)
{
    go_to(BRANCH_MAIN_DUNGEON, 3);
    // No entrance to the Lair has been seen, and Lair:7 is still a valid aim: this check does not
    // ask whether a route is known.
    EXPECT_TRUE(can_travel_to_level(dungeon_level(7, BRANCH_LAIR)));
    EXPECT_FALSE(can_travel_to_level(special(LEVEL_ABYSS)));
    // The player is now in a Labyrinth whose leftovers say D:3. The level type decides, so D:3 is
    // out of reach and the Labyrinth itself is the level that can be aimed at.
    go_to(BRANCH_MAIN_DUNGEON, 3, LEVEL_LABYRINTH);
    EXPECT_FALSE(can_travel_to_level(dungeon_level(3)));
    EXPECT_TRUE(can_travel_to_level(special(LEVEL_LABYRINTH)));
}
