// The four abilities of single monster kinds that the monster turn offers in
// place of an ordinary action: the moth of wrath goading its allies into a
// rage, the orange crystal statue's mind-piercing gaze, the silver statue's
// glowing eyes calling a demon, and the orc leaders' battle cry.
#include "monster_rules/mon_cast_abilities.h"

#include <string>
#include <vector>

#include "actions/misc_lookups.h"
#include "dungeon_rules/noise.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "magic/spl-miscast.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_summons.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/env.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10561 $");

// --- The moth of wrath ------------------------------------------------------------

// Where the goading candidate's foe stands; false when that foe is a
// monster that is no longer there to fight.
static bool goad_foe_cell(const monsters& candidate, coord_def& cell)
{
    // Only a monster within 3 squares of its foe is ready to rage.
    ASSERT(candidate.foe != MHITNOT);
    if (candidate.foe == MHITYOU)
    {
        cell = you.pos();
        return true;
    }
    if (candidate.foe >= MAX_MONSTERS || !menv[candidate.foe].alive())
        return false;
    cell = menv[candidate.foe].pos();
    return true;
}

// Every test of a goading candidate, in the order they are made.
static bool goadable_by(const monsters& moth, const monsters& candidate)
{
    if (!candidate.alive() || !monster_ready_to_berserk(candidate, true))
        return false;
    if (grid_distance(candidate.pos(), moth.pos()) > 3 || cell_in_sanctuary(candidate.pos()))
        return false;
    if (candidate.type == MONS_MOTH_OF_WRATH)
        return false;
    if (monster_has_friendly_attitude(candidate) != monster_has_friendly_attitude(moth))
        return false;
    coord_def foe_cell;
    if (!goad_foe_cell(candidate, foe_cell))
        return false;
    // The candidate must stand no farther from the fight than the moth.
    return grid_distance(foe_cell, moth.pos()) >= grid_distance(foe_cell, candidate.pos());
}

bool monster_goads_allies(monsters& mon)
{
    if (cell_in_sanctuary(you.pos()) || cell_in_sanctuary(mon.pos()))
        return false;

    int goaded = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& ally = menv[i];
        if (&ally == &mon || !goadable_by(mon, ally))
            continue;
        if (you.can_see(&mon))
            mpr_literal(mon.name(DESC_CAP_THE, false) + " goads " + ally.name(DESC_NOCAP_THE, false)
                        + " on!");
        ally.go_berserk(false);
        // Each further goad is less likely than the one before.
        if (!one_chance_in(3 * goaded + 3))
            return true;
        ++goaded;
    }
    // A scan that runs to the end leaves the moth its action, goads or not.
    return false;
}

// --- The statues --------------------------------------------------------------------

bool monster_gaze_attack(monsters& mon)
{
    actor* foe = monster_foe(mon);
    if (!foe || !mon.can_see(foe))
        return false;
    if (one_chance_in(3))
        return false;

    if (you.can_see(foe))
    {
        if (foe == &you)
            mpr("A hostile presence attacks your mind!", MSGCH_WARN);
        else if (you.can_see(&mon))
            mpr_literal(mon.name(DESC_CAP_THE, false) + " fixes "
                            + mon.pronoun(PRONOUN_NOCAP_POSSESSIVE, false) + " piercing gaze on "
                            + foe->name(DESC_NOCAP_THE, false) + ".",
                        MSGCH_WARN);
    }

    // The failure margin is drawn before the power.
    const int failure = random2(150);
    const int power = random2(15);
    spell_miscast(foe, mon.monster_index(), SPTYP_DIVINATION, power, failure,
                  "an orange crystal statue", 0, 0, "", true);
    return true;
}

bool monster_eyes_glow(monsters& mon)
{
    actor* foe = monster_foe(mon);
    if (!foe || !mon.can_see(foe))
        return false;
    if (one_chance_in(3))
        return false;

    monster_message(mon, "'s eyes glow " + random_glowing_colour() + ".", MSGCH_WARN);

    const int kind = random_demon_of_class(coinflip() ? DEMON_COMMON : DEMON_LESSER);
    // The demon comes to the victim, not to the statue.
    placement_request request = monster_summon_request(mon, kind, 5, 0, 0);
    request.pos = foe->pos();
    create_monster_near(request, true);
    return true;
}

// --- The orc leaders' battle cry ------------------------------------------------------

// An orc ally of the roaring monster that the cry can reach.
static bool hears_battle_cry(const monsters& leader, const monsters& ally)
{
    return &ally != &leader && ally.alive() && mons_type_is_orc(ally.type)
           && monsters_allied_by_index(leader.monster_index(), ally.monster_index())
           && ally.hit_dice < leader.hit_dice && !has_enchantment(ally, ENCH_BERS)
           && !ally.cannot_move() && !ally.confused() && leader.can_see(&ally);
}

// Gives the ally blood-lust of the level; false when it already has as
// much.
static bool stir_blood_lust(monsters& ally, int level)
{
    monster_enchantment lust = get_enchantment(ally, ENCH_BLOOD_LUST);
    if (lust.type == ENCH_BLOOD_LUST && lust.degree >= level)
        return false;
    // The roll comes before the speed's own rounding roll.
    const int roll = random_range(12, 20);
    const int duration = roll * speed_to_duration(ally.speed);
    if (lust.type != ENCH_BLOOD_LUST)
        add_enchantment(ally, monster_enchantment(ENCH_BLOOD_LUST, level, KC_OTHER, duration));
    else
    {
        lust.degree = level;
        lust.duration = std::max(lust.duration, duration);
        update_enchantment(ally, lust);
    }
    return true;
}

// The name of the frenzied allies the player saw: one by name, several by
// the plural of their kind, or of orcs when they are of several kinds.
static void announce_frenzy(const monsters& leader, const std::vector<const monsters*>& seen)
{
    if (seen.empty())
        return;
    // The reverse of the cantrip's channels: a friendly leader's allies
    // are reported as monsters' enchantments.
    const int channel =
        monster_has_friendly_attitude(leader) ? MSGCH_MONSTER_ENCHANT : MSGCH_FRIEND_ENCHANT;
    if (seen.size() == 1)
    {
        mpr_literal(seen[0]->name(DESC_CAP_THE, false) + " goes into a battle-frenzy!", channel);
        return;
    }
    int kind = seen[0]->type;
    for (const monsters* ally : seen)
        if (ally->type != kind)
            kind = MONS_ORC;
    const monster_species_def* row = species_row(kind);
    const std::string plural = pluralise(row ? row->name : "orc");
    mpr(std::string(monster_is_friendly(leader) ? "Your" : "The") + " " + plural
            + " go into a battle-frenzy!",
        channel);
}

bool monster_battle_cry(monsters& mon)
{
    const actor* foe = monster_foe(mon);
    if (!foe)
        return false;
    if (foe == &you && monster_is_friendly(mon))
        return false;
    if (square_silenced(mon.pos()))
        return false;
    // The coin is tossed only for a foe in sight.
    if (!mon.can_see(foe) || !coinflip())
        return false;

    const int level = mon.hit_dice > 12 ? 2 : 1;
    int count = 0;
    std::vector<const monsters*> seen;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& ally = menv[i];
        if (!hears_battle_cry(mon, ally) || !stir_blood_lust(ally, level))
            continue;
        ++count;
        if (you.can_see(&ally))
            seen.push_back(&ally);
        if (ally.asleep())
            monster_event(ally, MEV_DISTURB, MHITNOT, mon.pos(), true);
    }
    if (count == 0)
        return false;

    if (you.can_see(&mon) && can_hear_at(mon.pos()))
        mpr_literal(mon.name(DESC_CAP_THE, false) + " roars a battle-cry!", MSGCH_SOUND);
    // Heard or not, the roar carries.
    make_noise(15, mon.pos());
    announce_frenzy(mon, seen);
    // The roar never takes the leader's action.
    return false;
}
