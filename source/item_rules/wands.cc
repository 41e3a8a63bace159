// Zapping wands: the zap a wand fires, aiming by the wand's default mode,
// the tracer that lets the player call a shot off, charges and the zap
// counter, and what a shot teaches of the wand's kind and charges.
#include "item_rules/wands.h"

#include "actions/interrupts.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/zap.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_knowledge.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/skills.h"
#include "religion/xom.h"

REVISION("$Rev: 10580 $");

// Values of a wand's zap counter (`plus2`) below 0.
constexpr int ZAPCOUNT_EMPTY = -1;
// A shot turns either of these two values into 0 and then counts itself, so the counter goes from
// -3 or -4 to 1.
constexpr int ZAPCOUNT_RECHARGED = -3;
constexpr int ZAPCOUNT_MAX_CHARGED = -4;

// The argument is ignored: every zap gets the same range, equal to the one used for an
// unidentified wand.
int zap_type_range(int) { return 8; }

int unidentified_wand_range() { return 8; }

// Which monsters the targeting keys stop at for a wand the player knows.
static int _known_wand_mode(int kind)
{
    switch (kind)
    {
    case WAND_HASTING:
    case WAND_INVISIBILITY:
        return TARG_FRIEND;
    case WAND_HEALING:
        // For a follower of this god, hostile monsters are also worth stopping at with healing.
        return you.religion == GOD_VEDIREDI ? TARG_ANY : TARG_FRIEND;
    case WAND_DIGGING:
    case WAND_TELEPORTATION:
        return TARG_ANY;
    default:
        return TARG_ENEMY;
    }
}

// Checks that the player can zap, picks and aims the wand, runs a tracer, fires, then updates
// charges and knowledge. Returns before the shot cost no turn, except for the try that finds the
// wand empty. A slot of -1 asks for the item; any other value is used directly as an index into
// the pack.
void zap_wand(int slot)
{
    if (you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT)
    {
        stock_message(STOCK_PRESENT_FORM);
        return;
    }
    beam zapping;

    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return;
    }

    if (slot == -1)
    {
        slot = choose_inventory_item("Zap which item?", 0, OBJ_WANDS, true, true, true, 0, -1,
                                     nullptr, 'Z');
        if (report_prompt_cancel(slot) || slot < 0)
            return;
    }

    // A reference, so the charge, counter and identification changes below land on the pack item
    // itself.
    item_record& wand = you.inv[slot];
    if (!is_valid_item(wand) || wand.base_type != OBJ_WANDS)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return;
    }
    if (you.equip[EQ_WEAPON] == slot)
        you.redraw_weapon = true;

    // The wand of random effects rolls its zap here, once a shot.
    const int zap = wand_zap_type(wand);
    const bool has_charges = wand.plus > 0;
    // Only a wand already found empty is refused here. One with no charges but another counter
    // value goes on to aiming, so the player does not learn early that it is spent.
    if (!has_charges && wand.plus2 == ZAPCOUNT_EMPTY)
    {
        mpr("This wand has no charges.");
        return;
    }

    // Both are read before the shot, because the identification step below changes them while
    // later tests need the earlier answers.
    const bool known = type_is_identified(wand);
    const bool tried = type_was_tried(wand);
    bool invisible_threat = false;
    const bool dangerous = monsters_threaten_player(&invisible_threat);

    int mode = TARG_ENEMY;
    if (!known)
        zapping.known_effect = false;
    else
        mode = _known_wand_mode(wand.sub_type);

    // The random wand keeps the unidentified range even when known, so aiming does not depend on
    // the zap already rolled.
    const int range = known && wand.sub_type != WAND_RANDOM_EFFECTS ? zap_type_range(zap)
                                                                    : unidentified_wand_range();
    print_current_target();

    target_choice choice;
    choose_target(choice, RESTRICT_NONE, mode, range, false, true, true, false);
    if (!choice.valid)
    {
        if (choice.cancelled)
            stock_message(STOCK_OK_THEN);
        return;
    }

    if (!has_charges)
    {
        // The counter learns that the wand is empty; the next try is
        // refused before aiming.
        stock_message(STOCK_NOTHING_HAPPENS);
        you.turn_is_over = true;
        wand.plus2 = ZAPCOUNT_EMPTY;
        return;
    }

    if (you.confused())
    {
        // Each offset lies in -6..6, so rolls of 9 and 6 shift the target by (3, 0). Two rolls of
        // 6 aim at the player. The chosen ray is dropped because it belongs to the old target.
        const int dx = random2(13) - 6;
        const int dy = random2(13) - 6;
        choice.target = you.pos() + coord_def(dx, dy);
        choice.chose_ray = false;
    }
    // Even a known random wand hides which zap was rolled, so the tracer must run with the generic
    // ray.
    if (wand.sub_type == WAND_RANDOM_EFFECTS)
        zapping.known_effect = false;

    zapping.source = you.pos();
    zapping.set_target(choice);
    const bool aimed_at_self = zapping.target == you.pos();

    if (!aimed_at_self)
    {
        zapping.range = range;
        const bool effect_known = zapping.known_effect;
        // A false result ends the zap with the charge and the turn unspent. A shot at oneself
        // skips this step.
        if (!player_tracer(effect_known ? zap : ZAP_DEBUGGING_RAY,
                           2 * you.skills[SK_EVOCATIONS] - 2, zapping, effect_known ? 0 : 17))
        {
            return;
        }
    }

    // Read before the real shot, so the tallies describe the tracer's path.
    const bool hit_anyone = zapping.foe_tally.count + zapping.friend_tally.count > 0;
    const bool risky = dangerous && (hit_anyone || invisible_threat || aimed_at_self);
    // This needs a known wand and the similar call near the end an unknown one, so one shot cannot
    // trigger both.
    if (risky && known && wand.sub_type == WAND_RANDOM_EFFECTS)
        raise_xom_interest(255, 0, false);

    // Set again because the tracer used the aiming range, and a self-aimed shot has not had a
    // range set at all.
    zapping.range = zap_type_range(zap);
    zap_bolt(zap, 30 + roll_dice(2, you.skills[SK_EVOCATIONS]), zapping, false, nullptr);

    --wand.plus;
    if (wand.plus2 == ZAPCOUNT_RECHARGED || wand.plus2 == ZAPCOUNT_MAX_CHARGED)
        wand.plus2 = 0;
    // Other negative values stay as they are; a count of 4 becomes 5.
    if (wand.plus2 >= 0)
        ++wand.plus2;

    // A fireball gives the wand away even if the beam noticed no effect.
    if (!known && (zapping.effect_noticed || zap == ZAP_FIREBALL))
    {
        set_item_id_state(wand, IDSTATE_KNOWN);
        if (wand.sub_type == WAND_RANDOM_EFFECTS)
            mpr("You feel that this wand is rather unreliable.");
        mpr_literal(item_name(wand, DESC_INVENTORY_EQUIP));
    }
    else
        set_item_id_state(wand, IDSTATE_TRIED);

    // Asked afresh, since this very shot may have identified the wand.
    if (type_is_identified(wand))
    {
        const bool charges_known = has_ident_flags(wand, ISFLAG_PLUSES_KNOWN);
        // The roll gives a threshold of 5..19: skill 5 or less never passes, skill 12 passes on 7
        // of 15 rolls, and 20 always does. The count shown already excludes this shot.
        if (charges_known || you.skills[SK_EVOCATIONS] > 5 + random2(15))
        {
            if (!charges_known)
                mpr("Your skill with magical items lets you calculate the power of this device...");
            mpr_printf("This wand has %d charge%s left.", wand.plus, wand.plus == 1 ? "" : "s");
            set_item_ident_flags(wand, ISFLAG_PLUSES_KNOWN);
        }
    }

    // Reached only after a real shot, so cancelled aiming and empty wands train nothing.
    practise_skill(SK_EVOCATIONS, 1);
    alert_monsters_seeing_player();

    if (!known && !tried && risky)
        raise_xom_interest(255, 0, false);

    you.turn_is_over = true;
}
