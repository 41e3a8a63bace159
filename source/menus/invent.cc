#include "menus/invent.h"

#include <algorithm>
#include <iterator>

#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

bool is_in_pack(const item_record& item) { return item.pos == ITEM_IN_INVENTORY; }

std::string item_class_name(int item_class, bool terse)
{
    struct class_names
    {
        const char* heading;
        const char* word;
    };
    static const class_names names[] = {
        {"Hand Weapons", "weapon"}, {"Missiles", "missile"},
        {"Armour", "armour"},       {"Magical Devices", "wand"},
        {"Comestibles", "food"},    {"Books", "?"},
        {"Scrolls", "scroll"},      {"Jewellery", "jewellery"},
        {"Potions", "potion"},      {"Gems", "?"},
        {"Books", "book"},          {"Magical Staves and Rods", "staff"},
        {"Orbs of Power", "orb"},   {"Miscellaneous", "misc"},
        {"Carrion", "carrion"},     {"Gold", "gold"},
    };
    static_assert(std::size(names) == OBJ_GOLD + 1, "one row per item class");
    if (item_class < 0 || item_class > OBJ_GOLD)
        return "";
    return terse ? names[item_class].word : names[item_class].heading;
}

InvEntry::InvEntry(const item_record& it) : MenuEntry("", MENU_LEVEL_ITEM, 0, 0), item(&it)
{
    // Interim: see the header.
    data = const_cast<item_record*>(&it);
    const bool pack_letter = is_in_pack(it) && it.base_type != OBJ_GOLD;
    if (pack_letter)
    {
        // The pack form begins with the letter and " - ".
        const std::string name = item_name(it, DESC_INVENTORY_EQUIP, false, false, true);
        text = name.size() > 4 ? name.substr(4) : name;
        const char letter = index_to_letter(it.link);
        if (letter)
            hotkeys.push_back(letter);
    }
    else
    {
        text = item_name(it, DESC_NOCAP_A, false, false, true);
        hotkeys.push_back(' ');
    }
    quantity = it.quantity;
}

InvEntry::~InvEntry() = default;

namespace
{
// One line of the stand-in menu.
struct stand_in_line
{
    int letter;
    int slot;
    const item_record* item;
};
} // namespace

// Interim: the stand-in of both selection menus; see the header.
static std::vector<item_selection> stand_in_menu(const std::string& title,
                                                 const std::vector<stand_in_line>& lines,
                                                 std::vector<item_selection> chosen)
{
    mpr(title, MSGCH_PROMPT);
    for (const stand_in_line& line : lines)
        mpr_printf("%c - %s", line.letter,
                   item_name(*line.item, DESC_NOCAP_A, false, false, true).c_str());

    int count = 0;
    for (;;)
    {
        const int key = getch_default();
        if (key == -1 || key == ESCAPE)
            return {};
        if (key == '\r' || key == '\n' || key == ',')
            return chosen;
        if (key >= '0' && key <= '9')
        {
            count = std::min(count * 10 + (key - '0'), 9999);
            continue;
        }
        for (const stand_in_line& line : lines)
        {
            if (line.letter != key)
                continue;
            auto found = std::find_if(chosen.begin(), chosen.end(),
                                      [&](const item_selection& s) { return s.item == line.item; });
            if (found != chosen.end())
                chosen.erase(found);
            else
            {
                const int whole = line.item->quantity;
                chosen.push_back(
                    {line.slot, count > 0 && count < whole ? count : whole, line.item});
            }
        }
        count = 0;
    }
}

std::vector<item_selection> choose_items_menu(const std::vector<const item_record*>& items,
                                              const std::string& title)
{
    if (items.empty())
        return {};
    std::vector<stand_in_line> lines;
    for (size_t i = 0; i < items.size() && i < ENDOFPACK; ++i)
        lines.push_back(
            {index_to_letter(static_cast<int>(i)), index_to_letter(static_cast<int>(i)), items[i]});
    return stand_in_menu(title, lines, {});
}

std::vector<item_selection> prompt_inventory_items(const std::string& prompt, int, int item_class,
                                                   const selection_text_function& title, bool, bool,
                                                   int, const std::vector<basic_text_pattern>&,
                                                   const selection_text_function& selection_time,
                                                   const std::vector<item_selection>* preselection)
{
    std::vector<stand_in_line> lines;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (is_valid_item(item)
            && (item_class < 0 || item_class == OBJ_RANDOM || item.base_type == item_class))
            lines.push_back({index_to_letter(slot), slot, &item});
    }
    std::vector<item_selection> chosen;
    if (preselection)
        for (const item_selection& s : *preselection)
            if (s.slot >= 0 && s.slot < ENDOFPACK && is_valid_item(you.inv[s.slot]))
                chosen.push_back({s.slot, s.quantity, &you.inv[s.slot]});
    // The title function makes the whole title of the prompt.
    std::string text = title ? title(chosen) : prompt;
    if (selection_time)
        text += selection_time(chosen);
    return stand_in_menu(text, lines, chosen);
}

static bool matches_selector(const item_record& item, int selector)
{
    if (!is_valid_item(item))
        return false;
    if (selector == OSEL_VAMPIRE_DRAINABLE)
        return item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY
               && !food_is_rotten(item) && species_row(item.plus) && mons_type_has_blood(item.plus);
    return selector < 0 || selector == OBJ_RANDOM || item.base_type == selector;
}

int choose_inventory_item(const std::string& prompt, int, int selector, bool, bool, bool,
                          int extra_key, int excluded_slot, int* count_out, int, bool)
{
    // Interim: see the header.
    if (count_out)
        *count_out = -1;
    bool any = false;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        any = any || (slot != excluded_slot && matches_selector(you.inv[slot], selector));
    if (!any)
    {
        mpr("You aren't carrying any such object.", MSGCH_PROMPT);
        return -3;
    }
    mpr(prompt, MSGCH_PROMPT);
    const int key = getch_default();
    if (extra_key && key == extra_key)
        return -2;
    const int slot = letter_to_index(key);
    if (slot < 0 || slot >= ENDOFPACK || slot == excluded_slot
        || !matches_selector(you.inv[slot], selector))
        return -1;
    return slot;
}

bool report_prompt_cancel(int slot, const std::string& message)
{
    if (slot != -1 && slot != -3)
        return false;
    if (!message.empty())
        mpr(message, MSGCH_PROMPT);
    else if (slot == -1)
        stock_message(STOCK_OK_THEN);
    yorel_state.stop_cmd_repetition();
    return true;
}

bool confirm_inscribed_action(const item_record& item, int operation)
{
    const std::string& ins = item.inscription;
    const std::string own = std::string("!") + static_cast<char>(operation);
    if (ins.find(own) == std::string::npos && ins.find("!*") == std::string::npos)
        return true;
    // Interim: see the header.
    const char* verb = operation == 'd'   ? "drop"
                       : operation == 'T' ? "take off"
                       : operation == 'w' ? "wield"
                                          : "use";
    const std::string question =
        make_stringf("Really %s %s?", verb, item_name(item, DESC_INVENTORY, false).c_str());
    return yesno(question.c_str(), false, 'n');
}

int inventory_screen(int item_selector)
{
    // Interim: see the header.
    note_interim_call("inventory_screen(" + std::to_string(item_selector) + ")");
    return 27;
}
