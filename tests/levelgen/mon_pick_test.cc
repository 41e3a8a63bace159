/*
 * Checks the random choice of monster types, mostly by drawing many times and testing what comes
 * out. Demon picks are replayed: the seed is set, the function is called, the same seed is set
 * again and the raw rolls are read through tables kept here. Picks by place go through
 * pick_random_monster or resolve_monster_type and are held against the rarity and level functions.
 * The portal vault tests follow one list from set_vault_monster_list into env.properties, back
 * through the parser and on into picks. Since the picks also read you and env, tests set those
 * before drawing.
 */
#include "levelgen/mon_pick.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "monsters/monster_type.h"

namespace
{
// One row of a demon table: a roll from low to high, both ends included, gives this type.
struct demon_range
{
    int low, high;
    int type;
};

// A demon class with the size of its roll: random2(sides) gives 0 to sides - 1, and the ranges
// must cover exactly those values.
struct demon_class_case
{
    int demon_class;
    int sides;
    std::vector<demon_range> ranges;
};

// Within a class the ranges meet without gaps or overlaps, so lesser demons fill 0 to 59 for 60
// sides. The order of the classes matters too: AnyClassDrawsTheClassFirst uses a roll of 0 to 2 as
// an index into this array. No type appears twice within one class, which the count of seen types
// relies on.
const demon_class_case demon_classes[] = {
    {DEMON_LESSER,
     60,
     {{50, 59, MONS_IMP},
      {41, 49, MONS_WHITE_IMP},
      {32, 40, MONS_LEMURE},
      {23, 31, MONS_UFETUBUS},
      {14, 22, MONS_MANES},
      {5, 13, MONS_MIDGE},
      {0, 4, MONS_SHADOW_IMP}}},
    {DEMON_COMMON,
     3948,
     {{3368, 3947, MONS_NEQOXEC},
      {2788, 3367, MONS_ORANGE_DEMON},
      {2208, 2787, MONS_HELLWING},
      {1628, 2207, MONS_SMOKE_DEMON},
      {1048, 1627, MONS_YNOXINUL},
      {890, 1047, MONS_RED_DEVIL},
      {811, 889, MONS_HELLION},
      {732, 810, MONS_ROTTING_DEVIL},
      {653, 731, MONS_TORMENTOR},
      {574, 652, MONS_REAPER},
      {495, 573, MONS_SOUL_EATER},
      {416, 494, MONS_HAIRY_DEVIL},
      {337, 415, MONS_ICE_DEVIL},
      {258, 336, MONS_BLUE_DEVIL},
      {179, 257, MONS_BEAST},
      {100, 178, MONS_IRON_DEVIL},
      {50, 99, MONS_SUN_DEMON},
      {0, 49, MONS_SHADOW_IMP}}},
    {DEMON_GREATER,
     1000,
     {{869, 999, MONS_CACODEMON},
      {738, 868, MONS_BALRUG},
      {607, 737, MONS_BLUE_DEATH},
      {476, 606, MONS_GREEN_DEATH},
      {345, 475, MONS_EXECUTIONER},
      {245, 344, MONS_FIEND},
      {155, 244, MONS_ICE_FIEND},
      {74, 154, MONS_SHADOW_FIEND},
      {0, 73, MONS_PIT_FIEND}}},
};

// Walks the rows until one holds the roll. For a lesser demon a roll of 45 fails 50 to 59, fits 41
// to 49 and gives MONS_WHITE_IMP.
int demon_for_roll(const demon_class_case& demons, int roll)
{
    for (const demon_range& range : demons.ranges)
        if (roll >= range.low && roll <= range.high)
            return range.type;
    // Reached only if no range holds the roll, so a gap in a table shows up as a mismatch in the
    // caller.
    return -1;
}
} // namespace

// Replayed from the same seed: one roll of the class's size, read by its
// ranges.
TEST(MonsterPick, RandomDemonOfEachClassFollowsItsRanges)
{
    for (const demon_class_case& demons : demon_classes)
    {
        // Collects the distinct types over all seeds, to show that each range is really reached.
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 4000; ++seed)
        {
            seed_random(seed);
            const int demon = random_demon_of_class(demons.demon_class);
            // Seeding again rewinds the generator, so this random2 repeats the first draw made
            // inside random_demon_of_class. An extra draw before that one would break the match.
            seed_random(seed);
            const int roll = random2(demons.sides);
            ASSERT_EQ(demon_for_roll(demons, roll), demon)
                << "class " << demons.demon_class << " roll " << roll;
            seen.insert(demon);
        }
        // The rarest common demons have 50 of 3948 rolls, about 50 hits in 4000 seeds, so a type
        // that is missing points to a wrong table and hardly to bad luck.
        EXPECT_EQ(demons.ranges.size(), seen.size()) << demons.demon_class;
    }
}

TEST(MonsterPick, AnyClassDrawsTheClassFirst)
{
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        seed_random(seed);
        const int demon = random_demon_of_class(DEMON_RANDOM);
        seed_random(seed);
        // The two draws must come in this order, class and then roll within the class. Swapping
        // them would read different numbers from the same seed.
        const int demon_class = random2(3);
        const demon_class_case& demons = demon_classes[demon_class];
        EXPECT_EQ(demon_for_roll(demons, random2(demons.sides)), demon) << seed;
    }
    // Class numbers outside the known ones give the error type rather than a demon.
    for (int demon_class : {-1, 4, 100})
        EXPECT_EQ(MONS_PROGRAM_BUG, random_demon_of_class(demon_class));
}

// --- Random types by place, the portal vault list, draconians -------------

#include <map>

#include "foundation/debug.h"
#include "foundation/store.h"
#include "levelgen/mapdef.h"
#include "levelgen/mon_place.h"
#include "monsters/mon-util.h"
#include "monsters/monster_tables.h"
#include "monsters/species.h"
#include "placement_fixture.h"
#include "travel/travel.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
// Builds a place for the picks. Callers pass depth -1 together with a level type other than
// LEVEL_DUNGEON.
level_id place_of(int branch, int depth, int level_type = LEVEL_DUNGEON)
{
    level_id id;
    id.branch = branch;
    id.depth = depth;
    id.level_type = level_type;
    return id;
}
} // namespace

TEST_F(PlacementTest, RandomTypesFollowTheTablesOfEachPlace)
{
    const struct
    {
        int branch, depth;
    } places[] = {{BRANCH_MAIN_DUNGEON, 1}, {BRANCH_MAIN_DUNGEON, 12}, {BRANCH_ORCISH_MINES, 2},
                  {BRANCH_LAIR, 4},         {BRANCH_CRYPT, 3},         {BRANCH_GEHENNA, 5}};
    for (const auto& p : places)
    {
        const level_id place = place_of(p.branch, p.depth);
        // Using the place's own absolute depth as the power keeps the picks near the level at
        // which its monsters belong.
        const int power = place.absolute_depth();
        std::map<int, int> counts;
        for (int i = 0; i < 400; ++i)
        {
            // Passed by reference: the pick writes back the level it settled on, which may differ
            // from the power given, and the distance check below uses that value.
            int lev = 0;
            const int type = pick_random_monster(place, power, lev);
            ASSERT_NE(type, MONS_PROGRAM_BUG) << p.branch << ":" << p.depth;
            EXPECT_GT(mons_rarity_for_place(type, place), 0) << type;
            const int level = mons_level_for_place(type, place);
            EXPECT_LE(std::abs(level - lev), 5) << type << " at " << lev;
            ++counts[type];
        }
        // A spread of kinds, none overwhelming.
        EXPECT_GE(counts.size(), 4u) << p.branch << ":" << p.depth;
        // No type may take three quarters of the 400 draws, a loose bound that random variation
        // should not trip.
        for (const auto& c : counts)
            EXPECT_LT(c.second, 300) << c.first;
    }
}

TEST_F(PlacementTest, DepthFuzzOnTheFirstLevelWaitsForTime)
{
    const level_id d1 = place_of(BRANCH_MAIN_DUNGEON, 1);
    // Early on the first level the power never rises above 0 (1 in 4 of
    // random2(0) is 0 too); after 700 turns it sometimes does.
    int raised = 0;
    for (int i = 0; i < 3000; ++i)
    {
        int lev = 0;
        pick_random_monster(d1, 0, lev);
        EXPECT_EQ(lev, 0);
    }
    // One turn past the 700 limit, the smallest value that lets the power rise.
    env.turns_on_level = 701;
    for (int i = 0; i < 3000; ++i)
    {
        int lev = 0;
        pick_random_monster(d1, 0, lev);
        raised += lev > 0;
    }
    EXPECT_GT(raised, 0);
    // The rise must stay uncommon as well as possible: 3000 / 7 is 428, so fewer than about one
    // draw in seven may end above level 0.
    EXPECT_LT(raised, 3000 / 7);
}

TEST_F(PlacementTest, PlacesWithoutRandomMonsters)
{
    int lev = 0;
    EXPECT_EQ(pick_random_monster(place_of(BRANCH_ECUMENICAL_TEMPLE, 1), 5, lev), MONS_PROGRAM_BUG);
    EXPECT_EQ(pick_random_monster(place_of(BRANCH_MAIN_DUNGEON, -1, LEVEL_LABYRINTH), 5, lev),
              MONS_PROGRAM_BUG);

    // Every random monster of the Hall of Blades is a dancing weapon.
    you.branch = BRANCH_HALL_OF_BLADES;
    // resolve_monster_type is given no place, so both the player's branch and the absolute level
    // have to describe the Hall of Blades.
    you.your_level = branch_absolute_depth(BRANCH_HALL_OF_BLADES, 1);
    int base = MONS_PROGRAM_BUG, kind = STAIR_ARRIVAL_NONE;
    coord_def pos(-1, -1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(resolve_monster_type(RANDOM_MONSTER, PROXIMITY_ANYWHERE, base, pos, 0, kind, lev),
                  MONS_DANCING_WEAPON);
    // Types that ask for nothing random come back unchanged, without draws.
    EXPECT_EQ(resolve_monster_type(MONS_GOBLIN, PROXIMITY_ANYWHERE, base, pos, 0, kind, lev),
              MONS_GOBLIN);
}

TEST_F(PlacementTest, TheAbyssDrawsItsOwnSet)
{
    const level_id abyss = place_of(BRANCH_MAIN_DUNGEON, -1, LEVEL_ABYSS);
    for (int i = 0; i < 300; ++i)
    {
        int lev = 0;
        const int type = pick_random_monster(abyss, 51, lev);
        ASSERT_NE(type, MONS_PROGRAM_BUG);
        EXPECT_TRUE(mons_type_in_abyss(type)) << type;
    }
    // In the Abyss a member of the set has the level 51 and any other type 0. The condition keeps
    // the check right whichever side the goblin is on.
    EXPECT_EQ(mons_level_for_place(MONS_GOBLIN, abyss), mons_type_in_abyss(MONS_GOBLIN) ? 51 : 0);
}

// The range checks lean on the order of the monster enum: the colours run from
// MONS_BLACK_DRACONIAN to MONS_PALE_DRACONIAN, and the jobs follow from MONS_DRACONIAN_CALLER to
// MONS_DRACONIAN_SCORCHER.
TEST_F(PlacementTest, RandomDraconiansKeepTheirBaseColour)
{
    int kind = STAIR_ARRIVAL_NONE, lev = 0;
    coord_def pos(-1, -1);
    for (int i = 0; i < 500; ++i)
    {
        // Here base is an input: with a colour in it, RANDOM_DRACONIAN may answer with that colour
        // or with a job, but not with another colour.
        int base = MONS_RED_DRACONIAN;
        const int red = resolve_monster_type(RANDOM_DRACONIAN, 0, base, pos, 0, kind, lev);
        EXPECT_TRUE(red == MONS_RED_DRACONIAN || red >= MONS_DRACONIAN_CALLER) << red;
        base = MONS_WHITE_DRACONIAN;
        const int white = resolve_monster_type(RANDOM_DRACONIAN, 0, base, pos, 0, kind, lev);
        // A white base rules out the scorcher, although the other checks would let it through as a
        // job.
        EXPECT_NE(white, MONS_DRACONIAN_SCORCHER);
        EXPECT_TRUE(white == MONS_WHITE_DRACONIAN || white >= MONS_DRACONIAN_CALLER) << white;
        // With no base colour set, the whole span of colours and jobs is open.
        base = MONS_PROGRAM_BUG;
        const int any = resolve_monster_type(RANDOM_DRACONIAN, 0, base, pos, 0, kind, lev);
        EXPECT_GE(any, MONS_BLACK_DRACONIAN);
        EXPECT_LE(any, MONS_DRACONIAN_SCORCHER);
        const int coloured =
            resolve_monster_type(RANDOM_BASE_DRACONIAN, 0, base, pos, 0, kind, lev);
        EXPECT_GE(coloured, MONS_BLACK_DRACONIAN);
        EXPECT_LE(coloured, MONS_PALE_DRACONIAN);
        const int job = resolve_monster_type(RANDOM_NONBASE_DRACONIAN, 0, base, pos, 0, kind, lev);
        EXPECT_GE(job, MONS_DRACONIAN_CALLER);
        EXPECT_LE(job, MONS_DRACONIAN_SCORCHER);
    }
}

TEST_F(PlacementTest, PortalVaultListsAreStoredAndReadBack)
{
    // Three kinds of entry: a plain type, a type with a base and weight 0, and a place to draw
    // from instead of a type.
    std::vector<mons_spec> list(3);
    list[0].mid = MONS_GOBLIN;
    list[0].weight = 30;
    list[1].mid = MONS_LARGE_ZOMBIE;
    list[1].monbase = MONS_ORC;
    list[1].weight = 0;
    list[2].place = place_of(BRANCH_LAIR, 3);
    list[2].weight = 5;
    set_vault_monster_list(list);

    // The list is held as three parallel vectors, where one index describes one entry. A type of
    // -1 marks a place entry, and its base slot then holds the packed place.
    EXPECT_EQ(vault_monster_types, (std::vector<int>{MONS_GOBLIN, MONS_LARGE_ZOMBIE, -1}));
    EXPECT_EQ(vault_monster_bases[1], MONS_ORC);
    EXPECT_EQ(vault_monster_bases[2], level_id_packed_place(place_of(BRANCH_LAIR, 3)));
    EXPECT_EQ(vault_monster_weights, (std::vector<int>{30, 0, 5}));

    std::vector<mons_spec> back;
    read_vault_monster_list(back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].mid, MONS_GOBLIN);
    EXPECT_FALSE(back[0].place.is_valid());
    EXPECT_EQ(back[1].monbase, MONS_ORC);
    EXPECT_TRUE(back[2].place == place_of(BRANCH_LAIR, 3));
    EXPECT_EQ(back[2].weight, 5);

    // The list survives a trip through the level properties' own encoding,
    // as a level file carries it.
    const StoreHashTable saved = env.properties;
    clear_vault_lists();
    // The properties go back after the clearing, so the load has to rebuild the three vectors from
    // the stored keys.
    env.properties = saved;
    load_vault_monster_list("D-01.lev");
    EXPECT_EQ(vault_monster_types.size(), 3u);

    // In the portal vault, random choices come from the list: the goblin
    // (weight 30) or a Lair:3 monster picked with the Lair's depth.
    you.level_type = LEVEL_PORTAL_VAULT;
    // The weights 30 and 5 should give about 257 goblins and 43 others in 300 draws. A goblin
    // drawn by way of the Lair would count as a goblin, so only the loose comparisons below are
    // made.
    int goblins = 0, lair = 0;
    for (int i = 0; i < 300; ++i)
    {
        int base = MONS_PROGRAM_BUG, kind = STAIR_ARRIVAL_NONE;
        int lev = you.your_level;
        coord_def pos(-1, -1);
        const int t =
            resolve_monster_type(RANDOM_MONSTER, PROXIMITY_ANYWHERE, base, pos, 0, kind, lev);
        EXPECT_NE(t, MONS_LARGE_ZOMBIE); // weight 0
        if (t == MONS_GOBLIN)
            ++goblins;
        else
        {
            ++lair;
            EXPECT_GT(mons_rarity_for_place(t, place_of(BRANCH_LAIR, 3)), 0) << t;
        }
    }
    EXPECT_GT(goblins, lair);
    EXPECT_GT(lair, 0);

    // An empty list erases the keys; a portal vault without one has none.
    set_vault_monster_list({});
    EXPECT_FALSE(env.properties.exists("vault_mon_types"));
    EXPECT_TRUE(vault_monster_types.empty());
    int base = 0, kind = 0, lev = 0;
    coord_def pos;
    EXPECT_EQ(resolve_monster_type(RANDOM_MONSTER, 0, base, pos, 0, kind, lev), MONS_PROGRAM_BUG);
}

TEST_F(PlacementTest, MalformedStoredListsAreRefused)
{
    // Wraps integers as a stored vector of longs, for the case at the end that mixes good keys
    // with a bad one.
    const auto longs = [](std::initializer_list<int> values)
    {
        StoreVector vec(SV_LONG, 0, VEC_MAX_SIZE);
        for (int v : values)
            vec.push_back(YorelStoreValue(static_cast<int32_t>(v)));
        return YorelStoreValue(vec);
    };
    // Each case breaks one rule and keeps the rest in order, so a refusal can be tied to the rule
    // in its name. When drop_weights is set, the weights key is not stored at all and the weights
    // given in the row go unused.
    const struct
    {
        const char* name;
        std::vector<int> types, bases, weights;
        bool drop_weights;
    } cases[] = {
        {"no weights", {MONS_GOBLIN}, {250}, {10}, true},
        {"unequal", {MONS_GOBLIN, MONS_ORC}, {250}, {10, 10}, false},
        {"bad type", {5000}, {250}, {10}, false},
        {"random type", {RANDOM_MONSTER}, {250}, {10}, false},
        {"bad place", {-1}, {(BRANCH_MAIN_DUNGEON << 8) | 0}, {10}, false},
        {"labyrinth place", {-1}, {(LEVEL_LABYRINTH << 8) | 0xFF}, {10}, false},
        {"negative weight", {MONS_GOBLIN}, {250}, {-3}, false},
        {"no weight at all", {MONS_GOBLIN, MONS_ORC}, {250, 250}, {0, 0}, false},
    };
    for (const auto& c : cases)
    {
        // Keys left from the case before would otherwise fill in for one that this case leaves
        // out.
        env.properties.clear();
        auto store = [&](const char* key, const std::vector<int>& values)
        {
            StoreVector vec(SV_LONG, 0, VEC_MAX_SIZE);
            for (int v : values)
                vec.push_back(YorelStoreValue(static_cast<int32_t>(v)));
            env.properties[key] = vec;
        };
        store("vault_mon_types", c.types);
        store("vault_mon_bases", c.bases);
        if (!c.drop_weights)
            store("vault_mon_weights", c.weights);
        std::vector<mons_spec> list;
        std::string reason;
        // The parser reports bad data by returning false with a reason and an empty list, while
        // load_vault_monster_list ends the program on the same data.
        EXPECT_FALSE(parse_vault_monster_list(list, &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_TRUE(list.empty()) << c.name;
        // The exit happens in a child process, so the loop goes on to the next case. The pattern
        // is matched against what the child writes to stderr, which must name the damaged file.
        EXPECT_EXIT(load_vault_monster_list("D-07.lev"), testing::ExitedWithCode(255),
                    "Damaged file: D-07.lev")
            << c.name;
    }

    // Values of the wrong kind are refused, not read.
    env.properties.clear();
    // A string where a vector belongs. The other two keys are well formed, so the refusal must
    // come from this one.
    env.properties["vault_mon_types"] = "goblin";
    env.properties["vault_mon_bases"] = longs({250});
    env.properties["vault_mon_weights"] = longs({10});
    std::vector<mons_spec> list;
    EXPECT_FALSE(parse_vault_monster_list(list, nullptr));

    // No list at all is fine.
    env.properties.clear();
    // All three keys absent means an empty list and success, unlike the case above where only the
    // weights are absent.
    EXPECT_TRUE(parse_vault_monster_list(list, nullptr));
    EXPECT_TRUE(list.empty());
}

TEST(MonsterPick, WeightedChoiceAndTheOtherClassPicks)
{
    seed_random(3);
    std::vector<int> counts(3, 0);
    // Weights 1, 0 and 2 should give about 2000, 0 and 4000 of the 6000 draws. Asking for more
    // than 1.5 times the first count leaves wide room for chance.
    for (int i = 0; i < 6000; ++i)
        ++counts[weighted_index_choice({1, 0, 2})];
    EXPECT_EQ(counts[1], 0);
    EXPECT_GT(counts[2], counts[0] * 3 / 2);
    // With a total weight of 0 nothing can be chosen, and the function stops on an assertion
    // instead of returning an index. Callers must rule that out first, as the list parser does.
    EXPECT_DEATH(weighted_index_choice({0, 0}), "times_set > 0");

    // Sets drop repeats, so their sizes count distinct types however often each was drawn.
    std::set<int> holy, drakes, draconians, dragons;
    for (int i = 0; i < 2000; ++i)
    {
        holy.insert(random_holy_being_type(0));
        drakes.insert(random_dragon_type(DRAGON_DRAKE));
        draconians.insert(random_dragon_type(DRAGON_DRACONIAN));
        dragons.insert(random_dragon_type(DRAGON_DRAGON));
    }
    EXPECT_EQ(holy, (std::set<int>{MONS_DAEVA, MONS_ANGEL}));
    EXPECT_EQ(drakes.size(), 5u);
    EXPECT_EQ(draconians.size(), 7u);
    // A set is sorted, so its first element is the lowest type drawn.
    EXPECT_EQ(*draconians.begin(), MONS_BLACK_DRACONIAN);
    EXPECT_EQ(dragons.size(), 8u); // the mottled dragon has two ranges
    EXPECT_EQ(random_holy_being_type(1), MONS_PROGRAM_BUG);
    EXPECT_EQ(random_dragon_type(3), MONS_PROGRAM_BUG);
}

TEST(MonsterPick, TypicalDepths)
{
    // This test runs without the fixture, so it fills the monster table itself before asking for
    // depths.
    init_monster_table();
    // A Dungeon native is found at its Dungeon level; a type generated
    // nowhere has none.
    const int goblin = mons_typical_depth(MONS_GOBLIN);
    EXPECT_GT(goblin, 0);
    EXPECT_LT(goblin, 10);
    EXPECT_EQ(mons_typical_depth(MONS_PROGRAM_BUG), 0);
    int generated = 0;
    // Type numbers without a species row are skipped. The comparison adds 1 for each type that has
    // a typical depth.
    for (int t = 0; t < NUM_MONSTERS; ++t)
        if (species_row(t) && t != MONS_PROGRAM_BUG)
            generated += mons_typical_depth(t) > 0;
    EXPECT_GT(generated, 100);
}

TEST_F(PlacementTest, APortalVaultPickDropsItsBaseWithAnErrorMessage)
{
    std::vector<mons_spec> list(1);
    list[0].mid = MONS_LARGE_ZOMBIE;
    list[0].monbase = MONS_ORC;
    set_vault_monster_list(list);
    you.level_type = LEVEL_PORTAL_VAULT;
    level_id portal;
    portal.level_type = LEVEL_PORTAL_VAULT;
    // Reads away earlier messages, so that the slot count below covers only what the pick writes.
    stored_texts();
    int lev = you.your_level;
    // The same variable serves as the power and as the level written back. This call has no
    // parameter for a base type, so the orc base of the entry cannot be handed on and is dropped
    // with a message.
    EXPECT_EQ(pick_random_monster(portal, lev, lev), MONS_LARGE_ZOMBIE);
    // The message may still be pending and has to be flushed before it can be found in slot 0.
    flush_pending_message();
    ASSERT_EQ(next_message_slot(), 1);
    EXPECT_EQ(stored_message(0).text, "Random portal vault mon discarding base type.");
    EXPECT_EQ(stored_message(0).channel, MSGCH_ERROR);
}
