// Speed, stealth, regeneration, hunger, teleportitis and the spell
// enhancers for representative characters, vampires in each blood state
// among them.
#include "player/player_rates.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "item_rules/wear.h"
#include "player/burden.h"
#include "player_state_fixture.h"

namespace
{
// Runs tables of named cases against a rate function that takes no arguments. Cases change the
// global player directly, so their independence rests on reset_body() running before every setup.
class PlayerRatesTest : public PlayerStateTest
{
protected:
    struct rate_case
    {
        const char* what;
        // Applies only what differs from the plain Human, and is run right after the reset.
        std::function<void()> setup;
        int expected;
    };

    // Each case from the fixture's plain Human with an empty pack.
    void check(int (*rate)(), std::initializer_list<rate_case> cases)
    {
        for (const rate_case& c : cases)
        {
            // Has to come before the setup, since the case before may have left equipment, a form
            // or another species behind.
            reset_body();
            c.setup();
            EXPECT_EQ(c.expected, rate()) << c.what;
        }
        // Leaves a plain Human for the code after the table, as the last case would otherwise
        // still be in force.
        reset_body();
    }

    // The expected values are counted from this character: 10 dexterity gives 30 stealth, and 30
    // maximum hit points give a regeneration of 10. It also has to undo whatever a case changes,
    // forms included, so a case that touches a further field needs that field reset here.
    static void reset_body()
    {
        empty_player_pack();
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        you.experience_level = 1;
        you.hunger_state = HUNGER_SATIATED;
        you.nutrition = 6000;
        you.burden = 0;
        you.burden_state = BURDEN_UNENCUMBERED;
        you.stat_str = you.stat_int = you.stat_dex = 10;
        you.hp_max = 30;
        you.wield_effect = 0;
        you.mutations.init(0);
        you.innate_levels.init(0);
        you.duration.init(0);
        you.attribute.init(0);
        you.skills.init(0);
        // The swimming case floods the player's own square, so the terrain is part of the reset.
        grd(you.pos()) = DNGN_FLOOR;
    }

    // Sets species, undead state and blood level together, as they are stored separately. Call it
    // after reset_body(), which would turn the player back into a living Human.
    static void vampire(int hunger_state)
    {
        you.species = SP_VAMPIRE;
        you.is_undead = US_SEMI_UNDEAD;
        you.hunger_state = hunger_state;
    }
};

// 10 is normal and lower is faster. Haste halves the factor, slowness doubles it and the two
// cancel out. A statue takes 15, which haste brings to 7, since half of 15 is cut down.
TEST_F(PlayerRatesTest, ActionTime)
{
    struct
    {
        bool haste, slow;
        int form, factor;
    } cases[] = {
        {false, false, TRAN_NONE, 10},   {true, false, TRAN_NONE, 5},
        {false, true, TRAN_NONE, 20},    {true, true, TRAN_NONE, 10},
        {false, false, TRAN_STATUE, 15}, {true, false, TRAN_STATUE, 7},
        {false, true, TRAN_STATUE, 30},
    };
    for (const auto& c : cases)
    {
        you.duration[DUR_HASTE] = c.haste ? 5 : 0;
        you.duration[DUR_SLOW] = c.slow ? 5 : 0;
        set_form(c.form);
        EXPECT_EQ(c.factor, player_speed_factor()) << c.haste << c.slow << c.form;
    }
}

// Gives the query the exact shape that check() takes, a function without arguments that returns an
// int.
int movement() { return player_movement_speed(); }

// Lower is faster, from a walker's 10 down to a floor of 6. Running boots and swiftness take off 2
// each, ponderous armour adds 2, and a load adds 1 when burdened and 3 when overloaded.
TEST_F(PlayerRatesTest, MovementSpeed)
{
    check(movement,
          {
              {"walking", [] {}, 10},
              {"spider", [] { set_form(TRAN_SPIDER); }, 8},
              {"bat, at the floor", [] { set_form(TRAN_BAT); }, 6},
              {"boots of running", [] { wear_ego(EQ_BOOTS, ARM_BOOTS, SPARM_RUNNING); }, 8},
              {"boots melded in spider form",
               []
               {
                   // The boots meld into the new body and lose their effect, so the result is the
                   // spider's own 8 and not 6.
                   wear_ego(EQ_BOOTS, ARM_BOOTS, SPARM_RUNNING);
                   set_form(TRAN_SPIDER);
               },
               8},
              {"ponderous armour",
               [] { wear_ego(EQ_BODY_ARMOUR, ARM_PLATE_MAIL, SPARM_PONDEROUSNESS); }, 12},
              {"swiftness", [] { you.duration[DUR_SWIFTNESS] = 10; }, 8},
              {"swiftness in flight",
               []
               {
                   you.duration[DUR_SWIFTNESS] = 10;
                   // Dragon form flies, and in flight swiftness takes off 4 instead of 2.
                   set_form(TRAN_DRAGON);
               },
               6},
              {"fast mutation", [] { you.mutations[MUT_FAST] = 2; }, 7},
              {"innate speed left behind by the spider",
               []
               {
                   you.mutations[MUT_FAST] = 1;
                   // Marks the level of speed as inborn. The spider's body drops inborn levels, so
                   // its plain 8 remains.
                   you.innate_levels[MUT_FAST] = 1;
                   set_form(TRAN_SPIDER);
               },
               8},
              {"acquired speed kept by the spider",
               []
               {
                   // With no innate level recorded, the mutation counts as acquired and still
                   // takes 2 off the spider's 8.
                   you.mutations[MUT_FAST] = 1;
                   set_form(TRAN_SPIDER);
               },
               6},
              {"spider at the floor",
               []
               {
                   // Swiftness alone already brings the spider from 8 to 6, so three levels of
                   // speed on top cannot lower it further.
                   you.mutations[MUT_FAST] = 3;
                   you.duration[DUR_SWIFTNESS] = 10;
                   set_form(TRAN_SPIDER);
               },
               6},
              {"burdened", [] { you.burden_state = BURDEN_BURDENED; }, 11},
              {"overloaded", [] { you.burden_state = BURDEN_OVERLOADED; }, 13},
              {"kenku flying light",
               []
               {
                   you.species = SP_KENKU;
                   // Level 5 is the first at which a kenku's levitation counts as flight; the next
                   // case has the same duration at level 4 and gains nothing.
                   you.experience_level = 5;
                   you.duration[DUR_LEVITATION] = 20;
               },
               9},
              {"kenku levitating, not flying",
               []
               {
                   you.species = SP_KENKU;
                   you.experience_level = 4;
                   you.duration[DUR_LEVITATION] = 20;
               },
               10},
              {"naga", [] { you.species = SP_NAGA; }, 14},
              {"naga at the floor",
               []
               {
                   // The floor holds before the naga's slowness is applied: 6 * 14 / 10 is 8.4,
                   // cut to 8, which explains a result above the usual floor of 6.
                   you.species = SP_NAGA;
                   you.mutations[MUT_FAST] = 3;
               },
               8},
              {"naga in a new body",
               []
               {
                   // The new body replaces the slow one, so a naga spider is as fast as a human
                   // one.
                   you.species = SP_NAGA;
                   set_form(TRAN_SPIDER);
               },
               8},
              {"swimming merfolk",
               []
               {
                   // The species gives no speed by itself; the water set on the next line is what
                   // makes the merfolk swim.
                   you.species = SP_MERFOLK;
                   grd(you.pos()) = DNGN_DEEP_WATER;
               },
               6},
          });
}

int stealth() { return player_stealth(); }

// Dexterity gives 3 a point and skill adds a factor set by the species: at skill 5 a human has 30
// + 5 * 15 = 105, a halfling uses 18, a draconian 12 and an ogre 9. Load and confusion then divide
// the sum, while equipment, flight and hooves add or subtract fixed amounts.
TEST_F(PlayerRatesTest, Stealth)
{
    // Read from the item rules, so the expected penalty below follows any change to the armour's
    // mass.
    const int plate_mass = item_mass(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL));
    check(
        stealth,
        {
            {"dexterity only", [] {}, 30},
            {"perfect even berserk",
             []
             {
                 // Skill 28 gives the full 1000 before berserk is considered; berserk alone would
                 // make it 0.
                 you.skills[SK_STEALTH] = 28;
                 you.duration[DUR_BERSERKER] = 5;
             },
             1000},
            {"berserk", [] { you.duration[DUR_BERSERKER] = 5; }, 0},
            {"flickering shadows", [] { you.wield_effect = 50; }, 0},
            {"skilled human", [] { you.skills[SK_STEALTH] = 5; }, 105},
            {"skilled halfling",
             []
             {
                 you.species = SP_HALFLING;
                 you.skills[SK_STEALTH] = 5;
             },
             120},
            {"skilled ogre",
             []
             {
                 you.species = SP_OGRE;
                 you.skills[SK_STEALTH] = 5;
             },
             75},
            {"skilled draconian",
             []
             {
                 you.species = SP_GREEN_DRACONIAN;
                 you.skills[SK_STEALTH] = 5;
             },
             90},
            {"overloaded, a fifth",
             []
             {
                 you.skills[SK_STEALTH] = 5;
                 you.burden_state = BURDEN_OVERLOADED;
             },
             21},
            {"burdened and confused",
             []
             {
                 // Burden and confusion both cut the 105, together to a sixth: 17.5, rounded down
                 // to 17.
                 you.skills[SK_STEALTH] = 5;
                 you.burden_state = BURDEN_BURDENED;
                 you.duration[DUR_CONF] = 5;
             },
             17},
            {"elven cloak and boots of stealth",
             []
             {
                 // Elven make adds 20 and the stealth boots 50, so 30 becomes 100.
                 wear(EQ_CLOAK, make_item(OBJ_ARMOUR, ARM_CLOAK, ISFLAG_ELVEN), EQ_CLOAK);
                 wear_ego(EQ_BOOTS, ARM_BOOTS, SPARM_STEALTH);
             },
             100},
            {"elven boots",
             [] { wear(EQ_BOOTS, make_item(OBJ_ARMOUR, ARM_BOOTS, ISFLAG_ELVEN), EQ_BOOTS); }, 50},
            {"stealth spell and artefact",
             []
             {
                 // The spell adds 80 and the artefact its own 15 to the 30 from dexterity.
                 you.duration[DUR_STEALTH] = 10;
                 wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_STEALTH, 15}}), EQ_AMULET);
             },
             125},
            {"light armour costs nothing", [] { wear_armour(EQ_BODY_ARMOUR, ARM_ROBE); }, 30},
            {"airborne", [] { you.duration[DUR_LEVITATION] = 10; }, 40},
            {"hooves", [] { you.mutations[MUT_HOOVES] = 1; }, 20},
            {"silence, never below 0", [] { you.duration[DUR_SILENCE] = 5; }, 0},
        });
    // Heavy body armour costs a tenth of its mass, whereas the robe in the table cost nothing.
    // Skill 10 contributes the 150.
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL);
    you.skills[SK_STEALTH] = 10;
    EXPECT_EQ(30 + 150 - plate_mass / 10, player_stealth());
    empty_player_pack();

    // A vampire is the stealthier the less blood it has.
    const int factors[] = {21, 20, 19, 19, 18, 18, 18, 18};
    // With skill 2 a starving vampire reaches 30 + 2 * 21 = 72 and a well fed one 30 + 2 * 18 =
    // 66.
    for (int state = HUNGER_STARVING; state <= HUNGER_ENGORGED; ++state)
    {
        reset_body();
        vampire(state);
        you.skills[SK_STEALTH] = 2;
        EXPECT_EQ(30 + 2 * factors[state], player_stealth()) << state;
        set_form(TRAN_BAT);
        // Bat form fixes the factor at 20 whatever the blood, except that a starving vampire keeps
        // its better 21. The 10 taken off is the bonus for being airborne.
        EXPECT_EQ(30 + 2 * (state == HUNGER_STARVING ? 21 : 20), player_stealth() - 10)
            << "a bat flies: " << state;
    }
}

int regeneration() { return player_regeneration_rate(); }

// The base is a third of the maximum hit points, with the part above 20 halved: 90 gives 30,
// counted as 20 + 5 = 25. A ring adds 40, the spell 100, troll leather 30 and the mutation 20 a
// level. One level of slow healing leaves two thirds, so 10 becomes 6, and three levels leave
// nothing.
TEST_F(PlayerRatesTest, Regeneration)
{
    check(regeneration,
          {
              {"a third of the maximum", [] {}, 10},
              {"above 20 half counts", [] { you.hp_max = 90; }, 25},
              {"at least 1", [] { you.hp_max = 1; }, 1},
              {"ring", [] { wear_ring(EQ_LEFT_RING, RING_REGENERATION); }, 50},
              {"spell", [] { you.duration[DUR_REGENERATION] = 10; }, 110},
              {"troll leather", [] { wear_armour(EQ_BODY_ARMOUR, ARM_TROLL_LEATHER_ARMOUR); }, 40},
              {"troll leather on a troll",
               []
               {
                   // A troll gains nothing from troll leather, so the rate stays at the base of
                   // 10.
                   you.species = SP_TROLL;
                   wear_armour(EQ_BODY_ARMOUR, ARM_TROLL_LEATHER_ARMOUR);
               },
               10},
              {"mutation", [] { you.mutations[MUT_REGENERATION] = 2; }, 50},
              {"slow healing", [] { you.mutations[MUT_SLOW_HEALING] = 1; }, 6},
              {"no healing", [] { you.mutations[MUT_SLOW_HEALING] = 3; }, 0},
              // The god's regeneration replaces the spell's and works after
              // the cut.
              {"divine regeneration",
               []
               {
                   // The spell's 100 and the god's are not summed: slow healing cuts the base to
                   // 0, and the god's 100 is then added whole.
                   you.duration[DUR_REGENERATION] = 10;
                   you.attribute[ATTR_DIVINE_REGENERATION] = 1;
                   you.mutations[MUT_SLOW_HEALING] = 3;
               },
               100},
          });

    // The blood scales the base of 10, from nothing when starving through half, plain and double
    // to triple when engorged.
    const int by_blood[] = {0, 5, 5, 5, 10, 20, 20, 30};
    for (int state = HUNGER_STARVING; state <= HUNGER_ENGORGED; ++state)
    {
        reset_body();
        vampire(state);
        EXPECT_EQ(by_blood[state], player_regeneration_rate()) << state;
        // Added after the scaling, so even a starving vampire, whose own rate is 0, regenerates at
        // 100.
        you.attribute[ATTR_DIVINE_REGENERATION] = 1;
        EXPECT_EQ(by_blood[state] + 100, player_regeneration_rate()) << state;
    }
}

int hunger() { return player_hunger_rate(); }

// A human burns 3 and the result never falls below 1. Most effects add to the base: a troll's
// metabolism 3, regeneration 4, a vampiric weapon 6 and troll leather 1.
TEST_F(PlayerRatesTest, HungerRate)
{
    check(
        hunger,
        {
            {"human", [] {}, 3},
            {"troll", [] { you.species = SP_TROLL; }, 6},
            {"bat",
             []
             {
                 // Bat form sets the rate to 1 outright, so the troll's 6 does not show.
                 you.species = SP_TROLL;
                 set_form(TRAN_BAT);
             },
             1},
            {"regeneration", [] { you.duration[DUR_REGENERATION] = 5; }, 7},
            {"invisible and hasted",
             []
             {
                 // Invisibility and haste together add 10 to the base of 3.
                 you.duration[DUR_INVIS] = 5;
                 you.duration[DUR_HASTE] = 5;
             },
             13},
            {"near starving magic costs nothing",
             []
             {
                 // With this little nutrition left, the 10 that the same two spells cost in the
                 // case before is waived.
                 you.nutrition = 39;
                 you.duration[DUR_INVIS] = 5;
                 you.duration[DUR_HASTE] = 5;
             },
             3},
            {"berserk haste",
             []
             {
                 // Haste is free while berserk, so the base of 3 stands.
                 you.duration[DUR_HASTE] = 5;
                 you.duration[DUR_BERSERKER] = 5;
             },
             3},
            {"fast metabolism", [] { you.mutations[MUT_FAST_METABOLISM] = 2; }, 5},
            {"slow metabolism 2", [] { you.mutations[MUT_SLOW_METABOLISM] = 2; }, 2},
            {"slow metabolism 3", [] { you.mutations[MUT_SLOW_METABOLISM] = 3; }, 1},
            {"never below 1",
             []
             {
                 // Two rings together would bring the 3 to the bottom, where the limit of 1 holds.
                 wear_ring(EQ_LEFT_RING, RING_SUSTENANCE);
                 wear_ring(EQ_RIGHT_RING, RING_SUSTENANCE);
             },
             1},
            {"rings of hunger and regeneration",
             []
             {
                 // The two rings together add 6 to the base.
                 wear_ring(EQ_LEFT_RING, RING_HUNGER);
                 wear_ring(EQ_RIGHT_RING, RING_REGENERATION);
             },
             9},
            {"vampiric weapon",
             [] { wield(make_item(OBJ_WEAPONS, WPN_DAGGER, 0, SPWPN_VAMPIRICISM)); }, 9},
            {"the Vampire's Tooth", [] { wield(make_item(OBJ_WEAPONS, WPN_DAGGER, 0, 190)); }, 18},
            {"troll leather", [] { wear_armour(EQ_BODY_ARMOUR, ARM_TROLL_LEATHER_ARMOUR); }, 4},
            {"artefact and burden",
             []
             {
                 wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_METABOLISM, 2}}),
                      EQ_AMULET);
                 you.burden_state = BURDEN_OVERLOADED;
             },
             10},
        });

    // A vampire's thirst follows its blood, and it feeds on its weapons
    // less.
    const int by_blood[] = {3, 1, 1, 2, 3, 4, 5, 6};
    // The rate runs with the blood, from 1 in the thirstier states up to 6 when engorged. The
    // starving state is the exception and burns the plain 3.
    for (int state = HUNGER_STARVING; state <= HUNGER_ENGORGED; ++state)
    {
        reset_body();
        vampire(state);
        EXPECT_EQ(by_blood[state], player_hunger_rate()) << state;
    }
    reset_body();
    vampire(HUNGER_SATIATED);
    you.mutations[MUT_FAST_METABOLISM] = 3;
    EXPECT_EQ(3, player_hunger_rate()) << "the blood decides, not the mutation";
    // The same weapon that costs a human 15 more costs a vampire only 3 more, 6 in place of 3.
    wield(make_item(OBJ_WEAPONS, WPN_DAGGER, 0, 190));
    EXPECT_EQ(6, player_hunger_rate());
}

TEST_F(PlayerRatesTest, Teleportitis)
{
    reset_type_id_table();
    wear_ring(EQ_LEFT_RING, RING_TELEPORTATION);
    you.mutations[MUT_TELEPORT] = 2;
    // The ring gives 8 and the mutation 3 a level. With false as the argument the ring's share
    // drops out and the mutation's 6 remains.
    EXPECT_EQ(8 + 6, player_teleportitis_chance(true));
    EXPECT_EQ(6, player_teleportitis_chance(false));

    // Artefact teleportation counts only while an artefact weapon is held.
    wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_CAUSE_TELEPORTATION, 3}}), EQ_AMULET);
    EXPECT_EQ(14, player_teleportitis_chance(true));
    // An ordinary weapon does not bring the amulet's property into play, so the chance stays at
    // 14.
    wield(make_item(OBJ_WEAPONS, WPN_DAGGER));
    EXPECT_EQ(14, player_teleportitis_chance(true));
    wield(randart(OBJ_WEAPONS, WPN_DAGGER, {{RAP_CAUSE_TELEPORTATION, 2}}));
    // The artefact weapon adds its own 2 and also lets the amulet's 3 count: 14 + 3 + 2 = 19.
    EXPECT_EQ(19, player_teleportitis_chance(true));
}

// Wizardry adds 3 for each ring, 4 for the staff and 2 for the robe of the Archmagi. The robe also
// raises summoning, enchantment, conjuration and necromancy by 1, but not fire.
TEST_F(PlayerRatesTest, SpellEnhancers)
{
    wear_ring(EQ_LEFT_RING, RING_WIZARDRY);
    wear_ring(EQ_RIGHT_RING, RING_WIZARDRY);
    wear_ego(EQ_BODY_ARMOUR, ARM_ROBE, SPARM_ARCHMAGI);
    wield(make_item(OBJ_STAVES, STAFF_WIZARDRY));
    EXPECT_EQ(6 + 4 + 2, player_wizardry_bonus(false));
    you.stat_int = 15;
    // With true as the argument intelligence counts as well, and 15 raises the equipment's 12 to
    // 18.
    EXPECT_EQ(18, player_wizardry_bonus(true));
    EXPECT_EQ(1, player_summoning_bonus());
    EXPECT_EQ(1, player_enchantment_bonus());
    EXPECT_EQ(1, player_conjuration_bonus());
    EXPECT_EQ(1, player_necromancy_bonus());
    EXPECT_EQ(0, player_fire_magic_bonus());
    // The robe has to come off before the staves are tried, because its point in four of the
    // schools would be added to theirs.
    empty_player_pack();

    struct
    {
        int staff;
        // The query for the school that the staff strengthens, kept as a function pointer so that
        // one loop serves them all.
        int (*bonus)();
    } staves[] = {
        {STAFF_ENERGY, player_energy_bonus},
        {STAFF_POISON, player_poison_magic_bonus},
        {STAFF_SUMMONING, player_summoning_bonus},
        {STAFF_ENCHANTMENT, player_enchantment_bonus},
        {STAFF_CONJURATION, player_conjuration_bonus},
        {STAFF_AIR, player_air_magic_bonus},
        {STAFF_EARTH, player_earth_magic_bonus},
        {STAFF_COLD, player_ice_magic_bonus},
        {STAFF_FIRE, player_fire_magic_bonus},
        {STAFF_DEATH, player_necromancy_bonus},
    };
    for (const auto& s : staves)
    {
        wield(make_item(OBJ_STAVES, s.staff));
        EXPECT_EQ(1, s.bonus()) << s.staff;
        // Swapping in a staff of another kind has to bring the bonus back to 0, which shows that
        // the 1 came from the staff and not from something left on the character.
        wield(make_item(OBJ_STAVES, STAFF_CHANNELING));
        EXPECT_EQ(0, s.bonus()) << s.staff;
    }
    empty_player_pack();

    // Here the bonus comes from the weapon's special value, without any staff of poison in hand.
    wield(make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF, 0, 189));
    EXPECT_EQ(1, player_poison_magic_bonus());
    empty_player_pack();
    wear_ring(EQ_LEFT_RING, RING_ICE);
    wear_ring(EQ_RIGHT_RING, RING_FIRE);
    // The shield adds a point to the fire ring's, making 2, and leaves the ice ring's bonus at 1.
    you.duration[DUR_FIRE_SHIELD] = 5;
    EXPECT_EQ(1, player_ice_magic_bonus());
    EXPECT_EQ(2, player_fire_magic_bonus());

    you.species = SP_MUMMY;
    // A mummy gains a point of necromancy at level 13 and another at 26; the pairs hold the values
    // on both sides of each step.
    const std::pair<int, int> levels[] = {{12, 0}, {13, 1}, {25, 1}, {26, 2}};
    for (const auto& [level, bonus] : levels)
    {
        you.experience_level = level;
        EXPECT_EQ(bonus, player_necromancy_bonus()) << level;
    }
    // The level is still 26 from the last pair, so lich form adds 1 to the mummy's 2.
    set_form(TRAN_LICH);
    EXPECT_EQ(3, player_necromancy_bonus());
}
} // namespace
