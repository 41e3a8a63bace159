// What the item commands ask before they act: which items a command may
// choose (the selectors), whether an item is in the pack, the item class
// names, whether an item can be evoked now, the "!" inscriptions that warn
// before an operation with the questions asked then, the message for a
// cancelled or empty choice, and the item prompts themselves, which the
// commands ask through the `item_choice` table that the menus fill at
// start-up.
#pragma once

#include <string>
#include <vector>

#include "foundation/installed_interface.h"

struct item_record;

// Which items a command may choose. A selector from 0 up is an item class
// (with the widenings of item_matches_selector); the negative ones are these.
enum item_selector
{
    SELECT_ANY = -1,
    SELECT_WIELD = -2,
    SELECT_UNIDENTIFIED = -3,
    SELECT_EQUIPPED = -4,
    SELECT_SPELLBOOK = -5,
    SELECT_RECHARGEABLE = -6,
    SELECT_ENCHANTABLE_ARMOUR = -7,
    SELECT_DRAINABLE_CORPSE = -8,
    SELECT_DECK = -9,
    SELECT_THROWABLE = -10,
    SELECT_CUTTING = -11,
    SELECT_EVOCABLE = -12,
    SELECT_WORN_ARMOUR = -13
};

// Which inventory menu is shown; the sort rules also know "any" (-1).
enum inv_menu_kind
{
    INVMENU_LIST = 0,
    INVMENU_DROP = 1,
    INVMENU_PICKUP = 2
};

// One chosen item as the menus return it: its letter (a pack index once an
// item prompt has turned it into one; -2 for the prompt's extra key), the
// quantity chosen (-1 all) and the item.
struct item_selection
{
    int slot = 0;
    int quantity = 0;
    const item_record* item = nullptr;
};

enum item_prompt_result
{
    ITEM_PROMPT_CANCELLED = -1,
    ITEM_PROMPT_SPECIAL_KEY = -2,
    ITEM_PROMPT_NOTHING = -3
};

// The item lies in the player's pack (position (-1, -1)).
bool is_in_pack(const item_record& item);

// The heading of an item class, or with `terse` its one-word name; empty
// outside the classes 0..15.
std::string item_class_name(int item_class, bool terse);

// Whether the item can be evoked now: `known` lets an unknown staff count as
// evocable while wielded, `all_wands` passes wands whatever their charges;
// with `show_message` a refusal says why on the plain channel.
bool item_is_evocable(const item_record& item, bool known, bool all_wands, bool show_message);

// The inscription holds '!' followed by the operation's key or '*'; the zap
// key 'Z' is also named by 'z', the evoke key 'v' also by 'V', 'z' and 'Z'.
bool inscription_warns(const item_record& item, int operation);

// Whether the command with this key may go ahead on the item: asks "Really
// <verb> <name>?" when the inscription warns for the key, refuses without a
// question when the item would be destroyed by an effect ('D'), and always
// checks the equipped item the action would displace.
bool confirm_inscribed_action(const item_record& item, int operation);
// Whether the command may displace what it would replace: the wielded
// weapon for 'w', the armour worn in the same slot for 'W', the worn amulet
// for 'P' (asking when that item's inscription protects it).
bool confirm_displacing_equipped(const item_record& item, int operation);

// For a cancelled (-1) or empty (-3) choice: prints the message on the
// prompt channel, or "Okay, then." for -1 without one, ends command
// repetition and returns true. Any other result returns false.
bool report_prompt_cancel(int result, const std::string& message = "");

// ---------------------------------------------------------------------------
// The item prompts and the description screens of the item commands,
// answered by the menus and the help (menus/invent.h); start-up installs the
// answer (see foundation/installed_interface.h).

class item_choice_interface
{
public:
    virtual int choose_inventory_item(const std::string& prompt, int menu_kind, int selector,
                                      bool must_exist, bool allow_auto_list, bool allow_easy_quit,
                                      int extra_key, int excluded_slot, int* count, int operation,
                                      bool allow_known_list) = 0;
    virtual std::vector<item_selection>
    choose_floor_items(const std::vector<const item_record*>& items, const std::string& title,
                       bool display_only, int kind) = 0;
    // The drop command's menu of pack items, with the items given chosen
    // beforehand; the chosen items with pack indexes, empty when cancelled.
    virtual std::vector<item_selection>
    choose_items_to_drop(const std::vector<item_selection>& preselected) = 0;
    // The description screens an item command opens on request: a spell of
    // a book being browsed, and the cards drawn from a deck.
    virtual void describe_spell(int spell) = 0;
    virtual void describe_cards(const std::vector<int>& cards) = 0;

protected:
    ~item_choice_interface() = default;
};

extern installed_interface<item_choice_interface> item_choice;

// Asks for one pack item: a pack index, -1 when cancelled, -2 for the extra
// key, -3 when nothing in the pack fits the selector (after saying so).
// '?' lists the fitting items, '*' all of them; digits before a letter are a
// count when `count` is given, else they choose an item inscribed "@<op>N"
// or "@*N".
int choose_inventory_item(const std::string& prompt, int menu_kind, int selector,
                          bool must_exist = true, bool allow_auto_list = true,
                          bool allow_easy_quit = true, int extra_key = 0, int excluded_slot = -1,
                          int* count = nullptr, int operation = 0, bool allow_known_list = false);

// The multi-select menu over items lying elsewhere than the pack; the chosen
// items with their menu letters (nothing shown for an empty list).
std::vector<item_selection> choose_floor_items(const std::vector<const item_record*>& items,
                                               const std::string& title, bool display_only,
                                               int kind);

// The drop command's menu ("Drop what?"): several pack items, with their
// quantities, the preselected ones chosen to begin with; empty when
// cancelled.
std::vector<item_selection> choose_items_to_drop(const std::vector<item_selection>& preselected);

// The description screen of a spell (from a book being browsed), and the
// descriptions of cards (the '?' of a deck's choice); both return when the
// player has read them.
void show_spell_description(int spell);
void show_card_descriptions(const std::vector<int>& cards);
