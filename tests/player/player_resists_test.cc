// Resistances and protections: each sum for a table of species, levels,
// forms, durations, rings, armour and artefact totals, each clamp reached,
// the three flags, the actor slots that answer from them, the acid damage
// percentage, magic resistance and its roll.
#include "player/player_resists.h"

#include <functional>

#include <gtest/gtest.h>

#include "item_rules/wear.h"
#include "player_state_fixture.h"

namespace
{
// Runs table-driven checks on the player's resistance queries, which read the global you. A test
// hands check() a wrapper that fixes a query's flags and a list of cases; for each case the body
// is reset, the setup changes you, and the wrapper's result is compared with the expected value.
// Since the state under test lives in that one global, code placed after a check() call builds on
// the reset at its end, and assertions written by hand have to clear what they set before the next
// one. The enchantment tests replay seeded random draws, and the slot tests compare the actor
// methods with the same sums.
class PlayerResistsTest : public PlayerStateTest
{
protected:
    // One table row. The setup is a std::function and not a plain function pointer, so that a
    // lambda with captures fits as well, which the acid tables need.
    struct resist_case
    {
        const char* what;
        std::function<void()> setup;
        int expected;
    };

    // Each case from the fixture's plain Human with an empty pack.
    void check(int (*query)(), std::initializer_list<resist_case> cases)
    {
        // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row
        // under its label.
        for (const resist_case& c : cases)
        {
            // The reset has to come before the setup, so that a row states just its difference
            // from the bare Human and the expected value can be read as the sum of what the row
            // adds.
            reset_body();
            c.setup();
            EXPECT_EQ(c.expected, query()) << c.what;
        }
        // Leaves a bare Human behind the last row. The hand-written assertions that follow several
        // tables depend on this, as they set a single field and expect it to be the sole source.
        reset_body();
    }

    // Writes the baseline straight into the fields. Some of its values show up in expected
    // results: level 1 gives a Human 3 points of magic resistance, and a satiated hunger state
    // keeps a Vampire from gaining thirst bonuses unless the row changes it.
    static void reset_body()
    {
        empty_player_pack();
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        you.experience_level = 1;
        you.hunger_state = HUNGER_SATIATED;
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        // The init(0) calls clear whole arrays, so a row may set a mutation, duration, attribute
        // or skill without undoing it.
        you.mutations.init(0);
        you.duration.init(0);
        you.attribute.init(0);
        you.skills.init(0);
    }

    // Static, so that the tables' captureless lambdas can call it without a this pointer. The
    // returned item reference is there for callers that want to alter the item; the tables ignore
    // it.
    static item_record& ring(equipment_type eq, int sub) { return wear_ring(eq, sub); }
    static item_record& body(int sub) { return wear_armour(EQ_BODY_ARMOUR, sub); }
};

// check() takes a function without parameters, so each combination of flags needs its own wrapper.
// In the queries with three flags, the second admits temporary sources such as durations and
// forms, and the third admits equipment; the tables that pass false for one of them show what it
// removes.
int all_fire() { return player_res_fire(true, true, true); }
int fire_without_temp() { return player_res_fire(true, false, true); }
int fire_without_items() { return player_res_fire(true, true, false); }
int all_cold() { return player_res_cold(true, true, true); }
int all_elec() { return player_res_electricity(true, true, true); }
int all_poison() { return player_res_poison(true, true, true); }
// Leaves only innate sources, which is how the thirsty vampire's resistance is shown to be neither
// temporary nor from an item.
int poison_without_temp_or_items() { return player_res_poison(true, false, false); }
int all_steam() { return player_res_steam_level(true, true, true); }
int all_negative() { return player_res_negative_energy(true, true, true); }
int all_sticky() { return player_res_sticky_flame_level(true, true, true); }
int sticky_without_items() { return player_res_sticky_flame_level(true, true, false); }
// This query has two flags, and the second stands for items, not for temporary sources as in the
// queries with three.
int all_acid() { return player_res_acid(true, true); }
int acid_percent() { return player_acid_damage_percent(); }
int see_invisible() { return player_see_invisible(true); }
// Here too the second of two flags is the one for items; clarity_without_items() turns it off.
int clarity() { return player_mental_clarity(true, true); }
int clarity_without_items() { return player_mental_clarity(true, false); }
int magic_resistance() { return player_magic_resistance(); }

TEST_F(PlayerResistsTest, Fire)
{
    // Most rows isolate one source, so a wrong weight shows up under its own label. The combined
    // rows then test how sources add up and where the total is cut to the range -3 to 3.
    check(all_fire,
          {
              {"nothing", [] {}, 0},
              {"fire and ice rings cancel",
               []
               {
                   // The two rings have equal and opposite weights for fire, so the total returns
                   // to 0; the cold table repeats the pair with the signs swapped.
                   ring(EQ_LEFT_RING, RING_FIRE);
                   ring(EQ_RIGHT_RING, RING_ICE);
               },
               0},
              {"two protection rings",
               []
               {
                   ring(EQ_LEFT_RING, RING_PROTECTION_FROM_FIRE);
                   ring(EQ_RIGHT_RING, RING_PROTECTION_FROM_FIRE);
               },
               2},
              {"clamped at 3 with the fire shield",
               []
               {
                   // The protection ring gives 1, the fire ring 1 and the shield 2. The sum of 4
                   // passes the upper limit and comes back as 3.
                   ring(EQ_LEFT_RING, RING_PROTECTION_FROM_FIRE);
                   ring(EQ_RIGHT_RING, RING_FIRE);
                   you.duration[DUR_FIRE_SHIELD] = 5;
               },
               3},
              {"staff of fire", [] { wield(make_item(OBJ_STAVES, STAFF_FIRE)); }, 1},
              {"dragon armour", [] { body(ARM_DRAGON_ARMOUR); }, 2},
              {"gold dragon armour", [] { body(ARM_GOLD_DRAGON_ARMOUR); }, 1},
              {"ice dragon armour", [] { body(ARM_ICE_DRAGON_ARMOUR); }, -1},
              {"ego fire resistance and resistance",
               []
               {
                   // The narrow ego and the general one each give 1 and they stack to 2. The
                   // general one also counts in the cold table.
                   wear_ego(EQ_CLOAK, ARM_CLOAK, SPARM_FIRE_RESISTANCE);
                   wear_ego(EQ_BOOTS, ARM_BOOTS, SPARM_RESISTANCE);
               },
               2},
              {"artefact",
               [] {
                   // The base amulet type adds no fire resistance of its own, so the result of 1
                   // is the artefact property alone.
                   wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_FIRE, 1}}), EQ_AMULET);
               },
               1},
              {"mutation", [] { you.mutations[MUT_HEAT_RESISTANCE] = 2; }, 2},
              {"resist fire duration", [] { you.duration[DUR_RESIST_FIRE] = 3; }, 1},
              {"dragon form", [] { set_form(TRAN_DRAGON); }, 2},
              {"mummy", [] { you.species = SP_MUMMY; }, -1},
              {"mummy ice beast with ice rings, clamped at -3",
               []
               {
                   // A Mummy alone stands at -1. The form and the two rings take the sum below -3,
                   // so the row reaches the lower limit, which the single penalties above do not.
                   you.species = SP_MUMMY;
                   set_form(TRAN_ICE_BEAST);
                   ring(EQ_LEFT_RING, RING_ICE);
                   ring(EQ_RIGHT_RING, RING_ICE);
               },
               -3},
          });
    // With temporary sources off, a form is left out just as a duration is, while a mutation stays
    // because it belongs to the body.
    check(fire_without_temp,
          {
              {"dragon form ignored", [] { set_form(TRAN_DRAGON); }, 0},
              {"durations ignored",
               []
               {
                   // With temporary sources admitted these two would give 1 + 2 = 3, so a result
                   // of 0 shows that both are skipped.
                   you.duration[DUR_RESIST_FIRE] = 3;
                   you.duration[DUR_FIRE_SHIELD] = 3;
               },
               0},
              {"mutation kept", [] { you.mutations[MUT_HEAT_RESISTANCE] = 1; }, 1},
          });
    // Worn rings and body armour both depend on the items flag; either one leaking through would
    // give a nonzero result.
    check(fire_without_items,
          {
              {"rings ignored", [] { ring(EQ_LEFT_RING, RING_FIRE); }, 0},
              {"armour ignored", [] { body(ARM_DRAGON_ARMOUR); }, 0},
          });
}

TEST_F(PlayerResistsTest, Cold)
{
    // Mirrors the fire table with many signs reversed: the fire shield costs 2 here, and dragon
    // armour and dragon form each cost 1. Shaggy fur counts only at its third level, so level 2 is
    // tested next to it and gives 0.
    check(all_cold,
          {
              {"fire and ice rings cancel",
               []
               {
                   ring(EQ_LEFT_RING, RING_FIRE);
                   ring(EQ_RIGHT_RING, RING_ICE);
               },
               0},
              {"fire shield", [] { you.duration[DUR_FIRE_SHIELD] = 5; }, -2},
              {"ice beast with resist cold, clamped at 3",
               []
               {
                   // The form and the duration together pass 3, so this row reaches the upper
                   // limit for cold.
                   set_form(TRAN_ICE_BEAST);
                   you.duration[DUR_RESIST_COLD] = 4;
               },
               3},
              {"dragon", [] { set_form(TRAN_DRAGON); }, -1},
              {"lich", [] { set_form(TRAN_LICH); }, 1},
              {"fire shield with two fire rings, clamped at -3",
               []
               {
                   // The shield's -2 and the two fire rings take the sum past -3, where the lower
                   // limit holds it.
                   you.duration[DUR_FIRE_SHIELD] = 5;
                   ring(EQ_LEFT_RING, RING_FIRE);
                   ring(EQ_RIGHT_RING, RING_FIRE);
               },
               -3},
              {"staff of cold", [] { wield(make_item(OBJ_STAVES, STAFF_COLD)); }, 1},
              {"ice dragon armour", [] { body(ARM_ICE_DRAGON_ARMOUR); }, 2},
              {"dragon armour", [] { body(ARM_DRAGON_ARMOUR); }, -1},
              {"ego resistance", [] { wear_ego(EQ_CLOAK, ARM_CLOAK, SPARM_RESISTANCE); }, 1},
              {"shaggy fur at 3", [] { you.mutations[MUT_SHAGGY_FUR] = 3; }, 1},
              {"shaggy fur at 2", [] { you.mutations[MUT_SHAGGY_FUR] = 2; }, 0},
              {"vampire without blood",
               []
               {
                   // The four vampire rows walk the hunger scale: 2 when starving or near
                   // starving, 1 when hungry and 0 when satiated. The less blood, the more cold
                   // resistance.
                   you.species = SP_VAMPIRE;
                   you.hunger_state = HUNGER_STARVING;
               },
               2},
              {"vampire near starving",
               []
               {
                   you.species = SP_VAMPIRE;
                   you.hunger_state = HUNGER_NEAR_STARVING;
               },
               2},
              {"vampire hungry",
               []
               {
                   you.species = SP_VAMPIRE;
                   you.hunger_state = HUNGER_HUNGRY;
               },
               1},
              {"vampire full",
               []
               {
                   you.species = SP_VAMPIRE;
                   you.hunger_state = HUNGER_SATIATED;
               },
               0},
          });
    // The fire shield's cost is temporary too.
    you.duration[DUR_FIRE_SHIELD] = 5;
    // The table ended with a reset, so the shield is the sole source here. With temporary sources
    // off its -2 must vanish; otherwise a query for lasting resistance would report a passing
    // penalty.
    EXPECT_EQ(0, player_res_cold(true, false, true));
    // The same shield seen from the other side: alone it gives 2 against fire, the figure that the
    // combined fire and steam rows build on.
    EXPECT_EQ(2, player_res_fire(true, true, true));
}

TEST_F(PlayerResistsTest, Electricity)
{
    // Electricity follows other rules than fire and cold: insulation and statue form do not stack,
    // while the total may go beyond 3.
    check(all_elec,
          {
              {"nothing", [] {}, 0},
              {"insulation", [] { you.duration[DUR_INSULATION] = 5; }, 1},
              {"insulated statue, not 2",
               []
               {
                   // Two temporary sources are active, yet the result stays at 1. Adding them as
                   // fire sources are added would break this row.
                   you.duration[DUR_INSULATION] = 5;
                   set_form(TRAN_STATUE);
               },
               1},
              {"lightning ward",
               []
               {
                   // Insulation is already on, and the ward lifts the result from 1 to 3, so the
                   // ward is not held to the 1 that insulation and statue form share.
                   you.duration[DUR_INSULATION] = 5;
                   you.attribute[ATTR_LIGHTNING_WARD] = 1;
               },
               3},
              {"unclamped above 3",
               []
               {
                   // Ward, armour, staff and a second-level mutation come to 6. A ceiling of 3 as
                   // used for fire would fail here.
                   you.attribute[ATTR_LIGHTNING_WARD] = 1;
                   body(ARM_STORM_DRAGON_ARMOUR);
                   wield(make_item(OBJ_STAVES, STAFF_AIR));
                   you.mutations[MUT_SHOCK_RESISTANCE] = 2;
               },
               6},
              {"artefact",
               [] {
                   wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_ELECTRICITY, 1}}),
                        EQ_AMULET);
               },
               1},
              {"black draconian at 18",
               []
               {
                   // The two draconian rows sit on both sides of the level threshold: 18 gives the
                   // resistance and 17 does not.
                   you.species = SP_BLACK_DRACONIAN;
                   you.experience_level = 18;
               },
               1},
              {"black draconian at 17",
               []
               {
                   you.species = SP_BLACK_DRACONIAN;
                   you.experience_level = 17;
               },
               0},
          });
    you.duration[DUR_INSULATION] = 5;
    // The actor slot does not return the plain sum: insulation alone is 1 in the table above and 2
    // through res_elec(). Callers therefore cannot swap one for the other.
    EXPECT_EQ(2, you.res_elec());
    EXPECT_EQ(0, player_res_electricity(true, false, true));
}

TEST_F(PlayerResistsTest, PoisonAndSteam)
{
    // Poison resistance is all or nothing, so each source gives 1 and piling them up changes
    // nothing.
    check(
        all_poison,
        {
            {"ring", [] { ring(EQ_LEFT_RING, RING_POISON_RESISTANCE); }, 1},
            {"at most 1",
             []
             {
                 // Four sources at once, a ring, armour, a mutation and a duration, would make at
                 // least 4 without the cap.
                 ring(EQ_LEFT_RING, RING_POISON_RESISTANCE);
                 body(ARM_SWAMP_DRAGON_ARMOUR);
                 you.mutations[MUT_POISON_RESISTANCE] = 1;
                 you.duration[DUR_RESIST_POISON] = 5;
             },
             1},
            {"staff of poison", [] { wield(make_item(OBJ_STAVES, STAFF_POISON)); }, 1},
            {"Staff of Duvadi", [] { wield(make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF, 0, 189)); }, 1},
            {"gold dragon armour", [] { body(ARM_GOLD_DRAGON_ARMOUR); }, 1},
            {"ego", [] { wear_ego(EQ_BOOTS, ARM_BOOTS, SPARM_POISON_RESISTANCE); }, 1},
            {"statue", [] { set_form(TRAN_STATUE); }, 1},
            {"spider", [] { set_form(TRAN_SPIDER); }, 0},
        });
    // Both flags are off, so the vampire's 1 comes from species and hunger alone, and the ring in
    // the last row must not count.
    check(poison_without_temp_or_items,
          {
              {"thirsty vampire",
               []
               {
                   you.species = SP_VAMPIRE;
                   you.hunger_state = HUNGER_HUNGRY;
               },
               1},
              {"sated vampire",
               []
               {
                   you.species = SP_VAMPIRE;
                   you.hunger_state = HUNGER_SATIATED;
               },
               0},
              {"ring ignored", [] { ring(EQ_LEFT_RING, RING_POISON_RESISTANCE); }, 0},
          });
    // Steam adds its own sources to half the fire resistance, using integer division. That makes
    // the sign and the rounding matter, which the last three rows test.
    check(all_steam,
          {
              {"pale draconian at 6",
               []
               {
                   you.species = SP_PALE_DRACONIAN;
                   you.experience_level = 6;
               },
               2},
              {"pale draconian at 5",
               []
               {
                   you.species = SP_PALE_DRACONIAN;
                   you.experience_level = 5;
               },
               0},
              {"steam dragon armour", [] { body(ARM_STEAM_DRAGON_ARMOUR); }, 2},
              {"half the fire resistance",
               []
               {
                   // Shield 2 and duration 1 make a fire resistance of 3, and 3 / 2 drops the
                   // fraction to give 1.
                   you.duration[DUR_FIRE_SHIELD] = 5;
                   you.duration[DUR_RESIST_FIRE] = 5;
               },
               1},
              {"fire vulnerability truncates toward zero", [] { you.species = SP_MUMMY; }, 0},
              {"deep vulnerability",
               []
               {
                   // A Mummy alone has -1, and -1 / 2 is 0. The form takes fire resistance lower
                   // still, so this time half of it reaches -1.
                   you.species = SP_MUMMY;
                   set_form(TRAN_ICE_BEAST);
               },
               -1},
          });
}

TEST_F(PlayerResistsTest, NegativeEnergyAndStickyFlame)
{
    // Indexed directly by hunger state, from starving to engorged. The entries must keep the order
    // of the enum, and a state added to it needs an entry here.
    const int vampire_life[] = {3, 3, 2, 2, 1, 0, 0, 0};
    for (int state = HUNGER_STARVING; state <= HUNGER_ENGORGED; ++state)
    {
        // The loop does not go through check(), so it has to reset the body itself before each
        // state.
        reset_body();
        you.species = SP_VAMPIRE;
        you.hunger_state = state;
        // Temporary sources and items are both off, which leaves the vampire's thirst as the sole
        // source.
        EXPECT_EQ(vampire_life[state], player_res_negative_energy(true, false, false)) << state;
    }

    // The total stops at 3. The piety rows at 160 and 149 lie on either side of a step from 3 to
    // 2, and the same high piety with another god gives nothing.
    check(all_negative,
          {
              {"the Shining One at 160",
               []
               {
                   you.religion = GOD_SHINING_ONE;
                   you.piety = 160;
               },
               3},
              {"the Shining One at 149",
               []
               {
                   you.religion = GOD_SHINING_ONE;
                   you.piety = 149;
               },
               2},
              {"the Shining One under penance",
               []
               {
                   you.religion = GOD_SHINING_ONE;
                   you.piety = 100;
                   you.penance[GOD_SHINING_ONE] = 10;
               },
               2},
              {"another god",
               []
               {
                   you.religion = GOD_ZIN;
                   you.piety = 160;
               },
               0},
              {"statue", [] { set_form(TRAN_STATUE); }, 1},
              {"lich", [] { set_form(TRAN_LICH); }, 3},
              {"amulet of warding", [] { wear_amulet(AMU_WARDING); }, 1},
              {"rings and mutation, at most 3",
               []
               {
                   // Two rings and a second-level mutation together pass 3, so the row shows the
                   // ceiling and not a plain sum.
                   ring(EQ_LEFT_RING, RING_LIFE_PROTECTION);
                   ring(EQ_RIGHT_RING, RING_LIFE_PROTECTION);
                   you.mutations[MUT_NEGATIVE_ENERGY_RESISTANCE] = 2;
               },
               3},
              {"ego positive energy",
               [] { wear_ego(EQ_BODY_ARMOUR, ARM_ROBE, SPARM_POSITIVE_ENERGY); }, 1},
          });

    // Like poison, this is capped at 1: species and armour each give 1, and both together still
    // give 1. The species bonus starts at level 6, with level 5 tested as the near miss.
    check(all_sticky,
          {
              {"mottled draconian at 6",
               []
               {
                   you.species = SP_MOTTLED_DRACONIAN;
                   you.experience_level = 6;
               },
               1},
              {"with mottled armour, at most 1",
               []
               {
                   you.species = SP_MOTTLED_DRACONIAN;
                   you.experience_level = 6;
                   body(ARM_MOTTLED_DRAGON_ARMOUR);
               },
               1},
              {"mottled armour", [] { body(ARM_MOTTLED_DRAGON_ARMOUR); }, 1},
              {"mottled draconian at 5",
               []
               {
                   you.species = SP_MOTTLED_DRACONIAN;
                   you.experience_level = 5;
               },
               0},
          });
    check(sticky_without_items, {{"armour ignored", [] { body(ARM_MOTTLED_DRAGON_ARMOUR); }, 0}});
}

TEST_F(PlayerResistsTest, AcidAndItsDamage)
{
    // Shared by both tables below. It captures nothing and can serve as a setup directly; rows
    // that add to it call it first from a lambda capturing by reference, which is valid because
    // check() runs the setups before this test returns.
    const auto yellow = []
    {
        you.species = SP_YELLOW_DRACONIAN;
        you.experience_level = 7;
    };
    check(
        all_acid,
        {
            {"yellow draconian at 7", yellow, 2},
            {"yellow draconian at 6",
             []
             {
                 you.species = SP_YELLOW_DRACONIAN;
                 you.experience_level = 6;
             },
             0},
            {"blade hands keep the body",
             [&]
             {
                 // The innate resistance of 2 depends on the form. Blade hands leave it in place,
                 // while the lich row below loses it at the same species and level.
                 yellow();
                 set_form(TRAN_BLADE_HANDS);
             },
             2},
            {"a lich's body is another",
             [&]
             {
                 yellow();
                 set_form(TRAN_LICH);
             },
             0},
            {"yellow scales at 3", [] { you.mutations[MUT_YELLOW_SCALES] = 3; }, 2},
            {"yellow scales at 1", [] { you.mutations[MUT_YELLOW_SCALES] = 1; }, 0},
            // The cloak also gives the amulet's effect.
            {"cloak of preservation", [] { wear_ego(EQ_CLOAK, ARM_CLOAK, SPARM_PRESERVATION); }, 2},
            {"amulet", [] { wear_amulet(AMU_RESIST_CORROSION); }, 1},
        });
    EXPECT_EQ(0, player_res_acid(true, false));

    // The labels are the resistance levels, which the setups build from 2 for the species, 2 for
    // third-level scales, 1 for the amulet and 2 for the cloak. The results from level 3 on fit a
    // tenth taken off each time with the fraction dropped: 27 to 24.3, so 24; then 21.6, so 21;
    // then 18.9, so 18.
    check(acid_percent,
          {
              {"0", [] {}, 100},
              {"1", [] { wear_amulet(AMU_RESIST_CORROSION); }, 50},
              {"2", yellow, 34},
              {"3",
               [&]
               {
                   yellow();
                   wear_amulet(AMU_RESIST_CORROSION);
               },
               27},
              {"4",
               [&]
               {
                   yellow();
                   you.mutations[MUT_YELLOW_SCALES] = 3;
               },
               24},
              {"5",
               [&]
               {
                   yellow();
                   you.mutations[MUT_YELLOW_SCALES] = 3;
                   wear_amulet(AMU_RESIST_CORROSION);
               },
               21},
              {"6",
               [&]
               {
                   // Species 2, scales 2 and cloak 2 make 6, the highest level in the table. The
                   // cloak takes the place of the amulet, as it counts for both.
                   yellow();
                   you.mutations[MUT_YELLOW_SCALES] = 3;
                   wear_ego(EQ_CLOAK, ARM_CLOAK, SPARM_PRESERVATION);
               },
               18},
          });
}

TEST_F(PlayerResistsTest, SightControlClarityAndConservation)
{
    check(
        see_invisible,
        {
            {"ring", [] { ring(EQ_LEFT_RING, RING_SEE_INVISIBLE); }, 1},
            {"at most 1",
             []
             {
                 ring(EQ_LEFT_RING, RING_SEE_INVISIBLE);
                 you.duration[DUR_SEE_INVISIBLE] = 5;
                 you.mutations[MUT_ACUTE_VISION] = 1;
             },
             1},
            {"helmet", [] { wear_ego(EQ_HELMET, ARM_HELMET, SPARM_SEE_INVISIBLE); }, 1},
            {"poor eyesight takes nothing away",
             []
             {
                 // The duration gives 1 and the artefact has -1. A plain sum would be 0, so the
                 // row shows that a negative property is not subtracted.
                 you.duration[DUR_SEE_INVISIBLE] = 5;
                 wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_EYESIGHT, -1}}), EQ_AMULET);
             },
             1},
            {"eyesight",
             [] {
                 wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_EYESIGHT, 1}}), EQ_AMULET);
             },
             1},
        });
    // These lines ask the actor slot and not the query. The table left a bare Human, so the answer
    // follows the duration alone: false, then true once it is set.
    EXPECT_FALSE(you.can_see_invisible());
    you.duration[DUR_SEE_INVISIBLE] = 2;
    EXPECT_TRUE(you.can_see_invisible());
    you.duration[DUR_SEE_INVISIBLE] = 0;

    // Each source is set on its own and cleared before the next, or an earlier one could answer
    // for it. The duration drops out with the second flag and the ring with the third.
    you.duration[DUR_CONTROL_TELEPORT] = 5;
    EXPECT_TRUE(player_teleport_control(true, true, true));
    EXPECT_FALSE(player_teleport_control(true, false, true));
    you.duration[DUR_CONTROL_TELEPORT] = 0;
    ring(EQ_LEFT_RING, RING_TELEPORT_CONTROL);
    EXPECT_TRUE(player_teleport_control(true, true, true));
    EXPECT_FALSE(player_teleport_control(true, true, false));
    empty_player_pack();
    you.mutations[MUT_TELEPORT_CONTROL] = 1;
    // With all three flags off, the mutation still counts, since it is neither temporary nor an
    // item.
    EXPECT_TRUE(player_teleport_control(false, false, false));
    you.mutations[MUT_TELEPORT_CONTROL] = 0;

    check(clarity,
          {
              {"amulet", [] { wear_amulet(AMU_CLARITY); }, 3},
              {"mutation", [] { you.mutations[MUT_CLARITY] = 1; }, 1},
              {"both, at most 3",
               []
               {
                   // Amulet 3 and mutation 1 would add to 4, and the result is held at 3.
                   wear_amulet(AMU_CLARITY);
                   you.mutations[MUT_CLARITY] = 1;
               },
               3},
          });
    check(clarity_without_items, {{"amulet ignored", [] { wear_amulet(AMU_CLARITY); }, 0}});

    // Unknown amulets count only when asked to.
    reset_type_id_table();
    // The type table has just been cleared, so the kind of this amulet is unknown. That is what
    // makes the two calls below differ.
    wear_amulet(AMU_CONSERVATION);
    EXPECT_TRUE(player_has_conservation(true));
    EXPECT_FALSE(player_has_conservation(false));
    empty_player_pack();
    wear_ego(EQ_CLOAK, ARM_CLOAK, SPARM_PRESERVATION);
    // The cloak's ego counts even when unknown amulets are left out, so this is true where the
    // amulet gave false.
    EXPECT_TRUE(player_has_conservation(false));
    // Two rings of one kind stack to 2, but their kind is also unknown since the table was
    // cleared, so they give 0 when unknown items are not asked for.
    ring(EQ_LEFT_RING, RING_SUSTAIN_ABILITIES);
    ring(EQ_RIGHT_RING, RING_SUSTAIN_ABILITIES);
    EXPECT_EQ(2, player_sust_abil(true));
    EXPECT_EQ(0, player_sust_abil(false));
}

TEST_F(PlayerResistsTest, MagicResistance)
{
    // The species rows at level 10 show the points per level: Human 3, High Elf 4, Naga 5, Purple
    // Draconian 6 and Spriggan 7. Rows that set no level run at level 1, where a Human starts from
    // 3.
    check(magic_resistance,
          {
              {"human at 10", [] { you.experience_level = 10; }, 30},
              {"high elf at 10",
               []
               {
                   you.species = SP_HIGH_ELF;
                   you.experience_level = 10;
               },
               40},
              {"naga at 10",
               []
               {
                   you.species = SP_NAGA;
                   you.experience_level = 10;
               },
               50},
              {"purple draconian at 10",
               []
               {
                   you.species = SP_PURPLE_DRACONIAN;
                   you.experience_level = 10;
               },
               60},
              {"spriggan at 10",
               []
               {
                   you.species = SP_SPRIGGAN;
                   you.experience_level = 10;
               },
               70},
              {"items, skill and mutation",
               []
               {
                   // The expected sum follows the setup: 3 for a Human at level 1, 40 for the
                   // ring, 30 for the cloak, 20 from the artefact, 2 for each of 5 skill levels
                   // and 30 for each of 2 mutation levels, 163 in all.
                   ring(EQ_LEFT_RING, RING_PROTECTION_FROM_MAGIC);
                   wear_ego(EQ_CLOAK, ARM_CLOAK, SPARM_MAGIC_RESISTANCE);
                   wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_MAGIC, 20}}), EQ_AMULET);
                   you.skills[SK_ENCHANTMENTS] = 5;
                   you.mutations[MUT_MAGIC_RESISTANCE] = 2;
               },
               3 + 40 + 30 + 20 + 10 + 60},
              {"lich", [] { set_form(TRAN_LICH); }, 53},
              {"divine regeneration", [] { you.attribute[ATTR_DIVINE_REGENERATION] = 1; }, 73},
              {"lowered, halved last",
               []
               {
                   // The lich total is 3 + 50 = 53, and half of that without the fraction is 26.
                   // Halving before the form's bonus was added would give 51.
                   set_form(TRAN_LICH);
                   you.duration[DUR_LOWERED_MR] = 5;
               },
               26},
          });
}

TEST_F(PlayerResistsTest, TheEnchantmentRollDrawsTwoDice)
{
    // Power 200 softens to 95; resisted when the dice sum below
    // resistance - 95 + 100.
    struct
    {
        // The level is just a lever for resistance, 3 points each for a Human, so 65 stands for
        // 195.
        int level, power;
        bool always; // else never
    } cases[] = {
        {65, 200, true},  // 195 - 95 + 100 = 200: beyond the dice
        {0, 1000, false}, // softened to the ceiling: 0 - 120 + 100 < 0
    };
    // The largest dice sum is 99 + 100 = 199, below 200, and the smallest is 0, above -20. The
    // outcome is thus fixed whatever the seed, and the 50 seeds only vary the dice.
    for (const auto& c : cases)
    {
        you.experience_level = c.level;
        for (uint32_t seed = 1; seed <= 50; ++seed)
        {
            seed_random(seed);
            const bool resisted = player_resists_enchantment(c.power);
            EXPECT_EQ(c.always, resisted) << seed;
        }
    }

    // Resistance 0 against power 0: two draws, 0..99 and 0..100, in that
    // order, and a sum below 100 resists.
    you.experience_level = 0;
    for (uint32_t seed = 1; seed <= 50; ++seed)
    {
        seed_random(seed);
        // Draws the two dice in the order the roll uses them. Seeding again with the same value
        // then gives player_resists_enchantment() the same numbers, so the outcome can be
        // predicted exactly.
        const int first = random2(100);
        const int second = random2(101);
        seed_random(seed);
        EXPECT_EQ(first + second < 100, player_resists_enchantment(0)) << seed;
    }
    // Below the first threshold the power is taken as it is.
    you.experience_level = 20; // resistance 60
    seed_random(7);
    const int sum = random2(100) + random2(101);
    seed_random(7);
    // The limit is 120 with the power left at 40, so a dice sum of up to 119 resists.
    EXPECT_EQ(sum < 60 - 40 + 100, player_resists_enchantment(40));
}

TEST_F(PlayerResistsTest, ActorSlotsAnswerFromTheSums)
{
    // Combines a species and a form whose effects differ by element, so that a slot wired to the
    // wrong query is likely to give a wrong number.
    you.species = SP_MUMMY;
    you.is_undead = US_FULLY_UNDEAD;
    set_form(TRAN_LICH);
    wear_ring(EQ_LEFT_RING, RING_POISON_RESISTANCE);
    EXPECT_EQ(player_res_fire(true, true, true), you.res_fire());
    // The literal value guards against the slot and the query being wrong together. The Mummy
    // brings -1 and the lich form adds nothing against fire.
    EXPECT_EQ(-1, you.res_fire());
    EXPECT_EQ(1, you.res_cold());
    EXPECT_EQ(1, you.res_poison());
    EXPECT_EQ(3, you.res_negative_energy());
    // Half of the fire resistance of -1 truncates to 0, the same rounding as in the steam table.
    EXPECT_EQ(0, you.res_steam());
    EXPECT_EQ(0, you.res_sticky_flame());

    struct
    {
        species_type species;
        undead_kind undead;
        int hunger;
        // An int, so that the table can hold 0 and 1 and print as a number; the answer of
        // is_unliving() is compared with it.
        int unliving;
    } cases[] = {
        {SP_HUMAN, US_LIVING, HUNGER_SATIATED, 0},
        {SP_GHOUL, US_HUNGRY_UNDEAD, HUNGER_SATIATED, 1},
        {SP_MUMMY, US_FULLY_UNDEAD, HUNGER_SATIATED, 1},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_HUNGRY, 1},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_SATIATED, 0},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_ENGORGED, 0},
    };
    // The lich form set above is not taken off, so the 0 expected for the Human also shows that
    // the form does not count as unliving. For a Vampire, hunger decides: hungry is unliving,
    // satiated and engorged are not.
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.is_undead = c.undead;
        you.hunger_state = c.hunger;
        EXPECT_EQ(c.unliving, you.is_unliving()) << c.species << " " << c.hunger;
    }
}

TEST_F(PlayerResistsTest, ChunksAreATreat)
{
    // True as the argument asks for lasting traits only. Either mutation satisfies it, and each is
    // cleared before the next source is tried, so that no earlier one can answer.
    EXPECT_FALSE(player_likes_chunks(false));
    you.mutations[MUT_GOURMAND] = 1;
    EXPECT_TRUE(player_likes_chunks(true));
    you.mutations[MUT_GOURMAND] = 0;
    you.mutations[MUT_CARNIVOROUS] = 2;
    EXPECT_TRUE(player_likes_chunks(true));
    you.mutations[MUT_CARNIVOROUS] = 0;
    wear_amulet(AMU_THE_GOURMAND);
    // The amulet can be taken off, so it counts for the general question and not for the lasting
    // one in the next line.
    EXPECT_TRUE(player_likes_chunks(false));
    EXPECT_FALSE(player_likes_chunks(true));
}
} // namespace
