// The type-level species queries: every type with a row answers every query
// without stopping, a type without a row stops with "smc" or answers its
// default, and the queries with logic (shouts, speeds, habitats, flight, the
// random monster for a feature) follow their rules.
#include "monsters/mon-util.h"

#include <cctype>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "levelgen/mon_place.h"
#include "magic/spl-util.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
// Several queries draw random numbers. Each test starts from seed 42, so its draws repeat from run
// to run, and the generator's earlier state is put back afterwards so that no other test depends
// on these.
class TypeQueries : public testing::Test
{
protected:
    void SetUp() override
    {
        init_monster_table();
        save_rng_state();
        seed_random(42);
    }
    void TearDown() override { restore_rng_state(); }
};

using TypeQueriesDeathTest = TypeQueries;

// Collects the type number of each table row, so the sweeps below cover exactly the types that
// have a row and leave out unused numbers.
std::vector<int> row_types()
{
    std::vector<int> types;
    for (const monster_species_def& row : monster_species_table)
        types.push_back(row.type);
    return types;
}

// The types first..last and the others given.
std::set<int> join_range(int first, int last, std::set<int> others)
{
    // Both ends are included. The set was taken by value, so adding to it leaves the caller's own
    // set alone. For the draconians, 312 to 327 with 329 added leaves out 328.
    for (int type = first; type <= last; ++type)
        others.insert(type);
    return others;
}
} // namespace

TEST_F(TypeQueries, EveryTypeWithARowAnswersEveryQuery)
{
    const std::vector<int> types = row_types();
    // An assertion and not an expectation: with a short or empty table the loop below would pass
    // while checking little or nothing.
    ASSERT_EQ(types.size(), static_cast<size_t>(NUM_SPECIES_ROWS));
    for (int type : types)
    {
        const monster_species_def& row = *species_row(type);
        // Adds the row's name to each failure inside this round, since most of the checks don't
        // print the type.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mons_genus(type), row.genus);
        EXPECT_EQ(mons_species(type), row.species);
        EXPECT_EQ(mons_type_holiness(type), row.holiness);
        EXPECT_EQ(mons_type_weight(type), row.weight);
        EXPECT_EQ(mons_type_corpse_kind(type), row.corpse_kind);
        EXPECT_EQ(mons_type_zombie_size(type), row.zombie_size);
        EXPECT_EQ(mons_type_item_use(type), row.item_use);
        EXPECT_EQ(mons_type_intelligence(type), row.intelligence);
        EXPECT_EQ(mons_type_hit_dice(type), row.hit_dice);
        EXPECT_EQ(mons_type_hit_dice_safe(type), row.hit_dice);
        EXPECT_EQ(mons_type_habitat(type), row.habitat);
        EXPECT_EQ(mons_type_speed(type), row.speed);
        // A row holds four attacks. Numbers 4 and 5 run past them on purpose and must answer with
        // the damage of attack 0.
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(mons_type_attack_damage(type, n), row.attacks[n > 3 ? 0 : n].damage);
        // A resistance of 5000 or more means immune. The same limit decides about confusion
        // further down, together with the holiness.
        EXPECT_EQ(mons_type_not_magic_immune(type), row.magic_resistance < 5000);
        // Just a lower bound: the average can't fall below the fixed part of the hit points. The
        // exact value is worked out for the jackal in a later test.
        EXPECT_GE(mons_type_avg_hp(type), row.hp_fixed);
        EXPECT_EQ(mons_type_resists(type).fire, row.resists.fire);
        EXPECT_EQ(mons_type_is_stationary(type), (row.flags & MSF_IMMOBILE) != 0);
        EXPECT_EQ(mons_type_incorporeal(type), (row.flags & MSF_INCORPOREAL) != 0);
        EXPECT_EQ(mons_type_unique(type), (row.flags & MSF_UNIQUE) != 0);
        EXPECT_EQ(mons_type_dual_wielder(type), (row.flags & MSF_DUAL_WIELDER) != 0);
        // This flag and the skeleton flag say what a type lacks, so the query is true when the bit
        // is clear. The flags for the neighbouring queries are read the other way round.
        EXPECT_EQ(mons_type_can_regenerate(type), (row.flags & MSF_NO_REGENERATION) == 0);
        EXPECT_EQ(mons_type_leaves_skeleton(type), (row.flags & MSF_NO_SKELETON) == 0);
        EXPECT_EQ(mons_type_has_blood(type),
                  (row.flags & (MSF_COLD_BLOODED | MSF_WARM_BLOODED)) != 0);
        // The two answers must differ, so each type with a row is exactly one of zombified and not
        // zombified.
        EXPECT_NE(mons_class_is_zombified(type), mons_class_is_not_zombified(type));
        // These calls have no expectation because here it matters only that they return without
        // stopping. Which types they accept is checked in FixedSetsOfTypes.
        mons_type_is_statue(type);
        mons_is_mimic(type);
        mons_type_is_icy(type);
        mons_type_is_skeletal(type);
        const bool demon_glyph = mons_type_demon_glyph(type);
        // This holds in one direction: a demon's glyph requires demonic holiness, but a demonic
        // type may have another glyph.
        EXPECT_TRUE(!demon_glyph || row.holiness == HOLINESS_DEMONIC);
        mons_type_attacks_from_afar(type);
        mons_type_zombifiable(type);
        EXPECT_EQ(mons_type_is_confusable(type), row.magic_resistance < 5000
                                                     && row.holiness != HOLINESS_NONLIVING
                                                     && row.holiness != HOLINESS_PLANT);
        EXPECT_EQ(mons_type_amphibious(type), row.habitat == 1 || row.habitat == 2);
        EXPECT_EQ(mons_type_rock_habitat(type), row.habitat == HABITAT_ROCK);
        // With the alternative allowed, a random shout or a demon's taunt may come back as another
        // kind, so just the fixed kinds can be compared with the row.
        const int shout = mons_type_shout(type, true);
        EXPECT_TRUE(shout == row.shout || row.shout == SHOUT_RANDOM
                    || row.shout == SHOUT_DEMON_TAUNT);
        EXPECT_GE(mons_type_random_speed(type), 0);
        // Zombies are slower than the living type, but a speed of 3 is the floor for each row.
        EXPECT_GE(mons_type_zombie_speed(type), 3);
        EXPECT_LE(mons_type_primary_habitat(type), HABITAT_ROCK);
        EXPECT_LE(mons_type_secondary_habitat(type), HABITAT_ROCK);
        EXPECT_LE(mons_type_flight_kind(type), 2);
    }
}

// The queries that stop without a row, each for a type above 461 and a
// negative one; the pseudo types of a random draconian have no row either.
TEST_F(TypeQueriesDeathTest, TypesWithoutARowStopWhereTheQueryAsserts)
{
    // One number lies below the range, one just past it, and one is a pseudo type. Each
    // EXPECT_DEATH gets its own child process, so a stop in one query doesn't hide the next. The
    // parentheses are escaped because the expected text is a regular expression.
    for (int type : {-1, static_cast<int>(NUM_MONSTERS), static_cast<int>(MONS_RANDOM_DRACONIAN)})
    {
        SCOPED_TRACE(type);
        EXPECT_DEATH(mons_type_holiness(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_weight(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_corpse_kind(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_zombie_size(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_item_use(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_intelligence(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_hit_dice(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_speed(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_shout(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_attack_damage(type, 0), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_not_magic_immune(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_avg_hp(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_is_confusable(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_random_speed(type), "ASSERT\\(smc\\)");
        EXPECT_DEATH(mons_type_zombie_speed(type), "ASSERT\\(smc\\)");
    }
    // The file named in the message shows where the check sits: the genus stops in species.cc,
    // while the holiness stops in mon-util.cc. The line number is left out of the pattern, so
    // moving code doesn't break the test.
    EXPECT_DEATH(mons_genus(-1), "ASSERT\\(smc\\) in 'species.cc'");
    EXPECT_DEATH(mons_genus(NUM_MONSTERS), "ASSERT\\(smc\\)");
    EXPECT_DEATH(mons_type_holiness(NUM_MONSTERS), "in 'mon-util.cc' at line");
}

TEST_F(TypeQueries, TypesWithoutARowAnswerTheirDefaults)
{
    // Besides the two edges this tries a number far past the end and the one right after
    // MONS_RANDOM_NONBASE_DRACONIAN, where the special answer for draconian pseudo types must no
    // longer apply.
    for (int type : {-1, static_cast<int>(NUM_MONSTERS), 1000, MONS_RANDOM_NONBASE_DRACONIAN + 1})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(mons_species(type), MONS_PROGRAM_BUG);
        EXPECT_EQ(mons_type_hit_dice_safe(type), 0);
        EXPECT_EQ(mons_type_habitat(type), HABITAT_LAND);
        EXPECT_EQ(mons_type_resists(type).poison, 0);
        EXPECT_FALSE(mons_type_is_stationary(type));
        EXPECT_FALSE(mons_type_incorporeal(type));
        EXPECT_FALSE(mons_type_unique(type));
        EXPECT_FALSE(mons_type_dual_wielder(type));
        // For a type with a row these two answers come from a flag being absent. A missing row
        // must not be treated as a row without flags, or both would turn true here.
        EXPECT_FALSE(mons_type_can_regenerate(type));
        EXPECT_FALSE(mons_type_leaves_skeleton(type));
        EXPECT_FALSE(mons_type_has_blood(type));
        EXPECT_FALSE(mons_class_is_zombified(type));
        EXPECT_FALSE(mons_type_is_statue(type));
        EXPECT_FALSE(mons_is_mimic(type));
        EXPECT_FALSE(mons_type_zombifiable(type));
        EXPECT_FALSE(mons_type_amphibious(type));
        EXPECT_FALSE(mons_type_rock_habitat(type));
        EXPECT_EQ(mons_type_flight_kind(type), 0);
        EXPECT_EQ(mons_type_primary_habitat(type), HABITAT_LAND);
    }
    // The pseudo types of a random draconian are draconians without a row.
    for (int type :
         {MONS_RANDOM_DRACONIAN, MONS_RANDOM_BASE_DRACONIAN, MONS_RANDOM_NONBASE_DRACONIAN})
        EXPECT_EQ(mons_genus(type), MONS_DRACONIAN);
    EXPECT_EQ(mons_species(NUM_MONSTERS), MONS_PROGRAM_BUG);
    // An unused number reads the program-bug row and stops nowhere.
    EXPECT_EQ(mons_type_holiness(19), HOLINESS_NATURAL);
    EXPECT_EQ(mons_genus(19), MONS_PROGRAM_BUG);
}

TEST_F(TypeQueries, FixedSetsOfTypes)
{
    // Each entry pairs a query with the complete set of row types it accepts. The name is there
    // for the failure message, since a function pointer would tell the reader nothing.
    const struct
    {
        const char* name;
        bool (*test)(int);
        std::set<int> members;
    } sets[] = {
        {"zombified", mons_class_is_zombified, {25, 51, 107, 108, 191, 192, 367}},
        {"icy", mons_type_is_icy, {34, 191, 192, 443}},
        {"skeletal", mons_type_is_skeletal, {107, 108, 369, 399}},
        {"skeleton", mons_type_is_skeleton, {107, 108}},
        {"simulacrum", mons_type_is_simulacrum, {191, 192}},
        {"mimic", mons_is_mimic, {389, 390, 391, 392, 393}},
        {"ghost record", mons_type_has_ghost_record, {400, 401}},
        {"exploder", mons_type_is_exploder, {32, 380}},
        {"corpse eater", mons_type_eats_corpses, {13, 156}},
        {"orc",
         mons_type_is_orc,
         {MONS_ORC, MONS_ORC_WIZARD, MONS_ORC_PRIEST, MONS_ORC_WARRIOR, MONS_ORC_KNIGHT,
          MONS_ORC_WARLORD, MONS_ORC_SORCERER, MONS_ORC_HIGH_PRIEST, MONS_BLORK_THE_ORC,
          MONS_URUG}},
        {"draconian", mons_type_is_draconian, join_range(312, 327, {329})},
        {"mermaid", mons_type_is_mermaid, {MONS_MERMAID, MONS_SIREN, MONS_ILSUIW}},
        {"shapeshifter", mons_type_is_shapeshifter, {MONS_SHAPESHIFTER, MONS_GLOWING_SHAPESHIFTER}},
        {"surfaces to strike",
         mons_type_surfaces_to_strike,
         {MONS_ELECTRICAL_EEL, MONS_LAVA_SNAKE}},
        {"feeds on translocation",
         mons_type_feeds_on_translocation,
         {MONS_BLINK_FROG, MONS_PRINCE_RIBBIT}},
    };
    // Comparing with membership tests both directions at once: a listed type that is refused
    // fails, and so does an unlisted type that is accepted. A new row that ought to belong to a
    // set must be added to the list as well.
    for (const auto& s : sets)
        for (int type : row_types())
            EXPECT_EQ(s.test(type), s.members.count(type) == 1) << s.name << " " << type;
    // The Fiend (31), the Pit Fiend (245), the giant eyeball (59), the eye
    // of draining (65), the two crystal and silver statues (441, 442), and
    // the mermaid genus: the mermaid (194), the siren (195) and Ilsuiw (454).
    const std::set<int> afar = {31, 245, 59, 65, 441, 442, 194, 195, 454};
    for (int type : row_types())
        EXPECT_EQ(mons_type_attacks_from_afar(type), afar.count(type) == 1) << type;
    // The loop above visits only types with a row, so it would pass over a listed number that has
    // none. This one asks for each listed number directly.
    for (int type : afar)
        EXPECT_TRUE(mons_type_attacks_from_afar(type)) << type;

    for (int type : row_types())
    {
        // The query has a wide and a strict reading. By default 441, 442, 443 and 450 count as
        // statues, and with the second argument true only 441 and 442 remain.
        const bool wide = type == 441 || type == 442 || type == 443 || type == 450;
        EXPECT_EQ(mons_type_is_statue(type), wide) << type;
        EXPECT_EQ(mons_type_is_statue(type, true), type == 441 || type == 442) << type;
    }
}

TEST_F(TypeQueries, DemonGlyphsConfusionAndZombies)
{
    EXPECT_TRUE(mons_type_demon_glyph(MONS_FIEND));  // '1'
    EXPECT_TRUE(mons_type_demon_glyph(MONS_MNOLEG)); // '&'
    EXPECT_FALSE(mons_type_demon_glyph(MONS_GOBLIN));
    EXPECT_FALSE(mons_type_is_confusable(MONS_TEST_SPAWNER)); // immune
    EXPECT_FALSE(mons_type_is_confusable(MONS_PLANT));
    EXPECT_TRUE(mons_type_is_confusable(MONS_ORC));
    // The jackal's corpse makes a small zombie; the orc wizard's row has no
    // zombie size, but the test reads its species, the orc.
    EXPECT_TRUE(mons_type_zombifiable(MONS_JACKAL));
    // Guards the next check: if the orc wizard's own row had a size, a true answer would no longer
    // prove that the species was consulted.
    ASSERT_EQ(species_row(MONS_ORC_WIZARD)->zombie_size, ZOMBIE_SIZE_NONE);
    EXPECT_TRUE(mons_type_zombifiable(MONS_ORC_WIZARD));
    EXPECT_FALSE(mons_type_zombifiable(MONS_FIEND)); // no weight
    // One hit die with a fixed part of 3 and a random part of 5 averages 3 + 5 / 2, which is 5
    // because the division drops the half.
    EXPECT_EQ(mons_type_avg_hp(MONS_JACKAL), (3 + 5 / 2) * 1);
    EXPECT_EQ(mons_type_avg_hp(MONS_SIGMUND), 30);
}

TEST_F(TypeQueries, ShoutsDrawOnlyAcceptableKinds)
{
    // Each random shout is drawn anew; a few hundred draws show the excluded
    // kinds never come up and the others do.
    std::set<int> beast, chaos, taunt;
    // The beast and the chaos spawn are asked without the alternative and the imp with it, since a
    // demon's taunt is replaced just when the caller allows it.
    for (int i = 0; i < 600; ++i)
    {
        beast.insert(mons_type_shout(MONS_BEAST));
        chaos.insert(mons_type_shout(MONS_CHAOS_SPAWN));
        taunt.insert(mons_type_shout(MONS_IMP, true));
    }
    for (int never : {0, 3, 8, 10, 14, 15})
        EXPECT_EQ(beast.count(never), 0u) << never;
    for (int never : {0, 14, 15})
        EXPECT_EQ(chaos.count(never), 0u) << never;
    EXPECT_EQ(chaos.count(3), 1u);
    // The set is sorted, so its last element is the largest kind drawn. Being equal to 13 says two
    // things: nothing above was drawn, and 13 itself was.
    EXPECT_EQ(*chaos.rbegin(), 13);
    // The alternative draw of a demon's taunt reaches the kinds 16..20 that
    // belong to no row, and never 0, 8, 10, 11 or 15.
    for (int never : {0, 8, 10, 11, 15})
        EXPECT_EQ(taunt.count(never), 0u) << never;
    EXPECT_EQ(*taunt.rbegin(), 20);
    // Without the alternative a taunt is a taunt; fixed kinds stay fixed.
    EXPECT_EQ(mons_type_shout(MONS_IMP), SHOUT_DEMON_TAUNT);
    // Allowing the alternative makes no difference to a kind that is fixed in the row.
    EXPECT_EQ(mons_type_shout(MONS_JACKAL, true), SHOUT_BARK);
}

TEST_F(TypeQueries, ShoutLoudness)
{
    // Indexed by shout kind. Kind 0 makes no noise, 8 is the usual loudness, and kinds 3, 4 and 20
    // reach the top value of 12. Kinds 16 to 20, which come from the alternative draw of a taunt,
    // climb in steps of two from 4 to 12. A kind added in between shifts the rest of the table.
    const int expected[22] = {0, 8, 8, 12, 12, 8, 8, 8, 8, 8, 8, 8, 8, 4, 8, 8, 4, 6, 8, 10, 12, 8};
    for (int kind = 0; kind < 22; ++kind)
        EXPECT_EQ(shout_loudness(kind), expected[kind]) << kind;
}

TEST_F(TypeQueries, SpeedsOfNewMonstersAndZombies)
{
    // The speed of these types is drawn anew on each call, so every draw is held against its
    // range. The test doesn't require the ends of a range to be reached.
    for (int i = 0; i < 200; ++i)
    {
        const int small = mons_type_random_speed(MONS_SMALL_ABOMINATION);
        EXPECT_GE(small, 7);
        EXPECT_LE(small, 15);
        const int large = mons_type_random_speed(MONS_LARGE_ABOMINATION);
        EXPECT_GE(large, 6);
        EXPECT_LE(large, 12);
        const int beast = mons_type_random_speed(MONS_BEAST);
        EXPECT_GE(beast, 10);
        EXPECT_LE(beast, 17);
    }
    // A type without a random speed gives back the speed of its row.
    EXPECT_EQ(mons_type_random_speed(MONS_JACKAL), 14);
    // A type of speed 4 (the elephant slug) gives a zombie of 3; speed 10
    // gives 8.
    ASSERT_EQ(mons_type_speed(MONS_ELEPHANT_SLUG), 4);
    EXPECT_EQ(mons_type_zombie_speed(MONS_ELEPHANT_SLUG), 3);
    EXPECT_EQ(mons_type_zombie_speed(MONS_ORC), 8);
    // No dice or a negative number of dice gives 0 and not a negative total. With a random part of
    // 0 the roll is exact: 4 dice of 3 fixed points make 12.
    EXPECT_EQ(hit_points_roll(0, 5, 5), 0);
    EXPECT_EQ(hit_points_roll(-3, 5, 5), 0);
    EXPECT_EQ(hit_points_roll(4, 3, 0), 12);
    for (int i = 0; i < 50; ++i)
    {
        // Both ends belong to the range, so the black and the pale draconian may come up
        // themselves.
        const int colour = random_draconian_colour();
        EXPECT_GE(colour, MONS_BLACK_DRACONIAN);
        EXPECT_LE(colour, MONS_PALE_DRACONIAN);
    }
}

TEST_F(TypeQueries, HabitatsOfFeaturesAndTypes)
{
    // Being a wall isn't enough to count as rock. Permanent rock, clear permanent rock and metal
    // answer land, while a secret door, an idol and a granite statue count as rock.
    const struct
    {
        int feature;
        int habitat;
    } features[] = {
        {DNGN_DEEP_WATER, HABITAT_WATER},
        {DNGN_SHALLOW_WATER, HABITAT_WATER},
        {DNGN_WATER_STUCK, HABITAT_WATER},
        {DNGN_FOUNTAIN_BLUE, HABITAT_WATER},
        {DNGN_SECRET_DOOR, HABITAT_ROCK},
        {DNGN_ROCK_WALL, HABITAT_ROCK},
        {DNGN_CLEAR_STONE_WALL, HABITAT_ROCK},
        {DNGN_ORCISH_IDOL, HABITAT_ROCK},
        {DNGN_GRANITE_STATUE, HABITAT_ROCK},
        {DNGN_PERMAROCK_WALL, HABITAT_LAND},
        {DNGN_CLEAR_PERMAROCK_WALL, HABITAT_LAND},
        {DNGN_LAVA, HABITAT_LAVA},
        {DNGN_FLOOR, HABITAT_LAND},
        {DNGN_METAL_WALL, HABITAT_LAND},
    };
    for (const auto& f : features)
        EXPECT_EQ(feature_habitat(f.feature), f.habitat) << f.feature;

    // The index is the habitat number. Numbers 1 and 2 are the amphibious ones, and each prefers
    // the feature of its primary side: floor for 1, as for plain land at 0, and deep water for 2,
    // as for plain water at 3.
    const int preferred[6] = {DNGN_FLOOR,      DNGN_FLOOR, DNGN_DEEP_WATER,
                              DNGN_DEEP_WATER, DNGN_LAVA,  DNGN_ROCK_WALL};
    for (int h = 0; h < 6; ++h)
        EXPECT_EQ(habitat_preferred_feature(h), preferred[h]) << h;

    // Land amphibians (the hydra), water amphibians, and the rock worm.
    EXPECT_EQ(mons_type_primary_habitat(MONS_HYDRA), HABITAT_LAND);
    EXPECT_EQ(mons_type_secondary_habitat(MONS_HYDRA), HABITAT_WATER);
    // Goes through the whole table instead of one named type, so each water amphibian must have
    // water first and land second, the reverse of the hydra.
    for (int type : row_types())
        if (mons_type_habitat(type) == HABITAT_AMPHIBIOUS_WATER)
        {
            EXPECT_EQ(mons_type_primary_habitat(type), HABITAT_WATER) << type;
            EXPECT_EQ(mons_type_secondary_habitat(type), HABITAT_LAND) << type;
        }
    EXPECT_EQ(mons_type_primary_habitat(MONS_ROCK_WORM), HABITAT_ROCK);
    // The rock worm has land as its second habitat although it isn't amphibious. The shark shows
    // the other case: with nowhere else to live, it answers its primary habitat again.
    EXPECT_EQ(mons_type_secondary_habitat(MONS_ROCK_WORM), HABITAT_LAND);
    EXPECT_EQ(mons_type_secondary_habitat(MONS_SHARK), HABITAT_WATER);

    // The kinds are told apart by number: 0 can't fly, and the vortex and the bat stand for the
    // two ways of flying.
    EXPECT_EQ(mons_type_flight_kind(MONS_FIRE_VORTEX), 1);
    EXPECT_EQ(mons_type_flight_kind(MONS_GIANT_BAT), 2);
    EXPECT_EQ(mons_type_flight_kind(MONS_ORC), 0);
}

TEST_F(TypeQueries, RandomMonsterForAFeatureDrawsFromItsHabitatList)
{
    // Each set collects the draws for the feature at the same index. The many rounds matter for
    // the checks that a certain type did come up, such as the orc on floor. With fewer rounds a
    // rare type could be missed.
    std::set<int> drawn[4];
    const int features[4] = {DNGN_FLOOR, DNGN_DEEP_WATER, DNGN_LAVA, DNGN_ROCK_WALL};
    for (int i = 0; i < 3000; ++i)
        for (int f = 0; f < 4; ++f)
            drawn[f].insert(random_monster_for_feature(features[f]));

    for (int f = 0; f < 4; ++f)
        for (int type : drawn[f])
        {
            // Holds for each type drawn, so a wrong entry in a habitat list is caught even when no
            // check below names it.
            EXPECT_FALSE(invalid_monster_class(type)) << type;
            EXPECT_TRUE(class_habitable_grid(type, features[f])) << type;
        }
    // Land holds walkers and fliers, water the fish, lava the lava dwellers
    // and any floating creature, rock the rock worm.
    EXPECT_EQ(drawn[0].count(MONS_ORC), 1u);
    EXPECT_EQ(drawn[0].count(MONS_SHARK), 0u);
    EXPECT_EQ(drawn[1].count(MONS_SHARK), 1u);
    EXPECT_EQ(drawn[1].count(MONS_ORC), 0u);
    EXPECT_EQ(drawn[2].count(MONS_LAVA_SNAKE), 1u);
    EXPECT_EQ(drawn[3].count(MONS_ROCK_WORM), 1u);
    EXPECT_EQ(drawn[3].count(MONS_ORC), 0u);
    // The program-bug row stands in for unused numbers and must not come up as a real monster.
    EXPECT_EQ(drawn[0].count(MONS_PROGRAM_BUG), 0u);

    // Permanent rock and floor draw from the land list, shallow water and the
    // blue fountain from the water list.
    for (int i = 0; i < 200; ++i)
    {
        // The habitability check uses floor and not the wall that was asked for, because permanent
        // rock has the land habitat and its monsters belong on floor. Shallow water and the
        // fountain are held against deep water for the same reason.
        EXPECT_TRUE(
            class_habitable_grid(random_monster_for_feature(DNGN_PERMAROCK_WALL), DNGN_FLOOR));
        EXPECT_TRUE(
            class_habitable_grid(random_monster_for_feature(DNGN_SHALLOW_WATER), DNGN_DEEP_WATER));
        EXPECT_TRUE(
            class_habitable_grid(random_monster_for_feature(DNGN_FOUNTAIN_BLUE), DNGN_DEEP_WATER));
    }
}

TEST_F(TypeQueriesDeathTest, RandomMonsterForACellOutsideTheMap)
{
    // The cell has to be set first, because the monster is chosen by the feature found there. Rock
    // wall makes the outcome easy to test, as its list holds rock dwellers.
    grd(coord_def(5, 5)) = DNGN_ROCK_WALL;
    EXPECT_TRUE(mons_type_rock_habitat(random_monster_for_cell(coord_def(5, 5))));
    // Each call breaks one coordinate and keeps the other valid, so both bounds are shown to be
    // checked. The stop comes from the index check of the map's array, before any monster is
    // drawn.
    EXPECT_DEATH(random_monster_for_cell(coord_def(80, 5)), "index < SIZE");
    EXPECT_DEATH(random_monster_for_cell(coord_def(5, 70)), "index < SIZE");
}

TEST_F(TypeQueries, SpellsWithoutABeamAndOffensiveSpells)
{
    // Smiting and summoning work without a beam and the dart needs one. The empty spell answers
    // false as well, so a false answer doesn't prove that a spell has a beam.
    EXPECT_TRUE(spell_needs_no_beam(SPELL_SMITING));
    EXPECT_TRUE(spell_needs_no_beam(SPELL_SUMMON_SMALL_MAMMALS));
    EXPECT_FALSE(spell_needs_no_beam(SPELL_MAGIC_DART));
    EXPECT_FALSE(spell_needs_no_beam(SPELL_NO_SPELL));
    EXPECT_TRUE(monster_spell_is_offensive(SPELL_MAGIC_DART));
    EXPECT_FALSE(monster_spell_is_offensive(SPELL_BLINK));                // utility
    EXPECT_FALSE(monster_spell_is_offensive(SPELL_SUMMON_SMALL_MAMMALS)); // summoning
}

TEST_F(TypeQueries, AttitudesThatWontAttackAndAllies)
{
    EXPECT_FALSE(attitude_wont_attack(ATT_HOSTILE));
    EXPECT_FALSE(attitude_wont_attack(ATT_NEUTRAL));
    EXPECT_TRUE(attitude_wont_attack(ATT_GOOD_NEUTRAL));
    EXPECT_TRUE(attitude_wont_attack(ATT_FRIENDLY));
    // Two attitudes are allied when neither will attack, as with good neutral and friendly, or
    // when they are the same. Plain neutral is therefore allied with itself but not with the
    // friendly side, and two hostile monsters are allies of each other.
    EXPECT_TRUE(attitudes_allied(ATT_GOOD_NEUTRAL, ATT_FRIENDLY));
    EXPECT_TRUE(attitudes_allied(ATT_NEUTRAL, ATT_NEUTRAL));
    EXPECT_TRUE(attitudes_allied(ATT_HOSTILE, ATT_HOSTILE));
    EXPECT_FALSE(attitudes_allied(ATT_HOSTILE, ATT_NEUTRAL));
    EXPECT_FALSE(attitudes_allied(ATT_NEUTRAL, ATT_FRIENDLY));
}
