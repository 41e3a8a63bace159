/*
 * Hurts monsters directly and, for the two draining powers, turns part of the harm into hit points
 * for the player. The attacks on a single monster share begin_attack, which asks the player,
 * records the conducts and alerts the victim before any damage is rolled. drain_life instead walks
 * the whole monster table, with no question asked and no conduct triggers, and heals once at the
 * end. Damage is dealt through hurt with the player as attacker, and a wound message follows only
 * if the victim is still alive.
 */
#include "magic/spells1-drain.h"

#include <algorithm>
#include <string>

#include "actions/movement.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_monster.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "player_rules/player_losses.h"
#include "religion/conduct.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10620 $");

// The frame of a direct attack on one monster: the conducts are held back
// while the player is asked, recorded for the victim when the attack goes
// ahead, and armed again; they apply when the caller's triggers go out of
// scope, after the effect. The monster learns who attacked it. False when
// the player declined.
static bool begin_attack(conduct_trigger (&conducts)[3], monsters& mon, int event,
                         const coord_def& source_pos, const std::string& announce)
{
    disable_conduct_triggers(conducts);
    const bool stop = confirm_attack_on_monster(mon, false, you.pos());
    if (!stop)
    {
        // This comes only after consent, so an attack the player declines is never recorded.
        record_attack_conducts(conducts, mon, true);
        if (!announce.empty())
            mpr_literal(announce);
        monster_event(mon, event, MHITYOU, source_pos, true);
    }
    enable_conduct_triggers(conducts);
    return !stop;
}

bool cast_vampiric_draining(int power, const target_choice& direction)
{
    monsters* mon = monster_at(you.pos() + direction.delta);
    if (!mon)
    {
        mpr("There isn't anything there!");
        return false;
    }

    // The triggers belong to this function and not to begin_attack, so that they last until the
    // drain is over, whichever return is taken.
    conduct_trigger conducts[3];
    if (!begin_attack(conducts, *mon, MEV_ATTACKED, you.pos(), ""))
        return false;

    // begin_attack has run an event on the monster since it was found, so its life is checked
    // again before anything is drained.
    if (!mon->alive())
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    // This must precede the wider holiness test below, which could turn an unholy victim away
    // without the backlash of 10..48 damage.
    if (monster_is_unholy(*mon))
    {
        mpr("Aaaarggghhhhh!");
        player_dec_hp(random2avg(39, 2) + 10, false, "vampiric drain backlash");
        return false;
    }
    if (monster_holiness(*mon) != MH_NATURAL || monster_res_negative_energy(*mon) != 0)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }

    // Drawn in a statement of its own because C++ does not fix the order in which the operands of
    // + are evaluated. With a power of 70 the drain is 3 + 0..8 + 0..9, so 3..20 before the caps.
    const int base = random2avg(9, 2);
    int drain = 3 + base + random2(power) / 7;
    drain = std::min(drain, mon->hp);
    // The cap is all the player's missing hit points although only half the drain heals: missing
    // 10, the player drains at most 10 and regains at most 5. At full health the cap is 0 and
    // nothing happens.
    drain = std::min(drain, you.hp_max - you.hp);
    if (drain <= 0)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }

    // Read before the blow, which may kill the monster. A summoned victim is hurt as usual but
    // gives no life.
    const bool summoned = monster_is_summoned(*mon);
    mon->hurt(&you, drain, BEAM_MISSILE, true);
    if (mon->alive())
        monster_wound_message(*mon);

    // Rounds down, so a drain of 1 hurts the victim and heals nothing.
    const int heal = drain / 2;
    if (heal > 0 && !summoned)
    {
        mpr("You feel life coursing into your body.");
        player_inc_hp(heal);
    }
    return true;
}

void drain_life(int pow)
{
    ASSERT(pow <= 27);
    const int power = pow;

    mpr("You draw life from your surroundings.");
    you.flash_colour = DARKGREY;
    redraw_dungeon_view(true, false);
    more_prompt();
    mesclr();

    int total = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[i];
        // The alive test also passes over unused slots of the table. What remains must be natural,
        // without resistance to negative energy, and in sight.
        if (!mon.alive() || monster_holiness(mon) != MH_NATURAL
            || monster_res_negative_energy(mon) != 0 || !sees_target_index(mon, MHITYOU))
        {
            continue;
        }
        mpr_literal("You draw life from " + monster_name(mon, DESC_NOCAP_THE) + ".");
        const int first = random2(7);
        const int hurt = 3 + first + random2(power);
        monster_event(mon, MEV_ATTACKED, MHITYOU, you.pos(), true);
        // The full roll is counted even when the monster has fewer hit points left, and a summoned
        // one adds nothing. Like the drain spell's test, this comes before the blow.
        if (!monster_is_summoned(mon))
            total += hurt;
        mon.hurt(&you, hurt, BEAM_MISSILE, true);
        if (mon.alive())
            monster_wound_message(mon);
    }

    // With a power of 20 each victim takes 3..28. Three at 28 make 84, half is 42, and the cap of
    // twice the power brings the healing to 40.
    total = std::min(total / 2, 2 * power);
    if (total > 0)
    {
        mpr("You feel life flooding into your body.");
        player_inc_hp(total);
    }
}

static const char* touch_verb(beam_type flavour)
{
    switch (flavour)
    {
    case BEAM_FIRE:
        return "burn";
    case BEAM_COLD:
        return "freeze";
    case BEAM_MISSILE:
        return "crush";
    case BEAM_ELECTRICITY:
        return "zap";
    default:
        return "______";
    }
}

bool burn_freeze_crush(int power, beam_type flavour, monsters* target)
{
    // The cap holds the die below at 25 / 3 + 3 = 11 sides and the cold's energy draw at 0..6.
    power = std::min(power, 25);
    if (!target)
    {
        mpr("There isn't anything close enough!");
        // True although nobody was touched: the cast counts, unlike a declined attack.
        return true;
    }

    monsters& mon = *target;
    conduct_trigger conducts[3];
    // Built before the question but printed by begin_attack only when the player goes ahead.
    const std::string announce =
        std::string("You ") + touch_verb(flavour) + " " + monster_name(mon, DESC_NOCAP_THE) + ".";
    if (!begin_attack(conducts, mon, MEV_ANNOY, coord_def(0, 0), announce))
        return false;

    const int rolled = roll_dice(1, power / 3 + 3);
    // This beam is never fired; it only carries the flavour and the killer into the damage
    // calculation.
    beam bolt;
    bolt.flavour = flavour;
    bolt.killer = KILL_PLAYER;
    const int dealt = monster_flavoured_damage(mon, bolt, rolled, true);
    mon.hurt(&you, dealt, flavour, true);

    if (mon.alive())
    {
        // The element gets the roll as it was before monster_flavoured_damage adjusted it, and
        // only a survivor is exposed.
        mon.expose_to_element(flavour, rolled);
        monster_wound_message(mon);
        if (flavour == BEAM_COLD)
        {
            const int resistance = monster_res_cold(mon);
            // At full power a resistance of 0 costs 0..6 energy, and a resistance of -1 doubles
            // that to 0..12. A positive resistance costs none.
            if (resistance <= 0)
                mon.energy -= random2(power / 5 + 2) * (1 - resistance);
        }
    }
    return true;
}
