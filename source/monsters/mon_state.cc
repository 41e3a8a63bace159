/*
 * Answers questions about a monster's current state from its attitude, flags, foe index and
 * enchantments, together with the player and the level; only the two speed functions change the
 * monster. Side is built in layers: the friendly test feeds the attitude level, which the alliance
 * test compares for two indices. monster_foe turns the stored index into an actor or null, and the
 * distance, berserk and submerging checks rely on it. Some answers draw random numbers, so asking
 * twice can give different results.
 */
#include "monsters/mon_state.h"

#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/spell_table.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/species_type.h"
#include "world/cloud.h"
#include "world/env.h"

REVISION("$Rev: 10492 $");

// --- Attitude and side ---------------------------------------------------------

bool monster_has_friendly_attitude(const monsters& mon)
{
    return mon.attitude == ATT_FRIENDLY || has_enchantment(mon, ENCH_CHARM);
}

// In the arena nobody fights for the player.
bool monster_is_friendly(const monsters& mon)
{
    return !yorel_state.arena && monster_has_friendly_attitude(mon);
}

bool monster_is_neutral(const monsters& mon)
{
    return mon.attitude == ATT_NEUTRAL || mon.attitude == ATT_GOOD_NEUTRAL
           || has_enchantment(mon, ENCH_NEUTRAL);
}

bool monster_peaceful_attitude(const monsters& mon)
{
    return monster_has_friendly_attitude(mon) || mon.attitude == ATT_GOOD_NEUTRAL;
}

// The order of the tests matters: charm wins over a neutral attitude, and good neutral must be
// picked out before monster_is_neutral, which is true for it too. The arena is not considered, so
// a friendly attitude still gives ATT_FRIENDLY there although monster_is_friendly says no.
int monster_attitude_level(const monsters& mon)
{
    if (monster_has_friendly_attitude(mon))
        return ATT_FRIENDLY;
    if (mon.attitude == ATT_GOOD_NEUTRAL)
        return ATT_GOOD_NEUTRAL;
    if (monster_is_neutral(mon))
        return ATT_NEUTRAL;
    return ATT_HOSTILE;
}

// The player stands with the friendly; an index that names no monster
// counts as hostile.
static int attitude_level_of_index(int index)
{
    if (index == MHITYOU)
        return ATT_FRIENDLY;
    if (monster_index_invalid(index))
        return ATT_HOSTILE;
    return monster_attitude_level(menv[index]);
}

bool monsters_allied_by_index(int a, int b)
{
    // Comes before the attitude lookup, which has no case of its own for MHITNOT.
    if (a == MHITNOT || b == MHITNOT)
        return true;
    return attitudes_allied(attitude_level_of_index(a), attitude_level_of_index(b));
}

// The result points to the player or into menv, so the caller does not own it. A friendly monster
// whose foe index is the player gets null, and so does one whose foe is no longer alive.
actor* monster_foe(const monsters& mon)
{
    if (mon.foe == MHITNOT)
        return nullptr;
    if (mon.foe == MHITYOU)
        return monster_is_friendly(mon) ? nullptr : &you;
    if (monster_index_invalid(mon.foe) || !menv[mon.foe].alive())
        return nullptr;
    return &menv[mon.foe];
}

int monster_foe_distance(const monsters& mon)
{
    const actor* foe = monster_foe(mon);
    // The 30000 makes range tests fail without a foe, such as the limit of 3 in
    // monster_ready_to_berserk.
    return foe ? grid_distance(mon.pos(), foe->pos()) : 30000;
}

bool monster_foe_is_monster(const monsters& mon)
{
    const actor* foe = monster_foe(mon);
    return foe && foe->atype() == ACT_MONSTER;
}

// --- States from enchantments ------------------------------------------------------

bool monster_is_summoned(const monsters& mon, int* duration, int* summon_kind)
{
    const bool abj = has_enchantment(mon, ENCH_ABJ);
    const int kind = get_enchantment(mon, ENCH_SUMMON).degree;
    // Both outputs are filled before the first return, so they are set even when the answer is no;
    // a duration of -1 means there is no ENCH_ABJ.
    if (duration)
        *duration = abj ? get_enchantment(mon, ENCH_ABJ).duration : -1;
    if (summon_kind)
        *summon_kind = kind;
    if (!abj)
        return false;

    // Clones, animated things and the creations of these spells carry a
    // life span but are not summoned creatures.
    switch (kind)
    {
    case MON_SUMM_CLONE:
    case MON_SUMM_ANIMATE:
    case SPELL_FIRE_STORM:
    case SPELL_ANIMATE_DEAD:
    case SPELL_ANIMATE_SKELETON:
    case SPELL_TUKIMAS_DANCE:
        return false;
    default:
        return true;
    }
}

static bool confused_by_nature(const monsters& mon)
{
    return mons_type_flag(mon.type, MSF_ALWAYS_CONFUSED);
}

bool monster_confused_by_player(const monsters& mon)
{
    return !confused_by_nature(mon) && has_enchantment(mon, ENCH_CONF)
           && get_enchantment(mon, ENCH_CONF).who == KC_YOU;
}

bool monster_is_confused(const monsters& mon, bool even_if_natural)
{
    return has_enchantment(mon, ENCH_CONF) && (even_if_natural || !confused_by_nature(mon));
}

bool monster_is_netted(const monsters& mon) { return has_enchantment(mon, ENCH_HELD); }
bool monster_is_paralysed(const monsters& mon) { return has_enchantment(mon, ENCH_PARALYSIS); }
bool monster_is_petrifying(const monsters& mon) { return has_enchantment(mon, ENCH_PETRIFYING); }
bool monster_is_petrified(const monsters& mon) { return has_enchantment(mon, ENCH_PETRIFIED); }

bool monster_cannot_act(const monsters& mon)
{
    // While ENCH_PETRIFYING lasts, a monster that is not paralysed can still act but not move, so
    // that state cancels petrified here and is added back in monster_cannot_move.
    return monster_is_paralysed(mon) || (monster_is_petrified(mon) && !monster_is_petrifying(mon));
}

bool monster_cannot_move(const monsters& mon)
{
    return monster_cannot_act(mon) || monster_is_petrifying(mon);
}

bool monster_is_shapeshifter(const monsters& mon)
{
    return has_enchantment_in_range(mon, ENCH_GLOSHIFTER, ENCH_SHIFTER);
}

bool monster_is_chaotic(const monsters& mon)
{
    return monster_is_shapeshifter(mon) || mon.has_spell(SPELL_POLYMORPH_OTHER)
           || monster_has_attack_flavour(mon, AF_MUTATE) || monster_has_attack_flavour(mon, AF_ROT)
           || monster_has_attack_flavour(mon, AF_CHAOS);
}

bool mons_is_submerged(const monsters& mon)
{
    if (has_enchantment(mon, ENCH_SUBMERGED))
        return true;
    // The bounds are checked before the grid is read. A monster standing in deep water it cannot
    // inhabit counts as submerged even without the enchantment.
    return map_bounds(mon.pos()) && grd(mon.pos()) == DNGN_DEEP_WATER
           && !monster_habitable_grid(mon, DNGN_DEEP_WATER);
}

// --- Leaving the level, speed --------------------------------------------------------

bool monster_kept_in_transit(const monsters& mon)
{
    if (monster_is_summoned(mon))
        return false;
    if (mons_type_unique(mon.type) || (mon.flags & MF_BANISHED))
        return true;
    // The threshold lies in 8..32: 8 hit dice never pass, 20 pass in 12 of 25 draws, and 33 always
    // do.
    return you.level_type == LEVEL_DUNGEON && mon.hit_dice > 8 + random2(25)
           && monster_is_not_mindless(mon);
}

void monster_recalc_speed(monsters& mon)
{
    // Starting from a fresh type speed keeps haste or slowness from compounding over repeated
    // calls. Haste wins if both are present; 10 becomes 20 hasted or 5 slowed.
    mon.speed = mons_type_random_speed(mon.type);
    if (has_enchantment(mon, ENCH_HASTE))
        mon.speed *= 2;
    else if (has_enchantment(mon, ENCH_SLOW))
        mon.speed /= 2;
}

void monster_fix_speed(monsters& mon)
{
    // Compared unsigned, so that a negative speed is repaired too. A free
    // slot has no type to take a speed from.
    if (mon.type != MONS_NO_MONSTER && static_cast<unsigned>(mon.speed) > 130)
        monster_recalc_speed(mon);
    // Energy from 0 to 200 is left alone; -5 becomes 0, and 201 drops to 140, not to 200.
    if (mon.energy < 0)
        mon.energy = 0;
    else if (mon.energy > 200)
        mon.energy = 140;
}

// --- Judgements of the monster's turn -------------------------------------------------

bool monster_escape_spell_ready(const monsters& mon, int spell)
{
    switch (spell)
    {
    case SPELL_TELEPORT_SELF:
        return !has_enchantment(mon, ENCH_TP);
    case SPELL_BLINK:
        return true;
    default:
        return false;
    }
}

// The foe index is read directly because a position is needed even where monster_foe would give
// null.
bool monster_spell_suits_low_hp(const monsters& mon, int spell)
{
    // The player stands in for a foe that is none or not a monster.
    const coord_def foe_pos =
        (mon.foe == MHITNOT || mon.foe == MHITYOU || monster_index_invalid(mon.foe))
            ? you.pos()
            : menv[mon.foe].pos();
    const bool adjacent = grid_distance(mon.pos(), foe_pos) <= 1;
    const bool sanctuary = cell_in_sanctuary(foe_pos);

    switch (spell)
    {
    case SPELL_NO_SPELL:
        return false;
    case SPELL_TELEPORT_SELF:
        return !has_enchantment(mon, ENCH_TP);
    case SPELL_TELEPORT_OTHER:
        return !sanctuary;
    case SPELL_MINOR_HEALING:
    case SPELL_MAJOR_HEALING:
        return true;
    case SPELL_BLINK:
        return adjacent;
    case SPELL_BLINK_OTHER:
        return !sanctuary && adjacent;
    default:
        // Help from afar.
        return !adjacent && spell_has_school(spell, SPTYP_SUMMONING);
    }
}

bool monster_ready_to_berserk(const monsters& mon, bool check_spells)
{
    if (!mon.can_go_berserk() || has_enchantment(mon, ENCH_HASTE) || has_enchantment(mon, ENCH_TP)
        || monster_foe_distance(mon) > 3)
    {
        return false;
    }
    // With the check on, one spell other than SPELL_BERSERKER_RAGE is enough to refuse; empty
    // slots do not count.
    if (check_spells)
        for (int spell : mon.spells)
            if (spell != SPELL_NO_SPELL && spell != SPELL_BERSERKER_RAGE)
                return false;
    return true;
}

// The first reason that holds settles the answer. With 10 of 40 hit points the draw is 0..40 and
// reaches 10 in 31 of 41 cases; at 20 of 40 the monster is not badly hurt and no draw is made.
bool monster_prefers_submerged(const monsters& mon)
{
    if (in_bounds(mon.pos()) && cgrid(mon.pos()) != NO_CLOUD)
        return true;
    // Badly hurt: the more hurt, the likelier it hides.
    if (2 * mon.hp < mon.max_hp && random2(mon.max_hp + 1) >= mon.hp)
        return true;

    const actor* foe = monster_foe(mon);
    // This type never reaches the roll below: it hides until it has a foe it can see.
    if (mon.type == MONS_TRAPDOOR_SPIDER)
        return !foe || !mon.can_see(foe);

    const bool ranged = mons_type_surfaces_to_strike(mon.type)
                        || (mons_type_is_mermaid(mon.type) && you.species != SP_MERFOLK);
    // A smaller roll hides more often. A foe that is not adjacent halves it for a monster without
    // a ranged strike: 8 becomes 4, and 11 becomes 5 by integer division, so 1 in 11 rises to 1 in
    // 5.
    int roll = in_bounds(mon.pos()) && grd(mon.pos()) == DNGN_SHALLOW_WATER ? 11 : 8;
    if (foe && grid_distance(mon.pos(), foe->pos()) > 1 && !ranged)
        roll /= 2;
    // The text is compared exactly; a monster with this seen_context stays up even when the roll
    // succeeds.
    if (one_chance_in(roll))
        return mon.seen_context != "bursts forth shouting";
    return false;
}
