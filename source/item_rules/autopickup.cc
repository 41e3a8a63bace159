#include "item_rules/autopickup.h"

#include "actions/safety.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "player/player.h"
#include "travel/travel.h"

REVISION("$Rev: 10470 $");

static bool autopickup_requested = false;

// The inscription that the pick-up of a god's gift writes; automatic
// inscriptions may still be added to it.
static const char* const GOD_GIFT_INSCRIPTION = "god gift";

static bool has_g_inscription(const item_record& item)
{
    return item.inscription.find("=g") != std::string::npos;
}

bool autopickup_pending() { return autopickup_requested; }

void set_autopickup_pending(bool pending) { autopickup_requested = pending; }

bool can_autopickup()
{
    // Flying keeps the player close enough to the floor; levitating does not.
    return options.autopickup_on > 0 && you.flight_kind() != FL_LEVITATE
           && check_player_safety(false);
}

std::string item_match_text(const item_record& item)
{
    return stash_annotate_item("ch_stash_search_annotate_item", item, true)
           + item_prefix_for_menu(item, false) + " "
           + item_name(item, DESC_PLAIN, false, false, true);
}

bool item_needs_autopickup(const item_record& item)
{
    if (is_stationary_net(item))
        return false;
    if (has_g_inscription(item))
        return true;
    if ((item.flags & ISFLAG_THROWN) && options.pickup_thrown)
        return true;
    if ((item.flags & ISFLAG_DROPPED) && !options.pickup_dropped)
        return false;

    const std::string text = item_match_text(item);
    for (const auto& rule : options.autopickup_rules)
        if (rule.first.matches(text))
            return rule.second;

    // The hook can only add items; a refusal falls through to the classes.
    if (ylua.lua_call_boolean(false, "ch_force_autopickup", "us", const_cast<item_record*>(&item),
                              text.c_str()))
    {
        return true;
    }
    // The class set has one bit per class below 32; no other class is in it.
    const int cls = item.base_type;
    if (cls < 0 || cls >= 32)
        return false;
    return (static_cast<unsigned>(options.autopickup) & (1u << cls)) != 0;
}

// Removes every "=g" from an inscription text.
static std::string without_g(std::string text)
{
    for (size_t at = text.find("=g"); at != std::string::npos; at = text.find("=g", at))
        text.erase(at, 2);
    return text;
}

void autoinscribe_item(item_record& item)
{
    if (!item.inscription.empty() && item.inscription != GOD_GIFT_INSCRIPTION)
        return;
    const std::string old = item.inscription;
    item.inscription.clear();
    const std::string text = item_match_text(item);

    // A dropped item on the floor must not be taken straight back by "=g".
    const bool dropped_on_floor = item.pos != ITEM_IN_INVENTORY && (item.flags & ISFLAG_DROPPED);
    std::string added;
    for (const auto& rule : options.autoinscribe)
        if (rule.first.matches(text))
            added += dropped_on_floor ? without_g(rule.second) : rule.second;

    if (old.empty())
        item.inscription = added;
    else
        item.inscription = added.empty() ? old : old + ", " + added;
}

void autoinscribe_floor_items()
{
    for (item_stack_iter si(you.pos()); si; ++si)
        autoinscribe_item(*si);
}

void autoinscribe_all_items()
{
    autoinscribe_floor_items();
    for_each_pack_item([](item_record& item) { autoinscribe_item(item); });
    set_autoinscribe_pending(false);
}

bool has_k_inscription(const item_record& item)
{
    return item.inscription.find("=k") != std::string::npos;
}

int count_stack_without_k(int obj)
{
    int count = 0;
    for (item_stack_iter si(obj); si; ++si)
        if (!has_k_inscription(*si))
            ++count;
    return count;
}

void mark_items_dropped_at(const coord_def& where)
{
    for (item_stack_iter si(where); si; ++si)
    {
        si->flags |= ISFLAG_DROPPED;
        si->flags &= ~ISFLAG_THROWN;
    }
}

