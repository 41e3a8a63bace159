// The small questions about the player: place and terrain, species, form and
// body, spells, the timed conditions about to run out and the recovery from
// sickness.
#include "player/player_queries.h"

#include <string>

#include <gtest/gtest.h>

#include "item_rules/wear.h"
#include "monsters/monster_type.h"
#include "player/burden.h"
#include "player/transform.h"
#include "player_fixture.h"
#include "world_fixture.h"

namespace
{

// Both questions depend on the level type as well as the branch. The Lair's branch number held in
// the Abyss, or Gehenna's in Pandemonium, must answer false, while the same kind of branch on a
// dungeon level answers true. The vestibule does not count as a hell.
TEST_F(PlayerQueryTest, BranchesAndHells)
{
    struct
    {
        // Held as plain ints, so both values are cast back to their enums before they go into the
        // player.
        int level_type;
        int branch;
        bool in_lair;
        bool hell;
    } cases[] = {
        {LEVEL_DUNGEON, BRANCH_LAIR, true, false},
        {LEVEL_ABYSS, BRANCH_LAIR, false, false},
        {LEVEL_DUNGEON, BRANCH_DIS, false, true},
        {LEVEL_DUNGEON, BRANCH_TARTARUS, false, true},
        {LEVEL_DUNGEON, BRANCH_VESTIBULE_OF_HELL, false, false},
        {LEVEL_PANDEMONIUM, BRANCH_GEHENNA, false, false},
    };
    for (const auto& c : cases)
    {
        you.level_type = static_cast<level_kind_type>(c.level_type);
        you.branch = static_cast<branch_type>(c.branch);
        EXPECT_EQ(c.in_lair, player_in_branch(BRANCH_LAIR)) << c.level_type << "/" << c.branch;
        EXPECT_EQ(c.hell, player_in_hell_branch()) << c.level_type << "/" << c.branch;
    }
}

// Lava and deep water are dangerous to a walker, and levitation removes both dangers. A merfolk is
// excused from deep water only, so lava stays dangerous for it.
TEST_F(PlayerQueryTest, DangerousGround)
{
    struct
    {
        species_type species;
        bool levitating;
        dungeon_feature_type feat;
        bool dangerous;
    } cases[] = {
        {SP_HUMAN, false, DNGN_LAVA, true},           {SP_HUMAN, false, DNGN_DEEP_WATER, true},
        {SP_HUMAN, false, DNGN_SHALLOW_WATER, false}, {SP_HUMAN, false, DNGN_FLOOR, false},
        {SP_HUMAN, true, DNGN_LAVA, false},           {SP_HUMAN, true, DNGN_DEEP_WATER, false},
        {SP_MERFOLK, false, DNGN_DEEP_WATER, false},  {SP_MERFOLK, false, DNGN_LAVA, true},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Written on every row, with 0 for the walkers, because the duration would otherwise carry
        // over from a levitating row to the next one.
        you.duration[DUR_LEVITATION] = c.levitating ? 10 : 0;
        // The terrain is passed as an argument, so the square under the player plays no part here.
        EXPECT_EQ(c.dangerous, grid_dangerous_for_player(c.feat))
            << c.species << " " << c.levitating << " " << c.feat;
    }
}

// Being in water takes a water square and no levitation; swimming takes a merfolk besides. A human
// in deep water is therefore in water but not swimming, and a merfolk levitating above it is
// neither.
TEST_F(PlayerQueryTest, StandingInWaterAndSwimming)
{
    struct
    {
        species_type species;
        bool levitating;
        dungeon_feature_type feat;
        bool in_water;
        bool swimming;
    } cases[] = {
        {SP_HUMAN, false, DNGN_DEEP_WATER, true, false},
        {SP_HUMAN, false, DNGN_SHALLOW_WATER, true, false},
        {SP_HUMAN, false, DNGN_FLOOR, false, false},
        {SP_MERFOLK, false, DNGN_SHALLOW_WATER, true, true},
        {SP_MERFOLK, true, DNGN_DEEP_WATER, false, false},
        {SP_MERFOLK, false, DNGN_FLOOR, false, false},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.duration[DUR_LEVITATION] = c.levitating ? 10 : 0;
        // These queries take no terrain argument, so the feature has to be put on the player's own
        // square before they are asked.
        grd(you.pos()) = c.feat;
        EXPECT_EQ(c.in_water, player_standing_in_water(you)) << c.species << " " << c.feat;
        EXPECT_EQ(c.swimming, you.swimming()) << c.species << " " << c.feat;
        // The ability to swim follows the species alone: it stays true for a merfolk on dry floor
        // or in the air, where swimming() is false.
        EXPECT_EQ(c.species == SP_MERFOLK, you_can_swim());
    }
}

TEST_F(PlayerQueryTest, Genera)
{
    struct
    {
        int genus;
        int species;
        bool in;
    } cases[] = {
        {GENPC_DRACONIAN, SP_RED_DRACONIAN, true},
        {GENPC_DRACONIAN, SP_PALE_DRACONIAN, true},
        {GENPC_DRACONIAN, SP_DRACONIAN, true},
        {GENPC_DRACONIAN, SP_TROLL, false},
        {GENPC_DRACONIAN, SP_CENTAUR, false},
        {GENPC_ELVEN, SP_HIGH_ELF, true},
        {GENPC_ELVEN, SP_SLUDGE_ELF, true},
        {GENPC_ELVEN, SP_MOUNTAIN_DWARF, false},
        {GENPC_DWARVEN, SP_MOUNTAIN_DWARF, true},
        {GENPC_DWARVEN, SP_DEEP_DWARF, true},
        {GENPC_DWARVEN, SP_HALFLING, false},
        {GENPC_OGRE, SP_OGRE, true},
        {GENPC_OGRE, SP_TROLL, false},
        {4, SP_HUMAN, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.in, species_in_genus(c.genus, c.species)) << c.genus << " " << c.species;

    // SP_UNKNOWN makes the query fall back on the player's own species, so a deep elf gets true
    // for the elven genus and false for the dwarven one.
    you.species = SP_DEEP_ELF;
    EXPECT_TRUE(species_in_genus(GENPC_ELVEN, SP_UNKNOWN));
    EXPECT_FALSE(species_in_genus(GENPC_DWARVEN, SP_UNKNOWN));
}

// A species can match more than one monster, as the merfolk does with both mermaid and merfolk, or
// none at all. A form that has a monster of its own replaces the species' match: a human in bat
// form is kin to the giant bat and no longer to humans.
TEST_F(PlayerQueryTest, MonstersOfThePlayersKind)
{
    struct
    {
        species_type species;
        int form;
        // When false, the current form is ignored, so a human in bat form still matches
        // MONS_HUMAN.
        bool check_form;
        int monster;
        bool kind;
    } cases[] = {
        {SP_HILL_ORC, TRAN_NONE, true, MONS_ORC, true},
        {SP_HILL_ORC, TRAN_NONE, true, MONS_HUMAN, false},
        {SP_HUMAN, TRAN_NONE, false, MONS_HUMAN, true},
        {SP_DEEP_ELF, TRAN_NONE, false, MONS_ELF, true},
        {SP_RED_DRACONIAN, TRAN_NONE, false, MONS_DRACONIAN, true},
        // The plain draconian is a draconian by genus but matches nothing.
        {SP_DRACONIAN, TRAN_NONE, false, MONS_DRACONIAN, false},
        {SP_GHOUL, TRAN_NONE, false, MONS_GHOUL, true},
        {SP_MERFOLK, TRAN_NONE, false, MONS_MERMAID, true},
        {SP_MERFOLK, TRAN_NONE, false, MONS_MERFOLK, true},
        {SP_SPRIGGAN, TRAN_NONE, false, MONS_HUMAN, false},
        {SP_HUMAN, TRAN_BAT, true, MONS_GIANT_BAT, true},
        {SP_HUMAN, TRAN_BAT, true, MONS_HUMAN, false},
        {SP_HUMAN, TRAN_BAT, false, MONS_HUMAN, true},
        {SP_HUMAN, TRAN_ICE_BEAST, true, MONS_ICE_BEAST, true},
        {SP_HUMAN, TRAN_DRAGON, true, MONS_DRAGON, true},
        {SP_HUMAN, TRAN_LICH, true, MONS_LICH, true},
        {SP_HUMAN, TRAN_SPIDER, true, MONS_WOLF_SPIDER, true},
        // Blade hands and statue keep the species' kind.
        {SP_HUMAN, TRAN_STATUE, true, MONS_HUMAN, true},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // The form is set even on rows that do not check it; that is how the bat row with
        // check_form false shows that the form is really ignored.
        set_form(c.form);
        EXPECT_EQ(c.kind, monster_is_player_kind(c.monster, c.check_form))
            << c.species << " form " << c.form << " monster " << c.monster;
    }
}

// The first half walks through the forms on one character, the second through species, undeath and
// hunger without a form, so each source of a resistance is seen by itself.
TEST_F(PlayerQueryTest, FormsAndNature)
{
    // form, changes body, bat form
    const bool changes[8] = {false, true, false, true, true, true, false, true};
    // The form number is the index into changes, so the forms from TRAN_NONE to TRAN_BAT have to
    // stay within 0 to 7 and in the table's order. A form inserted between them needs an entry at
    // its own place.
    for (int form = TRAN_NONE; form <= TRAN_BAT; ++form)
    {
        set_form(form);
        EXPECT_EQ(changes[form], form_changes_body()) << form;
        EXPECT_EQ(form == TRAN_BAT, player_in_bat_form());
        EXPECT_EQ(form != TRAN_BAT, player_can_open_doors());
        // The bool on the left compares as 0 or 1, so the level has to be exactly 1 in statue and
        // lich form, not merely above 0.
        EXPECT_EQ(form == TRAN_STATUE || form == TRAN_LICH, player_res_rotting_level()) << form;
        EXPECT_EQ(form == TRAN_LICH, player_res_torment()) << form;
    }
    // The loop ends in bat form. Clearing it lets the answers below come from the character's
    // nature alone.
    set_form(TRAN_NONE);

    // Being unholy and resisting are separate: a demonspawn is unholy without either resistance,
    // and a mummy resists rotting but not torment. The two vampire rows differ only in hunger and
    // place the start of torment resistance at starving, not at near starving.
    struct
    {
        species_type species;
        undead_kind undead;
        int hunger;
        bool unholy;
        bool res_rot;
        bool res_torment;
    } cases[] = {
        {SP_HUMAN, US_LIVING, HUNGER_SATIATED, false, false, false},
        {SP_DEMONSPAWN, US_LIVING, HUNGER_SATIATED, true, false, false},
        {SP_MUMMY, US_FULLY_UNDEAD, HUNGER_SATIATED, true, true, false},
        {SP_GHOUL, US_HUNGRY_UNDEAD, HUNGER_SATIATED, true, true, false},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_NEAR_STARVING, true, true, false},
        {SP_VAMPIRE, US_SEMI_UNDEAD, HUNGER_STARVING, true, true, true},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // The undead state is stored apart from the species, so a row has to set both for the
        // character to be consistent.
        you.is_undead = c.undead;
        you.hunger_state = c.hunger;
        EXPECT_EQ(c.unholy, player_is_unholy()) << c.species;
        EXPECT_EQ(c.res_rot, player_res_rotting_level()) << c.species;
        EXPECT_EQ(c.res_torment, player_res_torment()) << c.species;
    }
    you.species = SP_HUMAN;
    you.is_undead = US_LIVING;
    // One level of the mutation is enough for a living human, who has no resistance to torment in
    // the table above.
    you.mutations[MUT_TORMENT_RESISTANCE] = 1;
    EXPECT_TRUE(player_res_torment());

    EXPECT_TRUE(player_not_mummy());
    you.species = SP_MUMMY;
    EXPECT_FALSE(player_not_mummy());
}

// Claws come from the species (troll 3, ghoul 1) or from the mutation, whose level 2 gives a human
// 2. Statue and lich form leave them alone, dragon form gives 3 to a clawless human, and spider,
// blade hands and bat form take them away.
TEST_F(PlayerQueryTest, Claws)
{
    struct
    {
        species_type species;
        int claws_mutation;
        int form;
        // The level when the current form counts, as opposed to without_form, which looks through
        // it. A troll in spider form has 0 here and 3 there.
        int with_form;
        int without_form;
    } cases[] = {
        {SP_HUMAN, 0, TRAN_NONE, 0, 0},        {SP_TROLL, 0, TRAN_NONE, 3, 3},
        {SP_GHOUL, 0, TRAN_NONE, 1, 1},        {SP_HUMAN, 2, TRAN_NONE, 2, 2},
        {SP_TROLL, 0, TRAN_STATUE, 3, 3},      {SP_HUMAN, 2, TRAN_LICH, 2, 2},
        {SP_HUMAN, 0, TRAN_DRAGON, 3, 0},      {SP_TROLL, 0, TRAN_SPIDER, 0, 3},
        {SP_TROLL, 0, TRAN_BLADE_HANDS, 0, 3}, {SP_GHOUL, 0, TRAN_BAT, 0, 1},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Assigned on rows without the mutation too, so that a human's level 2 cannot leak into
        // the troll and ghoul rows that follow.
        you.mutations[MUT_CLAWS] = c.claws_mutation;
        set_form(c.form);
        EXPECT_EQ(c.with_form, player_claws_level(you, true)) << c.species << " " << c.form;
        EXPECT_EQ(c.without_form, player_claws_level(you, false)) << c.species << " " << c.form;
        // Nothing is worn on the hands during these rows, so the claws are usable exactly when
        // their level with the form is above 0.
        EXPECT_EQ(c.with_form > 0, player_has_usable_claws(you, true));
    }
    you.species = SP_TROLL;
    set_form(TRAN_NONE);
    // Gloves cover the claws: even a troll's natural level of 3 is not usable with a pair on.
    wear_armour(EQ_GLOVES, ARM_GLOVES);
    EXPECT_FALSE(player_has_usable_claws(you, true));
}

// Having feet and being able to wear boots are separate questions. A centaur has feet but takes no
// plain boots, while hooves and talons remove the feet and leave the answers about armour kinds
// untouched.
TEST_F(PlayerQueryTest, FeetAndArmourKinds)
{
    struct
    {
        species_type species;
        int mutation; // set to level 1, or -1 for none
        bool feet;
        // weapon cloak helmet gloves boots shield body, plain then special
        const char* plain;
        // One digit per slot, '1' for wearable. A naga has \"1111011\" for plain pieces, a 0 at
        // index 4, the boots, and all ones for special pieces. A kenku keeps that 0 even for
        // special ones and gains only the helmet.
        const char* special;
    } cases[] = {
        {SP_HUMAN, -1, true, "1111111", "1111111"},
        {SP_NAGA, -1, false, "1111011", "1111111"},
        {SP_CENTAUR, -1, true, "1111011", "1111111"},
        {SP_TROLL, -1, true, "1100000", "1110011"},
        {SP_OGRE, -1, true, "1100000", "1110011"},
        {SP_SPRIGGAN, -1, true, "1100000", "1110011"},
        {SP_RED_DRACONIAN, -1, false, "1100000", "1110011"},
        {SP_KENKU, -1, true, "1101011", "1111011"},
        {SP_HUMAN, MUT_HORNS, true, "1101111", "1111111"},
        {SP_HUMAN, MUT_BEAK, true, "1101111", "1111111"},
        {SP_HUMAN, MUT_HOOVES, false, "1111111", "1111111"},
        {SP_HUMAN, MUT_TALONS, false, "1111111", "1111111"},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Clears the mutation of the row before; otherwise horns would still bar a plain helmet in
        // the beak, hooves and talons rows.
        you.mutations.init(0);
        // The marker -1 must not be used as an index, so rows without a mutation skip the
        // assignment.
        if (c.mutation >= 0)
            you.mutations[c.mutation] = 1;
        EXPECT_EQ(c.feet, player_has_feet()) << c.species << " " << c.mutation;
        // The slot number picks the digit in both strings, which works only while the slots from
        // weapon to body armour are numbered 0 to 6 in the order given above. Going past that
        // range would read beyond the seven digits.
        for (int slot = EQ_WEAPON; slot <= EQ_BODY_ARMOUR; ++slot)
        {
            const auto eq = static_cast<equipment_type>(slot);
            EXPECT_EQ(c.plain[slot] == '1', player_can_wear_armour_kind(eq, false))
                << c.species << " " << c.mutation << " slot " << slot;
            EXPECT_EQ(c.special[slot] == '1', player_can_wear_armour_kind(eq, true))
                << c.species << " " << c.mutation << " slot " << slot << " special";
        }
        // Jewellery is open to every species and mutation in the table, even where most of the
        // armour is barred.
        for (const equipment_type eq : {EQ_LEFT_RING, EQ_RIGHT_RING, EQ_AMULET})
            EXPECT_TRUE(player_can_wear_armour_kind(eq, false));
    }
}

// Larger numbers are larger bodies, with a human at 3. Torso and profile can differ from the body:
// a naga has a body of 4 but 3 for the other two, and a centaur is 4 in profile with a torso of 3.
// Statue and lich form keep the species' sizes; the other forms listed replace all three.
TEST_F(PlayerQueryTest, BodySizeBySpeciesAndForm)
{
    struct
    {
        species_type species;
        int form;
        // The last value looks through the form, so a halfling in dragon form is 7 in the first
        // three and still 2 here.
        int body, torso, profile, body_ignoring_form;
    } cases[] = {
        {SP_HUMAN, TRAN_NONE, 3, 3, 3, 3},      {SP_HALFLING, TRAN_NONE, 2, 2, 2, 2},
        {SP_KOBOLD, TRAN_NONE, 2, 2, 2, 2},     {SP_NAGA, TRAN_NONE, 4, 3, 3, 4},
        {SP_CENTAUR, TRAN_NONE, 4, 3, 4, 4},    {SP_OGRE, TRAN_NONE, 4, 4, 4, 4},
        {SP_TROLL, TRAN_NONE, 4, 4, 4, 4},      {SP_SPRIGGAN, TRAN_NONE, 1, 1, 1, 1},
        {SP_HUMAN, TRAN_SPIDER, 0, 0, 0, 3},    {SP_NAGA, TRAN_BAT, 0, 0, 0, 4},
        {SP_HUMAN, TRAN_ICE_BEAST, 4, 4, 4, 3}, {SP_HALFLING, TRAN_DRAGON, 7, 7, 7, 2},
        {SP_NAGA, TRAN_STATUE, 4, 3, 3, 4},     {SP_SPRIGGAN, TRAN_LICH, 1, 1, 1, 1},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        set_form(c.form);
        EXPECT_EQ(c.body, player_body_size(PSIZE_BODY, false)) << c.species << " " << c.form;
        EXPECT_EQ(c.torso, player_body_size(PSIZE_TORSO, false)) << c.species << " " << c.form;
        EXPECT_EQ(c.profile, player_body_size(PSIZE_PROFILE, false)) << c.species << " " << c.form;
        EXPECT_EQ(c.body_ignoring_form, player_body_size(PSIZE_BODY, true)) << c.species;
    }
}

TEST_F(PlayerQueryTest, LightArmour)
{
    // Runs over every armour subtype, so a newly added one is expected to be heavy until it is
    // named in the condition below.
    for (int sub = 0; sub < NUM_ARMOURS; ++sub)
    {
        const item_record armour = make_item(OBJ_ARMOUR, sub);
        // The dragon hides and armours are matched as one range, which relies on their subtypes
        // lying together from steam dragon hide to mottled dragon armour with no heavy armour
        // between them.
        const bool light = sub == ARM_ROBE || sub == ARM_LEATHER_ARMOUR || sub == ARM_ANIMAL_SKIN
                           || sub == ARM_TROLL_HIDE || sub == ARM_TROLL_LEATHER_ARMOUR
                           || (sub >= ARM_STEAM_DRAGON_HIDE && sub <= ARM_MOTTLED_DRAGON_ARMOUR);
        EXPECT_EQ(light, is_light_armour(armour)) << sub;
    }
    // Elven make turns even plate mail into light armour, while dwarven make leaves it heavy.
    EXPECT_TRUE(is_light_armour(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL, ISFLAG_ELVEN)));
    EXPECT_FALSE(is_light_armour(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL, ISFLAG_DWARVEN)));
}

// The bonus needs a make that suits the wearer: elven mail gives a high elf 2 and a human nothing.
// Under Beogh it grows with piety in steps, from 4 to 5 at piety 10 and to 13 at 185, which is
// 3.25 times. The dwarf's 8 grows by the same factor to 26, so the favour is not limited to orcish
// make.
TEST_F(PlayerQueryTest, RacialArmourBonus)
{
    struct
    {
        species_type species;
        uint32_t made;
        int god;
        // The neighbouring values 184 and 185 hold the edge of the last step, where the orc's
        // bonus goes from 12 to 13.
        int piety;
        int bonus;
    } cases[] = {
        {SP_HILL_ORC, ISFLAG_DWARVEN, GOD_NO_GOD, 0, 4},
        {SP_MOUNTAIN_DWARF, ISFLAG_DWARVEN, GOD_NO_GOD, 0, 8},
        {SP_DEEP_DWARF, ISFLAG_DWARVEN, GOD_NO_GOD, 0, 8},
        {SP_HIGH_ELF, ISFLAG_ELVEN, GOD_NO_GOD, 0, 2},
        {SP_HIGH_ELF, ISFLAG_ORCISH, GOD_NO_GOD, 0, 0},
        {SP_HUMAN, ISFLAG_ELVEN, GOD_NO_GOD, 0, 0},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_NO_GOD, 0, 4},
        // The orc god raises the bonus of orcish armour by piety.
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_BEOGH, 10, 5},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_BEOGH, 40, 7},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_BEOGH, 80, 9},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_BEOGH, 120, 11},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_BEOGH, 160, 12},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_BEOGH, 184, 12},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_BEOGH, 185, 13},
        {SP_MOUNTAIN_DWARF, ISFLAG_DWARVEN, GOD_BEOGH, 200, 26},
        {SP_HILL_ORC, ISFLAG_ORCISH, GOD_ZIN, 200, 4},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.religion = static_cast<god_type>(c.god);
        you.piety = c.piety;
        EXPECT_EQ(c.bonus, racial_armour_bonus(make_item(OBJ_ARMOUR, ARM_CHAIN_MAIL, c.made)))
            << c.species << " god " << c.god << " piety " << c.piety;
    }
    // Penance takes the god's favour away; only armour has a racial bonus.
    you.species = SP_HILL_ORC;
    you.religion = GOD_BEOGH;
    you.piety = 200;
    // Piety 200 would give 13, but under penance the bonus falls back to the plain 4 instead of
    // vanishing.
    you.penance[GOD_BEOGH] = 5;
    EXPECT_EQ(4, racial_armour_bonus(make_item(OBJ_ARMOUR, ARM_CHAIN_MAIL, ISFLAG_ORCISH)));
    EXPECT_EQ(0, racial_armour_bonus(make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_ORCISH)));
}

TEST_F(PlayerQueryTest, WieldedWeaponOrStaff)
{
    EXPECT_FALSE(player_wielding_weapon_or_staff());
    EXPECT_EQ(nullptr, you_weapon());
    // The last argument is the pack slot, and the 4 is what player_weapon_slot() is expected to
    // report below.
    wear(EQ_WEAPON, make_item(OBJ_STAVES, 3), 4);
    EXPECT_TRUE(player_wielding_weapon_or_staff());
    EXPECT_EQ(4, player_weapon_slot());
    // Compares addresses: the query has to hand out the item in the pack itself, not a copy of it.
    EXPECT_EQ(&you.inv[4], you_slot_item(EQ_WEAPON));
    // Takes the staff's place in pack slot 4. player_weapon_slot() reports whatever is in hand, so
    // it still says 4, whereas wielded_weapon_slot() accepts only a real weapon and says -1.
    wear(EQ_WEAPON, make_item(OBJ_MISCELLANY, 0), 4);
    EXPECT_FALSE(player_wielding_weapon_or_staff());
    EXPECT_EQ(4, player_weapon_slot());
    EXPECT_EQ(-1, wielded_weapon_slot());
}

// The totals fit level - 1 + 2 * spellcasting, less the levels of the known spells. Level 5 with
// skill 2 gives 4 + 4 = 8, and Animate Dead with Bone Shards leaves 8 - 7 = 1. Spells worth more
// than the total leave 0, not a negative number: Delayed Fireball and Bone Shards cost 10 of 8.
TEST_F(PlayerQueryTest, FreeSpellLevels)
{
    // Animate Dead is of level 4, Bone Shards 3, Fireball 6 and Delayed
    // Fireball 7; knowing both fireballs costs the delayed one's levels.
    struct
    {
        int level;
        int spellcasting;
        std::vector<spell_type> known;
        // The total is capped at 99 before spells are taken off. Level 27 with skill 50 would
        // reach 126, and knowing Fireball then leaves 99 - 6 = 93.
        int free;
    } cases[] = {
        {1, 0, {}, 0},
        {1, 0, {SPELL_ANIMATE_DEAD}, 0},
        {5, 2, {}, 8},
        {5, 2, {SPELL_ANIMATE_DEAD, SPELL_BONE_SHARDS}, 1},
        {5, 2, {SPELL_FIREBALL, SPELL_DELAYED_FIREBALL}, 1},
        {5, 2, {SPELL_FIREBALL}, 2},
        {5, 2, {SPELL_DELAYED_FIREBALL, SPELL_BONE_SHARDS}, 0},
        {27, 27, {}, 80},
        {27, 50, {}, 99},
        {27, 50, {SPELL_FIREBALL}, 93},
    };
    for (const auto& c : cases)
    {
        you.experience_level = c.level;
        you.skills[SK_SPELLCASTING] = c.spellcasting;
        // Empties the spell list first, since a row may know fewer spells than the one before it.
        you.spells.init(SPELL_NO_SPELL);
        for (size_t i = 0; i < c.known.size(); ++i)
            you.spells[i] = c.known[i];
        EXPECT_EQ(c.free, player_spell_levels()) << c.level << " " << c.spellcasting;
    }
    // The last row is still in force, so Fireball is the one spell known.
    EXPECT_TRUE(player_has_spell(SPELL_FIREBALL));
    EXPECT_FALSE(player_has_spell(SPELL_BONE_SHARDS));
    EXPECT_EQ(0, player_holy_enhancer());
}

TEST_F(PlayerQueryTest, VampireHungerByBlood)
{
    // Indexed by hunger state. The odd amount of 101 shows the rounding: half of it is 50, cut
    // down.
    const int scaled[8] = {0, 0, 50, 50, 101, 101, 101, 101};
    for (int state = HUNGER_STARVING; state <= HUNGER_ENGORGED; ++state)
    {
        you.hunger_state = state;
        you.is_undead = US_SEMI_UNDEAD;
        EXPECT_EQ(scaled[state], vampire_scaled_hunger(101)) << state;
        // The same state on a living character: the amount comes back unscaled, even where a
        // vampire's would be 0.
        you.is_undead = US_LIVING;
        EXPECT_EQ(101, vampire_scaled_hunger(101)) << state;
    }
}

// Fast flight needs three things at once: a kenku, controlled flight and a burden below 70 percent
// of capacity. Each refusal below takes away one of them.
TEST_F(PlayerQueryTest, FastFlight)
{
    you.species = SP_KENKU;
    you.stat_str = 10; // carries 4500 unencumbered until the burden rules exist
    you.duration[DUR_LEVITATION] = 20;
    you.duration[DUR_CONTROLLED_FLIGHT] = 20;
    const int capacity = carrying_capacity(0);
    // One below the limit. With a capacity of 4500 the limit is 3150, so 3149 still flies fast and
    // 3150 no longer does.
    you.burden = 70 * capacity / 100 - 1;
    EXPECT_TRUE(player_light_enough_to_fly_fast());
    EXPECT_TRUE(player_flies_fast(you));
    you.burden = 70 * capacity / 100;
    EXPECT_FALSE(player_flies_fast(you));
    // Back to no load, so that the missing control over the flight is the only reason left for a
    // refusal.
    you.burden = 0;
    you.duration[DUR_CONTROLLED_FLIGHT] = 0; // only levitating
    EXPECT_FALSE(player_flies_fast(you));
    you.species = SP_HUMAN;
    you.duration[DUR_CONTROLLED_FLIGHT] = 20;
    EXPECT_FALSE(player_flies_fast(you));
}

TEST_F(PlayerQueryTest, PenanceAndOrders)
{
    EXPECT_FALSE(player_has_penance());
    // Penance is kept per god and counts only for the god being worshipped, so the same 10 starts
    // to matter once the religion is set below.
    you.penance[GOD_ZIN] = 10;
    EXPECT_FALSE(player_has_penance()); // no god, no penance counts
    you.religion = GOD_ZIN;
    EXPECT_TRUE(player_has_penance());

    EXPECT_FALSE(order_blocked(you));
    you.duration[DUR_PARALYSIS] = 3;
    EXPECT_TRUE(order_blocked(you));
}

// A condition is expiring while its duration lies between 1 and its threshold, both included. A
// threshold of 0 means that it gives no warning at any length.
TEST_F(PlayerQueryTest, ExpiringDurations)
{
    struct
    {
        duration_type dur;
        int threshold;
    } cases[] = {
        {DUR_INVIS, 6},
        {DUR_HASTE, 6},
        {DUR_ICY_ARMOUR, 6},
        {DUR_REPEL_MISSILES, 6},
        {DUR_REGENERATION, 6},
        {DUR_SWIFTNESS, 6},
        {DUR_STONEMAIL, 6},
        {DUR_CONTROL_TELEPORT, 6},
        {DUR_DEATH_CHANNEL, 6},
        {DUR_DEFLECT_MISSILES, 6},
        {DUR_FORESCRY, 6},
        {DUR_INSULATION, 6},
        {DUR_LEVITATION, 10},
        {DUR_DEATHS_DOOR, 10},
        {DUR_TRANSFORMATION, 10},
        {DUR_CONFUSING_TOUCH, 20},
        {DUR_FIRE_SHIELD, 5},
        {DUR_SILENCE, 5},
        {DUR_BARGAIN, 15},
        {DUR_SAGE, 15},
        {DUR_CONF, 0},
        {DUR_MIGHT, 0},
        {DUR_REPEL_STAIRS_CLIMB, 0},
    };
    // The table has 20 rows with a threshold above 0. Finding the same number among all durations,
    // together with the check of each row below, shows that no duration outside the table has one,
    // so a new warning needs a row here.
    int warned = 0;
    for (const auto& c : cases)
        warned += c.threshold > 0;
    int listed = 0;
    for (int d = 0; d < NUM_DURATIONS; ++d)
        listed += duration_expiry_threshold(d) > 0;
    EXPECT_EQ(warned, listed); // no other condition warns

    for (const auto& c : cases)
    {
        EXPECT_EQ(c.threshold, duration_expiry_threshold(c.dur)) << c.dur;
        you.duration[c.dur] = 0;
        EXPECT_FALSE(duration_expiring(c.dur));
        you.duration[c.dur] = 1;
        EXPECT_EQ(c.threshold > 0, duration_expiring(c.dur)) << c.dur;
        // For haste this is 6, the last value that warns, and the 7 set next is the first that
        // does not. For a threshold of 0 the duration is 0 here and 1 next, and neither warns.
        you.duration[c.dur] = c.threshold;
        EXPECT_EQ(c.threshold > 0, duration_expiring(c.dur)) << c.dur;
        you.duration[c.dur] = c.threshold + 1;
        EXPECT_FALSE(duration_expiring(c.dur)) << c.dur;
        you.duration[c.dur] = 0;
    }
}

TEST_F(PlayerQueryTest, DurationLines)
{
    // Reading the stored texts also empties them, so this call drops anything printed earlier and
    // each later one sees only the newest line.
    stored_texts();
    print_duration_line(DUR_HASTE, "You are hasted.");
    EXPECT_EQ("", stored_texts());
    you.duration[DUR_HASTE] = 30;
    print_duration_line(DUR_HASTE, "You are hasted.");
    EXPECT_EQ("You are hasted.\n", stored_texts());
    // Haste has a threshold of 6, so this is the longest remaining time that brings the prefix.
    you.duration[DUR_HASTE] = 6;
    print_duration_line(DUR_HASTE, "You are hasted.");
    EXPECT_EQ("Expiring: You are hasted.\n", stored_texts());
    // The text is printed as it stands, never as a format.
    you.duration[DUR_MIGHT] = 3;
    // Might has no threshold, so even 3 turns from its end the line appears without the prefix.
    print_duration_line(DUR_MIGHT, "100% mighty");
    EXPECT_EQ("100% mighty\n", stored_texts());
}

// Sickness falls by 1, or by 3 for a fast healer while it is above 6: a kobold goes from 7 to 4
// but from 6 only to 5. Being a kobold, the regeneration spell or the mutation at level 3 makes
// one fast, and having several does not add up, as 200 to 197 shows.
TEST_F(PlayerQueryTest, RecoveryFromSickness)
{
    struct
    {
        species_type species;
        bool regenerating;
        int regeneration_mutation;
        int disease;
        int after;
    } cases[] = {
        {SP_HUMAN, false, 0, 0, 0},  {SP_HUMAN, false, 0, 1, 0},     {SP_HUMAN, false, 0, 6, 5},
        {SP_KOBOLD, false, 0, 6, 5}, {SP_KOBOLD, false, 0, 7, 4},    {SP_HUMAN, false, 0, 7, 6},
        {SP_HUMAN, true, 0, 7, 4},   {SP_HUMAN, false, 3, 7, 4},     {SP_HUMAN, false, 2, 7, 6},
        {SP_HUMAN, false, 3, 6, 5},  {SP_HUMAN, false, 0, 200, 199}, {SP_KOBOLD, true, 3, 200, 197},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.duration[DUR_REGENERATION] = c.regenerating ? 10 : 0;
        you.mutations[MUT_REGENERATION] = c.regeneration_mutation;
        you.disease = c.disease;
        // Discards older texts so that the comparison below sees only what the recovery itself
        // prints.
        stored_texts();
        disease_recovery();
        EXPECT_EQ(c.after, you.disease) << c.species << " " << c.disease;
        // The message belongs to the step from sick to healthy, as from 1 to 0. A character who
        // was not sick to begin with gets none.
        const bool recovered = c.disease > 0 && c.after == 0;
        EXPECT_EQ(recovered ? "You feel your health improve.\n" : "", stored_texts());
    }
}

} // namespace
