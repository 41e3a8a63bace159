// The brand effects of missiles, run by the beam when it meets a creature.

#include <string>

#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/missile_beam.h"
#include "items/itemprop.h"
#include "levelgen/mon_place.h"
#include "magic/raise_dead.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_potions.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "player_rules/player_move.h"
#include "world/env.h"

REVISION("$Rev: 10386 $");

static std::string victim_name(const actor* victim, name_detail_level level)
{
    return victim->name(level, false);
}

// A monster's beam, or one without an agent, gives 1 to 3 levels in one roll. Another agent's beam
// gives 1 or 2 and, for a player's missile with an item, then goes through a skill test that can
// cancel or strengthen it. A tracer gets true before a die is rolled, so it reports what might
// happen, not what will.
bool poison_on_hit(beam& bolt, actor* victim, int damage, int)
{
    if (!victim->alive() || victim->res_poison() > 0)
        return false;
    if (bolt.is_tracer)
        return true;

    actor* agent = bolt.agent();
    const int ac = victim->armour_class();
    int levels = 0;
    if (!agent || agent->atype() == ACT_MONSTER)
    {
        // Without damage, armour decides: armour 10 leaves 60 chances in 100, and from armour 30
        // on the chance is 0 or less, so a hit must then do damage to poison.
        if (damage > 0 || (bolt.effect_power == HIT_ALWAYS && x_in_y_chance(90 - 3 * ac, 100)))
        {
            levels = 1 + random2(3);
        }
        else
            return false;
    }
    else
    {
        if (bolt.effect_power == HIT_ALWAYS && x_in_y_chance(90 - 3 * ac, 100))
            levels = 2;
        else
        {
            // A tie goes to the armour, so damage of 0 or 1 gives no level by this roll.
            const int by_damage = random2(damage);
            const int by_armour = random2(ac);
            levels = by_damage > by_armour ? 1 : 0;
        }

        if (bolt.is_players() && bolt.item)
        {
            const int sk = range_skill(*bolt.item);
            // The skill number is checked against the array's bounds before it is used as an
            // index; a launcher or missile without a valid skill counts as level 0.
            const int level = sk >= 0 && sk < NUM_SKILLS ? you.skills[sk] : 0;
            // Darts and slings add throwing to their own skill where the others count theirs
            // twice, which keeps both sums on one scale. Darts 10 and throwing 5 give s = 15: the
            // first test passes 40 times in 50, the second 15 in 50. From s = 25 the first test
            // always passes, so the poison is no longer cancelled here.
            const int s =
                sk == SK_DARTS || sk == SK_SLINGS ? level + you.skills[SK_THROWING] : 2 * level;
            int successes = 0;
            if (x_in_y_chance(s + 25, 50))
                ++successes;
            if (x_in_y_chance(s, 50))
                ++successes;
            if (successes == 0)
                return false;
            // This also lifts a hit from 0 levels to 1, so a skilled shot can poison where the
            // armour roll had stopped it.
            if (successes == 2)
                ++levels;
        }
    }

    if (levels <= 0)
        return false;
    victim->poison(agent, levels);
    return true;
}

// Acts on a victim that has just died and left a corpse, unlike the other hit effects here, which
// want it alive. The zombie takes its side from the shooter.
bool reaping_on_hit(beam& bolt, actor* victim, int, int corpse)
{
    if (bolt.is_tracer || victim->alive() || corpse == -1 || corpse == NON_ITEM)
        return false;

    actor* agent = bolt.agent();
    // These defaults serve a player's beam and one without an agent.
    int behaviour = BEH_FRIENDLY;
    int target = MHITYOU;
    if (agent && agent->atype() == ACT_MONSTER)
    {
        monsters& mon = static_cast<monsters&>(*agent);
        if (monster_has_friendly_attitude(mon))
            behaviour = BEH_FRIENDLY;
        else if (mon.attitude == ATT_GOOD_NEUTRAL)
            behaviour = BEH_GOOD_NEUTRAL;
        else if (mon.attitude == ATT_NEUTRAL)
            behaviour = BEH_NEUTRAL;
        else
            behaviour = BEH_HOSTILE;
        // The foe is read after this event, so the zombie gets the target the monster has once it
        // has thought again.
        monster_event(mon, MEV_REEVALUATE, MHITNOT, coord_def(), false);
        target = mon.foe;
    }

    int raised = -1;
    const int count =
        raise_corpses_at(victim->pos(), false, behaviour, target, 0, true, true, &raised);
    if (count <= 0)
        return false;

    // A death the player saw is told as a change of the victim; otherwise the zombie itself must
    // be visible. Its index stays -1 if none was reported, hence the bounds test before the array
    // is read.
    if (you.can_see(victim))
        mpr_literal(
            format_whole("%s turns into a zombie!", victim_name(victim, DESC_CAP_THE).c_str()));
    else if (raised >= 0 && raised < MAX_MONSTERS && you.can_see(&menv[raised]))
    {
        mpr_literal(format_whole("%s appears out of thin air!",
                                 monster_name(menv[raised], DESC_CAP_THE).c_str()));
    }
    return true;
}

// Sets the range cost of this hit to 0, for tracers too, so that a trial flight and the real one
// spend the same. A beam aimed at the feet keeps its cost.
bool penetrate_on_hit(beam& bolt, actor* victim, int& range_used)
{
    if (bolt.aimed_at_feet)
        return false;
    range_used = 0;
    if (!bolt.is_tracer && you.can_see(victim))
    {
        mpr_literal(format_whole("The %s passes through %s!", bolt.name.c_str(),
                                 victim_name(victim, DESC_NOCAP_THE).c_str()));
    }
    return true;
}

// The result comes back through `damage` and `message`; the return value is false in both cases.
// Tracers get the doubled damage as well, so their estimates agree with the real hit, but no
// message.
bool silver_on_damage(beam& bolt, actor* victim, int& damage, std::string& message)
{
    bool struck;
    if (victim->atype() == ACT_MONSTER)
        struck = monster_is_shapeshifter(static_cast<const monsters&>(*victim));
    else
    {
        const int form = you.attribute[ATTR_CURRENT_FORM];
        struck = form != TRAN_NONE && form != TRAN_BLADE_HANDS && transform_form_class(false);
    }
    const holiness_kind holy = victim->holiness();
    struck = struck || holy == MH_UNDEAD || holy == MH_DEMONIC;

    if (struck)
    {
        damage *= 2;
        if (!bolt.is_tracer && you.can_see(victim))
            message = "The silver sears " + victim_name(victim, DESC_NOCAP_THE) + "!";
    }
    return false;
}

// One destination of a dispersal: up to 101 picks, stopping at the first
// cell the victim can stand on. `need_pick` ends at a failed pick.
static bool pick_dispersal_cell(actor* victim, coord_def& cell, bool need_pick)
{
    // The kill category is asked once, before the picks, and makes each of them avoid sanctuary
    // for a victim outside the player's side.
    const bool avoid_sanctuary = victim->kill_category() == KC_OTHER;
    for (int tries = 0; tries < 101; ++tries)
    {
        const bool found =
            pick_random_nearby_cell(victim->pos(), cell, false, true, false, avoid_sanctuary);
        if (!found && need_pick)
            return false;
        if (found && actor_habitable_at(*victim, cell))
            return true;
    }
    return actor_habitable_at(*victim, cell);
}

// Picks two cells and takes the one farther from the shooter, which tends to throw the victim away
// from whoever fired. The shooter itself is never dispersed.
bool disperse_on_hit(beam& bolt, actor* victim, int, int)
{
    actor* agent = bolt.agent();
    if (!victim->alive() || victim == agent)
        return false;
    if (bolt.is_tracer)
        return true;

    // Visibility must be read before the move, for the choice of message afterwards.
    const bool was_seen = you.can_see(victim);
    coord_def a;
    if (!pick_dispersal_cell(victim, a, true))
        return false;
    // If no pick fills this cell, the bounds test below keeps the zero position from being chosen.
    coord_def b(0, 0);
    if (!pick_dispersal_cell(victim, b, false))
        return false;

    const coord_def from = agent ? agent->pos() : bolt.source;
    coord_def dest = a;
    // Distances 4 for `a` and 7 for `b` choose `b`; a tie keeps `a`.
    if (in_bounds(b) && grid_distance(b, from) > grid_distance(a, from))
        dest = b;
    if (dest == victim->pos())
        return false;

    if (victim->atype() == ACT_PLAYER)
    {
        you.move_to_pos(dest);
        mpr("You blink!");
        return true;
    }

    monsters& mon = static_cast<monsters&>(*victim);
    if (!(mon.flags & MF_IN_VIEW))
        mon.seen_context = "thin air";
    // The square effects need the cell that was left, and the move overwrites it.
    const coord_def old = mon.pos();
    view_update_monster_move(mon, dest);
    move_monster_to(mon, dest);
    monster_square_effects(mon, old);
    if (was_seen)
    {
        mpr_literal(format_whole(you.can_see(&mon) ? "%s blinks!" : "%s vanishes!",
                                 monster_name(mon, DESC_CAP_THE).c_str()));
    }
    return true;
}
