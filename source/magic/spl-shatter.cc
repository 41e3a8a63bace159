/*
 * Shakes everything within a radius of the caster, breaking potions, hurting creatures and
 * bringing down doors and walls. The caster's own body is dealt with first, then the area is
 * walked three times, each time with a different square function of the same signature. Each pass
 * finishes before the next begins, so creatures are struck while the walls still stand. The
 * answers of the square functions tell how much happened, but only the wall pass uses them, for
 * the closing crash.
 */
#include "magic/spl-shatter.h"

#include "combat/ouch.h"
#include "dungeon_rules/noise.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "items/items.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_death.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "religion/conduct.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10610 $");

// True means the monster died and its death has been fully dealt with, credited to the player, so
// the caller must not go on using it as a living one. A survivor shows its wounds and is told that
// the player attacked it from the player's position.
bool damage_monster_for_player(monsters& mon, int damage)
{
    if (damage <= 0)
        return false;
    mon.hurt(&you, damage, BEAM_MISSILE, false);
    if (!mon.alive())
    {
        monster_death(mon, KILL_PLAYER, NON_MONSTER, false, false);
        return true;
    }
    monster_wound_message(mon);
    monster_event(mon, MEV_ATTACKED, MHITYOU, you.pos(), true);
    return false;
}

// At power 60 the size is 25: a soft body takes 1d12, an ordinary creature on the ground 3d25, a
// flying one 1d25 and a skeleton 6d25. Creatures with nothing solid get empty dice and so take no
// damage. The flight test applies only to types not listed by name.
dice_def shatter_damage_dice(const monsters& mon, int power)
{
    const int size = power / 3 + 5;
    switch (mon.type)
    {
    // Nothing solid to shake.
    case MONS_PHANTOM:
    case MONS_WRAITH:
    case MONS_SHADOW:
    case MONS_HUNGRY_GHOST:
    case MONS_FREEZING_WRAITH:
    case MONS_FIRE_ELEMENTAL:
    case MONS_AIR_ELEMENTAL:
    case MONS_SPECTRAL_WARRIOR:
    case MONS_FLAYED_GHOST:
    case MONS_INSUBSTANTIAL_WISP:
    case MONS_VAPOUR:
    case MONS_SMOKE_DEMON:
    case MONS_PLAYER_GHOST:
    case MONS_WATER_ELEMENTAL:
        return dice_def(0, 0);
    // Soft bodies give with the shaking.
    case MONS_JELLY:
    case MONS_SLIME_CREATURE:
    case MONS_PULSATING_LUMP:
    case MONS_BROWN_OOZE:
    case MONS_AZURE_JELLY:
    case MONS_DEATH_OOZE:
    case MONS_ACID_BLOB:
    case MONS_ROYAL_JELLY:
    case MONS_OOZE:
    case MONS_SPECTRAL_THING:
    case MONS_JELLYFISH:
        return dice_def(1, size / 2);
    case MONS_DANCING_WEAPON:
    case MONS_MOLTEN_GARGOYLE:
    case MONS_QUICKSILVER_DRAGON:
        return dice_def(2, size);
    // Ice and silver crack.
    case MONS_ICE_BEAST:
    case MONS_SMALL_SIMULACRUM:
    case MONS_LARGE_SIMULACRUM:
    case MONS_SILVER_STATUE:
        return dice_def(4, size);
    // Bone, stone, metal and crystal shatter.
    case MONS_SMALL_SKELETON:
    case MONS_LARGE_SKELETON:
    case MONS_CLAY_GOLEM:
    case MONS_STONE_GOLEM:
    case MONS_IRON_GOLEM:
    case MONS_CRYSTAL_GOLEM:
    case MONS_EARTH_ELEMENTAL:
    case MONS_GARGOYLE:
    case MONS_CURSE_SKULL:
    case MONS_SKELETAL_DRAGON:
    case MONS_SKELETAL_WARRIOR:
    case MONS_ORANGE_CRYSTAL_STATUE:
        return dice_def(6, size);
    default:
        // Off the ground a creature feels less of the quake.
        return dice_def(monster_flight_kind(mon, true) ? 1 : 3, size);
    }
}

int shatter_potion_square(const coord_def& where, int, int, actor*)
{
    bool broke = false;
    for (int i = igrd(where); i != NON_ITEM;)
    {
        // The link is read before the item may be destroyed, since the walk could not go on from a
        // destroyed item.
        const int next = mitm[i].link;
        // Each stack is rolled for once and breaks as a whole, nine times in ten.
        if (mitm[i].base_type == OBJ_POTIONS && !one_chance_in(10))
        {
            broke = true;
            destroy_item(i);
        }
        i = next;
    }
    // One sound for the square, however many stacks broke on it.
    if (broke && can_hear_at(where))
        mpr("You hear glass break.", MSGCH_SOUND);
    return broke ? 1 : 0;
}

int shatter_creature_square(const coord_def& where, int power, int, actor*)
{
    monsters* mon = monster_at(where);
    if (!mon)
        return 0;
    // The damage is rolled in a statement of its own, so its random numbers are always drawn
    // before the one for armour. A roll of 30 against armour 10 leaves 21 to 30.
    const int rolled = shatter_damage_dice(*mon, power).roll();
    const int damage = rolled - random2(mon->ac);
    if (damage <= 0)
        return 0;
    damage_monster_for_player(*mon, damage);
    return damage;
}

int shatter_wall_square(const coord_def& where, int power, int, actor*)
{
    if (!in_bounds(where))
        return 0;
    // Kept because the square is turned into floor before the idol is checked for below.
    const int feat = grd(where);
    int chance = 0;
    switch (feat)
    {
    case DNGN_CLOSED_DOOR:
    case DNGN_OPEN_DOOR:
        // The door messages can come before the roll because a chance of 100 cannot fail.
        if (player_sees_cell(where))
            mpr("A door shatters!");
        chance = 100;
        break;
    case DNGN_SECRET_DOOR:
        if (player_sees_cell(where))
            mpr("A secret door shatters!");
        chance = 100;
        break;
    // The chances are whole percentages. At power 80 rock falls 20 times in 100, stone 13 and
    // metal 8; below power 10 the division gives metal no chance at all.
    case DNGN_METAL_WALL:
        chance = power / 10;
        break;
    case DNGN_GREEN_CRYSTAL_WALL:
    case DNGN_ORCISH_IDOL:
    case DNGN_GRANITE_STATUE:
        chance = 50;
        break;
    case DNGN_ROCK_WALL:
    case DNGN_CLEAR_ROCK_WALL:
        chance = power / 4;
        break;
    case DNGN_STONE_WALL:
    case DNGN_CLEAR_STONE_WALL:
        chance = power / 6;
        break;
    // Other terrain keeps a chance of 0 and is left alone by the roll below.
    default:
        break;
    }
    if (!x_in_y_chance(chance, 100))
        return 0;
    make_noise(30, where);
    grd(where) = DNGN_FLOOR;
    if (feat == DNGN_ORCISH_IDOL)
        apply_god_conduct(CONDUCT_DESTROY_ORCISH_IDOL, 8, true);
    return 1;
}

// What the shaking does to the caster's own body.
static void shake_players_form(int power)
{
    const int form = you.attribute[ATTR_CURRENT_FORM];
    int damage = 0;
    // At power 50 a statue takes 15 to 24 and an ice beast 10 to 14, while blade hands cost 2 to 6
    // at any power. The other known forms, and the plain body, take nothing.
    switch (form)
    {
    case TRAN_BLADE_HANDS:
        mpr("Your scythe-like blades vibrate painfully!");
        damage = random2avg(5, 2) + 2;
        break;
    case TRAN_STATUE:
        damage = random2avg(power / 5, 4) + 15;
        break;
    case TRAN_ICE_BEAST:
        damage = random2avg(power / 5, 4) / 2 + 10;
        break;
    case TRAN_NONE:
    case TRAN_SPIDER:
    case TRAN_DRAGON:
    case TRAN_LICH:
    case TRAN_BAT:
        break;
    default:
        mpr("cast_shatter(): unknown transformation in spells4");
        break;
    }
    if (damage > 0)
        damage_player(damage, DEATH_SOURCE_NON_MONSTER, DEATH_TARGETING, "", true);
}

void cast_shatter(int power)
{
    // Read once and used for both the opening and the closing sound, so the two agree. Under
    // silence the cast itself makes no noise and the shaking is only seen.
    const bool silence = square_silenced(you.pos());
    if (silence)
        mpr("The dungeon shakes!");
    else
    {
        make_noise(30, you.pos());
        mpr("The dungeon rumbles!", MSGCH_SOUND);
    }

    shake_players_form(power);

    // Skill, not power, sets the reach: Earth Magic 12 gives 12 / 5 + 3 = 5. Power goes to the
    // square functions for the damage and the wall chances.
    const int radius = you.skills[SK_EARTH_MAGIC] / 5 + 3;
    apply_area_within_radius(shatter_potion_square, you.pos(), power, radius, 0, nullptr);
    apply_area_within_radius(shatter_creature_square, you.pos(), power, radius, 0, nullptr);
    const int walls =
        apply_area_within_radius(shatter_wall_square, you.pos(), power, radius, 0, nullptr);

    if (walls > 0 && !silence)
        mpr("Ka-crash!", MSGCH_SOUND);
}
