#include "magic/spl-extension.h"

#include <algorithm>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "magic/spl-self-enchant.h"
#include "magic/spl-wards.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/species_job.h"
#include "player/transform.h"
#include "player_rules/player_conditions.h"
#include "player_rules/transformation.h"

REVISION("$Rev: 10660 $");

// The durations that dispelling cuts to their last turn, in the order they
// are cut. Levitation and controlled flight are handled apart.
static const duration_type dispelled_durations[] = {
    DUR_INVIS,
    DUR_CONF,
    DUR_PARALYSIS,
    DUR_SLOW,
    DUR_HASTE,
    DUR_MIGHT,
    DUR_FIRE_SHIELD,
    DUR_ICY_ARMOUR,
    DUR_REPEL_MISSILES,
    DUR_REGENERATION,
    DUR_SWIFTNESS,
    DUR_STONEMAIL,
    DUR_CONTROL_TELEPORT,
    DUR_TRANSFORMATION,
    DUR_DEATH_CHANNEL,
    DUR_DEFLECT_MISSILES,
    DUR_FORESCRY,
    DUR_SEE_INVISIBLE,
    DUR_WEAPON_BRAND,
    DUR_SILENCE,
    DUR_CONDENSATION_SHIELD,
    DUR_STONESKIN,
    DUR_BARGAIN,
    DUR_INSULATION,
    DUR_RESIST_POISON,
    DUR_RESIST_FIRE,
    DUR_RESIST_COLD,
    DUR_SLAYING,
    DUR_STEALTH,
    DUR_MAGIC_SHIELD,
    DUR_SAGE,
    DUR_PETRIFIED,
};
static_assert(sizeof(dispelled_durations) / sizeof(dispelled_durations[0]) == 32,
              "the dispel list holds 32 durations");

void cast_extension(int power)
{
    // Drawn before anything is extended: the spell's own share.
    int contam = random2(2);

    // Renewing a potion's effect at the spell's power.
    const auto potion = [power](int type) { apply_potion(type, power, false, true); };

    if (you.duration[DUR_HASTE])
    {
        potion(POT_SPEED);
        ++contam;
    }
    if (you.duration[DUR_SLOW])
        potion(POT_SLOWING);
    if (you.duration[DUR_MIGHT])
    {
        potion(POT_MIGHT);
        ++contam;
    }
    // Levitation held up by the Flight spell is renewed with the flight below.
    if (you.duration[DUR_LEVITATION] && !you.duration[DUR_CONTROLLED_FLIGHT])
        potion(POT_LEVITATION);
    if (you.duration[DUR_INVIS])
    {
        potion(POT_INVISIBILITY);
        ++contam;
    }
    if (you.duration[DUR_ICY_ARMOUR])
        cast_ice_armour(power, true);
    if (you.duration[DUR_REPEL_MISSILES])
        cast_repel_missiles(power);
    if (you.duration[DUR_REGENERATION])
        cast_regeneration(power, false);
    if (you.duration[DUR_DEFLECT_MISSILES])
        cast_deflection(power);
    if (you.duration[DUR_FIRE_SHIELD])
        extend_duration(DUR_FIRE_SHIELD, random2(power / 20), 50,
                        "Your ring of flames roars with new vigour!");
    // A brand near its start (or lengthened by Ignite Poison) is left alone.
    if (you.duration[DUR_WEAPON_BRAND] > 0 && you.duration[DUR_WEAPON_BRAND] <= 80)
        you.duration[DUR_WEAPON_BRAND] += random2(8) + 5;
    if (you.duration[DUR_SWIFTNESS])
        cast_swiftness(power);
    if (you.duration[DUR_INSULATION])
        cast_insulation(power);
    if (you.duration[DUR_STONEMAIL])
        cast_stone_scales(power);
    if (you.duration[DUR_CONTROLLED_FLIGHT])
        levitate_player(power);
    if (you.duration[DUR_CONTROL_TELEPORT])
        cast_teleport_control(power);
    if (you.duration[DUR_RESIST_POISON])
        cast_resist_poison(power);
    if (you.duration[DUR_TRANSFORMATION]
        && !(species_takes_bat_form(you.species) && you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT))
    {
        extend_duration(DUR_TRANSFORMATION, random2(power), 100,
                        "Your transformation has been extended.");
        warn_short_transformation();
    }
    if (you.duration[DUR_STONESKIN])
        cast_stoneskin(power);
    if (you.duration[DUR_FORESCRY])
        cast_forescry(power);
    if (you.duration[DUR_SEE_INVISIBLE])
        cast_see_invisible(power);
    if (you.duration[DUR_SILENCE])
        cast_silence(power);
    if (you.duration[DUR_CONDENSATION_SHIELD])
        cast_condensation_shield(power);

    if (contam > 0)
        magic_contamination(contam, true, false);
}

// Controlled flight that the amulet or the body keeps up. The flight
// check also counts the Flight spell's own time as an amulet; that time is
// what dispelling cuts, so it is left out here.
static bool flight_held_up_by_gear_or_body()
{
    const int spell_flight = you.duration[DUR_CONTROLLED_FLIGHT];
    you.duration[DUR_CONTROLLED_FLIGHT] = 0;
    const bool held = player_controlled_flight();
    you.duration[DUR_CONTROLLED_FLIGHT] = spell_flight;
    return held;
}

void dispel_timed_effects()
{
    const bool flight_held_up = flight_held_up_by_gear_or_body();
    if (!player_has_permanent_levitation() && !flight_held_up && you.duration[DUR_LEVITATION] > 2)
    {
        you.duration[DUR_LEVITATION] = 2;
    }
    if (!flight_held_up && you.duration[DUR_CONTROLLED_FLIGHT] > 1)
        you.duration[DUR_CONTROLLED_FLIGHT] = 1;

    for (const duration_type dur : dispelled_durations)
        you.duration[dur] = std::min(you.duration[dur], 1);

    magic_contamination(-(random2(5) + 1), false, false);
}
