// The enchantments on the monsters in view: who Metabolic Englaciation puts
// to sleep, the twenty-five kinds Tame Beasts befriends, Intoxication on the
// clever living and on the caster, and the corona's degrees and messages.
#include "magic/spl-mass-enchant.h"

#include <gtest/gtest.h>

#include "items/itemprop_brands.h"
#include "magic/spells1.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_type.h"
#include "places_fixture.h"
#include "player/player.h"

namespace
{
// Both hooks clear every duration, because the Intoxication test leaves the player confused and
// the corona test gives the player sight of the invisible. Clearing in TearDown after the test and
// in SetUp before the next keeps either state from leaking into a neighbour.
class MassEnchantTest : public PlacesSpellTest
{
protected:
    void SetUp() override
    {
        PlacesSpellTest::SetUp();
        you.duration.init(0);
    }
    void TearDown() override
    {
        you.duration.init(0);
        PlacesSpellTest::TearDown();
    }
};

TEST_F(MassEnchantTest, TwentyFiveKindsCanBeTamed)
{
    const int tameable[] = {
        MONS_GIANT_BAT,   MONS_HOUND,      MONS_JACKAL,      MONS_RAT,
        MONS_YAK,         MONS_WYVERN,     MONS_HIPPOGRIFF,  MONS_GRIFFON,
        MONS_DEATH_YAK,   MONS_WAR_DOG,    MONS_GREY_RAT,    MONS_GREEN_RAT,
        MONS_ORANGE_RAT,  MONS_SHEEP,      MONS_HOG,         MONS_GIANT_FROG,
        MONS_GIANT_BROWN_FROG, MONS_SPINY_FROG, MONS_BLINK_FROG, MONS_WOLF,
        MONS_WARG,        MONS_BEAR,       MONS_GRIZZLY_BEAR, MONS_POLAR_BEAR,
        MONS_BLACK_BEAR,
    };
    // Counting over all types is what catches a kind too many; the list by itself could only catch
    // one missing. With 25 different entries in the list and a total of 25, the two sets must be
    // equal, so a new tameable kind needs a change to both.
    int count = 0;
    for (int type = 0; type < NUM_MONSTERS; ++type)
        count += monster_type_is_tameable(type);
    EXPECT_EQ(count, 25);
    for (const int type : tameable)
        EXPECT_TRUE(monster_type_is_tameable(type)) << type;
    EXPECT_FALSE(monster_type_is_tameable(MONS_GOBLIN));
}

TEST_F(MassEnchantTest, TamingCharmsOrBefriendsOnlyTameableEnemies)
{
    monsters& goblin = seen_monster(MONS_GOBLIN, coord_def(42, 35));
    monsters& jackal = seen_monster(MONS_JACKAL, coord_def(38, 35));
    monsters& friend_rat = seen_monster(MONS_RAT, coord_def(40, 33));
    // A rat is a tameable kind, so its attitude is the only thing that keeps this one out of the
    // count.
    friend_rat.attitude = ATT_FRIENDLY;

    // Three monsters are in view but the result is 1: the goblin is of the wrong kind and the rat
    // is already a friend.
    EXPECT_EQ(cast_tame_beasts(1000), 1);
    EXPECT_TRUE(has(take(), "The jackal is tamed!"));
    // Taming can end in lasting friendship or in a charm, and either one passes.
    EXPECT_TRUE(jackal.attitude == ATT_FRIENDLY || has_enchantment(jackal, ENCH_CHARM));
    EXPECT_FALSE(has_enchantment(goblin, ENCH_CHARM));
    EXPECT_EQ(goblin.attitude, ATT_HOSTILE);
    EXPECT_FALSE(has_enchantment(friend_rat, ENCH_CHARM));
}

TEST_F(MassEnchantTest, EnglaciationSleepsTheNaturalUnlessColdProof)
{
    // A goblin in ice dragon armour with a shield of cold resistance has
    // the third level of cold resistance.
    const auto cold_proof = [](monsters& mon) {
        // The items go into the first two slots of the global item array, so the caller must have
        // cleared the array first and must already have placed the monster whose index they
        // record.
        mitm[0] = make_item(OBJ_ARMOUR, ARM_ICE_DRAGON_ARMOUR, 0, 0);
        mitm[1] = make_item(OBJ_ARMOUR, ARM_SHIELD, 0, 0);
        set_item_ego_type(mitm[1], OBJ_ARMOUR, SPARM_COLD_RESISTANCE);
        for (int slot : {0, 1})
        {
            mitm[slot].quantity = 1;
            mitm[slot].set_holding_monster(mon.monster_index());
        }
        // The monster's inventory holds indices into mitm, not items, so 0 and 1 here must match
        // the slots filled above.
        mon.inv[MSLOT_ARMOUR] = 0;
        mon.inv[MSLOT_SHIELD] = 1;
    };
    const struct
    {
        int type;
        bool armoured;
        int resistance; // -1: not looked at
        int lowest, highest; // sleepers of twelve
    } cases[] = {
        {MONS_GOBLIN, false, 0, 12, 12},
        {MONS_SMALL_ZOMBIE, false, -1, 0, 0}, // not living
        {MONS_ICE_DRAGON, false, 2, 1, 11},  // shrugs it off one time in two
        {MONS_GOBLIN, true, 3, 0, 0},        // cold-proof
    };
    for (const auto& c : cases)
    {
        int slept = 0;
        for (int seed = 1; seed <= 12; ++seed)
        {
            seed_random(seed);
            // Each seed rebuilds the scene, since the monster of the last run still stands on the
            // same cell. Seeding comes before the rebuild, so any random choice made while placing
            // the monster repeats too.
            clear_monsters();
            for (item_record& item : mitm)
                item.clear();
            monsters& mon = seen_monster(c.type, coord_def(42, 35));
            // The monster starts awake, so asleep() afterwards can only be the spell's doing.
            mon.behaviour = BEH_SEEK;
            if (c.armoured)
                cold_proof(mon);
            // The zombie's -1 skips this check; the other cases must have the stated resistance,
            // or their sleeper counts would test something else.
            if (c.resistance >= 0)
            {
                ASSERT_EQ(monster_res_cold(mon), c.resistance) << c.type;
            }
            const int affected = englaciate_monster(mon.pos(), 1000, 0, nullptr);
            // The returned count and the monster's state have to agree both ways: 1 with a
            // sleeper, anything else with one still awake.
            EXPECT_EQ(affected == 1, mon.asleep()) << c.type;
            slept += affected;
        }
        // Equal bounds demand the same result from all twelve seeds. The ice dragon's 1 to 11 only
        // demands that it sleeps at least once and resists at least once.
        EXPECT_GE(slept, c.lowest) << c.type;
        EXPECT_LE(slept, c.highest) << c.type;
    }
}

TEST_F(MassEnchantTest, IntoxicationConfusesTheCasterAndTheCleverLiving)
{
    monsters& goblin = seen_monster(MONS_GOBLIN, coord_def(42, 35));
    monsters& rat = seen_monster(MONS_RAT, coord_def(38, 35));
    monsters& zombie = seen_monster(MONS_SMALL_ZOMBIE, coord_def(40, 33));
    cast_intoxicate(100);
    take();
    EXPECT_GT(you.duration[DUR_CONF], 0);
    EXPECT_TRUE(has_enchantment(goblin, ENCH_CONF));
    EXPECT_FALSE(has_enchantment(rat, ENCH_CONF)) << "an animal's wits";
    EXPECT_FALSE(has_enchantment(zombie, ENCH_CONF)) << "not living";
}

TEST_F(MassEnchantTest, TheCoronaBrightensByDegreesAndLinesTheInvisibleOnce)
{
    EXPECT_FALSE(corona_monster(coord_def(45, 35))) << "nobody there";

    monsters& goblin = seen_monster(MONS_GOBLIN, coord_def(42, 35));
    // The order matters, as each cast builds on the corona left by the one before: the first
    // lights it, three more strengthen it, and the fifth finds it at its limit.
    const char* texts[] = {" is outlined in light.", " glows brighter.", " glows brighter.",
                           " glows brighter.", " glows brighter for a moment."};
    for (const char* text : texts)
    {
        // The cast reports success even when the glow can grow no further.
        EXPECT_TRUE(corona_monster(goblin.pos()));
        const std::string said = take();
        EXPECT_TRUE(has(said, std::string("The goblin") + text)) << said;
    }

    monsters& ghost = seen_monster(MONS_ORC, coord_def(38, 35));
    add_enchantment(ghost, monster_enchantment(ENCH_INV));
    // The orc is invisible from here on, so the player needs this duration, and a view worked out
    // again after it, to be able to see the target at all.
    you.duration[DUR_SEE_INVISIBLE] = 10;
    update_player_los();
    EXPECT_TRUE(corona_monster(ghost.pos()));
    EXPECT_TRUE(has(take(), " is lined in light."));
    // This is a copy taken after the first cast, so the degree after the second cast has to be
    // fetched anew below.
    const monster_enchantment lit = get_enchantment(ghost, ENCH_BACKLIT);
    EXPECT_GE(lit.duration, 30);
    EXPECT_LE(lit.duration, 50);
    EXPECT_TRUE(corona_monster(ghost.pos()));
    // Unlike the goblin, an invisible monster gains nothing from a second cast: the call still
    // returns true, but it prints no line and the degree stays at 1.
    EXPECT_EQ(take(), "") << "already lined";
    EXPECT_EQ(get_enchantment(ghost, ENCH_BACKLIT).degree, 1);
}
} // namespace
