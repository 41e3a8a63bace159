// The inventory menus: the line of one item, the title line, the menu with
// its class headings, running letters and preselection, the drop menu's
// protected lines and selection-mode toggle, and the floor-item menu.
#include "menus/invent.h"

#include <cstdio>
#include <iterator>

#include "config/options.h"
#include "foundation/FixVec.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilereg-inv-panel.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/item_value.h"
#include "items/item_prefix.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "menus/invent_prompt.h"
#include "menus/invent_select.h"
#include "menus/invent_sort.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "world/env.h"

REVISION("$Rev: 10471 $");

// Item classes 0..16 get a counter; any other class fails the bounds check.
constexpr int MENU_CLASS_COUNT = 17;
// Control-D arrives as character code 4; InvMenu::handle_key compares with it.
constexpr int CTRL_D = 4;

// Each character of the result is a key of its own. An empty result means that the class has no
// key, and the heading then carries no "select all" hint.
std::string item_class_select_keys(int item_class)
{
    switch (item_class)
    {
    case OBJ_WEAPONS:
        return ")";
    case OBJ_MISSILES:
        return "(";
    case OBJ_ARMOUR:
        return "[";
    case OBJ_WANDS:
        return "/";
    case OBJ_FOOD:
        return "%";
    case OBJ_SCROLLS:
        return "?";
    case OBJ_JEWELLERY:
        return "\"=";
    case OBJ_POTIONS:
        return "!";
    case OBJ_BOOKS:
        return "+:";
    case OBJ_STAVES:
        return "\\|";
    case OBJ_MISCELLANY:
        return "}";
    case OBJ_CORPSES:
        return "&";
    case OBJ_GOLD:
        return "$";
    default:
        return "";
    }
}

// ---------------------------------------------------------------------------
// One line.

bool InvEntry::prices_shown = false;

// The flag is shared by all entries, so every line built while the scope object lives can show its
// price. The destructor sets it to false on any way out of the block and restores no earlier
// value, so keep to one scope at a time.
PricesShownScope::PricesShownScope(bool shown) { InvEntry::prices_shown = shown; }

PricesShownScope::~PricesShownScope() { InvEntry::prices_shown = false; }

// New keys go to the end. The first key must stay the item's letter, because display_text and
// inv_menu_selections read hotkeys[0].
static void add_hotkey_once(std::vector<int>& hotkeys, int key)
{
    for (int k : hotkeys)
        if (k == key)
            return;
    hotkeys.push_back(key);
}

// The keys that choose the item's whole class; a useless chunk also answers
// the corpse key.
static void add_item_class_hotkeys(InvEntry& entry, const item_record& item)
{
    // The class string holds both jewellery keys, so they are split here: sub-types below
    // AMU_FIRST_AMULET answer to = and the rest to the double quote.
    if (item.base_type == OBJ_JEWELLERY)
        add_hotkey_once(entry.hotkeys, item.sub_type < AMU_FIRST_AMULET ? '=' : '"');
    else
        for (char key : item_class_select_keys(item.base_type))
            add_hotkey_once(entry.hotkeys, key);
    if (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK && is_useless_item(item, false))
        add_hotkey_once(entry.hotkeys, '&');
}

// The entry keeps a pointer to the record and no copy, so the record must stay in place for as
// long as the entry is used.
InvEntry::InvEntry(const item_record& it) : MenuEntry("", MENU_LEVEL_ITEM, 0, 0), item(&it)
{
    data = const_cast<item_record*>(&it);
    if (is_in_pack(it) && it.base_type != OBJ_GOLD)
    {
        // The pack form begins with the letter and " - ".
        const std::string name = item_name(it, DESC_INVENTORY_EQUIP, false, false, true);
        // "a - dagger" becomes "dagger", since display_text puts the letter and the selection mark
        // in front itself. A name of four characters or fewer gives an empty text, which avoids
        // cutting past its end.
        text = name.size() > 4 ? name.substr(4) : std::string();
        if (const char letter = index_to_letter(it.link))
            hotkeys.push_back(letter);
    }
    else
    {
        text = item_name(it, DESC_NOCAP_A, false, false, true);
        // A blank is replaced by a running letter when the menu is loaded.
        hotkeys.push_back(' ');
    }
    // Added after the letter or the blank, so that the class keys come behind it in the list.
    add_item_class_hotkeys(*this, it);
    quantity = it.quantity;
}

InvEntry::~InvEntry() = default;

std::string InvEntry::display_text() const
{
    std::string line = " ";
    line += static_cast<char>(hotkeys.empty() ? ' ' : hotkeys[0]);
    line += ' ';
    // The mark shows how much of the stack is chosen: for 10 arrows, 0 gives -, 4 gives # and 10
    // gives +.
    line += selected_quantity == 0 ? '-' : selected_quantity < quantity ? '#' : '+';
    line += ' ';
    line += text;

    if (prices_shown)
    {
        const item_record copy = *item;
        const int price = shop_price_of(copy, true);
        // Items with a price of zero or less show no price.
        if (price > 0)
            line += " (" + std::to_string(price) + " gold)";
    }

    if (options.show_inventory_weights)
    {
        char weight[64];
        // Masses are in tenths of an aum: a mass of 30 and a quantity of 4 give 120, shown as
        // "(12.0 aum)".
        const float mass = static_cast<float>(item_mass(*item) * item->quantity) * 0.1f;
        snprintf(weight, sizeof weight, "(%.1f aum)", static_cast<double>(mass));
        // Right-aligns the weight, ending two columns before the edge. On a screen of 80 with a
        // line of 30, the field is 48 and the ten characters of "(12.0 aum)" leave 38 blanks. A
        // line too long for that gets the weight straight after it.
        const int field = screen_columns() - static_cast<int>(line.size()) - 2;
        const int pad = field - static_cast<int>(std::string(weight).size());
        if (pad > 0)
            line.append(static_cast<size_t>(pad), ' ');
        line += weight;
    }
    return line;
}

int InvEntry::option_colour() const
{
    // The colour patterns are tried on the line as displayed, so marks, prices and weights are
    // part of what they see.
    return entry_matches_pattern(display_text(), item_prefix_for_menu(*item, true), kind_tag);
}

void InvEntry::toggle_selected(int wanted)
{
    // Caps the request at the stack: asking for 20 out of 12 selects 12. The value -1 is not a
    // count and passes through unchanged.
    if (wanted != -1 && wanted > item->quantity)
        wanted = item->quantity;
    MenuEntry::toggle_selected(wanted);
}

std::string InvEntry::filter_text() const
{
    // The prefix is put in front so that a filter can also find words which the line itself does
    // not show.
    return item_prefix_for_filter(*item, true) + " " + display_text();
}

const std::string& InvEntry::base_name() const
{
    // Built at the first call and kept, so a later change to the item does not reach the name of
    // an existing entry. The same holds for qualified_name.
    if (base_name_cache.empty())
        base_name_cache = item_name(*item, DESC_BASE_NAME, false, false, true);
    return base_name_cache;
}

const std::string& InvEntry::qualified_name() const
{
    if (qual_name_cache.empty())
        qual_name_cache = item_name(*item, DESC_KIND_NAME, false, false, true);
    return qual_name_cache;
}

static bool is_equipped_in_pack(const item_record& item)
{
    // A link of -1 is no pack slot. Without this test it would match any equipment slot that holds
    // -1.
    if (!is_in_pack(item) || item.link == -1)
        return false;
    for (int slot = 0; slot < NUM_EQUIP; ++slot)
        if (you.equip[slot] == item.link)
            return true;
    return false;
}

// Lists the tiles from the background to the overlays: the slot or map cell, the item, then marks
// such as the mesh, the water mask and the brand. The order matters, as a cell put after the item
// would cover it. A false result comes before any tile is added.
bool InvEntry::gather_vezaz(std::vector<menu_tile>& tiles) const
{
    if (!options.tile_menu_icons || quantity <= 0)
        return false;
    const int tile = item_tile(*item);
    if (tile == 0)
        return false;

    if (is_in_pack(*item))
    {
        // Equipped items get a cursed or a plain background; an unequipped one gets a background
        // only if it is known to be cursed.
        const bool equipped = item_is_equipped(*item, false);
        if (equipped)
            tiles.push_back(
                {item_known_cursed(*item) ? TILE_ITEM_SLOT_EQUIP_CURSED : TILE_ITEM_SLOT_EQUIP,
                 SHEET_MAIN});
        else if (item_known_cursed(*item))
            tiles.push_back({TILE_ITEM_SLOT_CURSED, SHEET_MAIN});
        tiles.push_back({TILE_ITEM_SLOT, SHEET_DUNGEON});
        tiles.push_back({tile, SHEET_MAIN});
        if (equipped && !item_usable_in_form(*item))
            tiles.push_back({TILE_MESH, SHEET_MAIN});
    }
    else
    {
        int cell = TILE_ITEM_SLOT;
        const coord_def pos = item->pos;
        // Only an item with a place on the map shows the ground it lies on; others keep the plain
        // slot.
        if (pos.x != 0 && map_bounds(pos))
        {
            cell = feature_tile(grd(pos), pos.x, pos.y);
            // The general floor and wall tiles are exchanged for the variant stored for that
            // square, so that the icon matches the map.
            if (cell == TILE_FLOOR_NORMAL)
                cell = env.tile_flavours(pos).floor;
            else if (cell == TILE_WALL_NORMAL)
                cell = env.tile_flavours(pos).wall;
        }
        tiles.push_back({cell, SHEET_DUNGEON});
        tiles.push_back({tile, SHEET_MAIN});
        // The mask goes over the item, so it looks partly under water.
        if (cell == TILE_DNGN_SHALLOW_WATER)
            tiles.push_back({TILE_MASK_SHALLOW_WATER, SHEET_MAIN});
        else if (cell == TILE_DNGN_SHALLOW_WATER_MURKY)
            tiles.push_back({TILE_MASK_SHALLOW_WATER_MURKY, SHEET_MAIN});
    }
    if (const int brand = known_brand_tile(*item))
        tiles.push_back({brand, SHEET_MAIN});
    return true;
}

// ---------------------------------------------------------------------------
// The title line.

InvTitle::InvTitle(const Menu* menu, const std::string& title, title_decorator_function deco)
    : MenuEntry(title, MENU_LEVEL_TITLE, 0, 0), owner(menu), decorator(deco)
{
    colour = WHITE;
}

InvTitle::~InvTitle() = default;

std::string InvTitle::display_text() const
{
    const std::string plain = MenuEntry::display_text();
    // The decorator runs each time the text is asked for and receives the menu, so the title can
    // follow the menu's state. Without one the plain title is used. The menu must outlive its
    // title.
    return decorator ? decorator(*owner, plain) : plain;
}

// ---------------------------------------------------------------------------
// The menu.

InvMenu::InvMenu(int menu_flags) : Menu(menu_flags, "inventory", false)
{
    if (options.tile_menu_icons)
        entry_display->set_columns(2);
}

void InvMenu::inv_menu_set_kind(int kind) { menu_kind = kind; }

void InvMenu::inv_menu_set_preselection(const std::vector<item_selection>* list)
{
    // Only the pointer is kept. Set it before inv_menu_load_items, and keep the list alive until
    // that call has read it.
    preselection = list;
}

void InvMenu::inv_menu_set_title_decorator(title_decorator_function decorator)
{
    // inv_menu_set_title hands the decorator to the title it creates, so it has to be set before
    // the title.
    title_decorator = decorator;
}

// "Inventory: 12/450 aum (2%, 3/52 slots)" and the examine hint ending one
// column before the right edge.
static std::string inventory_summary()
{
    // Burden and capacity are in tenths of an aum: 120 of 4500 shows as 12/450, and 120 * 100 /
    // 4500 rounds down to 2 %.
    const int capacity = carrying_capacity(0);
    // A capacity of nothing (a broken record) shows 0 % rather than failing.
    const int percent = capacity > 0 ? you.burden * 100 / capacity : 0;
    char summary[200];
    snprintf(summary, sizeof summary, "Inventory: %.0f/%.0f aum (%d%%, %d/52 slots)",
             static_cast<double>(static_cast<float>(you.burden) * 0.1f),
             static_cast<double>(static_cast<float>(capacity) * 0.1f), percent, inv_count());
    std::string line = summary;
    const std::string hint = "Press item letter to examine.";
    const int field = screen_columns() - static_cast<int>(line.size()) - 1;
    // On a screen of 80 with a summary of 45, the field is 34 and the 29 characters of the hint
    // leave 5 blanks, so the line ends at column 79.
    const int pad = field - static_cast<int>(hint.size());
    if (pad > 0)
        line.append(static_cast<size_t>(pad), ' ');
    return line + hint;
}

void InvMenu::inv_menu_set_title(const std::string& text)
{
    // An empty text asks for the burden summary. It is worked out now and stored, so a later
    // change in burden shows only after the title is set again.
    set_menu_title(new InvTitle(this, text.empty() ? inventory_summary() : text, title_decorator),
                   true);
}

// The letter after a running letter: a..z, A..Z, then a again.
static int next_running_letter(int letter)
{
    // The two alphabets are not adjacent in the character set, so both ends need a case of their
    // own. Letters repeat after 52 items.
    if (letter == 'z')
        return 'A';
    if (letter == 'Z')
        return 'a';
    return letter + 1;
}

// Groups the items by class in ascending class number. Each class present gets a heading and then
// its sorted entries, which receive their letters and preselected amounts before the entry maker
// may replace them. Kind, tag, flags and preselection are read here, so set them first.
void InvMenu::inv_menu_load_items(const std::vector<const item_record*>& items,
                                  inv_entry_maker entry_maker)
{
    FixedVector<int, MENU_CLASS_COUNT> counts(0);
    for (const item_record* item : items)
        ++counts[item->base_type];

    int letter = 'a';
    const menu_sort_rule* rule = find_menu_sort_rule(*this);
    for (int cls = 0; cls < MENU_CLASS_COUNT; ++cls)
    {
        if (counts[cls] <= 0)
            continue;

        std::string heading = item_class_name(cls, false);
        const std::string keys = item_class_select_keys(cls);
        // The hint appears only where several items can be chosen at once, the class holds more
        // than one and it has a key.
        if (has_flag(MENU_MULTI_SELECT) && counts[cls] > 1 && !keys.empty())
        {
            // One column past the longest heading.
            const size_t width = std::string("Magical Staves and Rods").size() + 1;
            // The longest heading has 23 characters, so the width is 24 and a heading of 6 gets 18
            // blanks. This lines the hints up.
            if (heading.size() < width)
                heading.append(width - heading.size(), ' ');
            heading += "(select all with <w>" + keys + "</w><blue>)";
        }
        menu_add_entry(new MarkupMenuEntry(heading, MENU_LEVEL_SUBTITLE, 0, 0));

        std::vector<InvEntry*> group;
        for (const item_record* item : items)
            if (item->base_type == cls)
                group.push_back(new InvEntry(*item));
        // Sorted before letters are given out, so that the running letters follow the order on the
        // screen.
        sort_entries_by_rule(*this, group, rule);

        for (InvEntry* entry : group)
        {
            // option_colour passes the entry's own tag to the colour patterns, so the menu's tag
            // has to be copied to each entry.
            if (kind_tag == "pickup")
                entry->kind_tag = "pickup";
            // Only the blank placeholder is replaced; pack items keep their slot letter. The
            // running letter carries on from one class to the next.
            if (!entry->hotkeys.empty() && entry->hotkeys[0] == ' ')
            {
                entry->hotkeys[0] = letter;
                letter = next_running_letter(letter);
            }
            // Matches by address: a preselection must point to the very records being loaded, as
            // equal copies are not found. The first match decides the amount.
            if (preselection)
                for (const item_selection& chosen : *preselection)
                    if (chosen.item == entry->item)
                    {
                        entry->selected_quantity = chosen.quantity;
                        break;
                    }
            MenuEntry* added = entry;
            // The maker may delete the entry it gets, as disc_entry_maker does, so only the
            // returned pointer may be used from here on.
            if (entry_maker)
                added = entry_maker(entry);
            menu_add_entry(added);
        }
    }

    // There are 52 running letters, so a page of at most 52 keeps a letter from standing for two
    // items on one page. A lower limit already set is kept.
    if (items.size() > 52 && (max_page_size == 0 || max_page_size > 52))
        set_menu_max_page_size(52);
}

// The entries point straight at the pack's records, so the pack must not be rearranged while the
// menu is in use. An excluded_slot that is no pack slot, such as -1, leaves nothing out.
void InvMenu::inv_menu_load_pack(int selector, int excluded_slot, inv_entry_maker entry_maker)
{
    std::vector<const item_record*> items;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (is_valid_item(item) && slot != excluded_slot && item_matches_selector(item, selector))
            items.push_back(&item);
    }
    inv_menu_load_items(items, entry_maker);
    // Set after loading, because the title depends on whether any entry was added. Headings come
    // only with items, so an empty list means that nothing matched.
    inv_menu_set_title(entries.empty() ? no_selectable_items_message(selector) : "");
}

std::vector<item_selection> InvMenu::inv_menu_selections() const
{
    std::vector<item_selection> chosen;
    for (const MenuEntry* entry : selected_entries)
    {
        // A selected entry that is no InvEntry still gets a record, with a null item; one without
        // hotkeys gets 0 as its letter. Callers have to expect both.
        const InvEntry* inv = dynamic_cast<const InvEntry*>(entry);
        chosen.push_back({entry->hotkeys.empty() ? 0 : entry->hotkeys[0], entry->selected_quantity,
                          inv ? inv->item : nullptr});
    }
    return chosen;
}

bool InvMenu::is_selectable(int index) const
{
    if (menu_kind == INVMENU_DROP)
    {
        // Headings are no InvEntry, so they skip these tests and go to the base menu's check.
        if (const InvEntry* entry = dynamic_cast<const InvEntry*>(entries[index]))
        {
            const item_record& item = *entry->item;
            // A worn or wielded item known to be cursed cannot be picked for dropping. A curse the
            // player does not know of does not block the line, which would give it away.
            if ((item.flags & ISFLAG_CURSE_KNOWN) && item_cursed(item) && is_equipped_in_pack(item))
                return false;
            const std::string text = entry->display_text();
            // The marks !* and !d protect an item from being dropped. They are looked for in the
            // whole displayed line.
            if (text.find("!*") != std::string::npos || text.find("!d") != std::string::npos)
                return false;
        }
    }
    return Menu::is_selectable(index);
}

bool InvMenu::handle_key(int key)
{
    if (menu_kind == INVMENU_DROP && !entries.empty() && (key == CTRL_D || key == '@'))
    {
        // All three mode flags are cleared before the new ones are set, so the two modes never
        // mix; other flags stay. Leaving multi-select also turns on MENU_ANY_KEY_ENDS, and going
        // back removes it.
        const int modes = MENU_SINGLE_SELECT | MENU_MULTI_SELECT | MENU_ANY_KEY_ENDS;
        if (has_flag(MENU_MULTI_SELECT))
            flags = (flags & ~modes) | MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS;
        else
            flags = (flags & ~modes) | MENU_MULTI_SELECT;
        // Choices made in one mode are not carried into the other, so marks, list and displayed
        // count are all reset.
        deselect_all(true);
        selected_entries.clear();
        draw_selection_count(0, true);
        return true;
    }
    return Menu::handle_key(key);
}

// The pointers lead into the caller's vector, which must outlive them and must not grow or shrink
// meanwhile.
std::vector<const item_record*> item_pointers_of(const std::vector<item_record>& items)
{
    std::vector<const item_record*> pointers;
    for (const item_record& item : items)
        pointers.push_back(&item);
    return pointers;
}

// The multi-select menu over items lying elsewhere than the pack.
std::vector<item_selection>
menu_item_choice::choose_floor_items(const std::vector<const item_record*>& items,
                                     const std::string& title, bool display_only, int kind)
{
    // With no items there is no menu at all, and the empty result looks the same as choosing
    // nothing.
    if (items.empty())
        return {};
    InvMenu menu(MENU_MULTI_SELECT);
    menu.inv_menu_set_kind(kind);
    menu.inv_menu_set_title(title);
    // Must come before loading, since inv_menu_load_items copies the tag to the entries.
    if (kind == INVMENU_PICKUP)
        menu.kind_tag = "pickup";
    menu.inv_menu_load_items(items);
    // Replaces the flags given to the constructor: a display-only menu keeps page numbers but
    // neither selection nor filter.
    menu.set_menu_flags(display_only ? MENU_PAGE_NUMBERS
                                     : MENU_MULTI_SELECT | MENU_REGEX_FILTER | MENU_PAGE_NUMBERS,
                        true);
    menu.menu_show(false);
    return menu.inv_menu_selections();
}

int inventory_screen(int item_selector) { return show_inventory_list(item_selector); }

// ---------------------------------------------------------------------------
// The known-items screen.

DiscEntry::DiscEntry(const InvEntry& entry) : InvEntry(*entry.item) {}

std::string DiscEntry::display_text() const
{
    // Replaces the inventory line, so no letter, selection mark, price or weight is shown.
    return " " + item_name(*item, DESC_PLAIN, false, false, true);
}

MenuEntry* disc_entry_maker(MenuEntry* entry)
{
    const InvEntry* inv = dynamic_cast<const InvEntry*>(entry);
    ASSERT(inv);
    // The new entry takes over only the item pointer, so the old one can be deleted once this is
    // built, but not before. Ownership of the result passes to the caller.
    MenuEntry* known = new DiscEntry(*inv);
    delete entry;
    return known;
}

bool check_item_knowledge(bool quiet)
{
    // The menu's entries point into this vector, so it has to live until menu_show has returned.
    // The list of pointers made for loading is needed only during that call.
    const std::vector<item_record> items = known_item_kinds();
    if (items.empty())
    {
        if (!quiet)
            mpr("You don't recognise anything yet!");
        return false;
    }
    // A list to look at: no line can be chosen.
    InvMenu menu(0);
    menu.set_menu_title(new MenuEntry("You recognise:"), true);
    menu.inv_menu_load_items(item_pointers_of(items), disc_entry_maker);
    menu.menu_show();
    // The menu has covered the game view, which is drawn again before returning.
    redraw_screen();
    return true;
}
