// Monster resistances and senses: the summed record of species row,
// draconian colour and ghost record; the bonuses of dragon armours, egos and
// artefacts for monsters that use items; magic immunity, seeing invisible,
// the player's invisibility and the potion test.
#include "monsters/mon_resists.h"

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "monster_query_fixture.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"

namespace
{
class MonsterResists : public MonsterQueryTest
{
};

struct levels
{
    int elec, poison, fire, steam, cold;
};

levels levels_of(const monsters& mon)
{
    return {monster_res_elec(mon), monster_res_poison(mon), monster_res_fire(mon),
            monster_res_steam(mon), monster_res_cold(mon)};
}

void expect_levels(const monsters& mon, const levels& want, const char* what)
{
    const levels got = levels_of(mon);
    EXPECT_EQ(got.elec, want.elec) << what << " elec";
    EXPECT_EQ(got.poison, want.poison) << what << " poison";
    EXPECT_EQ(got.fire, want.fire) << what << " fire";
    EXPECT_EQ(got.steam, want.steam) << what << " steam";
    EXPECT_EQ(got.cold, want.cold) << what << " cold";
}
} // namespace

TEST_F(MonsterResists, RowsColoursAndGhostRecordsAddUp)
{
    // The Fiend's hellfire makes its fire 3; steam adds half of it.
    expect_levels(make_monster(MONS_FIEND), {0, 1, 3, 1, -1}, "Fiend");
    expect_levels(make_monster(MONS_STEAM_DRAGON), {0, 0, 0, 3, 0}, "steam dragon");
    expect_levels(make_monster(MONS_PALE_DRACONIAN), {0, 0, 1, 3, 0}, "pale draconian");
    // A draconian of a class takes its colour's record; the plain draconian
    // none; a coloured draconian its own only once.
    expect_levels(make_monster(MONS_DRACONIAN_KNIGHT, MONS_BLACK_DRACONIAN), {2, 0, 0, 0, 0},
                  "black knight");
    expect_levels(make_monster(MONS_DRACONIAN_CALLER, MONS_PALE_DRACONIAN), {0, 0, 1, 3, 0},
                  "pale caller");
    expect_levels(make_monster(MONS_DRACONIAN), {0, 0, 0, 0, 0}, "draconian");
    expect_levels(make_monster(MONS_BLACK_DRACONIAN), {2, 0, 0, 0, 0}, "black draconian");

    // Tiamat (elec 2, poison, fire and cold 1) adds the colour she shows, or
    // her base type's record for another colour.
    monsters tiamat = make_monster(MONS_TIAMAT, MONS_BLACK_DRACONIAN);
    tiamat.colour = GREEN;
    expect_levels(tiamat, {2, 2, 1, 0, 1}, "green Tiamat");
    tiamat.colour = CYAN;
    expect_levels(tiamat, {4, 1, 1, 0, 1}, "Tiamat of her base");

    // A player ghost: its row (poison, sticky flame) plus its record.
    monsters ghost = make_monster(MONS_PLAYER_GHOST);
    ghost_record record;
    record.resistances = monster_resist_def(RESIST_FIRE | RESIST_POISON, 2);
    monster_set_ghost(ghost, record);
    expect_levels(ghost, {0, 3, 2, 1, 0}, "ghost");
    EXPECT_EQ(monster_res_sticky_flame(ghost), 1);
    const monster_resist_def summed = monster_resists(ghost);
    EXPECT_EQ(summed.poison, 3);
    EXPECT_TRUE(summed.sticky_flame);
}

TEST_F(MonsterResists, DragonArmoursEgosAndArtefacts)
{
    const struct
    {
        const char* what;
        int armour, armour_ego, shield_ego;
        levels want;
    } worn[] = {
        {"gold", ARM_GOLD_DRAGON_ARMOUR, 0, 0, {0, 1, 1, 0, 1}},
        {"red", ARM_DRAGON_ARMOUR, 0, 0, {0, 0, 2, 1, -1}},
        {"ice", ARM_ICE_DRAGON_ARMOUR, 0, 0, {0, 0, -1, 0, 2}},
        {"storm", ARM_STORM_DRAGON_ARMOUR, 0, 0, {1, 0, 0, 0, 0}},
        {"swamp", ARM_SWAMP_DRAGON_ARMOUR, 0, 0, {0, 1, 0, 0, 0}},
        {"steam", ARM_STEAM_DRAGON_ARMOUR, 0, 0, {0, 0, 0, 3, 0}},
        {"fire egos", ARM_ROBE, SPARM_FIRE_RESISTANCE, SPARM_RESISTANCE, {0, 0, 2, 1, 1}},
        {"cold egos", ARM_ROBE, SPARM_COLD_RESISTANCE, SPARM_COLD_RESISTANCE, {0, 0, 0, 0, 2}},
        {"poison egos",
         ARM_ROBE,
         SPARM_POISON_RESISTANCE,
         SPARM_POISON_RESISTANCE,
         {0, 2, 0, 0, 0}},
    };
    for (const auto& w : worn)
    {
        monsters orc = make_monster(MONS_ORC);
        give(orc, MSLOT_ARMOUR, armour(w.armour, w.armour_ego));
        if (w.shield_ego)
            give(orc, MSLOT_SHIELD, armour(ARM_SHIELD, w.shield_ego));
        expect_levels(orc, w.want, w.what);
    }

    // Fire 3 by nature (the efreet) with ice dragon armour is 2; an artefact
    // weapon of fire makes it 3 again.
    monsters efreet = make_monster(MONS_EFREET);
    give(efreet, MSLOT_ARMOUR, armour(ARM_ICE_DRAGON_ARMOUR));
    EXPECT_EQ(monster_res_fire(efreet), 2);
    give(efreet, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_LONG_SWORD, {{RAP_FIRE, 1}}));
    EXPECT_EQ(monster_res_fire(efreet), 3);
    EXPECT_EQ(monster_artefact_property_total(efreet, RAP_FIRE), 1);

    // Fire and cold stay within -3..3.
    monsters orc = make_monster(MONS_ORC);
    give(orc, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_LONG_SWORD, {{RAP_FIRE, 9}, {RAP_COLD, -9}}));
    EXPECT_EQ(monster_res_fire(orc), 3);
    EXPECT_EQ(monster_res_cold(orc), -3);
}

TEST_F(MonsterResists, ArtefactTotalsCountOnlyWornItemsOfMonstersThatUseThem)
{
    monsters orc = make_monster(MONS_ORC);
    give(orc, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_LONG_SWORD, {{RAP_ELECTRICITY, 1}}));
    give(orc, MSLOT_ALT_WEAPON, randart(OBJ_WEAPONS, WPN_MACE, {{RAP_ELECTRICITY, 2}}));
    give(orc, MSLOT_SHIELD, randart(OBJ_ARMOUR, ARM_SHIELD, {{RAP_ELECTRICITY, 4}}));
    // Not worn: missiles, and armour slot holding a weapon.
    give(orc, MSLOT_MISSILE, randart(OBJ_MISSILES, 1, {{RAP_ELECTRICITY, 8}}));
    give(orc, MSLOT_ARMOUR, randart(OBJ_WEAPONS, WPN_MACE, {{RAP_ELECTRICITY, 16}}));
    EXPECT_EQ(monster_artefact_property_total(orc, RAP_ELECTRICITY), 7);
    EXPECT_EQ(monster_res_elec(orc), 7);

    // A monster that only opens doors gets nothing from its items, but the
    // body armour of steam and of sticky flame count whatever the item use.
    monsters jackal = make_monster(MONS_JACKAL);
    give(jackal, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_LONG_SWORD, {{RAP_ELECTRICITY, 1}}));
    give(jackal, MSLOT_ARMOUR, armour(ARM_STEAM_DRAGON_ARMOUR, SPARM_FIRE_RESISTANCE));
    EXPECT_EQ(monster_artefact_property_total(jackal, RAP_ELECTRICITY), 0);
    EXPECT_EQ(monster_res_elec(jackal), 0);
    EXPECT_EQ(monster_res_fire(jackal), 0);
    EXPECT_EQ(monster_res_steam(jackal), 3);
    monsters mottled = make_monster(MONS_JACKAL);
    give(mottled, MSLOT_ARMOUR, armour(ARM_MOTTLED_DRAGON_ARMOUR));
    EXPECT_EQ(monster_res_sticky_flame(mottled), 1);
    monsters ghost = make_monster(MONS_PLAYER_GHOST);
    give(ghost, MSLOT_ARMOUR, armour(ARM_MOTTLED_DRAGON_ARMOUR));
    EXPECT_EQ(monster_res_sticky_flame(ghost), 2);
}

TEST_F(MonsterResists, RotAcidAndNegativeEnergy)
{
    EXPECT_EQ(monster_res_negative_energy(make_monster(MONS_SMALL_ZOMBIE, MONS_ORC)), 3);
    EXPECT_EQ(monster_res_negative_energy(make_monster(MONS_SHADOW_DRAGON)), 3);
    EXPECT_EQ(monster_res_negative_energy(make_monster(MONS_DEATH_DRAKE)), 3);
    EXPECT_EQ(monster_res_negative_energy(make_monster(MONS_ORC)), 0);
    monsters orc = make_monster(MONS_ORC);
    give(orc, MSLOT_ARMOUR, armour(ARM_ROBE, SPARM_POSITIVE_ENERGY));
    give(orc, MSLOT_SHIELD, armour(ARM_SHIELD, SPARM_POSITIVE_ENERGY));
    EXPECT_EQ(monster_res_negative_energy(orc), 2);
    give(orc, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_MACE, {{RAP_NEGATIVE_ENERGY, 3}}));
    EXPECT_EQ(monster_res_negative_energy(orc), 3);

    EXPECT_TRUE(monster_res_rotting(make_monster(MONS_PLANT)));
    EXPECT_TRUE(monster_res_rotting(make_monster(MONS_FIEND)));
    EXPECT_TRUE(monster_res_rotting(make_monster(MONS_CLAY_GOLEM)));
    EXPECT_FALSE(monster_res_rotting(make_monster(MONS_ORC)));
    EXPECT_EQ(monster_res_acid(make_monster(MONS_YELLOW_DRACONIAN)), 3);
    EXPECT_EQ(monster_res_acid(make_monster(MONS_DRACONIAN_MONK, MONS_YELLOW_DRACONIAN)), 3);
}

TEST_F(MonsterResists, MagicImmunityAndItsVerb)
{
    EXPECT_TRUE(monster_magic_immune(make_monster(MONS_TEST_SPAWNER)));
    EXPECT_STREQ(monster_resist_verb(make_monster(MONS_CLAY_GOLEM)), "is unaffected");
    EXPECT_FALSE(monster_magic_immune(make_monster(MONS_ORC)));
    EXPECT_STREQ(monster_resist_verb(make_monster(MONS_ORC)), "resists");
}

TEST_F(MonsterResists, SeeingTheInvisiblePlayer)
{
    monsters orc = make_monster(MONS_ORC);
    monsters imp = make_monster(MONS_IMP);       // sees invisible
    monsters bat = make_monster(MONS_GIANT_BAT); // senses it
    EXPECT_FALSE(monster_can_see_invisible(orc));
    EXPECT_TRUE(monster_can_see_invisible(imp));
    EXPECT_FALSE(monster_can_see_invisible(bat));

    grd(you.pos()) = DNGN_FLOOR;
    EXPECT_TRUE(player_visible_to_monster(orc));
    you.duration[DUR_INVIS] = 20;
    EXPECT_FALSE(player_visible_to_monster(orc));
    EXPECT_TRUE(player_visible_to_monster(imp));
    EXPECT_TRUE(player_visible_to_monster(bat));
    // Ripples in shallow water give the player away.
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    EXPECT_TRUE(player_visible_to_monster(orc));

    // An artefact of eyesight lets an item user see.
    give(orc, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_MACE, {{RAP_EYESIGHT, 1}}));
    EXPECT_TRUE(monster_can_see_invisible(orc));
    // Ghosts and lords see by their record alone.
    monsters ghost = make_monster(MONS_PLAYER_GHOST);
    ghost_record record;
    monster_set_ghost(ghost, record);
    EXPECT_FALSE(monster_can_see_invisible(ghost));
    record.sees_invisible = true;
    monster_set_ghost(ghost, record);
    EXPECT_TRUE(monster_can_see_invisible(ghost));
}

TEST_F(MonsterResists, WhoMayDrinkWhichPotion)
{
    const int any = -1;
    const struct
    {
        int type;
        int potion;
        bool drinks;
    } cases[] = {
        {MONS_VAMPIRE, POT_BLOOD, true},   {MONS_VAMPIRE, POT_COAGULATED_BLOOD, true},
        {MONS_VAMPIRE, POT_HEALING, true}, {MONS_ORC, POT_HEALING, true},
        {MONS_ORC, POT_HEAL_WOUNDS, true}, {MONS_ORC, POT_BLOOD, false},
        {MONS_ORC, POT_SPEED, true},       {MONS_ORC, any, true},
        {MONS_CLAY_GOLEM, any, false},                                          // opens doors only
        {MONS_LICH, POT_SPEED, false},                                          // the lich species
        {MONS_LICH, any, false},           {MONS_SKELETAL_WARRIOR, any, false}, // skeletal
        {MONS_OKLOB_PLANT, any, false},                                         // stationary
    };
    for (const auto& c : cases)
        EXPECT_EQ(monster_can_drink_potion(make_monster(c.type), c.potion), c.drinks)
            << c.type << " " << c.potion;
    // No stationary, skeletal or incorporeal type drinks, nor any lich or
    // mummy by species.
    for (const monster_species_def& row : monster_species_table)
        if ((row.flags & (MSF_IMMOBILE | MSF_INCORPOREAL)) || mons_type_is_skeletal(row.type)
            || row.species == MONS_LICH || row.species == MONS_MUMMY)
        {
            EXPECT_FALSE(monster_can_drink_potion(make_monster(row.type), any)) << row.name;
        }
    // Healing does not work on the nonliving: an item-using nonliving type.
    for (const monster_species_def& row : monster_species_table)
        if (row.item_use >= ITEM_USE_STARTING_GEAR && row.holiness == HOLINESS_NONLIVING
            && !(row.flags & (MSF_IMMOBILE | MSF_INCORPOREAL)))
        {
            EXPECT_FALSE(monster_can_drink_potion(make_monster(row.type), POT_HEALING)) << row.name;
            EXPECT_TRUE(monster_can_drink_potion(make_monster(row.type), POT_SPEED)) << row.name;
        }
}

TEST_F(MonsterResists, ActorOperationsAnswerWithTheQueries)
{
    monsters orc = make_monster(MONS_ORC);
    give(orc, MSLOT_ARMOUR, armour(ARM_GOLD_DRAGON_ARMOUR));
    const actor& a = orc;
    EXPECT_EQ(a.res_fire(), 1);
    EXPECT_EQ(a.res_cold(), 1);
    EXPECT_EQ(a.res_poison(), 1);
    EXPECT_EQ(a.res_elec(), 0);
    EXPECT_EQ(a.res_negative_energy(), 0);
    EXPECT_FALSE(a.res_rotting());
    EXPECT_FALSE(a.can_see_invisible());
    orc.flags |= MF_FAKE_UNDEAD;
    EXPECT_EQ(a.holiness(), MH_UNDEAD);
    EXPECT_EQ(a.res_negative_energy(), 3);
    const monsters spectre = make_monster(MONS_SPECTRAL_THING, MONS_ORC);
    EXPECT_EQ(static_cast<const actor&>(spectre).flight_kind(), FL_LEVITATE);
    // A free slot has no row and answers neutrally.
    const monsters free_slot;
    EXPECT_EQ(static_cast<const actor&>(free_slot).holiness(), MH_NATURAL);
    EXPECT_EQ(static_cast<const actor&>(free_slot).flight_kind(), FL_NONE);
}
