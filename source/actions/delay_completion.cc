/*
 * Applies the effect of a queued multi-turn action when it completes: a switch on the entry's type
 * passes its two parameters, which mean something different for each type, to a finishing routine.
 * Pack slots and level item indexes are checked again at this point, because the item may have
 * changed or gone since the action was queued. The boolean result tells the caller whether the
 * entry is still in the queue for it to drop; false means a finisher has already dropped it or
 * aborted the queue. Butchering, bottling and offering also settle a pending return to the earlier
 * weapon, a request kept in a player attribute that is acted on or kept according to safety,
 * options and what else is queued.
 */
#include "actions/delay_completion.h"

#include "actions/delay.h"
#include "actions/level_change.h"
#include "actions/recitation.h"
#include "actions/safety.h"
#include "actions/stairs.h"
#include "combat/ouch.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/artefact_equip.h"
#include "item_rules/corpses.h"
#include "item_rules/jewellery.h"
#include "item_rules/launch_speed.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/pickup.h"
#include "item_rules/wear.h"
#include "item_rules/wield.h"
#include "items/artefact_inscription.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/abl-show.h"
#include "magic/spells1.h"
#include "magic/spl-util.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/hint_events.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/butcher.h"
#include "player_rules/eating.h"
#include "player_rules/player_losses.h"
#include "player_rules/player_move.h"
#include "player_rules/vampire_feed.h"
#include "religion/conduct.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10560 $");

// The last drink of a corpse, and what is left of it.
static void finish_vampire_feeding(const delay_queue_entry& entry)
{
    mpr("You finish drinking.");
    // The conduct is applied before the corpse is looked up, so it counts even when the corpse has
    // gone and the function returns early.
    apply_god_conduct(CONDUCT_DRINK_BLOOD, 8, true);
    const bool in_pack = entry.parm1 == 1;
    const int index = entry.parm2;
    // parm1 equal to 1 selects the pack and any other value the level, so the index is tested
    // against the size of the array it will be used on.
    if (in_pack ? index < 0 || index >= ENDOFPACK : index < 0 || index >= MAX_ITEMS)
        return;
    item_record& corpse = in_pack ? you.inv[index] : mitm[index];
    if (!is_valid_item(corpse) || corpse.base_type != OBJ_CORPSES)
        return;
    // Read out now because the lines below can transform or use up the record, while the orc test
    // at the end still needs the type.
    const int type = corpse.plus;
    vampire_blood_effect(corpse, 1);
    // For a type that leaves a skeleton there is a one in three chance of one; otherwise a single
    // corpse is taken from the pack or the floor.
    if (mons_type_leaves_skeleton(type) && one_chance_in(3))
        turn_corpse_into_skeleton(corpse);
    else if (in_pack)
        reduce_inventory_quantity(index, 1);
    else
        dec_floor_item_quantity(index, 1);
    if (type == MONS_ORC)
        apply_god_conduct(CONDUCT_DESECRATE_ORCISH_REMAINS, 2, true);
}

// Identifies the armour, puts it in its equipment slot and then reports what it does. The order
// matters: what the player knew is recorded before identification, and the slot is filled before
// the messages and warnings that follow. An empty or out-of-range pack slot does nothing.
void finish_wearing_armour(int slot)
{
    if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot]))
        return;
    item_record& armour = you.inv[slot];
    // Compared with a second count at the end, to tell whether the armour has given the player a
    // new ability.
    const int talents_before = player_talent_count();

    // Taken before the identification flags are set below. Later it limits automatic inscription
    // to artefacts that this wearing has just made known.
    const bool type_was_known = (armour.flags & ISFLAG_TYPE_KNOWN) != 0;
    // Taken before identifying, which makes every curse known.
    const bool curse_was_known = item_known_cursed(armour);
    set_item_ident_flags(armour, ISFLAG_IDENT_MASK);
    const bool randart = is_random_artefact(armour);
    if (randart)
        armour.flags |= ISFLAG_NOTED_ID;

    // Armour without a slot in this range is not worn, though by now it has been identified.
    const int eq = get_armour_slot(armour);
    if (eq < EQ_CLOAK || eq > EQ_BODY_ARMOUR)
        return;
    // Armour already recorded in its own equipment slot counts as melded. It gets no finishing
    // message and no curse reaction, and the artefact messages are told about it, but the ego
    // effects below still apply.
    const bool melded = you.equip[eq] == slot;

    if (!type_was_known && options.autoinscribe_randarts && randart)
        add_artefact_inscription(armour, artefact_inscription(armour));

    if (!melded)
        mpr_literal(
            format_whole("You finish putting on %s.", item_name(armour, DESC_NOCAP_YOUR).c_str()));

    if (eq == EQ_BODY_ARMOUR)
    {
        you.equip[EQ_BODY_ARMOUR] = slot;
        // Worn body armour and icy armour exclude each other, so the spell ends here.
        if (you.duration[DUR_ICY_ARMOUR])
        {
            mpr("Your icy armour melts away.", MSGCH_DURATION);
            you.redraw_armour_class = true;
            you.duration[DUR_ICY_ARMOUR] = 0;
        }
    }
    else if (eq == EQ_SHIELD)
    {
        // The magical shield ends before the real one takes the slot.
        if (you.duration[DUR_CONDENSATION_SHIELD] > 0)
            end_icy_shield();
        you.equip[EQ_SHIELD] = slot;
    }
    else if (!melded)
        you.equip[eq] = slot;

    // Egos 7, 8 and 9 change a statistic by 3; the other cases only print a message, apart from
    // the evasion redraw in case 10.
    switch (get_armour_ego_type(armour))
    {
    case 1:
        mpr_printf("You feel quick%s.",
                   you.species == SP_NAGA || player_mutation_degree(MUT_HOOVES) ? ""
                                                                              : " on your feet");
        break;
    case 2: mpr("You feel resistant to fire."); break;
    case 3: mpr("You feel resistant to cold."); break;
    case 4: mpr("You feel healthy."); break;
    case 5: mpr("You feel perceptive."); break;
    case 6:
        // Someone who is already invisible would notice no change, so nothing is printed.
        if (!you.duration[DUR_INVIS])
            mpr("You become transparent for a moment.");
        break;
    case 7: modify_stat_by_item(STAT_STR, 3, false, armour, false); break;
    case 8: modify_stat_by_item(STAT_DEX, 3, false, armour, false); break;
    case 9: modify_stat_by_item(STAT_INT, 3, false, armour, false); break;
    case 10:
        mpr("You feel rather ponderous.");
        you.redraw_evasion = true;
        break;
    case 11: mpr("You feel rather light."); break;
    case 12: mpr("You feel resistant to magic."); break;
    case 13: mpr("You feel protected."); break;
    case 14: mpr("You feel stealthy."); break;
    case 15: mpr("You feel resistant to extremes of temperature."); break;
    case 16: mpr("Your life-force is being protected."); break;
    case 17:
        mpr(you.skill(SK_SPELLCASTING, true) > 0 ? "You feel extremely powerful."
                                                 : "You feel strangely numb.");
        break;
    default: break;
    }

    if (randart)
        artefact_property_messages(armour, melded);

    if (item_cursed(armour) && !melded)
    {
        mpr("Oops, that feels deathly cold.");
        tutorial_hint(TEV_CURSED_ITEM);
        if (!curse_was_known)
        {
            // Only a curse that comes as a surprise amuses Xom. The doublings multiply: an unknown
            // curse on a cloak whose orig_monnum is -GOD_XOM goes from 64 to 128 to 256, while
            // body armour of another origin stays at 64.
            int amount = 64;
            if (eq == EQ_CLOAK || eq == EQ_GLOVES)
                amount *= 2;
            if (armour.orig_monnum == -GOD_XOM)
                amount *= 2;
            raise_xom_interest(amount);
        }
    }

    if (eq == EQ_SHIELD)
        warn_shield_penalties();

    if (options.tutorial.events_left > 0 && player_talent_count() > talents_before)
        tutorial_hint(TEV_ITEM_ABILITY);

    you.redraw_armour_class = true;
    you.redraw_evasion = true;
}

// The armour in the pack slot is off: its equipment slot empties (body
// armour always; the other armour slots only while they hold this item).
static void finish_taking_off_armour(int slot)
{
    if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot]))
        return;
    mpr_literal(format_whole("You finish taking off %s.",
                             item_name(you.inv[slot], DESC_NOCAP_YOUR).c_str()));
    // The slot is emptied only when it holds this very pack slot, so body armour worn from another
    // slot is left alone.
    if (you.equip[EQ_BODY_ARMOUR] == slot)
        you.equip[EQ_BODY_ARMOUR] = -1;
    for (int eq = EQ_CLOAK; eq <= EQ_SHIELD; ++eq)
        if (you.equip[eq] == slot)
            you.equip[eq] = -1;
    // Runs after the slots are emptied, so that you.equip no longer counts this piece as worn.
    unwear_armour_effects(slot);
    you.redraw_armour_class = true;
    you.redraw_evasion = true;
}

// The level corpse of a butchering, bottling or offering entry; none when
// it is no longer a corpse.
static item_record* delay_corpse(const delay_queue_entry& entry)
{
    if (entry.parm1 < 0 || entry.parm1 >= MAX_ITEMS)
        return nullptr;
    item_record& item = mitm[entry.parm1];
    return is_valid_item(item) && item.base_type == OBJ_CORPSES ? &item : nullptr;
}

// Only this entry is queued.
static bool sole_queued_entry() { return you.delay_queue.size() == 1; }

// Species that live on blood pass at any hunger; others must be above starving. Used to hold back
// the pickup and the weapon swap after corpse work.
static bool fed_or_vampire()
{
    return you.hunger_state > HUNGER_STARVING || species_lives_on_blood(you.species);
}

// Butchering and bottling. False when the entry was dropped here.
static bool finish_corpse_work(const delay_queue_entry& entry)
{
    const bool bottling = entry.type == DELAY_BOTTLE_BLOOD;
    item_record* corpse = delay_corpse(entry);
    // A corpse that went rotten while its blood was being bottled has none
    // left to bottle: the bottling stops as if the corpse were gone.
    if (corpse && bottling && corpse->sub_type == CORPSE_BODY && food_is_rotten(*corpse))
        corpse = nullptr;
    // The entry is dropped and the next action started here, so the result must be false; with
    // true the caller would drop another entry on top of this one.
    if (!corpse)
    {
        mpr_printf("You stop %s.",
                   bottling ? "bottling this corpse's blood" : "butchering the corpse");
        drop_front_delay();
        run_delay_turn();
        update_stash_tracking();
        return false;
    }
    // The work counts as completed but yields nothing, so the entry is left for the caller to
    // drop. Later steps such as the pickup and the weapon swap are skipped too.
    if (corpse->sub_type == CORPSE_SKELETON)
    {
        mpr_printf("The corpse rots away into a skeleton just before you finish %s!",
                   bottling ? "bottling its blood" : "butchering");
        if (player_mutation_degree(MUT_SAPROVOROUS) != 3)
            raise_xom_interest(64);
        return true;
    }

    // Saved before the corpse is turned into something else, for the orc test further down.
    const int type = corpse->plus;
    if (bottling)
    {
        mpr("You finish bottling this corpse's blood.");
        if (mons_type_leaves_skeleton(type) && one_chance_in(3))
            turn_corpse_into_skeleton_and_blood_potions(*corpse);
        else
            turn_corpse_into_blood_potions(*corpse);
    }
    else
    {
        // This affects the wording only. Fangs count at degree 3, and not for species that live on
        // blood.
        const bool ripping =
            player_has_usable_claws(you, true)
            || (player_mutation_degree(MUT_FANGS) == 3 && !species_lives_on_blood(you.species));
        mpr_literal(format_whole("You finish %s the %s into pieces.",
                                 ripping ? "ripping" : "chopping",
                                 item_name(*corpse, DESC_PLAIN).c_str()));
        // At most one of these remarks is printed, and the kinship one takes precedence over
        // Zin's, which needs an intelligence above 2.
        const god_type god = static_cast<god_type>(you.religion);
        if (god_hates_cannibalism(god) && monster_is_player_kind(type, true))
            god_message(" expects more respect for your departed relatives.", god);
        else if (god == GOD_ZIN && mons_type_intelligence(type) > 2)
            god_message(" expects more respect for this departed soul.", god);
        // Entry 0 is the butchering being finished, so entry 1 is what comes next. With three
        // butcherings in a row the first two hold the remark about waste back, and only the last
        // can print it.
        const bool butchering_next =
            you.delay_queue.size() > 1 && you.delay_queue[1].type == DELAY_BUTCHER;
        if (species_lives_on_blood(you.species) && mons_type_has_blood(type)
            && !food_is_rotten(*corpse) && !butchering_next)
        {
            mpr("What a waste.");
        }
        if (mons_type_leaves_skeleton(type) && one_chance_in(3))
            turn_corpse_into_skeleton_and_chunks(*corpse);
        else
            turn_corpse_into_chunks(*corpse);
        // A penalty of -1 is left as it is; any other value is reset to 0.
        if (you.duration[DUR_BERSERKER] && you.berserk_penalty != -1)
        {
            mpr("You enjoyed that.");
            you.berserk_penalty = 0;
        }
    }

    if (type == MONS_ORC)
        apply_god_conduct(CONDUCT_DESECRATE_ORCISH_REMAINS, 2, true);
    // The finished entry is still queued, so a size of 1 means nothing follows it. Bottling picks
    // up whatever the option says, while butchering needs chunks_autopickup.
    if ((options.chunks_autopickup || bottling) && sole_queued_entry() && fed_or_vampire())
        pickup();
    // The queue is tested afresh because pickup() may have run in between.
    if (sole_queued_entry() && fed_or_vampire())
        handle_interrupted_swap(true, false, false);
    update_stash_tracking();
    return true;
}

// An offering. False when the entry is gone already.
static bool finish_offering(const delay_queue_entry& entry)
{
    // An offering needs prayer to last until the end; once it has lapsed, the abort deals with the
    // queue and nothing is offered.
    if (!you.duration[DUR_PRAYER])
    {
        abort_current_delay(false);
        return false;
    }
    item_record* corpse = delay_corpse(entry);
    if (corpse && food_is_rotten(*corpse))
    {
        const god_type god = static_cast<god_type>(you.religion);
        god_message(coinflip() ? " demands fresh blood!" : " refuses to accept that mouldy sacrifice!",
                    god);
        // As with a vanished corpse, the entry is dropped and the next action started here, hence
        // the false result.
        drop_front_delay();
        run_delay_turn();
        return false;
    }
    offer_corpse(entry.parm1);
    update_stash_tracking();
    // Unlike after butchering, hunger does not hold back the weapon swap.
    if (sole_queued_entry())
        handle_interrupted_swap(true, false, false);
    return true;
}

// Moves the player to the cell given by parm1 and parm2 as x and y. The terrain is settled first,
// then any monster is moved out of the way, and only then does the player step in.
static void finish_passwall(const delay_queue_entry& entry)
{
    mpr("You finish merging with the rock.");
    more_prompt();
    const coord_def target(entry.parm1, entry.parm2);
    if (target.x != 0 && target.y != 0)
    {
        const dungeon_feature_type feat = grd(target);
        // A shut door is opened to make room. Other terrain the player cannot pass through is
        // fatal, and the return skips the move.
        if (grid_is_shut_door(feat))
            grd(target) = DNGN_OPEN_DOOR;
        else if (!you.can_pass_through_feat(feat))
        {
            damage_player(-9999, DEATH_SOURCE_NON_MONSTER, DEATH_PETRIFICATION);
            return;
        }
    }
    monsters* displaced = monster_at(target);
    if (displaced)
    {
        coord_def free_cell;
        // The monster is put on a neighbouring cell only if that cell holds neither a monster nor
        // the player and suits its habitat. Failing that it blinks, and if it is still on the
        // target afterwards it is teleported, since the player is about to take the cell.
        if (pick_random_nearby_cell(target, free_cell, true, false, false, false)
            && !monster_at(free_cell) && free_cell != you.pos()
            && monster_habitable_grid(*displaced, grd(free_cell)))
        {
            displaced->move_to_pos(free_cell);
        }
        else
        {
            monster_blink(*displaced, true);
            if (displaced->pos() == target)
                teleport_monster(*displaced, true);
        }
    }
    move_player_to_square(target, false, false, true, false);
    // Sent after the move, so that you.pos() is the player's new position; a monster that has died
    // gets no event.
    if (displaced && displaced->alive())
        monster_event(*displaced, 3, MHITYOU, you.pos(), false);
    redraw_screen();
}

static void finish_dropping(int slot, int quantity)
{
    if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot]))
        return;
    if (you.equip[EQ_WEAPON] == slot)
    {
        // Runs while the weapon is still recorded as wielded; the slot is cleared afterwards.
        unwield_effects(true);
        you.equip[EQ_WEAPON] = -1;
        stock_message(12);
    }
    if (move_item_to_cell(you.inv[slot], you.pos(), quantity))
    {
        // The message comes before the pack is reduced, because dropping the whole stack leaves no
        // item to name.
        mpr_literal(
            format_whole("You drop %s.",
                         item_name_with_quantity(you.inv[slot], quantity, DESC_NOCAP_A).c_str()));
        reduce_inventory_quantity(slot, quantity);
    }
    else
        mpr("Too many items on this level, not dropping the item.");
}

// Returns true for the simple cases, while corpse work and offerings pass on their own result. The
// interruptible and uninterruptible types end silently, and a type without a case gets a general
// message.
bool apply_delay_completion(const delay_queue_entry& entry)
{
    switch (entry.type)
    {
    case DELAY_EAT:
        finish_eating_messages(entry.parm1, entry.parm2);
        break;
    case DELAY_VAMPIRE_FEED:
        finish_vampire_feeding(entry);
        break;
    case DELAY_ARMOUR_ON:
        finish_wearing_armour(entry.parm1);
        break;
    case DELAY_ARMOUR_OFF:
        finish_taking_off_armour(entry.parm1);
        break;
    case DELAY_JEWELLERY_ON:
        puton_jewellery(entry.parm1);
        break;
    case DELAY_MEMORISE:
        mpr("You finish memorising.");
        add_spell_to_memory(static_cast<spell_type>(entry.parm1));
        break;
    case DELAY_BUTCHER:
    case DELAY_BOTTLE_BLOOD:
        return finish_corpse_work(entry);
    case DELAY_OFFER_CORPSE:
        return finish_offering(entry);
    case DELAY_WEAPON_SWAP:
        restore_weapon_after_butchering(entry.parm1);
        break;
    case DELAY_PASSWALL:
        finish_passwall(entry);
        break;
    case DELAY_DROP_ITEM:
        finish_dropping(entry.parm1, entry.parm2);
        break;
    case DELAY_ASCENDING_STAIRS:
        go_upstairs(0, 0);
        break;
    case DELAY_DESCENDING_STAIRS:
        go_downstairs(entry.parm1, 0, 0);
        break;
    case DELAY_RECITE:
        mpr_printf("You finish %s.",
                   recital_speech("other", you.num_turns + entry.duration).c_str());
        break;
    case DELAY_INTERRUPTIBLE:
    case DELAY_UNINTERRUPTIBLE:
        break;
    default:
        mpr("You finish doing something.");
        break;
    }
    return true;
}

// Acts on a pending return to the earlier weapon: swaps now, queues the swap, or leaves the
// request for a later call. swap_if_safe allows an unprompted swap in safety when no corpse action
// is under way; force_unsafe treats the surroundings as dangerous whatever the check says.
void handle_interrupted_swap(bool swap_if_safe, bool force_unsafe, bool from_transformation)
{
    const int pending = you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED];
    // The request is kept here, so it can still be honoured once the player can act, is no longer
    // berserk and has a usable weapon slot.
    if (!pending || !equipment_slot_usable(EQ_WEAPON, true) || you.cannot_act()
        || you.duration[DUR_BERSERKER])
    {
        return;
    }
    // The attribute holds the pack slot plus one, so that 0 can mean no request. A value of 1
    // gives slot 0, and 53 gives 52, which is turned into -1 for no item.
    const int target = pending - 1 == 52 ? -1 : pending - 1;
    const bool safe = check_player_safety(false, false, false, -1) && !force_unsafe;
    const bool use_prompt = options.prompt_for_swap && !safe;
    // Without the prompt option this answers no, so in danger the swap is neither made nor queued
    // and the request stays pending.
    auto asked_yes = [&]() {
        if (!use_prompt)
            return false;
        redraw_screen();
        return yesno(from_transformation ? "Switch back to main weapon?"
                                         : "Switch back from butchering tool?",
                     true, 'n', true, true);
    };
    auto inscription_allows = [&]() {
        // The test for -1 comes first, as there is then no item to index.
        return target == -1 || confirm_inscribed_action(you.inv[target], 'w');
    };

    const int current = current_delay_type();
    if (current == DELAY_WEAPON_SWAP)
    {
        // A negated string literal is false, so this assertion fails whenever it is evaluated. If
        // execution continues, the request is cleared, since a swap is already under way.
        ASSERT(!"a swap-back asked for during a weapon swap");
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
        return;
    }

    const bool none = !delay_queue_nonempty();
    bool do_now = false;
    bool do_queue = false;
    // With an empty queue or a stair climb, and the turn not yet spent, the swap happens at once.
    // With an empty queue and the turn spent it is queued. During a corpse action it is queued
    // behind that action, and safety alone is enough without swap_if_safe. During any other action
    // nothing happens and the request stays.
    if ((none || delay_is_stair_climb()) && !you.turn_is_over)
        do_now = safe ? swap_if_safe : asked_yes();
    else if (none)
        do_queue = safe ? swap_if_safe : asked_yes();
    else if (is_corpse_delay(current))
        do_queue = safe || asked_yes();

    if (do_now)
    {
        if (inscription_allows())
        {
            restore_weapon_after_butchering(target);
            redraw_status_panel();
        }
        // Cleared even when the inscription check refuses, so the player is not asked again.
        // Declining the prompt in asked_yes, by contrast, keeps the request.
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
    }
    else if (do_queue)
    {
        const bool allowed = inscription_allows();
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
        // Queued for one turn with the target in parm1, which apply_delay_completion later passes
        // to restore_weapon_after_butchering.
        if (allowed)
            queue_delay(DELAY_WEAPON_SWAP, 1, target, 0);
    }
}

void forget_interrupted_swap()
{
    const int form = you.attribute[ATTR_CURRENT_FORM];
    // In any other form the request survives, so that handle_interrupted_swap can act on it after
    // the player changes back.
    if (form == TRAN_NONE || form == TRAN_STATUE || form == TRAN_LICH)
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
}
