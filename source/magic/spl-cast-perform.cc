/*
 * Takes one player spell from request to result. perform_spell applies the refusals, asks for a
 * target, rolls for failure, and then looks up the spell's own case and hands it a
 * spell_cast_context. The target and beam are locals of perform_spell which the aiming step fills
 * and the case reads. The order carries the cost rule: a refusal or a cancelled prompt returns
 * CAST_ABORT before the roll, while a failed roll returns CAST_FAIL. An id without a spell table
 * row skips targeting and the roll, and ends in default_case if it has no case either.
 */
#include "magic/spl-cast-perform.h"

#include <string>

#include "actions/safety.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "config/macro.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/spell_table.h"
#include "magic/spl-book.h"
#include "magic/spl-cast-cases.h"
#include "magic/spl-cast.h"
#include "magic/spl-miscast.h"
#include "magic/spl-util-area.h"
#include "monster_rules/mon_cast.h"
#include "monsters/monster_record.h"
#include "player/food.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/stock_messages.h"
#include "player_rules/player_conditions.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10531 $");

// The first refusal that applies, with its message; false when none does.
static bool refuse_spell(spell_type spell, bool known)
{
    // The chain stops at the first match, so its order decides which message is shown when two
    // refusals hold. Necromutation skips the form test but still meets the blood test at the end.
    // A pointer still null afterwards lets the cast go on.
    const char* refusal = nullptr;
    if (known && player_is_unholy() && spell_has_school(spell, SPTYP_HOLY))
        refusal = "You can't use this type of magic!";
    else if (spell != SPELL_NECROMUTATION && player_cannot_use_spell(spell))
        refusal = "You cannot cast that spell in your current form!";
    else if (spell == SPELL_SYMBOL_OF_TORMENT && player_res_torment())
        refusal = "To torment others, one must first know what torment means. ";
    else if (species_is_alive_when_fed(you.species) && you.hunger_state <= HUNGER_SATIATED
             && spell_needs_living_blood(spell))
    {
        refusal = "Your current blood level is not sufficient to cast that spell.";
    }
    if (!refusal)
        return false;
    mpr(refusal);
    return true;
}

// Asks for the spell's target; false when the cast is off (the player
// cancelled or refused to aim at himself).
static bool request_target(spell_type spell, int power, unsigned flags, target_choice& spd,
                           beam& bolt, int& potion_slot)
{
    // A spot or square flag wins over a direction flag when a spell has both, because the cell
    // test comes first.
    const bool aims_at_cell = flags & (SPFLAG_AIM_SPOT | SPFLAG_AIM_SQUARE);
    const int restriction = aims_at_cell                     ? RESTRICT_CELL
                            : (flags & SPFLAG_AIM_DIRECTION) ? RESTRICT_DIRECTION
                                                             : RESTRICT_NONE;
    const char* prompt = spell_target_prompt(spell);

    // The potion is picked before aiming, and -1 calls the cast off. Evaporate does not get the
    // direction line printed here, but its prompt still goes to spell_direction.
    if (spell == SPELL_EVAPORATE)
    {
        potion_slot = evaporate_choose_potion();
        if (potion_slot == -1)
            return false;
    }
    else if (restriction == RESTRICT_DIRECTION)
        mpr(prompt ? prompt : "Which direction? ", MSGCH_PROMPT);

    // SPFLAG_INDIFFERENT outranks SPFLAG_BENEFICIAL; a spell with neither flag aims at enemies.
    const int mode = (flags & SPFLAG_INDIFFERENT)  ? TARG_ANY
                     : (flags & SPFLAG_BENEFICIAL) ? TARG_FRIEND
                                                   : TARG_ENEMY;
    if (!spell_direction(spd, bolt, restriction, mode, spell_range_at_power(spell, power),
                         !aims_at_cell, true, flags & SPFLAG_AREA_EFFECT, prompt,
                         flags & SPFLAG_OTHERS_ONLY))
    {
        return false;
    }

    // A visible enemy next to the player is reason enough to aim the cloud
    // at his own feet.
    if (spell == SPELL_MEPHITIC_CLOUD && spd.is_self && check_player_safety(false, false, true, 1)
        && !yesno("Really target yourself?", true, 'n', true, true))
    {
        return false;
    }

    // Set after spell_direction has handled the beam, so the spell's case gets this range whatever
    // the aiming left there.
    bolt.range = spell_range_at_power(spell, power);

    // spell_direction is told of SPFLAG_OTHERS_ONLY too, but a choice of the player himself is
    // still turned down here. Returning false makes perform_spell abort before the failure roll,
    // so the mistake costs nothing.
    if ((flags & SPFLAG_OTHERS_ONLY) && spd.is_self)
    {
        if (spell == SPELL_TELEPORT_OTHER || spell == SPELL_POLYMORPH_OTHER)
            mpr("Sorry, this spell works on others only.");
        else
            stock_message(STOCK_UNTHINKING_ACT);
        return false;
    }
    return true;
}

// A worn fire or ice ring betrays itself when it is the only unknown ring
// and no unknown staff could be the cause; then the schools' enhancement is
// felt.
static void identify_rings_and_feel_enhancement(spell_type spell)
{
    if (spell_has_school(spell, SPTYP_FIRE | SPTYP_ICE))
    {
        // Slot -1 means an empty hand and has to be tested before it indexes the pack.
        const item_record* wielded =
            you.equip[EQ_WEAPON] == -1 ? nullptr : &you.inv[you.equip[EQ_WEAPON]];
        const bool unknown_staff = wielded && wielded->base_type == OBJ_STAVES
                                   && !(wielded->flags & ISFLAG_PROPERTIES_KNOWN);
        if (!unknown_staff)
        {
            static const int ring_slots[2] = {EQ_LEFT_RING, EQ_RIGHT_RING};
            // Counting comes before identifying because two unknown rings leave the cause open: an
            // unknown fire ring beside another unknown ring gives 2, and neither is named. A lone
            // unknown ring gives 1, yet the second loop passes it over unless its type is fire or
            // ice.
            int unknown_rings = 0;
            for (int slot : ring_slots)
                if (equipped_item_effective(slot)
                    && !(you.inv[you.equip[slot]].flags & ISFLAG_PROPERTIES_KNOWN))
                {
                    ++unknown_rings;
                }
            if (unknown_rings == 1)
                for (int slot : ring_slots)
                {
                    if (you.equip[slot] == -1)
                        continue;
                    item_record& ring = you.inv[you.equip[slot]];
                    if ((ring.flags & ISFLAG_PROPERTIES_KNOWN)
                        || (ring.sub_type != RING_FIRE && ring.sub_type != RING_ICE))
                    {
                        continue;
                    }
                    // The type and this one ring are marked before item_name runs, so the message
                    // is built from the ring's new state.
                    set_type_id_state(OBJ_JEWELLERY, ring.sub_type, IDSTATE_KNOWN);
                    set_item_ident_flags(ring, ISFLAG_PROPERTIES_KNOWN);
                    mpr_literal("You are wearing: " + item_name(ring, DESC_INVENTORY_EQUIP));
                }
        }
    }

    const int enhanced = school_enhancement(spell_schools_of(spell));
    if (enhanced == 0)
        return;
    // The degree completes the article in the message, which is why two of them begin with "n": -3
    // gives "You feel an extraordinarily numb sensation." and 2 gives "You feel a strong surge of
    // power!" At 1 or -1 it stays empty.
    const char* degree = "";
    switch (enhanced)
    {
    case -3:
        degree = "n extraordinarily";
        break;
    case -2:
        degree = "n extremely";
        break;
    case 2:
        degree = " strong";
        break;
    case 3:
        degree = " huge";
        break;
    default:
        break;
    }
    mprf_channel(MSGCH_PLAIN, "You feel a%s %s", degree,
                 enhanced < 0 ? "numb sensation." : "surge of power!");
}

// The failure roll; true when the spell is miscast, with the result in
// `result`.
static bool rolls_miscast(spell_type spell, spell_cast_result& result)
{
    int roll = random2avg(100, 3);

    const unsigned char spite = you.penance[GOD_ZOR_UZOD];
    // Spite needs penance with this god while the player does not follow him. It strikes one roll
    // in twenty, and one strike in twelve lowers the penance, about one roll in 240. With penance
    // 30 the roll becomes -30, so a failure rate of 10 is missed by 40.
    if (you.religion != GOD_ZOR_UZOD && spite && one_chance_in(20))
    {
        god_speaks(GOD_ZOR_UZOD, "You feel a surge of divine spite.");
        // A negative roll fails whatever the chance.
        roll = -spite;
        if (one_chance_in(12))
            reduce_penance(GOD_ZOR_UZOD, 1);
    }

    const int fail = spell_failure_rate(spell);

    // This overwrites the roll made above, spite included. Half the rate less one lies below the
    // rate, so the mapping spell fails: a rate of 40 gives a roll of 19, missed by 21, and even a
    // rate of 0 gives -1.
    if ((env.level_flags & BFLAG_NO_MAGIC_MAP) && (spell_flags_of(spell) & SPFLAG_MAPPING))
    {
        mpr("The warped magic of this place twists your spell in on itself!", MSGCH_WARN);
        roll = fail / 2 - 1;
    }

    // A roll equal to the rate succeeds. Below it, the gap fail - roll sets the strength of the
    // miscast further down.
    if (roll >= fail)
        return false;

    spell_cast_side_effects(spell, true);
    mpr("You miscast the spell.");
    flush_input_buffer(FLUSH_ON_FAILURE);
    tutorial_hint(TEV_MISCAST);

    // Set before the piety test because both ways out return true. A follower without penance
    // escapes at piety 100 with 101 chances in 150, and from 149 on for certain. That spares him
    // the contamination and the miscast effect, but the cast has still failed.
    result = CAST_FAIL;
    if (you.religion == GOD_ZOR_UZOD && !player_has_penance() && you.piety >= 100
        && x_in_y_chance(you.piety + 1, 150))
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return true;
    }

    const int level = spell_mp_cost(spell);
    // Contamination grows with the miss and with the square of the level: level 5 missed by 20
    // gives 25 * 20 + 250 = 750, to be divided by 500.
    magic_contamination(divide_random_round(level * level * (fail - roll) + 250, 500), true, false);
    spell_miscast(&you, NON_MONSTER, spell, level, fail - roll, "", 0, 0, "", true);
    return true;
}

// A wizard tries a monster-only spell: a friendly stand-in monster on his
// cell casts it, and is gone at once.
static void cast_as_dummy_monster(spell_type spell, const target_choice& spd, beam& bolt)
{
    if (mgrd(you.pos()) != NON_MONSTER)
    {
        mpr("Couldn't try casting monster spell because you're on top of a monster.");
        return;
    }
    // Type -1 marks a free slot; the first one found is borrowed until reset_monster below.
    int index = -1;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type == -1)
        {
            index = i;
            break;
        }
    if (index == -1)
    {
        mpr("Couldn't try casting monster spell because there is no empty monster slot.");
        return;
    }

    mpr("Invalid player spell, attempting to cast it as monster spell.");
    monsters& mon = menv[index];
    mon.given_name = "Dummy Monster";
    mon.type = MONS_HUMAN;
    mon.hp = you.hp;
    mon.hit_dice = you.experience_level;
    mon.flags = 0x913;
    mon.attitude = ATT_FRIENDLY;
    mon.behaviour = BEH_SEEK;
    mon.position = you.pos();
    mon.target = spd.target;
    // The foe is the monster on the chosen cell, else the player if he aimed at himself, else
    // nobody. in_bounds is tested first because the cell then indexes the monster grid.
    if (!spd.is_target)
        mon.foe = MHITNOT;
    else if (in_bounds(spd.target) && mgrd(spd.target) != NON_MONSTER)
        mon.foe = mgrd(spd.target);
    else
        mon.foe = spd.is_self ? MHITYOU : MHITNOT;

    mgrd(you.pos()) = static_cast<uint16_t>(index);
    monster_cast_spell(mon, bolt, spell, true);
    reset_monster(mon);
}

// Spells without a case of their own.
static spell_cast_result default_case(spell_type spell, bool allow_failure, bool known,
                                      const target_choice& spd, beam& bolt)
{
    if (you.wizard && !allow_failure && known && (spell_flags_of(spell) & SPFLAG_MONSTER_ONLY))
    {
        cast_as_dummy_monster(spell, spd, bolt);
        return CAST_SUCCESS;
    }
    if (known)
        mprf_channel(MSGCH_ERROR, "Spell '%s' is not a player castable spell.",
                     spell_name_of(spell));
    else
        mpr("Invalid spell!", MSGCH_ERROR);
    return CAST_ABORT;
}

spell_cast_result perform_spell(spell_type spell, int power, bool allow_failure)
{
    ASSERT(!yorel_state.arena);
    // A wizard cast without failure skips refuse_spell and may use spells flagged SPFLAG_TESTING,
    // which the assertion below forbids to other casts.
    const bool wiz_cast = yorel_state.prev_cmd == CMD_WIZARD && !allow_failure;
    target_choice spd;
    beam bolt;

    // An id without a row of the spell table has no schools, flags or level:
    // it asks for nothing and is not rolled for.
    const bool known = is_valid_spell(spell);

    if (!wiz_cast && refuse_spell(spell, known))
        return CAST_ABORT;

    const unsigned flags = known ? spell_flags_of(spell) : 0;
    ASSERT(wiz_cast || !(flags & SPFLAG_TESTING));

    int potion_slot = -1;
    // Aiming comes before the ring check and the failure roll, so cancelling it neither reveals a
    // ring nor risks a miscast.
    if ((flags & SPFLAG_TARGETING_MASK) && spell != SPELL_PORTAL_PROJECTILE
        && !request_target(spell, power, flags, spd, bolt, potion_slot))
    {
        return CAST_ABORT;
    }

    if (known && (power == 0 || allow_failure))
        identify_rings_and_feel_enhancement(spell);

    // A power other than 0 is kept as given, even when failure is allowed.
    if (known && power == 0)
        power = spell_power_of(spell, true, false);

    // While a god acts, his id goes to the case and check_repeat stays false, even if the last
    // command was a cast.
    const bool god_acting = yorel_state.is_god_acting();
    const int god = god_acting ? yorel_state.acting_god() : GOD_NO_GOD;
    const bool check_repeat = yorel_state.prev_cmd == CMD_CAST_SPELL && !god_acting;

    spell_cast_result failed = CAST_FAIL;
    if (known && allow_failure && rolls_miscast(spell, failed))
        return failed;

    // Looked up after the roll, so a known spell without a case can still be miscast before
    // default_case turns it down.
    const spell_case effect = spell_case_for(spell);
    if (!effect)
        return default_case(spell, allow_failure, known, spd, bolt);

    // The context refers to spd and bolt, which end with this call; a case must not keep those
    // references for later.
    spell_cast_context cast{spell, power, spd, bolt, god, check_repeat, potion_slot};
    const spell_cast_result result = effect(cast);
    if (result != CAST_SUCCESS)
        return result;

    // Reached on success alone. A miscast has made its own call with true inside rolls_miscast,
    // and an aborted case returns above without one.
    spell_cast_side_effects(spell, false);
    return CAST_SUCCESS;
}
