// The monster's choice among its six spell slots on its turn, and handing
// the chosen spell to the caster.
#include "monster_rules/mon_spell_choice.h"

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/melee.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_place.h"
#include "magic/raise_dead.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_polymorph.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/ghost_record.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/mon_statics.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "religion/conduct.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"

// Decides whether a monster casts on its turn, picks the spell and hands it over. A chain of
// refusals comes first. The choice then passes through stages: peaceful uses when no enemy is
// near, escape from a net, rescue at low health, and last a few random tries tested against the
// foe. Once a stage settles on a spell, the later ones are skipped, though a draconian's breath
// may still replace the result. The caller's beam is set up along the way, and energy is paid only
// when a spell is really cast.
REVISION("$Rev: 10563 $");

void fleeing_monster_cornered(monsters& mon)
{
    if (mon.behaviour == BEH_FLEE)
        monster_event(mon, MEV_CORNERED, MHITNOT, coord_def(), true);
}

bool monster_has_enemies_around(const monsters& mon)
{
    // A monster foe counts at once, whether or not it can be seen; the tests below deal with the
    // player or no foe.
    if (mon.foe != MHITYOU && mon.foe != MHITNOT)
        return true;
    if (yorel_state.arena)
        return false;
    if (!sees_target_index(mon, MHITYOU))
        return false;
    // For a hostile monster that sees the player, the player is the enemy.
    if (!monster_is_peaceful(mon))
        return true;
    // A peaceful monster counts only a dangerous monster in view.
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& other = menv[i];
        // The other monster must be visible to the player; whether this monster sees it is not
        // asked.
        if (other.type != -1 && &other != &mon && other.alive() && !monster_is_peaceful(other)
            && !monster_peaceful_attitude(other) && you.can_see(&other))
        {
            return true;
        }
    }
    return false;
}

// Keeps a pacified monster from using such a spell out of its last slot while it leaves.
static bool is_area_not_helpful(int spell)
{
    const unsigned flags = spell_flags_of(spell);
    return (flags & 0x800) && !(flags & 0x10) && !(flags & 0x20);
}

// Takes each slot accepted by `wanted`, walking `order`, with a chance of
// 1 in (number accepted so far); true when one was taken.
template <typename Pred>
static bool pick_by_reservoir(const int* order, int count, Pred wanted, int& chosen)
{
    // Counts accepted slots only, so rejected ones do not skew the odds. With three accepted, the
    // third wins with 1/3 and the first survives with 1/2 * 2/3 = 1/3. `wanted` may roll dice, so
    // it is asked once per slot. With nothing accepted, `chosen` stays untouched.
    int seen = 0;
    bool taken = false;
    for (int i = 0; i < count; ++i)
    {
        const int slot = order[i];
        if (!wanted(slot))
            continue;
        ++seen;
        if (one_chance_in(seen))
        {
            chosen = slot;
            taken = true;
        }
    }
    return taken;
}

// The test for spells that are not traced; true means the cast should be dropped. Summonings and
// spells not aimed at others always pass.
static bool spell_bad_against_foe(monsters& mon, const beam& bolt, int spell)
{
    if (!spell_is_aimed_at_others(spell) || spell_has_school(spell, SPTYP_SUMMONING))
        return false;
    const int self = mon.monster_index();
    // No foe counts as allied: an untraced spell then has nothing to strike.
    if (monsters_allied_by_index(self, mon.foe))
        return true;
    if (mon.foe == MHITYOU)
    {
        // Against an unseen player, a wrong guess at the position always rejects the spell, and a
        // right guess still rejects it half the time.
        if (!player_visible_to_monster(mon))
            return bolt.target != you.pos() || coinflip();
        return false;
    }
    // Must come before the lookup, since such an index has no entry in menv.
    if (mon.foe >= MAX_MONSTERS)
        return false;
    monsters& foe = menv[mon.foe];
    if (!mon.can_see(&foe))
        return true;
    // This daeva holds back when stab_category is not zero, unless the foe is exempt from the rule
    // on unchivalric attacks.
    if (mon.type == MONS_DAEVA && mon.god == GOD_SHINING_ONE)
        return !(stab_category(&mon, foe) == 0 || safe_from_unchivalric_attack(foe));
    return false;
}

bool monster_choose_spell(monsters& mon, beam& pbolt)
{
    const bool nearby = sees_target_index(mon, MHITYOU);
    if (monster_is_shapeshifter(mon) && mons_type_flag(mon.type, MSF_WIZARD))
        return false;
    if (cell_in_sanctuary(mon.pos()) && !monster_is_peaceful(mon))
        return false;
    if (monster_is_asleep(mon) || mons_is_submerged(mon))
        return false;

    bool any_slot = false;
    for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
        any_slot = any_slot || mon.spells[slot] != SPELL_NO_SPELL;
    // Covers a monster whose species has no spells but can talk, and whose slots are nevertheless
    // filled. It may cast, but faces an extra coin flip below.
    const bool polymorphed_caster = !mons_type_flag(mon.type, MSF_HAS_SPELLS)
                                    && mons_type_flag(mon.type, MSF_TALKS) && any_slot;
    const int breath = draconian_breath_spell(mon);
    if (!mons_type_flag(mon.type, MSF_HAS_SPELLS) && !polymorphed_caster && breath == SPELL_NO_SPELL)
        return false;

    const bool priest = mons_type_flag(mon.type, MSF_DIVINE_CASTER);
    const bool wizard = mons_type_flag(mon.type, MSF_WIZARD);
    // Only a wizard who is not also a priest casts without a god. The value is used when raising
    // the dead.
    const int caster_god = priest || !wizard ? mon.god : GOD_NO_GOD;
    if (square_silenced(mon.pos())
        && (priest || wizard || polymorphed_caster || mons_type_flag(mon.type, 0x10000000)))
    {
        return false;
    }
    if (monster_is_shapeshifter(mon) && (priest || wizard))
        return false;
    if (has_enchantment(mon, ENCH_CONF) && !mons_type_flag(mon.type, MSF_ALWAYS_CONFUSED))
        return false;
    if (mon.type == MONS_PANDEMONIUM_LORD && mon.ghost && !mon.ghost->casts_spells)
        return false;
    // Most turns end here: random2(200) gives 0 to 199, so with 10 hit dice only 0 to 60 pass,
    // about 30%. From 149 hit dice on, the roll cannot fail.
    if (random2(200) > mon.hit_dice + 50)
        return false;
    if (mon.type == MONS_BALL_LIGHTNING && coinflip())
        return false;
    if (polymorphed_caster && coinflip())
        return false;

    // A working copy, because useless spells are blanked out below and the monster must not lose
    // them for good.
    FixedVector<int, NUM_MONSTER_SPELL_SLOTS> hspell = mon.spells;
    const bool fleeing_or_pacified = monster_is_fleeing(mon) || monster_is_pacified(mon);
    const bool enemies = monster_has_enemies_around(mon);
    int spell = SPELL_NO_SPELL;
    bool final = false;
    // Both orders spell out six slots and must be kept in step with NUM_MONSTER_SPELL_SLOTS.
    static const int down[] = {5, 4, 3, 2, 1, 0};
    static const int up[] = {0, 1, 2, 3, 4, 5};

    if (!enemies)
    {
        if (mon.has_spell(SPELL_DIG) && mon.behaviour == BEH_SEEK)
        {
            spell = SPELL_DIG;
            final = true;
        }
        else if ((mon.has_spell(SPELL_MINOR_HEALING) || mon.has_spell(SPELL_MAJOR_HEALING))
                 && mon.hp < mon.max_hp)
        {
            spell = mon.has_spell(SPELL_MAJOR_HEALING) ? SPELL_MAJOR_HEALING : SPELL_MINOR_HEALING;
            final = true;
        }
        else if (fleeing_or_pacified)
        {
            int slot = -1;
            if (pick_by_reservoir(
                    down, 6,
                    [&](int s) { return monster_spell_useful_when_fleeing(mon, hspell[s]); }, slot))
            {
                spell = hspell[slot];
                final = true;
            }
        }
        else if (mon.foe == MHITYOU && !nearby)
            return false;
    }

    // Takes the first ready escape spell in slot order, so lower slots are preferred here, unlike
    // in the random picks.
    if (!final && enemies && monster_is_netted(mon) && one_chance_in(4))
    {
        for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
            if (monster_escape_spell_ready(mon, hspell[slot]))
            {
                spell = hspell[slot];
                final = true;
                break;
            }
    }

    // Integer division sets the threshold: with 30 maximum hit points the quarter is 7, so this
    // starts at 6. It is then tried three times in four.
    if (!final && mon.hp < mon.max_hp / 4 && !one_chance_in(4))
    {
        if (fleeing_or_pacified)
        {
            // A fleeing or pacified monster considers only its last slot; others choose evenly
            // among all suitable slots.
            if (monster_spell_suits_low_hp(mon, hspell[5]))
            {
                spell = hspell[5];
                final = true;
            }
        }
        else
        {
            int slot = -1;
            if (pick_by_reservoir(
                    up, 6, [&](int s) { return monster_spell_suits_low_hp(mon, hspell[s]); },
                    slot))
            {
                spell = hspell[slot];
                final = true;
            }
        }
    }

    if (!final)
    {
        if (monster_is_peaceful(mon) && !enemies && !one_chance_in(10))
            return false;
        bool all_clear = true;
        for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
        {
            // The uselessness test can roll dice, so it is asked once per slot here and the answer
            // holds for all tries below. Digging is dropped because it is chosen only when no
            // enemies are around.
            if (hspell[slot] == SPELL_NO_SPELL || hspell[slot] == SPELL_DIG
                || monster_spell_is_useless(mon, hspell[slot]))
            {
                hspell[slot] = SPELL_NO_SPELL;
            }
            all_clear = all_clear && hspell[slot] == SPELL_NO_SPELL;
        }
        if (all_clear && breath == SPELL_NO_SPELL)
            return false;

        // Setting up and tracing change the beam, so each try starts again from this copy.
        const beam original = pbolt;
        for (int tries = 0; tries < 4; ++tries)
        {
            pbolt = original;
            // Reset before any `continue`, so that running out of tries leaves no spell chosen.
            spell = SPELL_NO_SPELL;
            if (fleeing_or_pacified)
            {
                if (one_chance_in(5))
                    continue;
                spell = hspell[5];
                if (monster_is_pacified(mon) && spell != SPELL_NO_SPELL && is_area_not_helpful(spell))
                    spell = SPELL_NO_SPELL;
            }
            else
                spell = hspell[random2(5)];
            // Slots 0 to 4 are drawn at random, the last being kept for flight, and an empty draw
            // uses up one of the four tries.
            if (spell == SPELL_NO_SPELL)
                continue;

            // The tracer and the foe test both read the beam, so it has to be set up for this
            // spell first.
            setup_monster_cast(mon, pbolt, spell);
            bool good;
            if (spell_needs_tracer(spell))
            {
                monster_tracer(mon, pbolt, spell_tracer_explosion_only(spell));
                good = monster_should_fire_beam(pbolt);
            }
            else
                good = !spell_bad_against_foe(mon, pbolt, spell);
            // Half the time slot 2 stands in for a rejected spell; if that is empty too, the next
            // try follows.
            if (!good)
                spell = coinflip() ? hspell[2] : SPELL_NO_SPELL;
            if (spell != SPELL_NO_SPELL)
                break;
        }
    }

    if (breath != SPELL_NO_SPELL)
    {
        // A spell counts as an emergency only if it sits in the last slot and no other. The
        // monster's own slots are read because the copy may have been blanked. Breath never
        // replaces an emergency spell, replaces another one time in four, and fills in when
        // nothing was chosen.
        bool emergency = spell != SPELL_NO_SPELL && mon.spells[5] == spell;
        for (int slot = 0; slot < 5 && emergency; ++slot)
            emergency = mon.spells[slot] != spell;
        if ((spell == SPELL_NO_SPELL || (!emergency && one_chance_in(4)))
            && !cell_in_sanctuary(you.pos()) && !cell_in_sanctuary(mon.pos()))
        {
            spell = breath;
            setup_monster_cast(mon, pbolt, spell);
        }
    }

    if (spell == SPELL_NO_SPELL)
        return false;
    if (spell == SPELL_POLYMORPH_OTHER && monster_is_friendly(mon))
        return false;
    if (spell == SPELL_ANIMATE_DEAD)
    {
        const int behaviour = monster_is_friendly(mon)               ? BEH_FRIENDLY
                              : mon.attitude == ATT_GOOD_NEUTRAL     ? BEH_GOOD_NEUTRAL
                              : mon.attitude == ATT_NEUTRAL          ? BEH_NEUTRAL
                                                                     : BEH_HOSTILE;
        // Without a positive result the turn is not spent on this spell.
        if (raise_corpses_around(&mon, behaviour, mon.foe, caster_god, false) <= 0)
            return false;
    }
    // Casting uses the ball up: its hit points go below zero before the spell is handed over.
    if (mon.type == MONS_BALL_LIGHTNING)
        mon.hp = -1;

    if (spell == SPELL_BLINK || spell == SPELL_CONTROLLED_BLINK)
    {
        // Blinking is carried out here, not by the general caster, and only while the monster sees
        // the player.
        if (!nearby)
            return false;
        monster_cast_message(mon, pbolt, spell);
        monster_blink(mon, false);
    }
    else
    {
        if (spell_is_aimed_at_others(spell))
            fleeing_monster_cornered(mon);
        monster_cast_spell(mon, pbolt, spell, true);
        // This is shared state, cleared on this path but left alone after a blink.
        monstuff::chosen_move = coord_def();
    }
    // Reached only after a cast, so no refusal above charges energy here.
    mon.lose_energy(4, 1, 1);
    return true;
}
