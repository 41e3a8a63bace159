// Rings and amulets. Jewellery changes at once, in half an action; only a
// swap, where a worn piece comes off to make room, queues the new piece for
// a turn. A failure in a swap after the old piece came off leaves it off.
#include "item_rules/jewellery.h"

#include <string>

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/artefact_equip.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/item_value.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/abl-show.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/player_losses.h"
#include "religion/xom.h"

// Puts rings and amulets on and takes them off, keeping you.equip, which holds a pack slot or -1
// per equipment slot, in step with the player's stats and what is known of the piece. The two
// commands go through put_on_or_refuse and remove_or_refuse, and their wrappers stop a repeated
// command when nothing was done. Putting on into a free slot fills you.equip and then calls
// jewellery_wear_effects; taking off clears it and then calls remove_ring_effects. With no free
// slot, a worn piece is first removed through remove_jewellery and the new one is queued as a
// delay.
REVISION("$Rev: 10470 $");

namespace
{
// Marks in a random artefact's props that it has been worn before. Other pieces keep this in their
// id state instead.
constexpr const char* JEWELLERY_TRIED_KEY = "jewellery_tried";

bool valid_pack_slot(int slot)
{
    // The range is tested first, as the slot is used as an index right after.
    return slot >= 0 && slot < ENDOFPACK && is_valid_item(you.inv[slot]);
}

// The equipment slot (left ring, right ring, amulet) holding the pack slot,
// or -1.
int jewellery_slot_of(int slot)
{
    for (int eq : {EQ_LEFT_RING, EQ_RIGHT_RING, EQ_AMULET})
        if (you.equip[eq] == slot)
            return eq;
    return -1;
}

bool cursed_gloves_worn()
{
    const int gloves = you.equip[EQ_GLOVES];
    // An empty slot is -1 and must be caught before it is used as an index.
    return gloves != -1 && item_cursed(you.inv[gloves]);
}

bool is_xom_gift(const item_record& item)
{
    int god = GOD_NO_GOD;
    // origin_is_god_gift fills in the god, so the comparison has to come second.
    return origin_is_god_gift(item, &god) && god == GOD_XOM;
}

// A stat ring's bonus is the signed low byte of its plus.
int stat_bonus(const item_record& item) { return static_cast<int8_t>(item.plus & 0xff); }

int ring_stat(int sub_type)
{
    // Everything that is not strength or dexterity counts as intelligence, so call this and
    // ring_stat_property only for the three stat rings.
    return sub_type == RING_STRENGTH ? STAT_STR : sub_type == RING_DEXTERITY ? STAT_DEX : STAT_INT;
}

artefact_prop_type ring_stat_property(int sub_type)
{
    return sub_type == RING_STRENGTH    ? RAP_STRENGTH
           : sub_type == RING_DEXTERITY ? RAP_DEXTERITY
                                        : RAP_INTELLIGENCE;
}

// Asks which of the two worn rings makes room for the new one: the pack
// slot of the chosen ring, or -1 when the player backs out.
int ask_ring_to_remove(const item_record& new_ring)
{
    // Both ring slots must be filled, as they are used as indexes below without a test for -1.
    const int left = you.equip[EQ_LEFT_RING];
    const int right = you.equip[EQ_RIGHT_RING];
    const int left_key = index_to_letter(left);
    const int right_key = index_to_letter(right);

    mesclr();
    mpr_literal(format_whole("Wearing %s.", item_name(new_ring, DESC_NOCAP_A).c_str()));
    mpr(make_stringf("You're wearing two rings. Remove which one? (%c/%c/<</>/Esc)", left_key,
                     right_key),
        MSGCH_PROMPT);
    mpr_literal(format_whole(" < or %s", item_name(you.inv[left], DESC_INVENTORY).c_str()));
    mpr_literal(format_whole(" > or %s", item_name(you.inv[right], DESC_INVENTORY).c_str()));

    int key;
    {
        // The braces keep the mouse mode changed only while a key is awaited; the guard's end
        // restores it before the answer is handled.
        const mouse_mode_guard mode(MOUSE_ANY_KEY);
        do
        {
            key = getch_default();
            // No key to be had (the input has ended) counts as Esc.
            if (key < 0)
                key = ESCAPE;
        } while (key != left_key && key != right_key && key != '<' && key != '>' && key != ESCAPE
                 && key != ' ');
    }
    mesclr();

    if (key == ESCAPE || key == ' ')
    {
        stock_message(STOCK_OK_THEN);
        return -1;
    }
    // Only the two letters and the two arrows are left by now, so whatever does not mean the left
    // ring means the right one.
    const int chosen = key == left_key || key == '<' ? left : right;
    if (!confirm_inscribed_action(you.inv[chosen], 'R'))
    {
        stock_message(STOCK_OK_THEN);
        return -1;
    }
    return chosen;
}

// Two rings of one kind with the same pluses, neither an artefact: the
// player would not care which one comes off.
bool rings_alike(const item_record& a, const item_record& b)
{
    // The curse is not compared, so two alike rings may still differ in it. The caller has to pick
    // one that can come off.
    return a.sub_type == b.sub_type && a.plus == b.plus && a.plus2 == b.plus2 && !is_artefact(a)
           && !is_artefact(b);
}

bool put_on_or_refuse(int slot)
{
    // The checks on form, pack and berserk come before the prompt, so the player is not asked for
    // a piece that could not be put on anyway. puton_jewellery_item does not repeat them for the
    // new piece.
    if (player_in_bat_form())
    {
        mpr("You can't put on anything in your present form.");
        return false;
    }
    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return false;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    if (slot == -1)
    {
        slot = choose_inventory_item("Put on which piece of jewellery?", 0, OBJ_JEWELLERY, true,
                                     options.auto_list, true, 0, -1, nullptr, 'P');
        if (report_prompt_cancel(slot))
            return false;
    }
    return puton_jewellery_item(slot);
}

bool remove_or_refuse(int slot, bool named)
{
    if (player_in_bat_form())
    {
        mpr("You can't wear or remove anything in your present form.");
        return false;
    }
    // only_piece ends up as the last worn piece found, and is used only when the count is exactly
    // one.
    int worn = 0;
    int only_piece = -1;
    for (int eq : {EQ_LEFT_RING, EQ_RIGHT_RING, EQ_AMULET})
        if (you.equip[eq] != -1)
        {
            ++worn;
            only_piece = you.equip[eq];
        }
    if (worn == 0)
    {
        mpr("You aren't wearing any rings or amulets.");
        return false;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    // With no amulet worn all worn pieces are rings under the gloves, so no choice could succeed
    // and the command is refused before asking.
    if (cursed_gloves_worn() && you.equip[EQ_AMULET] == -1)
    {
        mpr("You can't take your gloves off to remove any rings!");
        return false;
    }

    // With a single piece worn there is nothing to choose: it replaces the slot passed in, and no
    // prompt is shown.
    if (worn == 1)
        slot = only_piece;
    else
    {
        if (slot == -1)
        {
            slot = choose_inventory_item("Remove which piece of jewellery?", 0, OBJ_JEWELLERY, true,
                                         options.auto_list, true, 0, -1, nullptr, 'R');
            if (report_prompt_cancel(slot))
                return false;
        }
        // Guards the index on the next check, since the slot may come from the caller and need not
        // be a pack slot.
        if (slot < 0 || slot >= ENDOFPACK)
        {
            mpr("You aren't wearing that.");
            return false;
        }
        if (you.inv[slot].base_type != OBJ_JEWELLERY)
        {
            mpr("That isn't a piece of jewellery.");
            return false;
        }
    }
    const int eq = jewellery_slot_of(slot);
    if (eq == -1)
    {
        mpr("You aren't wearing that.");
        return false;
    }

    item_record& piece = you.inv[slot];
    if (!confirm_inscribed_action(piece, 'R'))
    {
        stock_message(STOCK_OK_THEN);
        return false;
    }
    // The earlier glove check let the command through if an amulet was worn; now that the piece is
    // settled, a ring still has to be refused.
    if (cursed_gloves_worn() && eq != EQ_AMULET)
    {
        mpr("You can't take your gloves off to remove any rings!");
        return false;
    }
    // The failed attempt shows the curse, so it is marked as known although the piece stays on and
    // no turn is used.
    if (item_cursed(piece))
    {
        if (named)
            mpr_literal(item_name(piece, DESC_CAP_YOUR) + " is stuck to you!");
        else
            mpr("It's stuck to you!");
        set_item_ident_flags(piece, ISFLAG_CURSE_KNOWN);
        return false;
    }
    // The last point at which the removal can be refused; below it the state changes.
    if (!equip_change_is_safe(piece, true, false))
        return false;

    // The slot is emptied first, so that what remove_ring_effects recomputes is worked out with
    // the piece already off.
    you.equip[eq] = -1;
    remove_ring_effects(piece, true);
    you.turn_is_over = true;
    // Halves whatever the action would cost, so 10 units become 5.
    you.time_taken /= 2;
    return true;
}

// A refused or cancelled command ends a repeated command.
bool end_repetition_unless_done(bool done)
{
    // A swap can fail after the old piece has come off. That used the turn, so the repetition goes
    // on even though the result is false.
    if (!done && !you.turn_is_over)
        yorel_state.stop_cmd_repetition();
    return done;
}
} // namespace

bool puton_jewellery(int slot) { return end_repetition_unless_done(put_on_or_refuse(slot)); }

bool remove_jewellery(int slot, bool named)
{
    return end_repetition_unless_done(remove_or_refuse(slot, named));
}

bool puton_jewellery_item(int slot)
{
    if (!valid_pack_slot(slot))
    {
        mpr("You can only put on jewellery.");
        return false;
    }
    item_record& item = you.inv[slot];

    if (jewellery_slot_of(slot) != -1)
    {
        if (options.equip_unequip)
            return !remove_jewellery(slot, false);
        mpr("You're already wearing that object!");
        return false;
    }
    // Tested before the item class, so any wielded object gets this message, jewellery or not.
    if (you.equip[EQ_WEAPON] == slot)
    {
        mpr("You are wielding that object.");
        return false;
    }
    if (item.base_type != OBJ_JEWELLERY)
    {
        mpr("You can only put on jewellery.");
        return false;
    }

    const bool amulet = jewellery_is_amulet(item);
    if (amulet && you.equip[EQ_AMULET] != -1)
    {
        const int worn = you.equip[EQ_AMULET];
        // The order matters, as each step runs only if the one before succeeded. Removal takes
        // effect at once, so the safety check on the new amulet happens with the old one already
        // off.
        if (!confirm_inscribed_action(you.inv[worn], 'R') || !remove_jewellery(worn, true)
            || !equip_change_is_safe(item, false, false))
        {
            return false;
        }
        // The turn was already ended by remove_jewellery. The new piece is not in you.equip yet
        // and has no effect until the delay has run.
        queue_delay(DELAY_JEWELLERY_ON, 1, slot);
        return true;
    }

    if (!amulet && cursed_gloves_worn())
    {
        mpr("You can't take your gloves off to put on a ring!");
        return false;
    }

    if (!amulet && you.equip[EQ_LEFT_RING] != -1 && you.equip[EQ_RIGHT_RING] != -1)
    {
        const item_record& left = you.inv[you.equip[EQ_LEFT_RING]];
        const item_record& right = you.inv[you.equip[EQ_RIGHT_RING]];
        // Refused only when both are stuck. With one cursed ring the swap is still possible,
        // through the other.
        if (item_cursed(left) && item_cursed(right))
        {
            mpr("You're already wearing two cursed rings!");
            return false;
        }
        int replaced;
        // Alike rings need no question: the left one goes, unless it is cursed, and then the right
        // one, which cannot be cursed too after the check above.
        if (rings_alike(left, right))
            replaced = item_cursed(left) ? you.equip[EQ_RIGHT_RING] : you.equip[EQ_LEFT_RING];
        else
        {
            replaced = ask_ring_to_remove(item);
            if (replaced == -1)
                return false;
        }
        if (!remove_jewellery(replaced, false) || !equip_change_is_safe(item, false, false))
            return false;
        queue_delay(DELAY_JEWELLERY_ON, 1, slot);
        return true;
    }

    if (!equip_change_is_safe(item, false, false))
        return false;

    // The swaps above have returned by now, so a ring finds at least one free slot, the left one
    // first, and an amulet finds its slot empty.
    const int eq = amulet                          ? EQ_AMULET
                   : you.equip[EQ_LEFT_RING] == -1 ? EQ_LEFT_RING
                                                   : EQ_RIGHT_RING;
    // Counted before the piece is in its slot, so that a higher count afterwards means the piece
    // brought an ability and the hint is due.
    const int talents_before = player_talent_count();
    // Set before the effects run, so that they see the piece as worn.
    you.equip[eq] = static_cast<int8_t>(slot);
    jewellery_wear_effects(item);
    if (options.tutorial.events_left > 0 && player_talent_count() > talents_before)
        tutorial_hint(TEV_ITEM_ABILITY);
    you.turn_is_over = true;
    you.time_taken /= 2;
    return true;
}

void jewellery_wear_effects(item_record& item)
{
    // What the player knew is read now, because the steps below identify the piece and the tests
    // on the feeling and on Xom's interest need the state before that.
    const bool artefact = is_random_artefact(item);
    const bool pluses_known_before = item.flags & ISFLAG_PLUSES_KNOWN;
    const bool curse_known_before = item_known_cursed(item);
    // Known junk: a kind the player knows to be worth next to nothing.
    const bool known_junk = type_is_identified(item) && shop_price_of(item, false) <= 2;

    // Tried is the least that wearing teaches. The cases below raise it to known or name an
    // artefact property; RAP_NUM_PROPERTIES stands for none.
    item_type_id_state state = IDSTATE_TRIED;
    artefact_prop_type learnt = RAP_NUM_PROPERTIES;
    bool pluses_learnt = false;

    // The feeling a ring with a bonus gives: a random artefact whose pluses
    // are not yet known only hints at its sign; anything else is known.
    const auto bonus_ring = [&](const char* better, const char* worse)
    {
        // A bonus of 0 gives no feeling, so the piece remains merely tried and its pluses are not
        // counted as learnt.
        if (item.plus == 0)
            return;
        if (artefact && !pluses_known_before)
            mpr(make_stringf("You feel %s.", item.plus > 0 ? better : worse));
        else
            state = IDSTATE_KNOWN;
        pluses_learnt = true;
    };
    // A kind whose effect shows at once: the artefact learns its property,
    // anything else its type.
    const auto shows = [&](artefact_prop_type prop)
    {
        if (artefact)
            learnt = prop;
        else
            state = IDSTATE_KNOWN;
    };

    switch (item.sub_type)
    {
    case RING_PROTECTION:
        you.redraw_armour_class = true;
        bonus_ring("well-protected", "more vulnerable");
        break;
    case RING_EVASION:
        you.redraw_evasion = true;
        bonus_ring("nimbler", "more awkward");
        break;
    case RING_STRENGTH:
    case RING_DEXTERITY:
    case RING_INTELLIGENCE:
        // With a bonus of 0 no stat changes and nothing is learnt. Otherwise the change shows the
        // kind and the pluses at once.
        if (item.plus != 0)
        {
            modify_stat_by_item(ring_stat(item.sub_type), stat_bonus(item), false, item, false);
            shows(ring_stat_property(item.sub_type));
            pluses_learnt = true;
        }
        break;
    case RING_SEE_INVISIBLE:
        if (type_is_identified(item))
            pause_autopickup(false);
        break;
    case RING_INVISIBILITY:
        if (!you.duration[DUR_INVIS])
            mpr("You become transparent for a moment.");
        shows(RAP_INVISIBLE);
        break;
    case RING_TELEPORTATION:
        // If equipment already gives the property, the message is left out, but the kind is learnt
        // all the same. Levitation and rage work the same way.
        if (!equipment_property_total(RAP_CAN_TELEPORT, true))
            mpr("You feel slightly jumpy.");
        shows(RAP_CAUSE_TELEPORTATION);
        break;
    case RING_MAGICAL_POWER:
        mpr("You feel your mana capacity increase.");
        recompute_max_mp();
        shows(RAP_MAGICAL_POWER);
        break;
    case RING_LEVITATION:
        if (!equipment_property_total(RAP_LEVITATE, true))
        {
            mpr(player_airborne() ? "You feel vaguely more buoyant than before."
                                  : "You feel buoyant.");
        }
        shows(RAP_LEVITATE);
        break;
    case AMU_RAGE:
        if (!equipment_property_total(RAP_BERSERK, true))
            mpr("You feel a brief urge to hack something to bits.");
        shows(RAP_BERSERK);
        break;
    case AMU_THE_GOURMAND:
        // Cleared here and again on removal, so that time built up with one wearing does not carry
        // over to the next.
        you.duration[DUR_GOURMAND] = 0;
        break;
    case AMU_CONTROLLED_FLIGHT:
        // The effect can be noticed only while levitating, and only by a player who does not have
        // it without the amulet.
        if (you.duration[DUR_LEVITATION]
            && !player_has_intrinsic_amulet_effect(AMU_CONTROLLED_FLIGHT))
            state = IDSTATE_KNOWN;
        break;
    default:
        break;
    }

    if (artefact)
    {
        artefact_property_messages(item, false);
        // Learnt pluses are marked only if one of them differs from 0. The id state is not used
        // for artefacts, which learn property by property.
        if (pluses_learnt && (item.plus != 0 || item.plus2 != 0))
            item.flags |= ISFLAG_PLUSES_KNOWN;
        if (learnt != RAP_NUM_PROPERTIES)
            artefact_learn_property(item, learnt);
        // The type is checked before reading, as the entry need not hold a bool. If it does not,
        // it is erased below and made anew.
        const bool tried = item.props.exists(JEWELLERY_TRIED_KEY)
                           && item.props[JEWELLERY_TRIED_KEY].get_type() == SV_BOOL
                           && item.props[JEWELLERY_TRIED_KEY].get_bool();
        if (!tried)
        {
            item.props.erase(JEWELLERY_TRIED_KEY);
            item.props[JEWELLERY_TRIED_KEY].get_bool() = true;
        }
    }
    else
    {
        // A kind that showed itself leaves nothing open, so a piece that is not an artefact
        // becomes fully identified; one merely tried gets no flags here.
        set_item_id_state(item, state);
        if (state == IDSTATE_KNOWN)
            set_item_ident_flags(item, ISFLAG_IDENT_MASK);
    }

    if (item_cursed(item))
    {
        mpr(make_stringf("Oops, that %s feels deathly cold.",
                         jewellery_is_amulet(item) ? "amulet" : "ring"));
        tutorial_hint(TEV_CURSED_ITEM);
        // Xom is least amused when the player could have known better, and most when the cursed
        // piece was a gift of his own. Known junk has a price of at most 2; known jewellery is
        // worth 7 per point, so a single piece gets there only with no points left, such as a ring
        // of hunger at -50.
        if (curse_known_before || known_junk)
            raise_xom_interest(32);
        else
            raise_xom_interest(is_xom_gift(item) ? 128 : 64);
    }

    // Wearing settles the question of the curse whether there is one or not. It is marked before
    // the name is printed, so that the line can show it.
    set_item_ident_flags(item, ISFLAG_CURSE_KNOWN);
    mpr_literal(item_name(item, DESC_INVENTORY_EQUIP));
}

void remove_ring_effects(const item_record& item, bool announce)
{
    if (announce)
    {
        // The option is switched off only while the name is built and put back at once.
        const bool show_uncursed = options.show_uncursed;
        options.show_uncursed = false;
        const std::string name = item_name(item, DESC_NOCAP_YOUR);
        options.show_uncursed = show_uncursed;
        mpr_literal("You remove " + name + ".");
    }

    switch (item.sub_type)
    {
    case RING_PROTECTION:
        you.redraw_armour_class = true;
        break;
    case RING_EVASION:
        you.redraw_evasion = true;
        break;
    case RING_STRENGTH:
    case RING_DEXTERITY:
    case RING_INTELLIGENCE:
        // Takes back exactly what wearing added, from the same low byte of the plus, so the plus
        // must not change while the ring is worn.
        modify_stat_by_item(ring_stat(item.sub_type), -stat_bonus(item), false, item, true);
        break;
    case RING_MAGICAL_POWER:
        // Only the message belongs here; the new maximum is worked out at the end of the method.
        mpr("You feel your mana capacity decrease.");
        break;
    case AMU_THE_GOURMAND:
        you.duration[DUR_GOURMAND] = 0;
        break;
    default:
        break;
    }

    if (is_random_artefact(item))
        artefact_property_loss_messages(item);
    // Done for each kind, since any random artefact may have changed the maximum, and not just the
    // ring of magical power.
    recompute_max_mp();
}
