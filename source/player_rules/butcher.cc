/*
 * Turns the butcher command into a chain of queued delays on the player's turn queue.
 * butcher_corpses checks that the cell can be reached and holds a corpse, fills a butchering_plan
 * with the tool to use, then starts one action for each accepted corpse and finally queues the
 * return of weapon and gloves. The tool is readied just before the first accepted corpse, so
 * refusing them all changes no equipment. Praying to a god who likes butchery takes precedence
 * over bottling throughout, and restore_weapon_after_butchering does the actual swap back to the
 * earlier weapon or bare hands.
 */
#include "player_rules/butcher.h"
#include "world/display_refresh.h"
#include "items/item_choice.h"
#include "player/stock_messages.h"

#include <cctype>
#include <string>

#include "actions/delay.h"
#include "actions/info_pages.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/pickup.h"
#include "item_rules/wear.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "monsters/mon-util.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/religion.h"
#include "world/env.h"

REVISION("$Rev: 10560 $");

static bool sacrificing_corpses()
{
    return you.duration[DUR_PRAYER] && god_likes_butchery(you.religion);
}

static bool vampire_can_bottle()
{
    // Experience level 6 is the first that qualifies.
    return species_lives_on_blood(you.species) && you.experience_level > 5;
}

static bool is_whole_corpse(const item_record& item)
{
    // Both parts must match, so other things filed under OBJ_CORPSES are passed over by the
    // command and by the pack hint alike.
    return item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY;
}

// A form whose hands cut meat by themselves.
static bool form_butchers_bare_handed()
{
    const int form = you.attribute[ATTR_CURRENT_FORM];
    return form == TRAN_BLADE_HANDS || form == TRAN_DRAGON;
}

bool butchering_pack_hint(bool after_butchering)
{
    // While sacrificing, neither bottling nor rotten flesh counts. This follows
    // start_butchering_corpse, where an offering is tried before bottling and a rotten corpse is
    // refused by the god.
    const bool sacrificing = sacrificing_corpses();
    const bool can_bottle = !sacrificing && vampire_can_bottle();
    const bool rotten_ok = !sacrificing && player_mutation_degree(MUT_SAPROVOROUS) > 0;

    int corpses = 0;
    int with_blood = 0;
    for (const item_record& item : you.inv)
    {
        if (!is_valid_item(item) || !is_whole_corpse(item))
            continue;
        if (food_is_rotten(item) && !rotten_ok)
            continue;
        ++corpses;
        // For a corpse, plus holds the monster type, which is why it can be passed to the blood
        // test.
        if (can_bottle && mons_type_has_blood(item.plus))
            ++with_blood;
    }
    // Nothing is printed in this case, so the caller can give its own message instead.
    if (corpses == 0)
        return false;

    // The zero case has to come first. With 3 corpses of which 2 have blood the verb is "bottle or
    // butcher"; with 3 of 3 it is "bottle".
    const char* verb = with_blood == 0 ? "butcher"
                       : with_blood == corpses ? "bottle"
                                               : "bottle or butcher";
    const char* noun = corpses == 1 ? "corpse" : "corpses";
    const char* pronoun = corpses == 1 ? "it" : "them";
    if (after_butchering)
        mpr_printf("You might want to also %s the %s in your pack.", verb, noun);
    else
        mpr_printf("If you dropped the %s in your pack you could %s %s.", noun, verb, pronoun);
    return true;
}

// Works in a fixed order, gloves first and then the weapon, and stops at the first failure. A
// failed wield therefore leaves the gloves off; butchering_plan::prepare queues putting them back
// on.
bool prepare_butchering_tool(bool can_butcher_now, bool take_off_gloves, bool switch_weapon,
                             int weapon_slot)
{
    if (can_butcher_now)
        return true;
    ASSERT(take_off_gloves || switch_weapon);
    if (take_off_gloves)
    {
        // A refusal here leaves the weapon untouched too, since the switch has not begun.
        if (!takeoff_armour(you.equip[EQ_GLOVES]))
            return false;
        // The gloves come off before the first cut.
        complete_front_delay();
    }
    if (switch_weapon)
    {
        mpr_printf("Switching to %s.", weapon_slot == -1 ? "unarmed" : "a butchering implement");
        // The plan's -1 for bare hands has to be translated into SLOT_BARE_HANDS, the value the
        // wield command is given for it.
        return wield_command(true, weapon_slot == -1 ? SLOT_BARE_HANDS : weapon_slot, false, true,
                             true);
    }
    return true;
}

bool start_butchering_corpse(int corpse_index, bool first_corpse, bool force_butcher)
{
    ASSERT(corpse_index != -1);
    // Taken by reference, because the increment of plus2 below must stay on the item lying on the
    // floor.
    item_record& corpse = mitm[corpse_index];
    const bool rotten = food_is_rotten(corpse);

    if (sacrificing_corpses())
    {
        if (!rotten)
        {
            // The offering returns before plus2 is touched and has no butchering time of its own.
            queue_delay(DELAY_OFFER_CORPSE, 0, corpse_index, 0);
            you.turn_is_over = true;
            return true;
        }
        // A refused offering does not end the action. The code goes on, and since the corpse is
        // rotten it ends up as plain butchering, never bottling.
        god_message(coinflip() ? " refuses to accept that mouldy sacrifice!"
                               : " demands fresh blood!",
                    static_cast<god_type>(you.religion));
    }

    // plus2 counts the turns of work already put into this corpse. Only the first corpse of a
    // command gets the extra turn, so the caller must pass true just once.
    if (first_corpse)
        ++corpse.plus2;
    const int type = !force_butcher && !rotten && can_bottle_blood_from_corpse(corpse.plus)
                         ? DELAY_BOTTLE_BLOOD
                         : DELAY_BUTCHER;
    // The time left is 4 turns less the work done. From a plus2 of 0, the first corpse becomes 1
    // and takes 3 more turns, while a later one takes 4. A plus2 above 4 would go negative, hence
    // the clamp to 0.
    queue_delay(type, std::max(0, 4 - corpse.plus2), corpse_index, corpse.special);
    you.turn_is_over = true;
    return true;
}

void queue_butchering_tool_restore(bool weapon_switched, bool gloves_off, int old_weapon,
                                   int old_gloves)
{
    const int wielded = you.equip[EQ_WEAPON];
    // Compares with what is in hand now, so nothing is queued when the old weapon is already back.
    // A cursed weapon in hand also rules out the swap; the -1 test must come first because -1 is
    // no pack index.
    if (weapon_switched && wielded != old_weapon
        && (wielded == -1 || !item_cursed(you.inv[wielded])))
    {
        // old_weapon may be -1 here, which restore_weapon_after_butchering reads as bare hands.
        queue_delay(DELAY_WEAPON_SWAP, 1, old_weapon);
    }
    // This is queued after the weapon swap and skipped when the same gloves are already worn.
    if (gloves_off && you.equip[EQ_GLOVES] != old_gloves)
        queue_delay(DELAY_ARMOUR_ON, 1, old_gloves);
}

// Each early return leaves the turn, the time taken and the wielded slot as they were; these are
// set only once the old weapon has been let go.
void restore_weapon_after_butchering(int slot)
{
    const int wielded = you.equip[EQ_WEAPON];
    // The player may decline to let go of the current weapon, and then the swap is dropped
    // altogether.
    if (wielded != -1 && !confirm_unequip_warning(you.inv[wielded], 'w'))
        return;
    if (slot == -1)
    {
        if (wielded == -1)
            return;
        mpr("You switch back to your bare hands.");
    }
    else
    {
        // The slot was remembered before the corpse work, so it is checked again: it must lie in
        // the pack, still hold an item and not already be in hand.
        if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot]) || slot == wielded)
            return;
        mpr_literal(format_whole("Switching back to %s.",
                                 item_name(you.inv[slot], DESC_INVENTORY_EQUIP).c_str()));
    }

    // A weapon that may not leave the hand (rage, a fatal stat loss) stays.
    if (wielded != -1 && !unwield_effects(true))
        return;
    // The slot is written directly, between the unwield effects of the old weapon and the wield
    // effects of the new one. A slot of -1 is stored as it stands and means empty hands.
    you.equip[EQ_WEAPON] = static_cast<int8_t>(slot);
    if (slot != -1)
        wield_effects(slot, true);

    if (options.chunks_autopickup || species_lives_on_blood(you.species))
        pickup();

    // Reads the slot just written, so the new state of the hands sets the cost: a normal time of
    // 10 becomes 5 with a weapon and 3 with bare hands, in whole numbers.
    you.time_taken = you.equip[EQ_WEAPON] != -1 ? you.time_taken / 2 : you.time_taken * 3 / 10;
    you.redraw_weapon = true;
    you.turn_is_over = true;
}

namespace
{
// What the command needs to cut: the tools at hand and the plan for one.
struct butchering_plan
{
    // True when teeth, free claws or the weapon in hand will do; the old_, new_ and switch fields
    // then keep their defaults and no equipment changes.
    bool can_now = false;
    bool claws = false;
    // True only for claws hidden under gloves that are in effect and not cursed.
    bool gloves_can_come_off = false;
    bool take_off_gloves = false;
    bool switch_weapon = false;
    // In the three slot fields -1 stands for nothing worn or wielded; for new_weapon it means
    // going bare-handed.
    int old_weapon = -1;
    int old_gloves = -1;
    int new_weapon = -1;
    bool prepared = false;

    // Readies the tool once; false when that failed.
    bool prepare()
    {
        if (prepared)
            return true;
        // Set before the attempt, so the work is done once. A call after a failed one would return
        // true, which is why callers must leave at the first false.
        prepared = true;
        const bool ok = prepare_butchering_tool(can_now, take_off_gloves, switch_weapon, new_weapon);
        // Gloves that came off go back on even when the weapon could not
        // be wielded.
        if (!ok && take_off_gloves && you.equip[EQ_GLOVES] != old_gloves)
            queue_butchering_tool_restore(false, true, old_weapon, old_gloves);
        return ok;
    }

    void restore() const
    {
        // Without a prepare nothing was changed, so calling this on any way out of the corpse loop
        // is harmless.
        if (prepared)
            queue_butchering_tool_restore(switch_weapon, take_off_gloves, old_weapon, old_gloves);
    }
};
} // namespace

// The weapon the command could switch to; false (having said why) when the
// player cannot or will not. Sets the plan's new weapon.
static bool choose_butchering_weapon(butchering_plan& plan)
{
    // Asked without naming an item, before the pack is searched.
    if (!can_wield(nullptr, true, false))
        return false;
    const int wielded = you.equip[EQ_WEAPON];
    // Only a fully identified weapon is refused for its brand; an unidentified one goes on to the
    // search.
    if (wielded != -1 && item_fully_identified(you.inv[wielded])
        && weapon_brand_of(you.inv[wielded]) == SPWPN_DISTORTION)
    {
        mpr("You're wielding a weapon of distortion, will not autoswap for butchering.",
            MSGCH_WARN);
        return false;
    }

    // Separates "nothing would do" from "nothing can be picked without asking": the first ends
    // with a message, the second leads to the prompt.
    bool seen_candidate = false;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item) || item.base_type != OBJ_WEAPONS || !can_cut_meat(item)
            || !can_wield(&item, false, false))
        {
            continue;
        }
        // Skipped before it counts as a candidate, so a pack whose only blades are artefacts known
        // to be cursed gets the "don't carry any" message.
        if (is_random_artefact(item) && artefact_known_property(item, RAP_CURSED) > 0)
            continue;
        seen_candidate = true;
        // The lowest slot that passes is taken without a prompt. With an unidentified dagger in
        // slot 2 and a known, uncursed, plain axe in slot 5, the dagger only marks a candidate and
        // the axe is chosen.
        if (item_known_uncursed(item) && item_fully_identified(item)
            && weapon_brand_of(item) != SPWPN_DISTORTION && !inscription_warns(item, 'w'))
        {
            plan.new_weapon = slot;
            return true;
        }
    }

    if (!seen_candidate)
    {
        mpr("You don't carry any weapon you could use for butchering.");
        if (options.tutorial.events_left > 0)
        {
            mpr("You should pick up the first knife, dagger, sword or axe you find so you can "
                "use it to butcher corpses.",
                MSGCH_TUTORIAL);
        }
        return false;
    }

    // The '-' key comes back as ITEM_PROMPT_SPECIAL_KEY, not as a slot, so it has to be handled
    // before the answer is used as an index.
    const int answer = choose_inventory_item("What would you like to use? (- for none)?", 0,
                                             SELECT_CUTTING, true, true, true, '-', -1, nullptr,
                                             'w');
    // A cancel says "Okay, then." once, through the prompt's own report.
    if (report_prompt_cancel(answer))
        return false;
    if (answer == ITEM_PROMPT_SPECIAL_KEY)
    {
        if (plan.claws || form_butchers_bare_handed() || player_claws_level(you, true) > 0)
        {
            plan.new_weapon = -1;
            return true;
        }
        mpr("You can't butcher without a weapon!");
        return false;
    }
    // Any other negative answer is not a slot and must not reach the pack lookup below.
    if (answer < 0)
        return false;
    const item_record& item = you.inv[answer];
    if (answer == wielded)
    {
        mpr("You are already wielding that!");
        return false;
    }
    // The answer is tested again for sharpness and for being wieldable, each with its own message,
    // so the plan never receives an unusable slot from the prompt.
    if (item.base_type == OBJ_WEAPONS && can_cut_meat(item))
    {
        if (can_wield(&item, false, false))
        {
            plan.new_weapon = answer;
            return true;
        }
        mpr("You can't wield this item!");
        return false;
    }
    mpr("That item isn't sharp enough!");
    return false;
}

// The corpse prompt's key, lower-cased, read through the default keymap.
static int read_corpse_answer(const item_record& corpse)
{
    const bool living_not_sacrificing = !you.is_undead && !sacrificing_corpses();
    const std::string name = living_not_sacrificing
                                 ? item_name_in_pickup_colour(corpse, DESC_NOCAP_A)
                                 : replace_all(item_name(corpse, DESC_NOCAP_A), "<", "<<");
    const bool bottle = !sacrificing_corpses() && can_bottle_blood_from_corpse(corpse.plus);
    // The name is mark-up in both forms (its "<" doubled): the line is
    // always parsed.
    formatted_mpr(parse_formatted_text(format_whole("%s %s? (yc/n/a/q/?)",
                                                    bottle ? "Bottle" : "Butcher", name.c_str())),
                  MSGCH_PROMPT);
    const int key = getch_default();
    // Only values from 0 to 255 go through tolower, which is undefined for other integers apart
    // from EOF. 'Y' becomes 'y', while special keys outside the range pass unchanged.
    return key >= 0 && key < 256 ? std::tolower(key) : key;
}

// The checks run from cheap to intrusive: cell, levitation, tools at hand, corpses, and only then
// the search for a weapon, so the player is not asked to choose one where there is nothing to cut.
bool butcher_corpses(int which)
{
    const coord_def here = you.pos();
    if (igrd(here) == NON_ITEM)
    {
        if (!butchering_pack_hint(false))
            mpr("There isn't anything here!");
        return false;
    }
    if (you.flight_kind() == FL_LEVITATE)
    {
        mpr("You can't reach the floor from up here.");
        return false;
    }

    butchering_plan plan;
    // Fully grown fangs serve as a tool, except for species that live on blood.
    const bool teeth =
        player_mutation_degree(MUT_FANGS) == 3 && !species_lives_on_blood(you.species);
    const bool gloves_effective = equipped_item_effective(EQ_GLOVES);
    const int claws_level = player_claws_level(you, true);
    plan.claws = (form_butchers_bare_handed() || claws_level > 0) && !gloves_effective;
    // The pack lookup by glove slot relies on gloves_effective having been tested first, as an
    // empty slot holds -1.
    plan.gloves_can_come_off = claws_level > 0 && gloves_effective
                               && !item_cursed(you.inv[you.equip[EQ_GLOVES]]);
    const int wielded = you.equip[EQ_WEAPON];
    plan.can_now = teeth || plan.claws || (wielded != -1 && can_cut_meat(you.inv[wielded]));

    // Without a tool at hand, the easy_butcher option decides whether the command may change
    // equipment at all.
    if (!plan.can_now)
    {
        if (!options.easy_butcher)
        {
            mpr("Maybe you should try using a sharper implement.");
            return false;
        }
        if (you.duration[DUR_BERSERKER])
        {
            mpr("You are too berserk to search for a butchering tool!");
            return false;
        }
    }

    int corpse_count = 0;
    int last_corpse = -1;
    for (item_stack_iter si(here); si; ++si)
    {
        if (!is_whole_corpse(*si))
            continue;
        ++corpse_count;
        last_corpse = si.link();
        // Stopping here leaves last_corpse equal to the requested one. If the request is not in
        // this stack, last_corpse names another corpse and given_found below stays false.
        if (which != -1 && si.link() == which)
            break;
    }
    if (corpse_count == 0)
    {
        if (!butchering_pack_hint(false))
            mpr_printf("There isn't anything to %sbutcher here.",
                       vampire_can_bottle() ? "bottle or " : "");
        return false;
    }

    if (!plan.can_now)
    {
        // Remembered before anything changes, since restoring compares against these slots.
        plan.old_weapon = you.equip[EQ_WEAPON];
        plan.old_gloves = you.equip[EQ_GLOVES];
        plan.new_weapon = -1;
        // Taking off gloves to free claws wins over looking for a weapon; the search runs only
        // when that is impossible.
        if (!plan.gloves_can_come_off && !choose_butchering_weapon(plan))
            return false;
        plan.take_off_gloves = plan.gloves_can_come_off && plan.new_weapon == -1;
        // Claws under gloves with a mace in slot 3 give new_weapon -1, so the gloves come off and
        // the mace is put away. Choosing a dagger in slot 4 instead sets only switch_weapon.
        plan.switch_weapon = you.equip[EQ_WEAPON] != plan.new_weapon;
    }

    const bool given_found = which != -1 && last_corpse == which;
    // A corpse named by the caller, or the only one on the cell unless the options ask for
    // confirmation, is started without a prompt.
    if (given_found || (corpse_count == 1 && !options.always_confirm_butcher))
    {
        if (!plan.prepare())
            return false;
        const bool started = start_butchering_corpse(last_corpse, true, false);
        // Must follow the corpse action, so that the equipment is given back after the cutting in
        // the delay queue.
        plan.restore();
        butchering_pack_hint(true);
        return started;
    }

    bool butcher_all = false;
    bool bottle_all = false;
    bool force_butcher = false;
    bool first = true;
    bool result = false;
    bool last_taken = false;
    for (item_stack_iter si(here); si; ++si)
    {
        item_record& corpse = *si;
        if (!is_whole_corpse(corpse))
            continue;
        // After "bottle all", corpses without blood to bottle are passed over without a question.
        if (bottle_all && !can_bottle_blood_from_corpse(corpse.plus))
            continue;

        bool take = butcher_all || bottle_all;
        // Only '?' brings the prompt round again; each other key accepts, quits or, through the
        // final break, skips this corpse.
        while (!take)
        {
            const int key = read_corpse_answer(corpse);
            if (key == 'y' || key == 'c' || key == 'd')
                take = true;
            else if (key == 'b')
            {
                take = true;
                force_butcher = true;
            }
            else if (key == 'a')
            {
                take = true;
                // "All" takes its meaning from the current corpse: bottling where that is
                // possible, otherwise butchering. An earlier 'b' or an offering also makes it
                // butcher all.
                if (force_butcher || !can_bottle_blood_from_corpse(corpse.plus)
                    || sacrificing_corpses())
                {
                    butcher_all = true;
                }
                else
                    bottle_all = true;
            }
            else if (key == '?')
            {
                info_pages->butcher_prompt_help();
                clear_message_window();
                redraw_screen();
            }
            else if (key == 'q' || key == ESCAPE)
            {
                stock_message(STOCK_OK_THEN);
                // Corpses accepted earlier stay queued, and the return of the equipment is queued
                // behind them.
                plan.restore();
                return false;
            }
            else
                break;
        }
        last_taken = take;
        if (!take)
            continue;

        // Does real work for the first accepted corpse only; later calls return true at once.
        if (!plan.prepare())
            return false;
        if (start_butchering_corpse(si.link(), first, force_butcher || butcher_all))
        {
            result = true;
            first = false;
        }
    }

    // Reached with the last corpse declined and no "all" in force, so the player learns that the
    // list has ended.
    if (!butcher_all && !bottle_all && !last_taken)
        mpr_printf("There isn't anything else to %s here.",
                   vampire_can_bottle() ? "bottle" : "butcher");
    plan.restore();
    if (result)
        butchering_pack_hint(true);
    return result;
}
