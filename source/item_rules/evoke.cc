// The evoke command: which item, whether it can be evoked, and what each
// class of item does when it is. The miscellaneous items live in
// item_rules/evoke_misc.cc.
#include "item_rules/evoke.h"

#include <algorithm>
#include <cstdlib>

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/melee.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/deck_commands.h"
#include "item_rules/evoke_misc.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/wands.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "magic/spl-book-menu.h"
#include "magic/spl-book.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-miscast.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/player_losses.h"
#include "player_rules/skills.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10532 $");

// The fixed artefacts with an evoked power, by their special value.
enum evocable_fixed_artefact
{
    FIXED_STAFF_OF_DUVADI = 189,
    FIXED_STAFF_OF_VEDAV_MU = 191,
    FIXED_STAFF_OF_DAVAROZO = 193,
    FIXED_SCEPTRE_OF_ZERAZAVE = 194
};

// What one evocation came to: whether the item did something, how much it
// exercises Evocations, and whether it turned out not to be evocable at
// all (no time then).
namespace
{
// The defaults describe an attempt that failed: evoke_command then prints that nothing happens and
// still spends the turn. Helpers therefore just return on a failed roll and fill in fields only on
// success.
struct evocation
{
    bool did_work = false;
    int practice = 0;
    bool unevokable = false;
};
} // namespace

static int evocations_skill() { return you.skills[SK_EVOCATIONS]; }

// ---------------------------------------------------------------------------
// Reaching weapons.

// The reach at a monster two cells away, or one adjacent. False when the
// player called it off or chose a cell out of reach, which costs nothing.
static bool _reaching_weapon_attack(const item_record& weapon)
{
    mpr("Attack whom?", MSGCH_PROMPT);
    target_choice choice;
    choose_target(choice, RESTRICT_CELL, TARG_ENEMY, 2, false, true, true, false);
    // False reaches evoke_command as a cancellation, which ends the command without a message or a
    // turn.
    if (!choice.valid)
        return false;
    if (choice.is_self || choice.target == you.pos())
    {
        stock_message(STOCK_UNTHINKING_ACT);
        return false;
    }

    const coord_def target = choice.target;
    const int dx = std::abs(target.x - you.pos().x);
    const int dy = std::abs(target.y - you.pos().y);
    // Each axis is limited separately, so an offset of (2,1) or (2,2) is in reach while (3,0) is
    // not.
    if (dx > 2 || dy > 2)
    {
        mpr("Your weapon cannot reach that far!");
        return false;
    }
    if (!player_sees_cell_no_trans(target))
    {
        mpr("There's a wall in the way.");
        return false;
    }

    const int victim = mgrd(target);
    // Striking at an empty cell is a real attempt: it returns true and costs the turn, unlike the
    // refusals above.
    if (victim == NON_MONSTER)
    {
        mpr("You attack empty space.");
        return true;
    }
    // Both offsets below 2 mean an adjacent monster, which gets an ordinary attack with no roll
    // for a creature in between.
    if (dx < 2 && dy < 2)
    {
        player_attacks_monster(victim, false);
        return true;
    }

    // A creature between the player and a target in a straight line may be
    // in the way; two-handed reach gets past it more often. A diagonal
    // reach passes beside the middle cell.
    const coord_def middle(std::max(you.pos().x, target.x) - dx / 2,
                           std::max(you.pos().y, target.y) - dy / 2);
    // The middle cell matters only for a straight reach. With the player at (10,10) and the target
    // at (8,10), dx is 2 and the larger x is 10, giving 10 - 1 = 9 and so the cell (9,10).
    const bool straight = dx == 0 || dy == 0;
    if (straight && mgrd(middle) != NON_MONSTER)
    {
        const int hands = weapon_hands_at_size(OBJ_WEAPONS, weapon.sub_type,
                                               player_body_size(PSIZE_TORSO, false));
        // One hand gives 8 chances in 40 to get past the creature, two hands 11 in 40. Failing
        // still returns true, so the turn is spent.
        if (!x_in_y_chance(5 + 3 * hands, 40))
        {
            mpr("You could not reach far enough!");
            return true;
        }
    }
    mpr("You reach to attack!");
    const bool attacked = player_attacks_monster(victim, false);
    // The cell is read again because the attack may have removed the victim; the old index must
    // not be used for the mimic check.
    if (attacked && mgrd(target) != NON_MONSTER && mons_is_mimic(menv[mgrd(target)].type))
        alert_mimic(menv[mgrd(target)]);
    return true;
}

// ---------------------------------------------------------------------------
// The fixed artefacts.

static void _staff_of_vedav_mu(evocation& ev)
{
    // Full magic stops it outright. Otherwise the roll of 0 to 24 must not exceed the skill: 1
    // chance in 25 at skill 0, 10 in 25 at skill 9, certain from 24.
    if (you.mp >= you.mp_max || random2(25) > evocations_skill())
        return;
    mpr("Magical energy flows into your mind!");
    // At skill 9 this restores 6 to 10 points: 3, plus 0 to 4, plus a third of the skill.
    player_inc_mp(3 + random2(5) + evocations_skill() / 3);
    spend_nutrition(50);
    ev.did_work = true;
    ev.practice = 1;
    // The backlash is rolled only after the magic has been granted, so it comes on top of a
    // success and never replaces it.
    if (one_chance_in(3))
    {
        const int failure = random2(70);
        const int power = random2(9);
        spell_miscast(&you, NON_MONSTER, SPTYP_DIVINATION, power, failure, "the Staff of Vedav Mu",
                      1, 0, "", true);
    }
}

static void _staff_of_duvadi(evocation& ev)
{
    // The magic is checked before the roll and paid only after it, so a failed roll costs no magic
    // points. Skill 0 passes 1 time in 6, skill 5 and above always.
    if (!player_has_enough_mp(4, true) || random2(6) > evocations_skill())
        return;
    player_dec_mp(4);
    spend_nutrition(50);
    ev.did_work = true;
    ev.practice = 1;
    const int power = 10 + 8 * evocations_skill();
    perform_spell(SPELL_DUVADIS_TOXIC_RADIANCE, power, false);
    // A bonus bolt at the same power and no further cost: 6 chances in 10 at skill 5, certain from
    // skill 9.
    if (x_in_y_chance(evocations_skill() + 1, 10))
        perform_spell(SPELL_VENOM_BOLT, power, false);
}

static void _staff_of_davarozo(evocation& ev)
{
    // No skill roll here; only the player's state and reserves decide. Skill matters later, as the
    // power of the hellfire.
    if (you.duration[DUR_DEATHS_DOOR] || !player_has_enough_hp(11, true)
        || !player_has_enough_mp(5, true))
    {
        return;
    }
    mpr("You feel the staff feeding on your energy!");
    player_dec_hp(5 + random2avg(19, 2), false, "Staff of Davarozo");
    player_dec_mp(2 + random2avg(5, 2));
    spend_nutrition(100);
    perform_spell(SPELL_HELLFIRE, 8 * evocations_skill(), false);
    ev.did_work = true;
    ev.practice = coinflip() ? 2 : 1;
}

// The sceptre summons one of its demons, hostile to the player who dared.
static void _sceptre_summons_servant()
{
    placement_request request;
    request.type = one_chance_in(4) ? MONS_FIEND : random_demon_of_class(1);
    request.behaviour = BEH_HOSTILE;
    request.abj = 6;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.power = you.your_level;
    request.level_type = you.level_type;
    // The placement comes first because the message depends on it: -1 means that no demon could be
    // placed.
    if (create_monster_near(request, false) == -1)
        mpr("The air shimmers briefly.");
    else if (request.type == MONS_FIEND)
        mpr("\"Your arrogance condemns you, mortal!\"");
    else
        mpr("The Sceptre summons one of its servants.");
}

static void _sceptre_of_zerazave(evocation& ev)
{
    // One time in 21 it fails here, before any nutrition is spent or practice earned.
    if (one_chance_in(21))
        return;
    if (one_chance_in(20))
        _sceptre_summons_servant();
    else
    {
        // Pairs of weight and spell, ended by the 0. The weights add up to 240, so fire comes 114
        // times in 240 and hellfire 12 in 240, or one in 20.
        const int spell = choose_weighted(114, SPELL_BOLT_OF_FIRE, 57, SPELL_LIGHTNING_BOLT, 57,
                                          SPELL_BOLT_OF_DRAINING, 12, SPELL_HELLFIRE, 0);
        perform_spell(static_cast<spell_type>(spell), 8 * evocations_skill(), false);
    }
    // Charged alike for a spell and for a summoned demon, since both count as the sceptre having
    // worked.
    spend_nutrition(200);
    ev.did_work = true;
    ev.practice = 1;
}

static void _evoke_weapon(const item_record& weapon, evocation& ev, bool& cancelled)
{
    // Tested before the artefact check, so a fixed artefact with this brand would make the
    // reaching attack and not use its own power. Practice stays 0 for a reach.
    if (weapon_brand_of(weapon) == SPWPN_REACHING)
    {
        if (_reaching_weapon_attack(weapon))
            ev.did_work = true;
        else
            cancelled = true;
        return;
    }
    if (!is_fixed_artefact(weapon))
    {
        ev.unevokable = true;
        return;
    }
    // `special` is read as an artefact number only once is_fixed_artefact has confirmed the weapon
    // as one.
    switch (weapon.special)
    {
    case FIXED_STAFF_OF_VEDAV_MU:
        _staff_of_vedav_mu(ev);
        break;
    case FIXED_STAFF_OF_DUVADI:
        _staff_of_duvadi(ev);
        break;
    case FIXED_STAFF_OF_DAVAROZO:
        _staff_of_davarozo(ev);
        break;
    case FIXED_SCEPTRE_OF_ZERAZAVE:
        _sceptre_of_zerazave(ev);
        break;
    default:
        ev.unevokable = true;
        break;
    }
}

// ---------------------------------------------------------------------------
// Rods and the staff of channeling.

static void _channel_magic(item_record& staff, evocation& ev)
{
    // The chance is skill + 11 in 40: 11 in 40 at skill 0, 20 in 40 at skill 9, certain from 29.
    if (you.mp >= you.mp_max || !x_in_y_chance(evocations_skill() + 11, 40))
        return;
    mpr("You channel some magical energy.");
    player_inc_mp(1 + random2(3));
    spend_nutrition(50);
    ev.did_work = true;
    ev.practice = 1;
    // Only a successful channeling reveals the staff. The flags are set before the name is built,
    // so the message can show what has just been learned.
    if (!type_is_identified(staff))
    {
        set_item_id_state(staff, IDSTATE_KNOWN);
        set_item_ident_flags(staff, ISFLAG_IDENT_MASK);
        mpr_literal("You are wielding " + item_name(staff, DESC_NOCAP_A) + ".");
        more_prompt();
        you.redraw_weapon = true;
    }
}

static void _evoke_staff(int slot, evocation& ev, bool& cancelled)
{
    item_record& staff = you.inv[slot];
    if (item_is_rod(staff))
    {
        const int practice = evoke_rod_spell(slot);
        // -1 is the rod's sign for a cancelled spell; 0 is a valid result that works without
        // exercising the skill.
        if (practice == -1)
        {
            cancelled = true;
            return;
        }
        ev.did_work = true;
        ev.practice = practice;
    }
    else if (staff.sub_type == STAFF_CHANNELING)
        _channel_magic(staff, ev);
    else
        ev.unevokable = true;
}

// ---------------------------------------------------------------------------
// The command.

bool evoke_command(int slot)
{
    // Refusals for the player's state come before the prompt, so nobody picks an item in vain.
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    if (player_in_bat_form())
    {
        stock_message(STOCK_PRESENT_FORM);
        return false;
    }

    if (slot == -1)
    {
        slot = choose_inventory_item("Evoke which item? (* to show all)", 0, SELECT_EVOCABLE, true,
                                     true, true, 0, -1, nullptr, 'v');
        if (report_prompt_cancel(slot) || slot < 0)
            return false;
    }
    else if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot])
             || !confirm_inscribed_action(you.inv[slot], 'v'))
    {
        return false;
    }

    ASSERT(slot >= 0);
    const bool wielded = you.equip[EQ_WEAPON] == slot;
    item_record& item = you.inv[slot];
    // Refused before any state changes, so no turn passes. The wielding assertions below count on
    // this test having turned away weapons, staves and decks that are not in hand.
    if (!item_is_evocable(item, false, false, true))
        return false;

    evocation ev;
    bool cancelled = false;
    switch (item.base_type)
    {
    // Returns past the shared ending, so neither the turn flag nor Evocations practice is handled
    // here for wands.
    case OBJ_WANDS:
        // The wand keeps its own time: a shot called off costs nothing.
        zap_wand(slot);
        options.zap_evoke_reminder = false;
        return true;

    case OBJ_WEAPONS:
        ASSERT(wielded);
        _evoke_weapon(item, ev, cancelled);
        break;

    case OBJ_STAVES:
        ASSERT(wielded);
        _evoke_staff(slot, ev, cancelled);
        break;

    case OBJ_MISCELLANY:
        // Assumed to work until evoke_miscellany reports that it has no case for the kind; a false
        // result undoes it.
        ev.did_work = true;
        if (is_deck(item))
        {
            ASSERT(wielded);
            evoke_deck(item);
            ev.practice = 1;
        }
        else if (!evoke_miscellany(item, ev.practice))
        {
            ev.did_work = false;
            ev.unevokable = true;
        }
        break;

    default:
        ev.unevokable = true;
        break;
    }

    // Has to come before the message and the turn handling, or calling off a target would cost the
    // player a turn.
    if (cancelled)
        return false;

    if (!ev.did_work)
        stock_message(STOCK_NOTHING_HAPPENS);
    else if (ev.practice > 0)
        practise_skill(SK_EVOCATIONS, ev.practice);

    // Separates an item with no power from one whose power failed: both print the same message,
    // but only the failure uses up the turn.
    if (ev.unevokable)
        stop_repetition_no_turn(yorel_state);
    else
        you.turn_is_over = true;
    return ev.did_work;
}
