// The inventory menus: the inventory line of one item, the item chosen from
// a menu, the selection menus over floor items and over the pack, the check
// of warning inscriptions, the item class headings and the small item tests
// that the menus and item names share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/textpattern.h"
#include "menus/menu.h"

struct item_record;

// The item lies in the player's pack (position (-1, -1)).
bool is_in_pack(const item_record& item);

// The heading of an item class, or with `terse` its one-word name; empty
// outside the classes 0..15.
std::string item_class_name(int item_class, bool terse);

// Which inventory menu is shown.
enum inv_menu_kind
{
    INVMENU_LIST = 0,
    INVMENU_DROP = 1,
    INVMENU_PICKUP = 2
};

// One line of an inventory menu: one item, not owned.
// Interim: the line is the item's name in the "a" form (the pack form, with
// the letter cut, for a pack item) and its first hotkey the pack letter or a
// blank; the selection marks, weights, prices, colours, class hotkeys, name
// caches and tiles are still to come.
class InvEntry : public MenuEntry
{
public:
    explicit InvEntry(const item_record& item);
    ~InvEntry() override;

    const item_record* item;
};

// One chosen item as the menus return it: its letter (a pack index for the
// pack menus), the quantity chosen and the item.
struct item_selection
{
    int slot = 0;
    int quantity = 0;
    const item_record* item = nullptr;
};

// The multi-select menu over items lying somewhere else than the pack;
// the chosen items in the order they were chosen.
// Interim: a stand-in on the message window until the inventory menus exist:
// the title and one line per item ("a - <name>", running letters) are
// printed, then keys are read: a letter chooses or unchooses its item (with
// digits typed before it, that many), Enter or ',' ends, Escape or no key
// cancels with nothing chosen.
std::vector<item_selection> choose_items_menu(const std::vector<const item_record*>& items,
                                              const std::string& title);

// Texts the pack selection menu asks of its caller for the current choice.
using selection_text_function = std::function<std::string(const std::vector<item_selection>&)>;

// The pack selection menu: pack items of the class (-1 or OBJ_RANDOM any), the chosen ones
// with their pack indexes, in the order chosen; `preselection` items start
// chosen.
// Interim: the same stand-in as choose_items_menu over the pack (pack
// letters); the title is the title function's text (or the prompt) and the
// time text of the preselection; the automatic list, easy quitting, the extra key and
// the filter patterns are still to come.
std::vector<item_selection> prompt_inventory_items(
    const std::string& prompt, int menu_kind, int item_class, const selection_text_function& title,
    bool allow_auto_list, bool allow_easy_quit, int extra_key,
    const std::vector<basic_text_pattern>& filter, const selection_text_function& selection_time,
    const std::vector<item_selection>* preselection);

// The item selector of fresh corpses whose monster has blood (what a
// vampire drains); selectors from 0 up are item classes.
constexpr int OSEL_VAMPIRE_DRAINABLE = -8;

// Asks for one pack item: the chosen slot, -1 when cancelled, -2 for the
// extra key, -3 when nothing in the pack matches the selector (after saying
// so).
// Interim: a stand-in on the message window: the prompt is printed and one
// key read; a pack letter of a matching item chooses it, the extra key
// gives -2, anything else cancels. The menu, counts, inscription shortcuts
// and the known-items list are still to come.
int choose_inventory_item(const std::string& prompt, int menu_type, int selector,
                          bool must_exist = true, bool auto_list = true, bool easy_quit = true,
                          int extra_key = 0, int excluded_slot = -1, int* count_out = nullptr,
                          int operation_key = 0, bool allow_known_list = false);

// For a cancelled (-1) or empty (-3) choice: prints the message on the
// prompt channel, or "Okay, then." for -1 without one, ends command
// repetition and returns true. Any other slot returns false.
bool report_prompt_cancel(int slot, const std::string& message = "");

// False when the item's inscription forbids the operation ("!" with the
// operation's key, or "!*") and the player declines to go on.
// Interim: the question is "Really <verb> <name>?" (verbs for 'd' drop, 'T'
// take off, 'w' wield, else "use"); the refusals for items a god or spell
// would destroy and the checks of displaced equipment are still to come.
bool confirm_inscribed_action(const item_record& item, int operation);

// The inventory screen of the item classes chosen (-1 every item, -4 the
// equipped items); the key that closed it.
// Interim: the screen is still to come; the call is only noted in the
// interim call log.
int inventory_screen(int item_selector);
