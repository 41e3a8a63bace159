/*
 * Asks the player for a search text, matches it against the remembered piles, features and shops,
 * and lists the hits for travel or closer examination. stash_search drives the steps in order:
 * read the text, build the pattern, collect matches, sort them, then show the menu again for as
 * long as the player keeps changing the sort order. Each match points at a record or shop inside
 * the registry, and each menu line points at a match, so neither may move or vanish while the menu
 * is open. The last search text outlives a call and is offered again by the next prompt.
 */
#include "menus/stash_search.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "config/console_input.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe_armour.h"
#include "help/describe_item_text.h"
#include "help/help_screens.h"
#include "menus/chardump_pack.h"
#include "menus/menu.h"
#include "menus/stash_menus.h"
#include "player/journal.h"
#include "player/player.h"
#include "travel/interlevel.h"
#include "travel/stash.h"
#include "travel/stash_update.h"
#include "travel/travel_through.h"

REVISION("$Rev: 10601 $");

// Holds the text as typed, so a stored "." means whatever level the player stands on when it is
// repeated. A search without hits keeps it; an invalid pattern puts the previous text back.
std::string last_stash_search;

namespace
{
constexpr const char* SEARCH_HOOK = "ch_stash_search_annotate_item";

std::string place_name(const level_id& id) { return level_text(id, false, true); }

// The tracker keeps nothing of a labyrinth or the Abyss.
bool you_level_untracked()
{
    return you.level_type == LEVEL_LABYRINTH || you.level_type == LEVEL_ABYSS;
}

// The line editor of the search prompt: '?' as the first key asks for help.
class stash_search_reader : public line_reader
{
public:
    stash_search_reader(std::string& buf, int size, int wrap) : line_reader(buf, size, wrap) {}

    int process_key(int key) override
    {
        // Further along the line '?' is ordinary input, so it can still be part of a pattern.
        if (key == '?' && cur == 0)
        {
            // Emptied so that no typed text is left over when stash_search has shown the help and
            // prompts again.
            buffer.clear();
            return '?';
        }
        return line_reader::process_key(key);
    }
};

void show_stash_search_prompt()
{
    std::vector<std::string> options;
    if (!last_stash_search.empty())
        options.push_back("Enter for \"" + last_stash_search + "\"");
    const bool special = you_level_untracked();
    // Only the hint is dropped here; the '?' key itself works in either case.
    if (!special && last_stash_search != ".")
        options.push_back("? for help");
    // After a search for "sword" the prompt reads: Search for what [Enter for "sword", or ? for
    // help]?
    std::string joined;
    for (size_t i = 0; i < options.size(); ++i)
        joined += (i ? ", or " : "") + options[i];
    if (!joined.empty())
        joined = " [" + joined + "]";
    mpr("Search for what" + joined + "?", MSGCH_PROMPT);
    mpr("", MSGCH_PROMPT);
}

void start_travel_to_match(const StashMatch& m)
{
    travel_target t;
    t.pos = m.position;
    start_travel_to(t);
}

class StashSearchMenu : public Menu
{
public:
    StashSearchMenu(const std::string& label) : Menu(MENU_SINGLE_SELECT, "stash"), sort_label(label)
    {
    }

    // Set by handle_key and read by show_stash_search_results once the menu closes. It needs no
    // reset, because each new showing builds a new menu.
    bool sort_toggle_requested = false;
    std::string sort_label;

    void draw_title() override
    {
        const int count = static_cast<int>(entries.size());
        char head[128];
        // Gives "1 match, sorted by dist" or "3 matches, sorted by name"; a longer text would be
        // cut to fit the buffer.
        snprintf(head, sizeof(head), "%d %s%s, sorted %s", count, "match", count > 1 ? "es" : "",
                 sort_label.c_str());
        const std::string help = std::string("<lightgrey>  [<w>a-z</w>: ")
                                 + (active_title == 0 ? "travel" : "examine")
                                 + "  <w>?</w>/<w>!</w>: change action  <w>/</w>: change sort]";
        draw_title_suffix(parse_formatted_text("<white>" + std::string(head) + "</white>" + help),
                          false);
    }

    bool handle_key(int key) override
    {
        // Caught before the base menu sees the key. Returning false closes the menu, and the flag
        // tells this apart from the player leaving.
        if (key == '/')
        {
            sort_toggle_requested = true;
            return false;
        }
        return Menu::handle_key(key);
    }
};
} // namespace

std::string priced_item_name(const item_record& item, int price)
{
    // The name carries the player's inscription: whole, however long.
    return remembered_item_name(item) + " (" + std::to_string(static_cast<unsigned>(price))
           + " gold)";
}

// Expects a fresh match: the counts are added to, and a quantity of zero at the end means that
// nothing was found. The caller fills in the level.
bool record_matches_search(const StashRecord& record, const std::string& prefix,
                           const base_pattern& pattern, StashMatch& match)
{
    // A pile without items stays in the search if it lies on a feature other than floor.
    if (!record.tracked || (record.items.empty() && record.feature == DNGN_FLOOR))
        return false;
    for (const item_record& item : record.items)
    {
        const std::string name = remembered_item_name(item);
        // The level prefix stands before each name, so a pattern can pick out a level, alone or
        // together with an item.
        const std::string searched =
            prefix + " " + stash_search_annotation(SEARCH_HOOK, item, false) + name;
        // A known artefact is found by its properties too.
        if (!pattern.matches(searched)
            && (!item_properties_known(item, false)
                || !pattern.matches(
                    wrap_description_text(item_description_text(item, false, true, false)))))
        {
            // The long description is built only after the shorter text has failed to match.
            continue;
        }
        if (match.entries == 0)
            match.text = name;
        // Entries counts matching stacks and quantity their units: 20 arrows and 5 darts give 2
        // and 25. The menu line then shows the first name followed by "(25)".
        ++match.entries;
        match.quantity += item.quantity;
    }
    if (match.quantity == 0 && record.feature != DNGN_FLOOR)
    {
        // Tried only when no item matched, and without the level prefix, so a search for a level's
        // name does not list its bare features. Entries stays 0 for such a match.
        const std::string feature = record.feature_description();
        if (!feature.empty() && pattern.matches(feature))
        {
            match.text = feature;
            match.quantity = 1;
        }
    }
    if (match.quantity == 0)
        return false;
    match.stash = &record;
    match.position.pos = record.pos();
    return true;
}

bool shop_matches_search(const StashShop& shop, const std::string& prefix,
                         const base_pattern& pattern, StashMatch& match)
{
    // A visited shop with nothing left is dropped even if its name would match; an unvisited one
    // can still be found by name below.
    if (shop.entered && shop.stock.empty())
        return false;
    // Naming the stock as the shop shows it is no event worth a note.
    const notes_paused no_notes;
    for (const StashShopItem& stocked : shop.stock)
    {
        const item_record shown = shop.shown_copy(stocked.item);
        const std::string name = priced_item_name(shown, stocked.price);
        const std::string searched =
            prefix + " " + stash_search_annotation(SEARCH_HOOK, shown, true) + name;
        if (!pattern.matches(searched))
        {
            // Takes the stock item itself, since item_description makes the shown copy on its own.
            const std::string description = shop.item_description(stocked.item);
            if (description.empty() || !pattern.matches(description))
                continue;
        }
        if (match.entries == 0)
            match.text = name;
        ++match.entries;
        // Counts one for each stock line, whatever the item's own quantity, unlike the sum kept
        // for piles.
        ++match.quantity;
    }
    bool by_name = false;
    if (match.quantity == 0)
    {
        // The "{shop}" tag lets one search list shops as such, and the star singles out those not
        // yet entered whose stock is unknown.
        std::string searched = prefix + " {shop} " + shop.name;
        if (!shop.entered && shop.stock.empty())
            searched += "*";
        by_name = pattern.matches(searched);
        if (by_name)
            match.text = shop.name;
    }
    // A match by name alone keeps quantity 0, so the flag is needed to accept it. At equal
    // distance it sorts after matches with a quantity.
    if (!by_name && match.quantity == 0)
        return false;
    match.shop = &shop;
    match.position.pos = coord_def(shop.x, shop.y);
    return true;
}

void find_stash_matches(const StashRegistry& registry, const base_pattern& pattern,
                        std::vector<StashMatch>& results)
{
    for (const auto& [id, level] : registry.levels)
    {
        const std::string prefix = "{" + place_name(id) + "}";
        for (const auto& [index, record] : level.stashes)
        {
            StashMatch m;
            if (record_matches_search(record, prefix, pattern, m))
            {
                m.position.id = level.place;
                results.push_back(m);
            }
        }
        for (const StashShop& shop : level.shops)
        {
            StashMatch m;
            if (shop_matches_search(shop, prefix, pattern, m))
            {
                m.position.id = level.place;
                results.push_back(m);
            }
        }
        // Checked once per level, so the list can run past the limit by one level's matches.
        // Returning before the distances are set does no harm, as stash_search refuses such a
        // list.
        if (static_cast<int>(results.size()) > MAX_STASH_MATCHES)
            return;
    }
    const level_id here = current_level_id();
    for (StashMatch& m : results)
    {
        const int d = levels_between(here, m.position.id);
        // Left at -1, these matches would sort ahead of the current level; 1000 puts them behind
        // the nearer ones.
        m.distance = d == -1 ? 1000 : d;
    }
}

// Nearest first, then larger quantity: distance 2 with 5 items comes before distance 2 with 1, and
// both before distance 3. The stable sort leaves full ties in the order they had.
void sort_stash_matches(std::vector<StashMatch>& results, bool by_name)
{
    const auto by_dist = [](const StashMatch& a, const StashMatch& b)
    {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.quantity > b.quantity;
    };
    if (by_name)
        std::stable_sort(results.begin(), results.end(),
                         [&](const StashMatch& a, const StashMatch& b)
                         {
                             if (a.text != b.text)
                                 return a.text < b.text;
                             return by_dist(a, b);
                         });
    else
        std::stable_sort(results.begin(), results.end(), by_dist);
}

// Returns true when the player asked for the other sort order; the caller then sorts again and
// calls once more. False ends the search, whether travel was started or not.
bool show_stash_search_results(const std::vector<StashMatch>& results,
                               const std::string& sort_label)
{
    if (results.empty())
        return false;
    StashSearchMenu menu(sort_label);
    menu.set_menu_flags(MENU_SINGLE_SELECT);
    menu.title_toggle = true;
    menu.active_title = 0; // 0 travel, 1 examine
    auto* title = new MenuEntry("match", MENU_LEVEL_TITLE, static_cast<int>(results.size()));
    title->colour = 15;
    menu.set_menu_title(title);
    menu.set_menu_title(new MenuEntry("match", MENU_LEVEL_TITLE), false);
    // There are 52 hotkeys, so a page may not hold more lines than that, or two of them would
    // share a letter.
    if (results.size() > 52 && (menu.max_page_size > 52 || menu.max_page_size == 0))
        menu.set_menu_max_page_size(52);

    int letter = 0;
    for (const StashMatch& m : results)
    {
        std::string text = "[" + place_name(m.position.id) + "] " + m.text;
        if (m.quantity > 1 && m.entries > 1)
            text += " (" + std::to_string(m.quantity) + ")";
        // Index 0 gives 'a', 25 'z', 26 'A' and 51 'Z'; the next line starts at 'a' again.
        const int hotkey = letter < 26 ? 'a' + letter : 'A' + letter - 26;
        letter = (letter + 1) % 52;
        auto* entry = new MenuEntry(text, MENU_LEVEL_ITEM, 1, hotkey);
        entry->colour = (m.shop && m.shop->stock.empty() && !m.shop->entered) ? 3 : 7;
        // The entry points into the caller's vector, which is why sorting waits until this menu is
        // gone. The pointer is read back as const below.
        entry->data = const_cast<StashMatch*>(&m);
        menu.menu_add_entry(entry);
    }

    // Goes round again only after an examined pile or shop was closed without travel.
    while (true)
    {
        const std::vector<MenuEntry*> chosen = menu.menu_show();
        if (menu.sort_toggle_requested)
            return true;
        const StashMatch* m =
            chosen.size() == 1 ? static_cast<const StashMatch*>(chosen[0]->data) : nullptr;
        if (m && menu.active_title == 1)
        {
            const std::string label = place_name(m->position.id);
            const bool can_travel = can_travel_to_level(m->position.id);
            const bool go = m->shop ? m->shop->show_menu(label, can_travel)
                                    : m->stash && m->stash->show_menu(label, can_travel);
            // The pile and shop menus report Enter even when they offer no travel, so reachability
            // has to be tested here too.
            if (!go || !can_travel)
                continue;
            redraw_screen();
            start_travel_to_match(*m);
            return false;
        }
        redraw_screen();
        // With nothing chosen the pointer is null, and the search simply ends.
        if (m)
            start_travel_to_match(*m);
        return false;
    }
}

void stash_search()
{
    stash_tracker.update_corpses();
    std::string buf;
    stash_search_reader reader(buf, 400, screen_columns());
    bool cancelled = false;
    while (true)
    {
        show_stash_search_prompt();
        const int r = reader.read_line(true);
        // 0 means the line was accepted and '?' asks for help and a new prompt; other results
        // cancel the search.
        if (r == 0)
            break;
        if (r == '?')
        {
            show_stash_find_help();
            redraw_screen();
            continue;
        }
        cancelled = true;
        break;
    }
    mesclr();
    if (cancelled)
        return;

    std::string text = buf.empty() ? last_stash_search : buf;
    if (text.empty())
        return;
    const std::string previous = last_stash_search;
    // Stored before "." is expanded, so the dot is remembered and not the name of this level.
    last_stash_search = text;
    if (text == ".")
    {
        if (you_level_untracked())
        {
            mpr("Cannot track items on this level.");
            return;
        }
        // The braces are escaped to be taken literally and match the "{place}" prefix that
        // find_stash_matches puts before item and shop names.
        text = "\\{" + place_name(current_level_id()) + "\\}";
    }

    const std::unique_ptr<base_pattern> pattern = make_search_pattern(text);
    if (!pattern || !pattern->valid())
    {
        mpr("Your search expression is invalid.");
        last_stash_search = previous;
        return;
    }
    std::vector<StashMatch> results;
    find_stash_matches(stash_tracker, *pattern, results);
    if (results.empty())
    {
        mpr("Can't find anything matching that.");
        return;
    }
    // The collection may have stopped early and lacks its distances, so it is refused before any
    // sorting.
    if (static_cast<int>(results.size()) > MAX_STASH_MATCHES)
    {
        mpr("Too many matches; use a more specific search.");
        return;
    }
    bool by_name = false;
    sort_stash_matches(results, by_name);
    // Starts with the nearest first; each request from the menu flips the order and sorts the same
    // matches again without a new search.
    while (show_stash_search_results(results, by_name ? "by name" : "by dist"))
    {
        by_name = !by_name;
        sort_stash_matches(results, by_name);
    }
}
