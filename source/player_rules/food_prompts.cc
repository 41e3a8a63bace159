/*
 * Gathers the food on the player's cell and in the pack and offers it item by item until something
 * is eaten, the player quits or the offers run out. The three prompts share one shape: collect
 * pointers to the live items, sort them with food_offer_order, read a key per offer, then eat
 * through the pack path or the floor path. Chunks and corpses belong to the first prompt, and the
 * other two skip them. The Lua functions at the end list the same two places for user scripts.
 */
#include "player_rules/food_prompts.h"
#include "items/item_choice.h"
#include "player/player_resists.h"
#include "player/stock_messages.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <lua.hpp>

#include "config/macro.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_knowledge.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player_rules/eating.h"
#include "world/env.h"

REVISION("$Rev: 10560 $");

static bool is_chunk(const item_record& item)
{
    return item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK;
}

static bool is_whole_corpse(const item_record& item)
{
    return item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY;
}

bool food_offer_order(const item_record* a, const item_record* b)
{
    ASSERT(a->base_type == OBJ_CORPSES || a->base_type == OBJ_FOOD);
    ASSERT(b->base_type == OBJ_CORPSES || b->base_type == OBJ_FOOD);
    // Corpses and food are not comparable here. Each prompt keeps to this by collecting a single
    // base type: corpses for a vampire, food for everyone else.
    ASSERT(a->base_type == b->base_type);

    // Testing a first makes two inedible items compare false both ways, so they tie, as std::sort
    // requires of equivalent elements.
    const bool a_inedible = food_is_inedible(*a);
    if (a_inedible)
        return false;
    if (food_is_inedible(*b))
        return true;

    // Safety and contamination are compared only between two chunks or two corpses. Any other pair
    // of food is settled here, by kind and then by the counter.
    if (a->base_type == OBJ_FOOD && !(is_chunk(*a) && is_chunk(*b)))
    {
        if (is_chunk(*a) != is_chunk(*b))
            return is_chunk(*a);
        return a->special < b->special;
    }

    // Danger outranks freshness: a safe chunk with counter 90 is offered before a dangerous one
    // with counter 10.
    const bool a_danger = food_is_dangerous(*a);
    const bool b_danger = food_is_dangerous(*b);
    if (a_danger != b_danger)
        return b_danger;
    if (options.prefer_safe_chunks)
    {
        const bool a_contam = food_is_contaminated(*a);
        const bool b_contam = food_is_contaminated(*b);
        if (a_contam != b_contam)
            return b_contam;
    }
    return a->special < b->special;
}

static void sort_offers(std::vector<item_record*>& offers)
{
    std::sort(offers.begin(), offers.end(), food_offer_order);
}

// One key of an offer, lower-cased, read through the default keymap.
static int read_offer_answer(const char* verb, const item_record& item, const char* keys)
{
    const std::string name = item_name_in_pickup_colour(item, DESC_NOCAP_A);
    // The name is mark-up (its "<" doubled): the line is always parsed.
    formatted_mpr(
        parse_formatted_text(format_whole("%s %s%s? (%s)", verb, item.quantity > 1 ? "one of " : "",
                                          name.c_str(), keys)),
        MSGCH_PROMPT);
    const int key = getch_default();
    // std::tolower is defined only for unsigned char values and EOF, so key codes outside 0 to 255
    // are returned unchanged.
    return key >= 0 && key < 256 ? std::tolower(key) : key;
}

static bool in_pack(const item_record& item) { return item.pos == ITEM_IN_INVENTORY; }

// Eats the floor item the offer named; false when it is no longer there.
static bool eat_offered_floor_item(const item_record& item)
{
    // The offer holds a pointer while eat_floor_item takes an index, so the index is looked up in
    // the stack at the moment of eating.
    const int index = item_index_in_stack(item, you.pos());
    if (index == NON_ITEM)
        return false;
    eat_floor_item(index);
    return true;
}

int prompt_eat_chunks()
{
    if (player_mutation_degree(MUT_HERBIVOROUS) == 3)
        return 0;
    const bool vampire = species_lives_on_blood(you.species);
    // A player who neither likes chunks nor wears the gourmand amulet gets these offers only when
    // hungry or worse. Vampires skip this test.
    if (!vampire && !player_likes_chunks(true) && !player_wearing_amulet(AMU_THE_GOURMAND, false)
        && you.hunger_state > HUNGER_HUNGRY)
    {
        return 0;
    }

    const bool rotten_ok = player_mutation_degree(MUT_SAPROVOROUS) > 0;
    // The one filter for floor and pack: a vampire is offered whole corpses of monsters with
    // blood, others are offered chunks, and rotten ones pass only with some level of
    // saprovorousness.
    auto wanted = [&](const item_record& item) {
        if (!is_valid_item(item))
            return false;
        const bool kind = vampire ? is_whole_corpse(item) && mons_type_has_blood(item.plus)
                                  : is_chunk(item);
        return kind && (rotten_ok || !food_is_rotten(item));
    };

    std::vector<item_record*> offers;
    // A levitating player cannot reach the floor, so only the pack is searched then.
    if (you.flight_kind() != FL_LEVITATE)
        for (item_stack_iter si(you.pos()); si; ++si)
            if (wanted(*si))
                offers.push_back(&*si);
    for (item_record& item : you.inv)
        if (wanted(item))
            offers.push_back(&item);

    // Eating without a question is for living players only; an undead player is asked each time,
    // whatever the options say.
    const bool auto_eat = options.easy_eat_chunks && you.is_undead == US_LIVING;
    const bool auto_contaminated =
        auto_eat
        && ((options.easy_eat_gourmand && player_wearing_amulet(AMU_THE_GOURMAND, true))
            || options.easy_eat_contaminated);

    if (offers.empty())
        return 0;
    sort_offers(offers);

    for (item_record* item : offers)
    {
        // Dangerous food still gets a question under easy_eat_chunks, and so does contaminated
        // food unless auto_contaminated holds. An unasked item acts as if 'e' had been pressed and
        // shares the code below.
        const bool unasked = auto_eat && !food_is_dangerous(*item)
                             && (!food_is_contaminated(*item) || auto_contaminated);
        const int key = unasked ? 'e'
                                : read_offer_answer(vampire ? "Drink blood from" : "Eat", *item,
                                                    "ye/n/q/i?");
        if (key == 'e' || key == 'y')
        {
            // An item that cannot be ingested is passed over and the next one is offered, so one
            // refusal does not end the loop.
            if (!can_ingest(item->base_type, item->sub_type, false, false, true))
                continue;
            if (unasked)
            {
                // An unasked meal has had no prompt to name it, so it is announced here, before
                // eating can change the item's quantity.
                const std::string name = item_name_in_pickup_colour(*item, DESC_NOCAP_A);
                formatted_mpr(parse_formatted_text(
                    format_whole("%s %s%s.", vampire ? "Drinking blood from" : "Eating",
                                 item->quantity > 1 ? "one of " : "", name.c_str())));
            }
            if (in_pack(*item))
                eat_pack_item(item->link);
            else if (!eat_offered_floor_item(*item))
                return 0;
            return 1;
        }
        if (key == 'q' || key == ESCAPE)
        {
            stock_message(STOCK_OK_THEN);
            return -1;
        }
        // Keys that match no test, 'n' among them, fall through to the next offer.
        if (key == 'i' || key == '?')
            return -2;
    }
    return 0;
}

namespace
{
// The food of a place the player may eat now, and the kinds refused.
struct food_candidates
{
    // Pointers into the live item storage; the struct owns none of them and is dropped when the
    // prompt returns.
    std::vector<item_record*> offers;
    item_record* first_refused = nullptr;
    int refused_kinds = 0;

    void consider(item_record& item)
    {
        if (!is_valid_item(item) || item.base_type != OBJ_FOOD || is_chunk(item))
            return;
        // Refused food is remembered instead of offered, so that explain_refusals can speak if no
        // offer remains.
        if (can_ingest(item.base_type, item.sub_type, true, false, true))
            offers.push_back(&item);
        else if (!first_refused)
        {
            first_refused = &item;
            // The count separates none, one kind and several. Later items are compared with the
            // first refused kind only: after bread, two items of another kind give 3, which the
            // users treat just like 2.
            refused_kinds = 1;
        }
        else if (item.sub_type != first_refused->sub_type)
            ++refused_kinds;
    }

    // Nothing to offer: says why the refused food cannot be eaten.
    void explain_refusals() const
    {
        if (refused_kinds == 1)
        {
            // consider has already been refused this kind, so a yes now means that the two calls
            // disagree, and that is reported on the diagnostics channel.
            if (can_ingest(first_refused->base_type, first_refused->sub_type, false, false, true))
                mpr_literal(format_whole("Error: Can eat %s after all?",
                                         item_name(*first_refused, DESC_PLAIN).c_str()),
                            MSGCH_DIAGNOSTICS);
        }
        else if (refused_kinds > 1)
            mpr("You refuse to eat these food items.");
    }
};
} // namespace

int prompt_eat_from_floor()
{
    if (you.flight_kind() == FL_LEVITATE || species_lives_on_blood(you.species))
        return 0;

    food_candidates food;
    for (item_stack_iter si(you.pos()); si; ++si)
        food.consider(*si);

    if (food.offers.empty())
    {
        // Nothing was refused either, so there is nothing to explain and no pause is wanted.
        if (food.refused_kinds == 0)
            return 0;
        food.explain_refusals();
        if (options.auto_list)
            more_prompt();
        return 0;
    }

    sort_offers(food.offers);
    bool refusal_printed = false;
    for (item_record* item : food.offers)
    {
        const int key = read_offer_answer("Eat", *item, "ye/n/q/i?");
        if (key == 'e' || key == 'y')
        {
            // The inscription is confirmed before the ingestion test; declining moves on to the
            // next offer.
            if (!confirm_inscribed_action(*item, 'e'))
                continue;
            if (!can_ingest(item->base_type, item->sub_type, false, false, true))
            {
                // Remembered so that the pause after the loop comes only when an accepted item was
                // refused.
                refusal_printed = true;
                continue;
            }
            return eat_offered_floor_item(*item) ? 1 : 0;
        }
        if (key == 'q' || key == ESCAPE)
        {
            stock_message(STOCK_OK_THEN);
            return -1;
        }
        // Both keys end the floor offers with 0, the same result as declining everything, so the
        // caller goes on as if nothing had been eaten.
        if (key == 'i' || key == '?')
            return 0;
    }
    if (refusal_printed && options.auto_list)
        more_prompt();
    return 0;
}

bool prompt_eat_from_pack()
{
    if (species_lives_on_blood(you.species))
        return false;

    food_candidates food;
    for (item_record& item : you.inv)
        food.consider(item);

    if (food.offers.empty())
    {
        food.explain_refusals();
        return false;
    }

    sort_offers(food.offers);
    for (item_record* item : food.offers)
    {
        // This prompt has no key for the menu: 'i' or '?' counts as a no here and brings up the
        // next offer.
        const int key = read_offer_answer("Eat", *item, "ye/n/q");
        if (key == 'e' || key == 'y')
        {
            if (!can_ingest(item->base_type, item->sub_type, false, false, true))
                continue;
            eat_pack_item(item->link);
            return true;
        }
        if (key == 'q' || key == ESCAPE)
        {
            stock_message(STOCK_OK_THEN);
            return false;
        }
    }
    return false;
}

void lua_push_pack_items(lua_State* ls)
{
    if (!ls)
        ls = ylua.lua_state();
    lua_newtable(ls);
    // Incremented before use, so the array starts at 1 as Lua expects and empty slots leave no
    // gaps: items in slots 0 and 3 become entries 1 and 2.
    int index = 0;
    for (item_record& item : you.inv)
        if (is_valid_item(item))
        {
            // Light userdata is a bare pointer into you.inv. Lua neither owns nor collects it, and
            // it goes on pointing at the slot when the slot's contents change.
            lua_pushlightuserdata(ls, &item);
            // The item is on top of the stack and the table below it, at -2. The call pops the
            // item, so the table alone remains as the result.
            lua_rawseti(ls, -2, ++index);
        }
}

void lua_push_floor_items(lua_State* ls)
{
    // The bounds test comes first because igrd must not be indexed with a position off the map;
    // NON_ITEM stands for an empty stack.
    push_item_list(ls, in_bounds(you.pos()) ? igrd(you.pos()) : NON_ITEM);
}
