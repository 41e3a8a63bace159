/*
 * Checks which band choose_band gives a leader, how many members it brings, and which types
 * band_member_type then hands out. Tables hold the expected results, and the tests sample each row
 * many times and compare the set of values seen with the set allowed. Other tests seed the
 * generator, call the function, seed it again and repeat the draws by hand, which pins down the
 * order of draws as well as the outcome. The global player's branch and level type feed the
 * choice, so the fixture sets them before a test and puts them back after it.
 */
#include "levelgen/monster_bands.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/branch.h"

namespace
{
// The player stands on an ordinary Dungeon level; the generator is seeded.
class MonsterBands : public testing::Test
{
protected:
    // Gives each test the same place and the same random sequence, so the sampled counts below
    // repeat from run to run.
    void SetUp() override
    {
        // The old values have to be kept before the next two lines overwrite them, because the
        // player object is global and outlives the test.
        saved_branch = you.branch;
        saved_level_type = you.level_type;
        you.branch = BRANCH_MAIN_DUNGEON;
        you.level_type = LEVEL_DUNGEON;
        // Tests that sample start from this seed; the replay tests seed again themselves before
        // the draws they compare.
        seed_random(85);
    }
    // Restores the place even when a test changed it halfway, as the Shoals and Abyss checks do.
    // The generator keeps whatever state the test left.
    void TearDown() override
    {
        you.branch = saved_branch;
        you.level_type = saved_level_type;
    }

    // What many draws of one leader's band gave: the kinds and the sizes.
    struct draws
    {
        // Sets rather than counts: the range tests ask whether a value turned up at all, not how
        // often.
        std::set<int> bands;
        std::set<int> sizes; // of the draws that brought a band
        // Draws that gave BAND_NONE. Zero means the leader brought a band each time, and a value
        // equal to the number of draws means it never did.
        int without_band = 0;
    };
    // Calls choose_band the given number of times without reseeding, so successive calls carry on
    // along one random sequence. Place is not a parameter: it comes from the player's branch and
    // level type at the time of the call.
    static draws draw_bands(int leader, int power, int times = 400)
    {
        draws seen;
        for (int i = 0; i < times; ++i)
        {
            const band_choice choice = choose_band(leader, power);
            if (choice.band == BAND_NONE)
            {
                // A leader without a band must report zero members, so that a caller can rely on
                // the count alone. EXPECT is used because an ASSERT cannot stand in a function
                // that returns a value.
                EXPECT_EQ(0, choice.members) << leader;
                ++seen.without_band;
                // Skipping the inserts keeps BAND_NONE and size 0 out of the sets, which lets a
                // row that sometimes comes alone still compare equal to its one band and its size
                // range.
                continue;
            }
            seen.bands.insert(choice.band);
            seen.sizes.insert(choice.members);
        }
        return seen;
    }
    // Every whole number from low to high, both ends included: range(2, 5) is {2, 3, 4, 5}. A low
    // above high gives an empty set.
    static std::set<int> range(int low, int high)
    {
        std::set<int> all;
        for (int n = low; n <= high; ++n)
            all.insert(n);
        return all;
    }

    branch_type saved_branch = BRANCH_MAIN_DUNGEON;
    level_kind_type saved_level_type = LEVEL_DUNGEON;
};

// One expected outcome of choose_band, shared by all the leaders it lists.
struct band_case
{
    std::vector<int> leaders;
    band_type band;
    // Both ends are included and both must be seen: 2, 5 means that sizes 2, 3, 4 and 5 all occur
    // and nothing else does.
    int low, high; // members
    // True where the leader can also come alone at the tested power. The test takes it both ways:
    // true needs at least one lone draw, false allows none.
    bool sometimes_none;
};

// Every leader row, at a power that meets its condition.
const band_case band_rows[] = {
    {{MONS_CENTAUR, MONS_CENTAUR_WARRIOR}, BAND_CENTAURS, 2, 5, true},
    {{MONS_JACKAL}, BAND_JACKALS, 1, 3, false},
    {{MONS_KILLER_BEE}, BAND_KILLER_BEES, 2, 5, false},
    {{MONS_ORC}, BAND_ORCS, 2, 4, true},
    {{MONS_ORC_WIZARD}, BAND_ORCS, 2, 4, false},
    {{MONS_UGLY_THING}, BAND_UGLY_THINGS, 2, 5, false},
    {{MONS_CYCLOPS}, BAND_SHEEP, 2, 4, true},
    {{MONS_YAK}, BAND_YAKS, 2, 5, false},
    {{MONS_ORC_WARRIOR, MONS_ORC_PRIEST}, BAND_ORC_WARRIOR, 2, 4, false},
    {{MONS_KOBOLD_DEMONOLOGIST}, BAND_KOBOLD_DEMONOLOGIST, 3, 8, true},
    {{MONS_BIG_KOBOLD}, BAND_KOBOLDS, 2, 7, false},
    {{MONS_FLYING_SKULL}, BAND_FLYING_SKULLS, 2, 5, false},
    {{MONS_HELL_HOUND}, BAND_HELL_HOUNDS, 2, 4, false},
    {{MONS_SLIME_CREATURE}, BAND_SLIME_CREATURES, 2, 5, false},
    {{MONS_HELL_KNIGHT, MONS_MARGERY}, BAND_HELL_KNIGHTS, 4, 7, false},
    {{MONS_NECROMANCER, MONS_JOSEPHINE, MONS_VAMPIRE_MAGE}, BAND_NECROMANCER, 4, 7, false},
    {{MONS_ORC_HIGH_PRIEST}, BAND_ORC_HIGH_PRIEST, 4, 7, false},
    {{MONS_GNOLL}, BAND_GNOLLS, 2, 3, false},
    {{MONS_YAKTAUR, MONS_YAKTAUR_CAPTAIN}, BAND_YAKTAURS, 2, 4, true},
    {{MONS_DEATH_YAK}, BAND_DEATH_YAKS, 2, 5, false},
    {{MONS_BUMBLEBEE}, BAND_BUMBLEBEES, 2, 5, false},
    {{MONS_INSUBSTANTIAL_WISP}, BAND_INSUBSTANTIAL_WISPS, 4, 8, false},
    {{MONS_OGRE_MAGE}, BAND_OGRE_MAGE, 4, 7, false},
    {{MONS_WAR_DOG}, BAND_WAR_DOGS, 2, 5, false},
    {{MONS_GREY_RAT}, BAND_GREY_RATS, 4, 9, false},
    {{MONS_GREEN_RAT}, BAND_GREEN_RATS, 4, 9, false},
    {{MONS_ORANGE_RAT}, BAND_ORANGE_RATS, 3, 6, false},
    {{MONS_SHEEP}, BAND_SHEEP, 3, 7, false},
    {{MONS_GHOUL}, BAND_GHOULS, 2, 4, false},
    {{MONS_HOG}, BAND_HOGS, 1, 3, false},
    {{MONS_GIANT_MOSQUITO}, BAND_GIANT_MOSQUITOES, 1, 3, false},
    {{MONS_DEEP_TROLL}, BAND_DEEP_TROLLS, 3, 5, false},
    {{MONS_BLINK_FROG}, BAND_BLINK_FROGS, 2, 4, false},
    {{MONS_HARPY}, BAND_HARPIES, 2, 4, false},
    {{MONS_HELLWING}, BAND_HELLWING, 1, 4, true},
    {{MONS_EXECUTIONER}, BAND_EXECUTIONER, 1, 3, true},
    {{MONS_BALRUG}, BAND_BALRUG, 2, 4, false},
    {{MONS_CACODEMON}, BAND_CACODEMON, 1, 3, false},
    {{MONS_NAGA_MAGE, MONS_NAGA_WARRIOR}, BAND_NAGAS, 3, 6, false},
    {{MONS_ORC_WARLORD, MONS_VUROV_IDUV}, BAND_ORC_KNIGHT, 8, 15, false},
    {{MONS_ORC_KNIGHT}, BAND_ORC_KNIGHT, 3, 6, false},
    {{MONS_DEEP_ELF_FIGHTER}, BAND_DEEP_ELF_FIGHTER, 3, 6, true},
    {{MONS_DEEP_ELF_KNIGHT}, BAND_DEEP_ELF_KNIGHT, 3, 6, true},
    {{MONS_DEEP_ELF_HIGH_PRIEST}, BAND_DEEP_ELF_HIGH_PRIEST, 3, 6, true},
    {{MONS_POLYPHEMUS}, BAND_DEATH_YAKS, 3, 5, false},
    {{MONS_BLACK_DRACONIAN, MONS_MOTTLED_DRACONIAN, MONS_YELLOW_DRACONIAN, MONS_GREEN_DRACONIAN,
      MONS_PURPLE_DRACONIAN, MONS_RED_DRACONIAN, MONS_WHITE_DRACONIAN, MONS_PALE_DRACONIAN},
     BAND_DRACONIANS,
     2,
     4,
     true},
    {{MONS_DRACONIAN_CALLER, MONS_DRACONIAN_MONK, MONS_DRACONIAN_ZEALOT, MONS_DRACONIAN_SHIFTER,
      MONS_DRACONIAN_ANNIHILATOR, MONS_DRACONIAN_KNIGHT, MONS_DRACONIAN_SCORCHER},
     BAND_DRACONIANS,
     3,
     6,
     false},
    {{MONS_TIAMAT}, BAND_DRACONIANS, 8, 14, false},
    {{MONS_HELL_HOG}, BAND_HELL_HOGS, 1, 3, false},
    {{MONS_BOGGART}, BAND_BOGGARTS, 2, 4, false},
    {{MONS_SKELETAL_WARRIOR}, BAND_SKELETAL_WARRIORS, 2, 4, false},
    {{MONS_PANDEMONIUM_LORD}, BAND_PANDEMONIUM_DEMONS, 1, 3, false},
    {{MONS_AZRAEL}, BAND_AZRAEL, 4, 8, false},
    {{MONS_ILSUIW}, BAND_MERFOLK, 3, 5, false},
};
} // namespace

// Covers the whole range of leader types in two passes: those in the table must give exactly their
// band and sizes, and the rest must give nothing. A new leader therefore needs a row, or the
// second pass fails on it.
TEST_F(MonsterBands, EveryLeaderBringsItsBandWithEverySizeInItsRange)
{
    std::set<int> leaders_with_rows;
    for (const band_case& row : band_rows)
        for (int leader : row.leaders)
        {
            // Remembered so that the second pass can skip the types already checked here.
            leaders_with_rows.insert(leader);
            // Power 27 is above the thresholds tested further down (4, 10, 18 and 20). The 600
            // draws must be enough to show each size; the warlord's 8 and 15 are the rare ends, at
            // 1 in 20 each, or about 30 sightings.
            const draws seen = draw_bands(leader, 27, 600);
            EXPECT_EQ(std::set<int>{row.band}, seen.bands) << leader;
            // Equality of sets checks two things at once: no size falls outside the range, and no
            // size inside it is missing.
            EXPECT_EQ(range(row.low, row.high), seen.sizes) << leader;
            EXPECT_EQ(row.sometimes_none, seen.without_band > 0) << leader;
        }

    // Every other type leads no band, and draws nothing to say so.
    for (int leader = -1; leader <= NUM_MONSTERS; ++leader)
    {
        // The loop runs from -1 to NUM_MONSTERS inclusive, so a value just off either end of the
        // type list must also give no band.
        if (leaders_with_rows.count(leader))
            continue;
        // The seed is set before the call and again after it. If choose_band drew even one number,
        // the value following it would be the second of the sequence and would differ from the
        // first one drawn afresh.
        seed_random(7);
        const band_choice choice = choose_band(leader, 27);
        EXPECT_EQ(BAND_NONE, choice.band) << leader;
        EXPECT_EQ(0, choice.members) << leader;
        const uint32_t next = random_u32();
        seed_random(7);
        EXPECT_EQ(random_u32(), next) << leader;
    }
}

// Tests each threshold from both sides, one power below and one at it, and then the conditions
// that depend on where the player is.
TEST_F(MonsterBands, ConditionsOnPowerAndPlace)
{
    // Centaurs need power 10, the big kobold 4.
    EXPECT_EQ(400, draw_bands(MONS_CENTAUR, 9).without_band);
    // Only fewer than 400 is asked for, since centaurs may come alone even when the power is high
    // enough.
    EXPECT_LT(draw_bands(MONS_CENTAUR, 10).without_band, 400);
    // Unlike the centaurs, the big kobold has no chance of coming alone once the condition holds,
    // so the count goes from all 400 to exactly 0.
    EXPECT_EQ(400, draw_bands(MONS_BIG_KOBOLD, 3).without_band);
    EXPECT_EQ(0, draw_bands(MONS_BIG_KOBOLD, 4).without_band);

    // About half the orcs come alone.
    const int lone_orcs = draw_bands(MONS_ORC, 5, 2000).without_band;
    // Half of 2000 is 1000; the bounds leave 150 on either side for chance.
    EXPECT_GT(lone_orcs, 850);
    EXPECT_LT(lone_orcs, 1150);

    // Coloured draconians: above power 18, a third of the time.
    EXPECT_EQ(400, draw_bands(MONS_RED_DRACONIAN, 18).without_band);
    // Two thirds of 3000 draws should bring nothing, which is 2000, and the bounds allow 200
    // either way.
    const int lone_reds = draw_bands(MONS_RED_DRACONIAN, 19, 3000).without_band;
    EXPECT_GT(lone_reds, 1800);
    EXPECT_LT(lone_reds, 2200);
    // Job draconians: power 21.
    EXPECT_EQ(400, draw_bands(MONS_DRACONIAN_CALLER, 20).without_band);
    // Past the threshold there is no 1-in-3 for these, so not one draw comes alone.
    EXPECT_EQ(0, draw_bands(MONS_DRACONIAN_CALLER, 21).without_band);

    // The cyclops always herds sheep in the Shoals.
    EXPECT_GT(draw_bands(MONS_CYCLOPS, 12).without_band, 0);
    // The branch stays set to the Shoals for the rest of the test, and the last check in the loop
    // below depends on that.
    you.branch = BRANCH_SHOALS;
    EXPECT_EQ(0, draw_bands(MONS_CYCLOPS, 12).without_band);

    // Off an ordinary Dungeon level no draconian brings a band.
    for (level_kind_type kind : {LEVEL_ABYSS, LEVEL_PANDEMONIUM, LEVEL_LABYRINTH})
    {
        you.level_type = kind;
        // Power 27 meets both draconian thresholds, so the level type alone is what stops the
        // band.
        EXPECT_EQ(400, draw_bands(MONS_RED_DRACONIAN, 27).without_band);
        EXPECT_EQ(400, draw_bands(MONS_DRACONIAN_CALLER, 27).without_band);
        // The cyclops of the Shoals needs the Shoals' own levels.
        EXPECT_GT(draw_bands(MONS_CYCLOPS, 12).without_band, 0);
    }
}

// The draws happen in the order the rows give: compared with the same draws
// made by hand from the same seed.
TEST_F(MonsterBands, DrawsComeInTheirOrder)
{
    // Fifty seeds, so that a wrong order of draws cannot pass by a lucky match on one sequence.
    for (uint32_t seed = 1; seed <= 50; ++seed)
    {
        // Coloured draconian away from the Dungeon: the 1-in-3 is still drawn.
        you.level_type = LEVEL_ABYSS;
        seed_random(seed);
        EXPECT_EQ(BAND_NONE, choose_band(MONS_BLACK_DRACONIAN, 20).band);
        // The number that follows choose_band shows how far it moved the generator, which the
        // returned BAND_NONE alone would not.
        const uint32_t after_band = random_u32();
        seed_random(seed);
        // The result is thrown away; the call is here only to advance the generator by the same
        // draw.
        one_chance_in(3);
        EXPECT_EQ(random_u32(), after_band) << seed;
        // Goes back before the other replays, so that they run on the ordinary Dungeon level in
        // every pass, not under the Abyss set above.
        you.level_type = LEVEL_DUNGEON;

        // The warlord's two draws.
        seed_random(seed);
        const band_choice warlord = choose_band(MONS_ORC_WARLORD, 20);
        seed_random(seed);
        // The first draw gets its own statement because the order of evaluation inside one sum is
        // not fixed in C++. With both draws in the expression below, the replay could swap them.
        const int first = random2(5);
        // The smallest result is 5 + 0 + 3 + 0 = 8 and the largest 5 + 4 + 3 + 3 = 15, the range
        // in the warlord's row.
        EXPECT_EQ(5 + first + 3 + random2(4), warlord.members) << seed;

        // Orc band members: the 1-in-6, then the 1-in-8 that decides first.
        seed_random(seed);
        const int member = band_member_type(BAND_ORCS, 10);
        seed_random(seed);
        // Both chances are drawn into variables first, so neither is skipped when the other
        // succeeds. When both succeed the priest wins, although the wizard was drawn earlier.
        const bool wizard = one_chance_in(6);
        const bool priest = one_chance_in(8);
        EXPECT_EQ(priest ? MONS_ORC_PRIEST : wizard ? MONS_ORC_WIZARD : MONS_ORC, member) << seed;
    }
}

namespace
{
// What band_member_type may return for one band at one power.
struct member_case
{
    int band;
    // Matters where the list changes with power: ugly things have rows at 21 and 22, draconians at
    // 23 and 24, one on each side of the change.
    int power;
    std::vector<int> members; // every type that may come, each of them seen
};

// A band added to the enum needs a row here, or the count of covered bands at the end of the next
// test no longer fits.
const member_case member_rows[] = {
    {BAND_KOBOLDS, 10, {MONS_KOBOLD}},
    {BAND_ORCS, 10, {MONS_ORC, MONS_ORC_WIZARD, MONS_ORC_PRIEST}},
    {BAND_ORC_WARRIOR, 10, {MONS_ORC, MONS_ORC_WIZARD, MONS_ORC_PRIEST}},
    {BAND_ORC_KNIGHT,
     10,
     {MONS_ORC, MONS_ORC_WARRIOR, MONS_WARG, MONS_ORC_WIZARD, MONS_ORC_PRIEST, MONS_OGRE,
      MONS_TROLL, MONS_ORC_SORCERER}},
    {BAND_ORC_HIGH_PRIEST,
     10,
     {MONS_ORC, MONS_ORC_WARRIOR, MONS_WARG, MONS_ORC_WIZARD, MONS_ORC_PRIEST, MONS_OGRE,
      MONS_TROLL, MONS_ORC_SORCERER}},
    {BAND_KILLER_BEES, 10, {MONS_KILLER_BEE}},
    {BAND_FLYING_SKULLS, 10, {MONS_FLYING_SKULL}},
    {BAND_SLIME_CREATURES, 10, {MONS_SLIME_CREATURE}},
    {BAND_YAKS, 10, {MONS_YAK}},
    {BAND_UGLY_THINGS, 21, {MONS_UGLY_THING}},
    {BAND_UGLY_THINGS, 22, {MONS_UGLY_THING, MONS_VERY_UGLY_THING}},
    {BAND_HELL_HOUNDS, 10, {MONS_HELL_HOUND}},
    {BAND_JACKALS, 10, {MONS_JACKAL}},
    {BAND_HELL_KNIGHTS, 10, {MONS_HELL_KNIGHT, MONS_NECROMANCER}},
    {BAND_GNOLLS, 10, {MONS_GNOLL}},
    {BAND_BUMBLEBEES, 10, {MONS_BUMBLEBEE}},
    {BAND_CENTAURS, 10, {MONS_CENTAUR}},
    {BAND_YAKTAURS, 10, {MONS_YAKTAUR}},
    {BAND_INSUBSTANTIAL_WISPS, 10, {MONS_INSUBSTANTIAL_WISP}},
    {BAND_OGRE_MAGE, 10, {MONS_OGRE, MONS_TWO_HEADED_OGRE}},
    {BAND_DEATH_YAKS, 10, {MONS_DEATH_YAK}},
    {BAND_NECROMANCER,
     10,
     {MONS_SMALL_ZOMBIE, MONS_LARGE_ZOMBIE, MONS_SMALL_SKELETON, MONS_LARGE_SKELETON,
      MONS_NECROPHAGE}},
    {BAND_BALRUG, 10, {MONS_NEQOXEC, MONS_ORANGE_DEMON}},
    {BAND_CACODEMON, 10, {MONS_LEMURE}},
    {BAND_EXECUTIONER, 10, {MONS_SMALL_ABOMINATION, MONS_LARGE_ABOMINATION}},
    {BAND_HELLWING, 10, {MONS_HELLWING, MONS_SMOKE_DEMON}},
    {BAND_DEEP_ELF_FIGHTER,
     10,
     {MONS_DEEP_ELF_SOLDIER, MONS_DEEP_ELF_FIGHTER, MONS_DEEP_ELF_KNIGHT, MONS_DEEP_ELF_CONJURER,
      MONS_DEEP_ELF_MAGE, MONS_DEEP_ELF_PRIEST}},
    {BAND_DEEP_ELF_KNIGHT,
     10,
     {MONS_DEEP_ELF_SOLDIER, MONS_DEEP_ELF_FIGHTER, MONS_DEEP_ELF_KNIGHT, MONS_DEEP_ELF_MAGE,
      MONS_DEEP_ELF_PRIEST, MONS_DEEP_ELF_CONJURER, MONS_DEEP_ELF_SUMMONER,
      MONS_DEEP_ELF_DEMONOLOGIST, MONS_DEEP_ELF_ANNIHILATOR, MONS_DEEP_ELF_SORCERER,
      MONS_DEEP_ELF_DEATH_MAGE}},
    {BAND_DEEP_ELF_HIGH_PRIEST,
     10,
     {MONS_DEEP_ELF_SOLDIER, MONS_DEEP_ELF_FIGHTER, MONS_DEEP_ELF_PRIEST, MONS_DEEP_ELF_MAGE,
      MONS_DEEP_ELF_SUMMONER, MONS_DEEP_ELF_CONJURER, MONS_DEEP_ELF_DEMONOLOGIST,
      MONS_DEEP_ELF_ANNIHILATOR, MONS_DEEP_ELF_SORCERER, MONS_DEEP_ELF_DEATH_MAGE}},
    {BAND_KOBOLD_DEMONOLOGIST, 10, {MONS_KOBOLD_DEMONOLOGIST, MONS_BIG_KOBOLD, MONS_KOBOLD}},
    {BAND_NAGAS, 10, {MONS_NAGA}},
    {BAND_WAR_DOGS, 10, {MONS_WAR_DOG}},
    {BAND_GREY_RATS, 10, {MONS_GREY_RAT}},
    {BAND_GREEN_RATS, 10, {MONS_GREEN_RAT}},
    {BAND_ORANGE_RATS, 10, {MONS_ORANGE_RAT}},
    {BAND_SHEEP, 10, {MONS_SHEEP}},
    {BAND_GHOULS, 10, {MONS_GHOUL, MONS_NECROPHAGE}},
    {BAND_DEEP_TROLLS, 10, {MONS_DEEP_TROLL}},
    {BAND_HOGS, 10, {MONS_HOG}},
    {BAND_HELL_HOGS, 10, {MONS_HELL_HOG}},
    {BAND_GIANT_MOSQUITOES, 10, {MONS_GIANT_MOSQUITO}},
    {BAND_BOGGARTS, 10, {MONS_BOGGART}},
    {BAND_BLINK_FROGS, 10, {MONS_BLINK_FROG}},
    {BAND_SKELETAL_WARRIORS, 10, {MONS_SKELETAL_WARRIOR}},
    // Below power 24 only the coloured draconians.
    {BAND_DRACONIANS,
     23,
     {MONS_YELLOW_DRACONIAN, MONS_GREEN_DRACONIAN, MONS_BLACK_DRACONIAN, MONS_WHITE_DRACONIAN,
      MONS_PALE_DRACONIAN, MONS_PURPLE_DRACONIAN, MONS_MOTTLED_DRACONIAN, MONS_RED_DRACONIAN}},
    {BAND_DRACONIANS,
     24,
     {MONS_DRACONIAN_CALLER, MONS_DRACONIAN_KNIGHT, MONS_DRACONIAN_MONK, MONS_DRACONIAN_SHIFTER,
      MONS_DRACONIAN_ANNIHILATOR, MONS_DRACONIAN_SCORCHER, MONS_DRACONIAN_ZEALOT,
      MONS_YELLOW_DRACONIAN, MONS_GREEN_DRACONIAN, MONS_BLACK_DRACONIAN, MONS_WHITE_DRACONIAN,
      MONS_PALE_DRACONIAN, MONS_PURPLE_DRACONIAN, MONS_MOTTLED_DRACONIAN, MONS_RED_DRACONIAN}},
    {BAND_HARPIES, 10, {MONS_HARPY}},
    {BAND_MERFOLK, 10, {MONS_MERFOLK, MONS_MERMAID}},
    {BAND_AZRAEL, 10, {MONS_FIRE_ELEMENTAL, MONS_HELL_HOUND}},
};
} // namespace

// Draws from each row's band and requires that the types seen are exactly the ones listed.
TEST_F(MonsterBands, MembersComeFromTheirBandsKinds)
{
    std::set<int> covered;
    for (const member_case& row : member_rows)
    {
        // Being a set, it counts a band with two rows once. Its size is compared with NUM_BANDS
        // less three: the Pandemonium demons, BAND_NONE and number 15, the last two of which give
        // no member in a test below.
        covered.insert(row.band);
        const std::set<int> allowed(row.members.begin(), row.members.end());
        std::set<int> seen;
        // The rarest members listed are those with 1 chance in 208 in the deep elf knight's band,
        // so 4000 draws should show each about 19 times.
        for (int i = 0; i < 4000; ++i)
        {
            const int type = band_member_type(row.band, row.power);
            // Stops at the first stray type, which would otherwise repeat its failure through
            // thousands of draws.
            ASSERT_TRUE(allowed.count(type)) << row.band << " gave " << type;
            seen.insert(type);
        }
        // Strays have been ruled out by now, so a difference here means that a listed type never
        // came up.
        EXPECT_EQ(allowed, seen) << row.band << " at power " << row.power;
    }
    // Every kind but the Pandemonium demons, which have a test of their own.
    EXPECT_EQ(static_cast<size_t>(NUM_BANDS - 3), covered.size());
}

// The demons are too varied for a list, so this test names the five other types, requires each to
// appear, and checks the share of everything else.
TEST_F(MonsterBands, PandemoniumDemonsAreLichesAbominationsOrDemons)
{
    const std::set<int> undead_and_horrors = {MONS_LICH, MONS_ANCIENT_LICH, MONS_SMALL_ABOMINATION,
                                              MONS_LARGE_ABOMINATION, MONS_TENTACLED_MONSTROSITY};
    std::set<int> seen;
    int others = 0;
    for (int i = 0; i < 6000; ++i)
    {
        const int type = band_member_type(BAND_PANDEMONIUM_DEMONS, 52);
        ASSERT_NE(MONS_PROGRAM_BUG, type);
        seen.insert(type);
        // Anything outside the five counts as a demon, so the share below also relies on the demon
        // draws not giving one of those five.
        if (!undead_and_horrors.count(type))
            ++others;
    }
    for (int type : undead_and_horrors)
        EXPECT_TRUE(seen.count(type)) << type;
    // The demons: 1 - 1/7 - (6/7)(1/6) = 5/7 of the members.
    EXPECT_GT(others, 6000 * 5 / 7 - 300);
    // The product is taken before the division, giving 30000 / 7 = 4285 in whole numbers, so the
    // accepted counts lie between 3985 and 4585.
    EXPECT_LT(others, 6000 * 5 / 7 + 300);
    // Lesser demons come only through the random class (weight 10 of 80).
    EXPECT_TRUE(seen.count(MONS_IMP) || seen.count(MONS_WHITE_IMP) || seen.count(MONS_MANES));
}

TEST_F(MonsterBands, NoBandEndsTheMemberList)
{
    // Besides the two ends and values far outside, 15 lies inside the range of band numbers yet
    // has no members. The casts make every entry an int, as a braced list in a range-for must have
    // a single type.
    for (int band : {static_cast<int>(BAND_NONE), 15, static_cast<int>(NUM_BANDS), 1000, -1})
        EXPECT_EQ(MONS_PROGRAM_BUG, band_member_type(band, 20)) << band;
}

namespace
{
// A roll's range and the member it gives.
struct roll_range
{
    // Both ends belong to the range, so a member's chance is (high - low + 1) / sides: 18 to 29 on
    // 30 sides is 12 in 30.
    int low, high;
    int type;
};

// A band whose member is picked by a single roll, written out as the table that the roll is looked
// up in.
struct rolled_band
{
    int band;
    int power;
    int sides; // the roll is random2(sides)
    // Together they must cover 0 to sides - 1 without gaps or overlaps, because the lookup takes
    // the first range that fits and has no answer for an uncovered roll.
    std::vector<roll_range> ranges;
};

// The draconians must stay at index 6, since the last loop of the test below picks them by
// position. Add new bands after them.
const rolled_band rolled_bands[] = {
    {BAND_ORC_KNIGHT,
     10,
     30,
     {{18, 29, MONS_ORC},
      {9, 17, MONS_ORC_WARRIOR},
      {7, 8, MONS_WARG},
      {5, 6, MONS_ORC_WIZARD},
      {3, 4, MONS_ORC_PRIEST},
      {2, 2, MONS_OGRE},
      {1, 1, MONS_TROLL},
      {0, 0, MONS_ORC_SORCERER}}},
    {BAND_NECROMANCER,
     10,
     13,
     {{10, 12, MONS_SMALL_ZOMBIE},
      {7, 9, MONS_LARGE_ZOMBIE},
      {4, 6, MONS_SMALL_SKELETON},
      {1, 3, MONS_LARGE_SKELETON},
      {0, 0, MONS_NECROPHAGE}}},
    {BAND_DEEP_ELF_FIGHTER,
     10,
     11,
     {{5, 10, MONS_DEEP_ELF_SOLDIER},
      {4, 4, MONS_DEEP_ELF_FIGHTER},
      {3, 3, MONS_DEEP_ELF_KNIGHT},
      {2, 2, MONS_DEEP_ELF_CONJURER},
      {1, 1, MONS_DEEP_ELF_MAGE},
      {0, 0, MONS_DEEP_ELF_PRIEST}}},
    {BAND_DEEP_ELF_KNIGHT,
     10,
     208,
     {{160, 207, MONS_DEEP_ELF_SOLDIER},
      {112, 159, MONS_DEEP_ELF_FIGHTER},
      {80, 111, MONS_DEEP_ELF_KNIGHT},
      {52, 79, MONS_DEEP_ELF_MAGE},
      {36, 51, MONS_DEEP_ELF_PRIEST},
      {20, 35, MONS_DEEP_ELF_CONJURER},
      {4, 19, MONS_DEEP_ELF_SUMMONER},
      {3, 3, MONS_DEEP_ELF_DEMONOLOGIST},
      {2, 2, MONS_DEEP_ELF_ANNIHILATOR},
      {1, 1, MONS_DEEP_ELF_SORCERER},
      {0, 0, MONS_DEEP_ELF_DEATH_MAGE}}},
    {BAND_DEEP_ELF_HIGH_PRIEST,
     10,
     16,
     {{13, 15, MONS_DEEP_ELF_SOLDIER},
      {10, 12, MONS_DEEP_ELF_FIGHTER},
      {7, 9, MONS_DEEP_ELF_PRIEST},
      {6, 6, MONS_DEEP_ELF_MAGE},
      {5, 5, MONS_DEEP_ELF_SUMMONER},
      {4, 4, MONS_DEEP_ELF_CONJURER},
      {3, 3, MONS_DEEP_ELF_DEMONOLOGIST},
      {2, 2, MONS_DEEP_ELF_ANNIHILATOR},
      {1, 1, MONS_DEEP_ELF_SORCERER},
      {0, 0, MONS_DEEP_ELF_DEATH_MAGE}}},
    {BAND_KOBOLD_DEMONOLOGIST,
     10,
     13,
     {{0, 0, MONS_KOBOLD_DEMONOLOGIST}, {1, 4, MONS_BIG_KOBOLD}, {5, 12, MONS_KOBOLD}}},
    {BAND_DRACONIANS,
     24,
     37,
     {{36, 36, MONS_DRACONIAN_CALLER},
      {34, 35, MONS_DRACONIAN_KNIGHT},
      {32, 33, MONS_DRACONIAN_MONK},
      {30, 31, MONS_DRACONIAN_SHIFTER},
      {28, 29, MONS_DRACONIAN_ANNIHILATOR},
      {26, 27, MONS_DRACONIAN_SCORCHER},
      {24, 25, MONS_DRACONIAN_ZEALOT},
      {21, 23, MONS_YELLOW_DRACONIAN},
      {18, 20, MONS_GREEN_DRACONIAN},
      {15, 17, MONS_BLACK_DRACONIAN},
      {12, 14, MONS_WHITE_DRACONIAN},
      {9, 11, MONS_PALE_DRACONIAN},
      {6, 8, MONS_PURPLE_DRACONIAN},
      {3, 5, MONS_MOTTLED_DRACONIAN},
      {0, 2, MONS_RED_DRACONIAN}}},
};

// Gives the type of the first range holding the roll, or -1 if none does. For the orc knight's
// band a roll of 8 misses 18-29 and 9-17 and lands in 7-8, a warg.
int type_for_roll(const rolled_band& band, int roll)
{
    for (const roll_range& range : band.ranges)
        if (roll >= range.low && roll <= range.high)
            return range.type;
    return -1;
}
} // namespace

// Replayed from the same seed, one roll of the band's size picks the member
// by the band's ranges.
TEST_F(MonsterBands, RolledMembersFollowTheirRanges)
{
    // Even a 1-in-208 member should come up about seven times in 1500 seeds, so the narrow ranges
    // get tried too.
    for (const rolled_band& band : rolled_bands)
        for (uint32_t seed = 1; seed <= 1500; ++seed)
        {
            seed_random(seed);
            const int member = band_member_type(band.band, band.power);
            seed_random(seed);
            // This matches only if the roll is the first draw band_member_type makes for the band;
            // a draw added ahead of it would shift the sequence and fail here.
            const int roll = random2(band.sides);
            ASSERT_EQ(type_for_roll(band, roll), member)
                << "band " << band.band << " roll " << roll;
        }
    // The draconians roll 24 sides below power 24.
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        seed_random(seed);
        const int member = band_member_type(BAND_DRACONIANS, 23);
        seed_random(seed);
        // The same table serves for the smaller roll: 0 to 23 covers the eight coloured kinds,
        // three numbers each, and the other draconians start at 24, out of reach.
        ASSERT_EQ(type_for_roll(rolled_bands[6], random2(24)), member);
    }
}
