// The texts the stash search matches beyond item names (a record's
// feature, the long descriptions of known items, the spell lists of books
// and staves) and the menus of one remembered pile or shop, from which the
// player may examine an item or start travel there.
#include "menus/stash_menus.h"

#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe.h"
#include "help/describe_armour.h"
#include "help/describe_item_screen.h"
#include "help/describe_item_text.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "magic/spl-book-menu.h"
#include "magic/spl-book.h"
#include "menus/chardump_pack.h"
#include "menus/invent.h"
#include "menus/menu.h"
#include "menus/stash_search.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "world/feature_names.h"
#include "world/shop_record.h"

REVISION("$Rev: 10601 $");

namespace
{
constexpr int KEY_ENTER = 13;
constexpr int TRAVEL_REQUESTED = 1; // the menu's last key when Enter asked for travel

// The menu of one remembered pile or shop: its title line counts the items
// and offers travel, and Enter closes it asking for travel.
class StashMenu : public InvMenu
{
public:
    explicit StashMenu(bool travel) : InvMenu(MENU_SINGLE_SELECT), can_travel(travel)
    {
        kind_tag = "stash";
        inv_menu_set_kind(INVMENU_PICKUP);
    }
    ~StashMenu() override = default;

    bool can_travel;

    void draw_title() override
    {
        if (title_entry == nullptr)
            return;
        goto_region_xy(1, 1, TEXT_REGION_CRT);
        set_text_colour(title_entry->colour);
        std::string line = title_entry->text;
        const int count = title_entry->quantity;
        if (count > 0)
            line += ", " + std::to_string(count) + " item" + (count == 1 ? "" : "s");
        line += ")";
        if (can_travel)
            line += "  [ENTER: travel]";
        text_printf("%s", line.c_str());
    }

    bool handle_key(int key) override
    {
        if (key == KEY_ENTER)
        {
            last_key = TRAVEL_REQUESTED;
            return false;
        }
        return InvMenu::handle_key(key);
    }
};

// One line of a remembered shop's stock: the priced name and a running
// letter.
class ShopItemEntry : public InvEntry
{
public:
    ShopItemEntry(const item_record& item, int price, int letter) : InvEntry(item)
    {
        text = priced_item_name(item, price);
        hotkeys.clear();
        hotkeys.push_back(letter);
    }
    ~ShopItemEntry() override = default;
};

int next_letter(int letter) { return letter == 'z' ? 'A' : letter == 'Z' ? 'a' : letter + 1; }

MenuEntry* make_title(const std::string& text, int count)
{
    auto* title = new MenuEntry(text, MENU_LEVEL_TITLE, count);
    title->colour = 15;
    return title;
}

// Shows the menu until the player leaves it or asks for travel; a chosen
// item is described (through `describe`) and the menu shown again.
template <typename Describe>
bool run_stash_menu(StashMenu& menu, Describe describe)
{
    while (true)
    {
        const std::vector<MenuEntry*> chosen = menu.menu_show();
        if (menu.last_key == TRAVEL_REQUESTED)
            return true;
        const InvEntry* entry =
            chosen.size() == 1 ? dynamic_cast<const InvEntry*>(chosen[0]) : nullptr;
        if (entry == nullptr)
            return false;
        describe(*entry->item);
    }
}
} // namespace

MenuEntry* stash_menu_entry_adjust(MenuEntry* entry)
{
    if (const InvEntry* inv = dynamic_cast<const InvEntry*>(entry))
        if (inv->item->base_type == OBJ_GOLD)
        {
            entry->quantity = 0;
            entry->colour = 8;
        }
    return entry;
}

std::string stash_item_description(const item_record& item)
{
    if (!item_properties_known(item, false))
        return "";
    std::string text = wrap_description_text(item_description_text(item, false, true, false));
    trim_string(text);
    return replace_all(text, "\n", "\n ");
}

std::string stash_search_annotation(const char* hook, const item_record& item, bool exclusive)
{
    std::string text = stash_annotate_item(hook, item, exclusive);
    const bool listed_book = item.base_type == OBJ_BOOKS && type_is_identified(item)
                             && item.sub_type != BOOK_MANUAL
                             && item.sub_type != BOOK_DESTRUCTION;
    const bool spell_staff = item.base_type == OBJ_STAVES && count_staff_spells(item, true) >= 2;
    if (listed_book || spell_staff)
    {
        item_record copy = item;
        formatted_text list;
        spellbook_menu(copy, BOOK_MENU_DESCRIBE, &list);
        text += "\n" + formatted_plain_text(list, 2, -2);
    }
    return text;
}

std::string StashRecord::feature_description() const
{
    if (feature == DNGN_FLOOR)
        return "";
    return describe_feature_type(feature, trap_kind, false, DESC_CAP_A, true, false);
}

bool StashRecord::show_menu(const std::string& place_label, bool can_travel) const
{
    StashMenu menu(can_travel);
    menu.set_menu_title(make_title("Stash (" + place_label, static_cast<int>(items.size())));
    std::vector<const item_record*> shown;
    shown.reserve(items.size());
    for (const item_record& item : items)
        shown.push_back(&item);
    menu.inv_menu_load_items(shown, stash_menu_entry_adjust);
    return run_stash_menu(menu,
                          [](const item_record& item)
                          {
                              item_record copy = item;
                              describe_item_screen(copy, false);
                          });
}

item_record StashShop::shown_copy(const item_record& item) const
{
    item_record copy = item;
    if (shop_type >= 0 && shoptype_identifies_stock(shop_type))
        copy.flags |= ISFLAG_IDENT_MASK;
    return copy;
}

std::string StashShop::item_description(const item_record& item) const
{
    return stash_item_description(shown_copy(item));
}

void StashShop::describe_item(const item_record& item) const
{
    item_record copy = shown_copy(item);
    describe_item_screen(copy, false);
}

bool StashShop::show_menu(const std::string& place_label, bool can_travel) const
{
    StashMenu menu(can_travel);
    menu.set_menu_title(make_title(name + " (" + place_label, static_cast<int>(stock.size())));
    // The lines point at these copies, named as the shop shows them.
    std::vector<item_record> shown;
    shown.reserve(stock.size());
    for (const StashShopItem& stocked : stock)
        shown.push_back(shown_copy(stocked.item));
    if (stock.empty())
    {
        auto* line = new MenuEntry(entered ? "  (Shop is empty)" : "  (Shop contents are unknown)",
                                   MENU_LEVEL_ITEM, 0);
        line->colour = 8;
        menu.menu_add_entry(line);
    }
    int letter = 'a';
    for (size_t i = 0; i < stock.size(); ++i)
    {
        auto* entry = new ShopItemEntry(shown[i], stock[i].price, letter);
        menu.menu_add_entry(entry);
        letter = next_letter(letter);
    }
    // The lines show the identified copies; the description starts again
    // from the stock item, as the shop shows it.
    return run_stash_menu(menu, [this](const item_record& item) { describe_item(item); });
}
