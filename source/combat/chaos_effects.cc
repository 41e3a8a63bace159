/*
 * Carries out what a chaotic attack does beyond its damage: picking a brand for a hit, applying a
 * random effect to the defender, and sometimes raising a slain monster as a zombie. The effect is
 * drawn from a table of weights in which a zero rules it out for this defender. Effects that a
 * beam can deliver are fired as one on the defender's own cell, while the others are done
 * directly. A miscast is only recorded in the melee context, as level, type and target, and waits
 * until do_miscast runs; a level of -1 means none is waiting.
 */
#include "combat/chaos_effects.h"

#include "actions/interrupts.h"
#include "combat/beam.h"
#include "combat/melee.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/raise_dead.h"
#include "magic/spl-miscast.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_clone.h"
#include "monster_rules/mon_corpse.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_polymorph.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10562 $");

// Null for the player as well as for a null actor, so callers use the result both as the monster
// and as the test for being one.
static monsters* monster_of(actor* act)
{
    return act && act->atype() == ACT_MONSTER ? static_cast<monsters*>(act) : nullptr;
}

// Fire resistance of 3 or more marks a creature of fire.
static bool actor_is_fiery(const actor& act)
{
    // The player is never taken as fiery, whatever their resistance, so a flaming brand is always
    // acceptable against them.
    if (act.atype() == ACT_PLAYER)
        return false;
    return act.res_fire() >= 3;
}

// Draws brands until one suits the defender. The weights add up to 74, so flaming comes up 10
// times in 74 on the first draw.
int random_chaos_brand(const melee_context& context)
{
    const actor* def = context.defender;
    while (true)
    {
        const int brand = choose_weighted(5, SPWPN_VORPAL, 10, SPWPN_FLAMING, 10, SPWPN_FREEZING,
                                          10, SPWPN_ELECTROCUTION, 10, SPWPN_VENOM, 10, SPWPN_CHAOS,
                                          5, SPWPN_DRAINING, 5, SPWPN_VAMPIRICISM, 5,
                                          SPWPN_HOLY_WRATH, 2, SPWPN_CONFUSE, 2, SPWPN_DISTORTION, 0);
        // One draw in three is kept without looking at the defender, so an unsuitable brand stays
        // possible: venom drawn against an undead defender is rejected only two times in three.
        // Without a defender the first draw stands.
        if (one_chance_in(3) || !def)
            return brand;
        bool susceptible = true;
        switch (brand)
        {
        case SPWPN_FLAMING:
            susceptible = !actor_is_fiery(*def);
            break;
        case SPWPN_FREEZING:
            susceptible = !def->is_ice_bodied();
            break;
        case SPWPN_ELECTROCUTION:
            susceptible = !def->airborne();
            break;
        case SPWPN_VENOM:
            susceptible = def->holiness() != MH_UNDEAD;
            break;
        case SPWPN_DRAINING:
            susceptible = def->holiness() == MH_NATURAL;
            break;
        case SPWPN_VAMPIRICISM:
            susceptible = !def->is_summoned(nullptr, nullptr) && def->holiness() == MH_NATURAL;
            break;
        case SPWPN_HOLY_WRATH:
            susceptible = def->holiness() == MH_UNDEAD || def->holiness() == MH_DEMONIC;
            break;
        case SPWPN_CONFUSE:
            susceptible = def->holiness() != MH_NONLIVING && def->holiness() != MH_PLANT;
            break;
        // The brands not tested above suit every defender.
        default:
            break;
        }
        if (susceptible)
            return brand;
    }
}

// The tests the weights are made of.
struct chaos_tests
{
    bool is_shifter = false;
    bool can_clone = false;
    bool can_poly = false;
    bool can_rage = false;
};

// Gathers the answers once, so that the weights and the later assertions in chaos_affects_defender
// rest on the same facts.
static chaos_tests chaos_tests_of(actor& defender)
{
    monsters* mon = monster_of(&defender);
    chaos_tests t;
    const bool immune = mon && monster_magic_immune(*mon);
    t.is_shifter = mon && monster_is_shapeshifter(*mon);
    t.can_clone = mon && !mons_is_holy(*mon) && monster_can_clone(*mon, true);
    // A shapeshifter qualifies even if it is immune to magic or could not safely mutate.
    t.can_poly = t.is_shifter || (defender.can_safely_mutate() && !immune);
    t.can_rage = defender.can_go_berserk();
    return t;
}

// An effect that fails its test gets 0 and cannot be drawn. The body-changing effects weigh 1
// against 10 for the common ones, so they stay rare. For the player mon is null, which rules out
// cloning, upward polymorph and becoming a shapeshifter.
static void weights_from_tests(const chaos_tests& t, const actor* attacker, actor& defender,
                               int weights[NUM_CHAOS_TYPES])
{
    monsters* mon = monster_of(&defender);
    const bool natural = mon && monster_holiness(*mon) == MH_NATURAL;
    weights[CHAOS_CLONE] = t.can_clone ? 1 : 0;
    weights[CHAOS_POLYMORPH] = t.can_poly ? 1 : 0;
    weights[CHAOS_POLYMORPH_UP] = t.can_poly && mon ? 1 : 0;
    weights[CHAOS_MAKE_SHIFTER] = t.can_poly && mon && natural && !t.is_shifter ? 1 : 0;
    weights[CHAOS_MISCAST] = 10;
    weights[CHAOS_RAGE] = t.can_rage ? 10 : 0;
    // Relies on the enum keeping these effects in one unbroken run; one added between the two ends
    // gets a weight of 10 by itself.
    for (int effect = CHAOS_HEAL; effect <= CHAOS_PETRIFY; ++effect)
        weights[effect] = 10;
    // A creature affecting itself has the rare effects doubled, from 1 to 2, while a 0 stays 0.
    // The miscast goes from 10 to 20, and rage keeps its weight.
    if (attacker == &defender)
    {
        for (int effect = CHAOS_CLONE; effect <= CHAOS_MAKE_SHIFTER; ++effect)
            weights[effect] *= 2;
        weights[CHAOS_MISCAST] = 20;
    }
}

void chaos_effect_weights(const actor* attacker, actor& defender, int weights[NUM_CHAOS_TYPES])
{
    weights_from_tests(chaos_tests_of(defender), attacker, defender, weights);
}

// Draws one effect and either performs it, records a miscast for later, or chooses a flavour for
// the beam below. The assertions repeat the tests behind the weights, so a mismatch between table
// and switch shows up at once.
void melee_context::chaos_affects_defender()
{
    monsters* mon = monster_of(defender);
    const chaos_tests tests = chaos_tests_of(*defender);
    const bool is_shifter = tests.is_shifter;
    const bool can_clone = tests.can_clone;
    const bool can_poly = tests.can_poly;
    const bool can_rage = tests.can_rage;
    int weights[NUM_CHAOS_TYPES];
    weights_from_tests(tests, attacker, *defender, weights);

    // The flash is reported if the player sees the cell, even when the creature itself is unseen;
    // then the message names nobody.
    if (attacker == defender)
    {
        if (player_sees_cell(defender->pos()))
        {
            if (defender->atype() == ACT_PLAYER)
                mpr("You give off a flash of multicoloured light!");
            else if (you.can_see(defender))
                monster_message(*mon, " gives off a flash of multicoloured light!");
            else
                mpr("There is a flash of multicoloured light!");
        }
    }

    beam_type flavour = BEAM_NONE;
    const int effect = choose_random_weighted(weights, weights + NUM_CHAOS_TYPES);
    switch (effect)
    {
    case CHAOS_CLONE:
    {
        ASSERT(can_clone && weights[CHAOS_CLONE] > 0);
        ASSERT(defender->atype() == ACT_MONSTER);
        const int clone = clone_monster(*mon, true, &effect_noticed);
        if (clone != NON_MONSTER)
        {
            if (effect_noticed)
                effect_message = defender_name(DESC_NOCAP_THE) + " is duplicated!";
            monsters& copy = menv[clone];
            const bool friendly = copy.attitude == ATT_FRIENDLY;
            // A friendly copy is made temporary so that chaos does not hand out lasting allies.
            // One that is already summoned keeps the term it has.
            if (friendly && !copy.is_summoned(nullptr, nullptr))
                mark_monster_summoned(copy, 6, true, MON_SUMM_CLONE);
            raise_xom_interest(friendly ? 16 : 32);
        }
        break;
    }
    case CHAOS_POLYMORPH:
        ASSERT(can_poly && weights[CHAOS_POLYMORPH] > 0);
        flavour = BEAM_POLYMORPH;
        break;
    case CHAOS_POLYMORPH_UP:
        ASSERT(can_poly && weights[CHAOS_POLYMORPH_UP] > 0);
        ASSERT(defender->atype() == ACT_MONSTER);
        // Visibility is read before the change, since the new shape may be one the player cannot
        // see.
        effect_noticed = you.can_see(defender);
        polymorph_monster(*mon, RANDOM_MONSTER, PPT_MORE);
        break;
    case CHAOS_MAKE_SHIFTER:
    {
        ASSERT(can_poly && weights[CHAOS_MAKE_SHIFTER] > 0);
        ASSERT(!is_shifter);
        ASSERT(defender->atype() == ACT_MONSTER);
        effect_noticed = you.can_see(defender);
        const int kind = one_chance_in(3) ? ENCH_GLOSHIFTER : ENCH_SHIFTER;
        // The enchantment goes on before the polymorph, so the new shape already belongs to a
        // shapeshifter.
        add_enchantment(*mon, monster_enchantment(kind, 0, KC_OTHER, 0));
        polymorph_monster(*mon, RANDOM_MONSTER, PPT_SAME);
        // Ranges from 64 to 256: a hostile monster doubles it, and so does ENCH_SHIFTER rather
        // than the other kind. A hostile one with ENCH_SHIFTER gives 64 * 2 * 2 = 256.
        raise_xom_interest(64 * (monster_is_friendly(*mon) ? 1 : 2)
                           * (has_enchantment(*mon, ENCH_SHIFTER) ? 1 : 2));
        break;
    }
    case CHAOS_MISCAST:
    {
        const int level = defender->get_experience_level();
        // The arguments are pairs of weight and severity. At level 20 the weights for severities 0
        // to 3 are 20, 13, 8 and 3, so the worst comes up 3 times in 44; up to level 7 only
        // severity 0 is possible.
        miscast_level = choose_weighted(level, 0, std::max(0, level - 7), 1,
                                        std::max(0, level - 12), 2, std::max(0, level - 17), 3, 0);
        miscast_type = SPTYP_RANDOM;
        // The attacker's own weapon can turn on them: one time in three the miscast strikes the
        // wielder instead of the defender.
        miscast_target = one_chance_in(3) ? attacker : defender;
        break;
    }
    case CHAOS_RAGE:
        ASSERT(can_rage && weights[CHAOS_RAGE] > 0);
        defender->go_berserk(false);
        effect_noticed = you.can_see(defender);
        break;
    case CHAOS_HEAL:
        flavour = BEAM_HEALING;
        break;
    case CHAOS_HASTE:
        flavour = BEAM_HASTE;
        break;
    case CHAOS_INVISIBILITY:
        flavour = BEAM_INVISIBILITY;
        break;
    case CHAOS_SLOW:
        flavour = BEAM_SLOW;
        break;
    case CHAOS_PARALYSE:
        flavour = BEAM_PARALYSIS;
        break;
    case CHAOS_PETRIFY:
        flavour = BEAM_PETRIFY;
        break;
    default:
        ASSERT(!"Invalid chaos effect type");
        break;
    }

    // Effects handled completely in the switch leave the flavour at BEAM_NONE and skip the beam.
    if (flavour != BEAM_NONE)
    {
        beam bolt;
        bolt.flavour = flavour;
        bolt.range = 0;
        bolt.glyph = 0;
        bolt.colour = 0;
        // Marks the effect as one the firer did not choose, which tally_effect takes into account
        // when it stirs Xom.
        bolt.known_effect = false;
        // The weapon is named as the cause only if the player can see who wields it.
        if (weapon && you.can_see(attacker))
        {
            bolt.name = weapon_name(DESC_NOCAP_YOUR, ISFLAG_CURSE_KNOWN | ISFLAG_PLUSES_KNOWN);
            bolt.item = weapon;
        }
        else
            bolt.name = attacker_subject_name(DESC_NOCAP_THE);
        const monsters* att = monster_of(attacker);
        if (attacker->atype() == ACT_PLAYER)
            bolt.killer = KILL_PLAYER;
        else if (att && monster_confused_by_player(*att))
            bolt.killer = KILL_PLAYER_OTHER;
        else
            bolt.killer = KILL_MONSTER;
        if (bolt.killer == KILL_PLAYER || (att && monster_is_friendly(*att)))
            bolt.firer_attitude = 3;
        bolt.firer_index = attacker->monster_index();
        // Source and target are both the defender's cell, and the range is 0, so the beam acts on
        // the spot.
        bolt.source = defender->pos();
        bolt.target = defender->pos();
        // The strength of the effect follows the whole blow: 8 damage, 3 extra and 2 from an
        // auxiliary attack give 13.
        const int power = damage_done + extra_damage + aux_attack_damage;
        bolt.damage = dice_def(power, 1);
        bolt.effect_power = power;
        bolt.fire();
        if (you.can_see(defender))
            effect_noticed = bolt.effect_noticed;
    }

    // An unseen attacker's effect counts as unnoticed whatever was set above, even if the defender
    // is in plain view.
    if (!you.can_see(attacker))
        effect_noticed = false;
}

// Called once the defender is dead, with the dead monster's record passed separately. Most deaths
// end at one of the early returns; the rest raise a zombie from a corpse placed for the purpose,
// or create one nearby if that fails.
void melee_context::chaos_killed_defender(const monsters& dead)
{
    ASSERT(dead.type != -1 && dead.type != MONS_PROGRAM_BUG);
    ASSERT(in_bounds(dead.pos()));
    ASSERT(!defender->alive());

    if (!attacker->alive())
        return;
    if (attacker->atype() == ACT_PLAYER && you.banished)
        return;
    // Summoned, banished or forcibly removed monsters leave nothing behind to raise.
    if (dead.is_summoned(nullptr, nullptr) || (dead.flags & (MF_BANISHED | MF_HARD_RESET)))
        return;

    const coord_def where = dead.pos();
    std::vector<int> items;
    // Keeps only belongings that still exist and lie on the cell of death. They later show where
    // in the pile the corpse belongs.
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
    {
        const int index = dead.inv[slot];
        if (index != NON_ITEM && mitm[index].quantity > 0 && mitm[index].pos == where)
            items.push_back(index);
    }

    // The corpse is built in a local record, purely for comparison at first; it enters the item
    // array only if the raising goes ahead.
    item_record spare;
    const int corpse_class = build_monster_corpse(dead, spare, true);
    bool corpse_found = false;
    int last_item = NON_ITEM;
    if (corpse_class != -1 && mons_type_weight(corpse_class) != 0)
    {
        for (int index = igrd(where); index != NON_ITEM; index = mitm[index].link)
        {
            const item_record& item = mitm[index];
            // The search ends at the first corpse met. Only if it matches the dead monster in
            // every field compared, including its stored number, has the monster already left its
            // own, and then nothing is raised.
            if (item.base_type == OBJ_CORPSES && item.sub_type == 0)
            {
                corpse_found = item.orig_monnum == spare.orig_monnum && item.plus == spare.plus
                               && item.plus2 == spare.plus2 && item.special == spare.special
                               && item.flags == spare.flags && item.props.exists("monster-number")
                               && item.props["monster-number"].get_short() == dead.number;
                break;
            }
            // Ends up holding the last of the monster's belongings above that point in the pile.
            if (std::find(items.begin(), items.end(), index) != items.end())
                last_item = index;
        }
    }

    if (!one_chance_in(100))
        return;
    if (corpse_found || corpse_class == -1 || !mons_type_zombifiable(corpse_class)
        || god_is_good(dead.god))
    {
        return;
    }

    int raised = -1;
    const int slot = get_item_slot();
    // Without a free item slot, or with no belongings to place the corpse behind, the raising is
    // skipped and raised stays at -1 for the fallback below.
    if (slot != NON_ITEM && slot >= 0 && last_item != NON_ITEM)
    {
        item_record& corpse = mitm[slot];
        corpse = spare;
        corpse.pos = where;
        // The corpse must take over the next link before the item in front is pointed at it; in
        // the other order it would link to itself and the rest of the pile would be lost.
        corpse.link = mitm[last_item].link;
        mitm[last_item].link = static_cast<int16_t>(slot);
        raise_corpses_at(where, false, dead.behaviour, dead.foe, dead.god, true, true, &raised);
    }
    // Fallback when no corpse was raised: a zombie of the same base monster is created directly,
    // inheriting behaviour, foe, god and number, so it takes up where the dead one left off.
    if (raised == -1)
    {
        placement_request request;
        request.type = mons_type_zombie_size(dead.type) == 1 ? MONS_SMALL_ZOMBIE : MONS_LARGE_ZOMBIE;
        request.base_type = dead.type;
        request.behaviour = dead.behaviour;
        request.pos = where;
        request.foe = dead.foe;
        request.flags = 2;
        request.god = dead.god;
        request.number = dead.number;
        request.colour = 0;
        request.power = you.your_level;
        request.level_type = you.level_type;
        raised = create_monster_near(request, false);
    }
    if (raised < 0 || raised == NON_MONSTER)
        return;

    monsters& zombie = menv[raised];
    // A zombie placed beside the spot is moved onto it, provided the cell is free and the zombie
    // can live there.
    if (zombie.pos() != where && mgrd(where) == NON_MONSTER
        && monster_habitable_grid(zombie, grd(where)))
    {
        move_monster_to(zombie, where);
    }
    // The message depends on what the player could see: if the dead monster was unseen the zombie
    // comes from nowhere, and if only the zombie is unseen just the loss of the belongings is
    // reported.
    if (!you.can_see(&dead))
    {
        monster_message(zombie, " appears from thin air!");
        pause_autopickup(false);
    }
    else if (!you.can_see(&zombie))
    {
        if (last_item != NON_ITEM)
        {
            monster_message(dead, "'s equipment vanishes!");
            pause_autopickup(true);
        }
    }
    else
        monster_message(dead, " instantly turns into a zombie!");

    // Having raised a zombie, chaos drops a waiting miscast of the mildest severity; severities 1
    // to 3 still go off.
    if (miscast_level == 0)
        miscast_level = -1;
}

// Sets off the miscast recorded earlier. Every way out leaves the level at -1, so calling it again
// does nothing until another is recorded.
void melee_context::do_miscast()
{
    if (miscast_level == -1)
        return;
    ASSERT(miscast_target != nullptr);
    ASSERT(miscast_level >= 0 && miscast_level <= 3);
    // The type must be a single school, which is one bit set.
    ASSERT(count_bits(miscast_type) == 1);

    // The target may have died or been banished between the blow and this call, in which case the
    // miscast is discarded.
    if (!miscast_target->alive() || (miscast_target->atype() == ACT_PLAYER && you.banished))
    {
        miscast_level = -1;
        return;
    }

    const bool chaos_weapon = weapon && weapon_brand_of(*weapon) == SPWPN_CHAOS;
    std::string cause = attacker_subject_name(DESC_NOCAP_THE);
    std::string hand;
    int source;
    if (attacker->atype() == ACT_PLAYER)
    {
        // NON_MONSTER stands for the player as the source, since they have no monster index.
        source = NON_MONSTER;
        if (chaos_weapon)
        {
            cause = "a chaos effect from "
                    + weapon_name(DESC_NOCAP_YOUR, ISFLAG_CURSE_KNOWN | ISFLAG_PLUSES_KNOWN
                                                       | ISFLAG_COSMETIC_MASK | ISFLAG_RACIAL_MASK);
            // The weapon is passed on as the thing in hand only when the wielder is the one
            // struck; otherwise the string stays empty.
            if (miscast_target == attacker)
                hand = weapon_name(DESC_PLAIN, ISFLAG_CURSE_KNOWN | ISFLAG_PLUSES_KNOWN);
        }
    }
    else
    {
        source = attacker->monster_index();
        if (chaos_weapon && miscast_target == attacker && you.can_see(attacker))
            hand = weapon_name(DESC_PLAIN, ISFLAG_CURSE_KNOWN | ISFLAG_PLUSES_KNOWN);
    }

    spell_miscast(miscast_target, source, miscast_type, miscast_level, cause, NO_EFFECT_NEVER, 0, hand,
                  false);
    miscast_level = -1;
}
