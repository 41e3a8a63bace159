// The item prompts: one item by letter, count, list or numbered inscription;
// several items for the drop command; the inventory list; and the filling of
// the `item_choice` table with these prompts.
#include "menus/invent_prompt.h"

#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "help/card_descriptions.h"
#include "help/describe.h"
#include "help/describe_item_screen.h"
#include "help/describe_skills.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "menus/invent.h"
#include "menus/invent_select.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/stock_messages.h"

// Turns keystrokes, typed counts and menu picks into pack slots or lists of selections. The two
// prompt loops share one scheme: a key is either read from the player or carried over from a
// closed menu, a finished count or the auto list, and then goes through one chain of cases. Pack
// lists are built and shown by run_item_menu, whose closing key comes back to the loop as if it
// had been typed. The loops read the pack from `you.inv`, and they leave the screen alone while a
// command is being repeated.
REVISION("$Rev: 10474 $");

// The cap of a typed count.
constexpr int MAX_ITEM_COUNT = 9999999;

static bool is_digit_key(int key) { return key >= '0' && key <= '9'; }

static bool is_letter_key(int key)
{
    return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

static bool is_blank_key(int key)
{
    return key == ' ' || key == '\t' || key == '\r' || key == '\n';
}

static void redraw_unless_repeating()
{
    if (yorel_state.doing_prev_cmd_again)
        return;
    redraw_screen();
    mesclr(true);
}

// A key outside this set, Enter for example, becomes a blank. The prompt loops need that: they
// take a blank as a quiet "read another key", or as a cancel where easy quitting is on, while an
// unlisted key would earn the stock complaint.
int menu_closing_key(const Menu& menu)
{
    const int key = menu.last_key;
    if (is_letter_key(key) || is_digit_key(key) || key == '$' || key == '-' || key == '?'
        || key == '*' || key == ESCAPE || key == '\\')
    {
        return key;
    }
    return ' ';
}

// Typing 1, 2, d leaves 12 in `count` and returns 'd', which the caller then handles as the item
// letter. The key that ends the count is never lost, so the caller must not read a new one before
// looking at it.
int read_item_quantity(int first_digit, int& count)
{
    count = first_digit - '0';
    while (count <= MAX_ITEM_COUNT)
    {
        const int key = prompt_getch();
        if (!is_digit_key(key))
            return key;
        // The product is tested before it is stored, so `count` never passes the cap: 9999999
        // followed by 5 gives 99999995, which is cut back to 9999999. The 0 returned then matches
        // no case of the prompt loops, so they complain and prompt again.
        const long next = static_cast<long>(count) * 10 + (key - '0');
        if (next > MAX_ITEM_COUNT)
        {
            count = MAX_ITEM_COUNT;
            return 0;
        }
        count = static_cast<int>(next);
    }
    return 0;
}

int run_item_menu(const std::string& title, int menu_kind, int selector, int excluded_slot,
                  int flags, title_decorator_function decorator,
                  std::vector<item_selection>* selections,
                  const std::vector<basic_text_pattern>* selectable_patterns,
                  std::string (*selection_text)(const std::vector<MenuEntry*>& selected),
                  const std::vector<item_selection>* preselection)
{
    InvMenu menu(flags);
    menu.inv_menu_set_preselection(preselection);
    menu.inv_menu_set_title_decorator(decorator);
    menu.selection_text_callback = selection_text;
    if (selectable_patterns)
        menu.selectable_patterns = *selectable_patterns;

    // The kind first, so that its sort rule applies to the loading.
    menu.inv_menu_set_kind(menu_kind);
    menu.inv_menu_load_pack(selector, excluded_slot);
    // With no entries the title set by the loading is kept, since it holds the sentence saying why
    // the list is empty. An empty `title` asks for the summary line, as the inventory list does.
    if (!menu.entries.empty())
        menu.inv_menu_set_title(title);

    menu.menu_show(true);
    // The slots in these selections are still hotkey letters; a caller that wants pack indexes has
    // to convert them.
    if (selections)
        *selections = menu.inv_menu_selections();
    return menu_closing_key(menu);
}

// The first pack item inscribed "@" with the operation (or '*') and the
// digit; -1 for none.
static int numbered_inscription_slot(int operation, int digit)
{
    // With operation 'f' and the key '3' these are "@f3" and "@*3". Either may stand anywhere in
    // the inscription, and the lowest slot with either one wins, so a general mark early in the
    // pack beats a specific one further on.
    const std::string own = {'@', static_cast<char>(operation), static_cast<char>(digit)};
    const std::string any = {'@', '*', static_cast<char>(digit)};
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item))
            continue;
        // An operation of 0 stands for no command; `own` would then hold a zero character, so only
        // the "@*" form is looked for.
        if ((operation != 0 && item.inscription.find(own) != std::string::npos)
            || item.inscription.find(any) != std::string::npos)
        {
            return slot;
        }
    }
    return -1;
}

// The one-item prompt: by letter, count, list or numbered inscription.
int menu_item_choice::choose_inventory_item(const std::string& prompt, int menu_kind, int selector,
                                            bool must_exist, bool allow_auto_list,
                                            bool allow_easy_quit, int extra_key, int excluded_slot,
                                            int* count, int operation, bool allow_known_list)
{
    // Firing with nothing to throw or fire offers every item.
    if (!any_item_matches_selector(selector) && selector == SELECT_THROWABLE && operation == 'f'
        && menu_kind == INVMENU_LIST)
    {
        // With every item offered, the next test can fail only for an empty pack.
        selector = SELECT_ANY;
    }
    // The wield and cutting selectors, and menu kinds other than INVMENU_LIST, go on to the prompt
    // even when nothing fits. For them the auto list below opens with '*', the whole pack, instead
    // of an empty '?' list.
    if (!any_item_matches_selector(selector) && selector != SELECT_WIELD
        && selector != SELECT_CUTTING && menu_kind == INVMENU_LIST)
    {
        mpr(no_selectable_items_message(selector), MSGCH_PROMPT);
        return ITEM_PROMPT_NOTHING;
    }

    // These three flags describe the next pass of the loop. Clearing need_getch makes that pass
    // handle the `key` already held instead of reading one.
    bool need_prompt = true, need_getch = true, need_redraw = false;
    int key = 0;
    if (options.auto_list && allow_auto_list)
    {
        need_prompt = need_getch = false;
        key = any_item_matches_selector(selector) ? '?' : '*';
    }

    for (;;)
    {
        if (need_redraw && !yorel_state.doing_prev_cmd_again)
        {
            redraw_screen();
            mesclr(true);
        }
        if (need_prompt)
            mpr(prompt, MSGCH_PROMPT);
        else
            flush_pending_message();
        if (need_getch)
            key = prompt_getch();
        // Reset before the key is handled, so that each branch has to set only what differs from
        // "prompt and read again".
        need_redraw = false;
        need_prompt = need_getch = true;

        // This comes before the other cases, so the extra key wins even over a letter or '?'. The
        // test for nonzero matters: a capped count leaves `key` at 0, which would otherwise match
        // an unused extra key.
        if (extra_key && key == extra_key)
            return ITEM_PROMPT_SPECIAL_KEY;

        if (key == '?' || key == '*')
        {
            std::vector<item_selection> chosen;
            key = run_item_menu(
                prompt, menu_kind, key == '*' ? SELECT_ANY : selector, excluded_slot,
                MENU_SINGLE_SELECT | MENU_NO_QUANTITY | MENU_ANY_KEY_ENDS | MENU_EASY_EXIT, nullptr,
                &chosen, nullptr, nullptr, nullptr);
            if (allow_known_list && key == '\\')
            {
                // After the known-items screen the key becomes '?', which brings the item list
                // back on the next pass.
                if (check_item_knowledge(true))
                    key = '?';
                else
                    mpr("You don't recognise anything yet!");
            }
            // Only the quantity is taken from the selection. The slot comes from the closing key,
            // which the next pass treats like a typed letter, so a menu pick also goes through the
            // inscription check.
            if (!chosen.empty())
            {
                if (count)
                    *count = chosen[0].quantity;
                redraw_unless_repeating();
            }
            // The closing key is handled next; '?' and '*' switch lists.
            need_getch = false;
            need_prompt = need_redraw = key != '*' && key != '?';
        }
        else if (count && is_digit_key(key))
        {
            // A caller that passes `count` gets digits as a quantity; without it, digits look for
            // a numbered inscription. The ending key is handled next with no new prompt, so "12d"
            // sets 12 and then picks item d.
            key = read_item_quantity(key, *count);
            need_prompt = need_getch = false;
        }
        else if (!count && is_digit_key(key))
        {
            const int slot = numbered_inscription_slot(operation, key);
            // Both a missing inscription and a refused confirmation fall through to a fresh
            // prompt.
            if (slot != -1 && confirm_inscribed_action(you.inv[slot], operation))
                return slot;
        }
        else if (key == ESCAPE || (key == ' ' && options.easy_quit_item_prompts && allow_easy_quit))
            return ITEM_PROMPT_CANCELLED;
        else if (allow_known_list && key == '\\')
        {
            if (check_item_knowledge(true))
            {
                key = '?';
                need_getch = false;
            }
            else
                mpr("You don't recognise anything yet!");
        }
        else if (is_letter_key(key))
        {
            const int slot = letter_to_index(key);
            // With must_exist false, the letter of an empty slot is accepted too. The selector and
            // excluded_slot shape only the list and are not tested here, so a typed letter can
            // return an item that the list would not have shown.
            if (must_exist && !is_valid_item(you.inv[slot]))
                mpr("You do not have any such object.");
            else if (confirm_inscribed_action(you.inv[slot], operation))
                return slot;
        }
        else if (is_blank_key(key))
            need_prompt = false;
        else
            stock_message(STOCK_HUH);
    }
}

// Works like the one-item prompt but returns a list: all the picks of a menu, or one entry for a
// typed letter. Typing 3 and then c gives one entry with the index of c, the count 3 and a pointer
// into `you.inv`. The extra key also gives one entry, with ITEM_PROMPT_SPECIAL_KEY as its slot and
// a null item, so callers that pass an extra key must test for it first.
std::vector<item_selection>
choose_inventory_items(const std::string& prompt, int menu_kind, int selector,
                       title_decorator_function decorator, bool allow_auto_list,
                       bool allow_easy_quit, int extra_key,
                       const std::vector<basic_text_pattern>* selectable_patterns,
                       std::string (*selection_text)(const std::vector<MenuEntry*>& selected),
                       const std::vector<item_selection>* preselection)
{
    bool need_prompt = true, need_getch = true, need_redraw = false;
    int key = 0;
    // Stays -1 when no digits are typed, which sets "no count given" apart from a typed 0.
    int count = -1;
    int result = ITEM_PROMPT_CANCELLED;
    if (options.auto_list && allow_auto_list)
    {
        need_prompt = need_getch = false;
        key = '?';
    }

    for (;;)
    {
        if (need_redraw && !yorel_state.doing_prev_cmd_again)
        {
            redraw_screen();
            mesclr(true);
        }
        if (need_prompt)
            mpr(prompt, MSGCH_PROMPT);
        if (need_getch)
            key = prompt_getch();
        need_redraw = false;
        need_prompt = need_getch = true;

        if (extra_key && key == extra_key)
        {
            result = ITEM_PROMPT_SPECIAL_KEY;
            break;
        }
        if (key == '?' || key == '*' || key == ',')
        {
            // Items already chosen call for the multi-select menu whatever drop_mode says, as a
            // single-select menu could not hold them all.
            const bool multi = options.drop_mode == 1 || (preselection && !preselection->empty());
            const int flags = multi ? MENU_MULTI_SELECT | MENU_REGEX_FILTER
                                    : MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS | MENU_EASY_EXIT;
            std::vector<item_selection> chosen;
            key = run_item_menu(prompt, menu_kind, key == '*' ? SELECT_ANY : selector, -1, flags,
                                decorator, &chosen, selectable_patterns, selection_text,
                                preselection);
            // A single-select menu's closing key is handled as typed input. After a multi-select
            // menu only Escape is carried over; for other keys the loop reads a new one.
            if ((flags & MENU_SINGLE_SELECT) || key == ESCAPE)
                need_getch = false;
            if (!chosen.empty())
            {
                redraw_unless_repeating();
                // The menu reports hotkey letters, while this function promises pack indexes.
                for (item_selection& sel : chosen)
                    sel.slot = letter_to_index(sel.slot);
                return chosen;
            }
            need_prompt = need_redraw = key != '?' && key != '*' && key != ',' && key != '+';
        }
        else if (is_digit_key(key))
        {
            key = read_item_quantity(key, count);
            need_prompt = need_getch = false;
        }
        else if (key == ESCAPE || (key == ' ' && options.easy_quit_item_prompts && allow_easy_quit))
            break;
        else if (is_letter_key(key))
        {
            const int slot = letter_to_index(key);
            if (is_valid_item(you.inv[slot]))
            {
                result = slot;
                break;
            }
            mpr("You do not have any such object.");
        }
        else if (is_blank_key(key))
            need_prompt = false;
        else
            stock_message(STOCK_HUH);
    }

    if (result == ITEM_PROMPT_CANCELLED)
        return {};
    // The special code is no pack index, so it is tested before `you.inv` is indexed.
    return {{result, count, result == ITEM_PROMPT_SPECIAL_KEY ? nullptr : &you.inv[result]}};
}

// The menu is built anew on each pass, so a change made on the item screen shows when the list
// returns. The letter of an empty slot just brings the list back, and the main screen is redrawn
// once, after the loop.
int show_inventory_list(int selector)
{
    int key;
    for (;;)
    {
        key = run_item_menu("", INVMENU_LIST, selector, -1, MENU_SINGLE_SELECT, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
        if (!is_letter_key(key))
            break;
        item_record& item = you.inv[letter_to_index(key)];
        if (is_valid_item(item))
            describe_item_screen(item, true);
    }
    redraw_unless_repeating();
    return key;
}

int show_inventory_with_prices(bool show)
{
    // The scope object lives until the return, so the setting holds for every menu of the list,
    // including those reopened after an item screen.
    PricesShownScope prices(show);
    return show_inventory_list(SELECT_ANY);
}

// The drop command's menu: its title counts the items and its footer the
// turns the drop takes; the "drop_filter" patterns say what may be chosen.
std::vector<item_selection>
menu_item_choice::choose_items_to_drop(const std::vector<item_selection>& preselected)
{
    // A preselection that isn't empty opens the multi-select menu; the 0 means there is no extra
    // key.
    return choose_inventory_items("Drop what?", INVMENU_DROP, SELECT_ANY, drop_menu_title, true,
                                  true, 0, &options.drop_filter, drop_turns_text, &preselected);
}

void menu_item_choice::describe_spell(int spell) { describe_spell_screen(spell); }

// The leading `::` picks the free function; without it the method would call itself.
void menu_item_choice::describe_cards(const std::vector<int>& cards) { ::describe_cards(cards); }

// The pack item of a drop menu line, or null for a line of another kind.
static const item_record* entry_pack_item(const MenuEntry* entry)
{
    const InvEntry* inv = dynamic_cast<const InvEntry*>(entry);
    // The class headings share the menu with the items, so the cast can give null; callers skip
    // such lines.
    return inv && inv->item && is_in_pack(*inv->item) ? inv->item : nullptr;
}

// Counts menu lines, not quantities: twenty pieces from one stack are one turn, " (1 turn)". One
// item in an equipment slot after EQ_WEAPON is enough for the "+", while a wielded weapon does not
// add it.
std::string drop_turns_text(const std::vector<MenuEntry*>& selected)
{
    if (selected.empty())
        return "";
    bool extra = false;
    for (const MenuEntry* entry : selected)
        if (const item_record* item = entry_pack_item(entry))
            if (get_equip_slot(*item) > EQ_WEAPON)
                extra = true;
    return make_stringf(" (%lu%s turn%s)", static_cast<unsigned long>(selected.size()),
                        extra ? "+" : "", selected.size() > 1 ? "s" : "");
}

std::string drop_menu_title(const Menu& menu, const std::string& old_title)
{
    // Both in tenths of a unit.
    const int load = you.burden;
    const int capacity = carrying_capacity(0);
    std::string left;
    if (!menu.selected_entries.empty())
    {
        // With a load of 1230, a capacity of 5000 and two selected items of mass 50, `remaining`
        // is 1130 and the title reads "(Inv: 123>113/500 aum)". With no selection the ">" part is
        // left out.
        int remaining = load;
        for (const MenuEntry* entry : menu.selected_entries)
            if (const item_record* item = entry_pack_item(entry))
                remaining -= item_mass(*item) * entry->selected_quantity;
        left = make_stringf(">%.0f", remaining / 10.0);
    }
    std::string title =
        make_stringf("(Inv: %.0f%s/%.0f aum)", load / 10.0, left.c_str(), capacity / 10.0);
    title += " " + old_title;
    if (menu.has_flag(MENU_MULTI_SELECT))
        title = "[Multidrop] " + title;
    return title;
}
