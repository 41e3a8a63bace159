/*
 * Runs lightning that moves from cell to cell, in two independent ways. The chain is a loop:
 * next_arc_target picks a creature, a beam is fired at it, and its cell becomes the next source
 * while power falls. The discharge is a recursion: discharge_arc strikes one cell and may hand
 * itself back to apply_random_around_square with less power, adding up the damage. A total of zero
 * makes the first caller print a harmless message instead.
 */
#include "magic/spl-arcs.h"

#include <algorithm>

#include "combat/beam.h"
#include "combat/elemental.h"
#include "combat/ouch.h"
#include "dungeon_rules/noise.h"
#include "foundation/coord.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/spl-shatter.h"
#include "magic/spl-util.h"
#include "monsters/mon_resists.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/los.h"

REVISION("$Rev: 10531 $");

static const coord_def NO_TARGET(-1, -1);

// The next creature the arc leaps to from the source: the nearest by a
// distance blurred by one either way, ties broken at random; a closer one
// than the best so far is passed over one time in ten.
static coord_def next_arc_target(const coord_def& source)
{
    coord_def target = NO_TARGET;
    // Blurred distances above 7 are passed over. A monster 8 cells away can still be taken when
    // the blur of -1 brings it to 7 and nothing nearer has been found.
    int best = 7;
    int count = 0;
    for (const monsters& mon : menv)
    {
        if (invalid_monster(&mon))
            continue;
        int dist = grid_distance(source, mon.pos());
        // The creature standing on the source is skipped, which keeps an arc from striking the
        // cell it has just left. The player gets the same test below.
        if (dist == 0)
            continue;
        dist += random2(3) - 1;
        if (dist > best || !chain_target_in_reach(source, mon.pos()))
            continue;
        ++count;
        if (dist < best)
        {
            if (!one_chance_in(10))
            {
                target = mon.pos();
                best = dist;
                count = 0;
            }
        }
        else if (target == NO_TARGET || one_chance_in(count))
            target = mon.pos();
    }

    int dist = grid_distance(source, you.pos());
    if (dist != 0)
    {
        dist += random2(3) - 1;
        // The player is weighed after the monsters. With no monster chosen the distance does not
        // matter, but the reach test still applies.
        if ((target == NO_TARGET || dist < best || (dist == best && one_chance_in(count + 1)))
            && chain_target_in_reach(source, you.pos()))
        {
            target = you.pos();
        }
    }
    return target;
}

// Each pass picks a target, reports what the player can see of the jump, fires, and starts again
// from the cell just struck.
void cast_chain_lightning(int power)
{
    beam arc;
    arc.name = "lightning arc";
    arc.cause_text = "chain lightning";
    arc.range = 8;
    arc.glyph = display_char_glyph(DCHAR_FIRED_ZAP);
    arc.colour = LIGHTBLUE;
    arc.flavour = BEAM_ELECTRICITY;
    arc.to_hit = 1500;
    arc.killer = KILL_PLAYER_MISSILE;
    arc.firer_index = MHITYOU;
    arc.passes_through = false;
    arc.is_explosion = false;
    arc.is_tracer = false;
    arc.effect_noticed = true;

    coord_def source = you.pos();
    // Every jump costs at least 8 power, so the loop ends.
    while (power >= 1)
    {
        const coord_def target = next_arc_target(source);
        const bool sees_source = player_sees_cell(source);
        const bool sees_target = target != NO_TARGET && player_sees_cell(target);
        if (target == NO_TARGET)
        {
            if (sees_source)
                mpr("The lightning grounds out.");
            break;
        }

        if (!sees_source)
        {
            make_noise(25, source, "You hear a mighty clap of thunder!");
            if (sees_target)
                mpr("The lightning arc suddenly appears!");
        }
        else if (!sees_target)
            mpr("The lightning arcs out of your line of sight!");

        // Rounds so that a positive power stays positive: 40 becomes 21, and 1 stays 1.
        if (!player_sees_cell_no_trans(target))
            power = power / 2 + 1;

        // A fresh copy of the template for each jump, so nothing that firing changes in the beam
        // carries over to the next.
        beam bolt = arc;
        bolt.source = source;
        bolt.target = target;
        bolt.damage = calc_dice(5, power * 2 / 3 + 12);
        if (target == you.pos())
        {
            // The player takes half the dice at half the size, with floors of 1 and 3: five dice
            // of size 10 become two of size 5.
            bolt.damage.num = std::max(1, bolt.damage.num / 2);
            bolt.damage.size = std::max(3, bolt.damage.size / 2);
        }
        bolt.fire();

        source = target;
        power -= random2(13) + 8;
    }
    more_prompt();
}

static void ground_harmlessly()
{
    // Half the time the air crackles, a quarter of the time several arcs are seen, and otherwise a
    // single one.
    if (coinflip())
    {
        mpr("The air around you crackles with electrical energy.");
        return;
    }
    const bool several = coinflip();
    if (several)
    {
        mpr("Some blue arcs ground themselves harmlessly around you.");
        return;
    }
    const char* where = coinflip() ? "beside" : (coinflip() ? "behind" : "before");
    mpr_printf("A blue arc grounds itself harmlessly %s you.", where);
}

void cast_static_discharge(int power)
{
    // Power 50 gives 1 to 3 strikes.
    const int targets = random2(power / 25 + 1) + 1;
    const int total =
        apply_random_around_square(discharge_arc, you.pos(), true, power, targets, nullptr);
    if (total == 0)
        ground_harmlessly();
}

// The strike's damage before resistances.
static int discharge_damage(int power) { return random2(power / 10 + 5) + 3; }

// At power 10 or more a strike arcs on 7 times in 10 (two thirds, plus a tenth of the remaining
// third); from 3 to 9, once in 10; below that, not at all.
int discharge_arc(const coord_def& where, int power, int, actor*)
{
    int damage = 0;
    if (where == you.pos())
    {
        mpr("You are struck by lightning.");
        damage = player_element_damage(discharge_damage(power), BEAM_ELECTRICITY);
        // Halved after resistances have been applied.
        if (player_airborne())
            damage /= 2;
        damage_player(damage, NON_MONSTER, DEATH_WILD_MAGIC, "", true);
    }
    else
    {
        monsters* mon = monster_at(where);
        // An empty cell, or a monster that resists or flies, returns before the arc roll, so the
        // discharge does not pass on from it.
        if (!mon || monster_res_elec(*mon) > 0 || monster_flight_kind(*mon, true) != 0)
            return 0;
        // This beam is not fired; it carries the flavour for the damage calculation.
        beam bolt;
        bolt.flavour = BEAM_ELECTRICITY;
        damage = monster_flavoured_damage(*mon, bolt, discharge_damage(power), true);
        // A strike that does no damage prints nothing, yet may still arc on below.
        if (damage != 0)
        {
            mpr_literal(
                format_whole("%s is struck by lightning.", mon->name(DESC_CAP_THE, false).c_str()));
            damage_monster_for_player(*mon, damage);
        }
    }

    // Each arc at least halves the power, so the chain ends below 3.
    const bool arcs = (power >= 10 && !one_chance_in(3)) || (power > 2 && one_chance_in(10));
    if (!arcs && damage > 0)
        mpr("The lightning grounds out.");

    if (arcs)
    {
        mpr("The lightning arcs!");
        const int next = coinflip() ? power / 2 : power / 3;
        damage += apply_random_around_square(discharge_arc, where, true, next, 1, nullptr);
    }
    return damage;
}
