// Inventory menus: class names, the line of one item, headings and running
// letters, preselection, the summary title, line tiles, the drop menu and
// the floor-item menu.
#include <utility>

#include <gtest/gtest.h>

#include "config/option_patterns.h"
#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilesdl.h"
#include "invent_fixture.h"
#include "item_rules/item_value.h"
#include "item_rules/shopping.h"
#include "items/item_prefix.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "menus/character_text.h"
#include "player/burden.h"
#include "player/mutation.h"
#include "player/player_equip.h"
#include "player_rules/player_move.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "world/env.h"

TEST(ItemClassName, HeadingsAndTerseWords)
{
    EXPECT_EQ(item_class_name(OBJ_WEAPONS, false), "Hand Weapons");
    EXPECT_EQ(item_class_name(OBJ_WEAPONS, true), "weapon");
    EXPECT_EQ(item_class_name(OBJ_STAVES, false), "Magical Staves and Rods");
    EXPECT_EQ(item_class_name(OBJ_CORPSES, true), "carrion");
    EXPECT_EQ(item_class_name(9, false), "Gems");
    // In the terse form 5 gives "?", which differs from the empty string that 16 and -1 give.
    EXPECT_EQ(item_class_name(5, true), "?");
    EXPECT_EQ(item_class_name(16, false), "");
    EXPECT_EQ(item_class_name(-1, true), "");
}

TEST(EquipSlotNames, NamesAndNamesBack)
{
    // Both ring slots and EQ_RINGS_ANY share the name "Ring", so a name does not always lead back
    // to the slot it came from.
    const std::pair<int, const char*> names[] = {
        {EQ_WEAPON, "Weapon"},  {EQ_BOOTS, "Boots"},     {EQ_BODY_ARMOUR, "Armour"},
        {EQ_LEFT_RING, "Ring"}, {EQ_RIGHT_RING, "Ring"}, {EQ_RINGS_ANY, "Ring"},
        {EQ_AMULET, "Amulet"},  {NUM_EQUIP, ""},         {-1, ""},
    };
    for (const auto& c : names)
        EXPECT_STREQ(equipment_slot_name(c.first), c.second) << c.first;
    // Case is ignored but the whole name must match, so "Amulets" finds nothing. A bare "ring"
    // means the left one; the right one needs its full name. "barding" gives -1 here because the
    // current species wears boots.
    const std::pair<const char*, int> slots[] = {
        {"ring", EQ_LEFT_RING},
        {"RIGHT RING", EQ_RIGHT_RING},
        {"left ring", EQ_LEFT_RING},
        {"aRMOUR", EQ_BODY_ARMOUR},
        {"barding", -1},
        {"Amulets", -1},
        {"", -1},
    };
    for (const auto& c : slots)
        EXPECT_EQ(equip_slot_from_name(c.first), c.second) << c.first;

    // The two species with bardings see their boots slot under that name.
    const species_type saved = you.species;
    you.species = SP_NAGA;
    EXPECT_STREQ(equipment_slot_name(EQ_BOOTS), "Barding");
    EXPECT_EQ(equip_slot_from_name("Barding"), EQ_BOOTS);
    // For a naga both names lead to the boots slot; only the displayed name changes.
    EXPECT_EQ(equip_slot_from_name("boots"), EQ_BOOTS);
    you.species = saved;
}

TEST(IsInPack, ByPosition)
{
    // A new item has no pack position, so it does not count as carried until pos holds the
    // inventory marker.
    item_record item;
    EXPECT_FALSE(is_in_pack(item));
    item.pos = ITEM_IN_INVENTORY;
    EXPECT_TRUE(is_in_pack(item));
    item.pos = ITEM_IN_MONSTER;
    EXPECT_FALSE(is_in_pack(item));
}

namespace
{
class InventoryMenus : public InventTest
{
protected:
    // The texts of the menu's entries, headings included.
    static std::vector<std::string> texts(const Menu& menu)
    {
        std::vector<std::string> all;
        for (const MenuEntry* entry : menu.entries)
            all.push_back(entry->display_text());
        return all;
    }
    // Headings are passed over, so the result lines up with the items alone, in the order shown.
    static std::vector<int> first_keys(const Menu& menu)
    {
        std::vector<int> keys;
        for (const MenuEntry* entry : menu.entries)
            if (entry->level == MENU_LEVEL_ITEM)
                keys.push_back(entry->hotkeys[0]);
        return keys;
    }
};
} // namespace

TEST_F(InventoryMenus, LineMarksQuantityWeightAndPrice)
{
    item_record& darts = give(0, make_item(OBJ_MISSILES, MI_DART), 3);
    InvEntry line(darts);
    // The inventory form of the name starts with "a - ", four characters that the entry adds
    // itself in display_text(); they are cut off to get the bare name.
    const std::string name = item_name(darts, DESC_INVENTORY_EQUIP, false, false, true).substr(4);
    EXPECT_EQ(line.text, name);
    EXPECT_EQ(line.display_text(), " a - " + name);
    EXPECT_EQ(line.hotkeys, (std::vector<int>{'a', '('}));

    // Asks for more than the stack of three holds. The sign in the line tells the state: - for
    // none, + for the whole stack, # for a part of it.
    line.toggle_selected(5);
    EXPECT_EQ(line.selected_quantity, 3) << "capped at the stack";
    EXPECT_EQ(line.display_text(), " a + " + name);
    // The count matters only when an unselected line is being selected; here it is ignored and the
    // line is cleared.
    line.toggle_selected(2);
    EXPECT_EQ(line.selected_quantity, 0) << "a selected line is deselected";
    line.toggle_selected(2);
    EXPECT_EQ(line.display_text(), " a # " + name);
    // A count of 0 clears the line, and the -1 that follows then selects the whole stack. Without
    // the clearing step, the second call would deselect.
    line.toggle_selected(0);
    line.toggle_selected(-1);
    EXPECT_EQ(line.selected_quantity, 3);

    // The weight ends two columns before the right edge.
    options.show_inventory_weights = true;
    // Clears the selection directly, so that the line shows the - sign again in the checks below.
    line.selected_quantity = 0;
    const std::string weighed = line.display_text();
    EXPECT_EQ(weighed.size(), 78u);
    // The weight is that of the whole stack, and item_mass counts in tenths: a mass of 5 would
    // give 5 * 3 * 0.1, printed as "(1.5 aum)".
    const std::string weight =
        make_stringf("(%.1f aum)", static_cast<double>(item_mass(darts) * 3 * 0.1f));
    EXPECT_EQ(weighed.substr(weighed.size() - weight.size()), weight);
    // rfind with position 0 can only match at the start, so a result of 0 means "begins with".
    EXPECT_EQ(weighed.rfind(" a - " + name, 0), 0u);
    options.show_inventory_weights = false;

    // Prices only inside a scope.
    const std::string price = " (" + std::to_string(shop_price_of(darts, true)) + " gold)";
    ASSERT_GT(shop_price_of(darts, true), 0);
    {
        // The scope turns on the static InvEntry::prices_shown, and its end turns it off again.
        // The inner braces set how long that lasts, so the checks after them see the line without
        // a price.
        PricesShownScope shown(true);
        EXPECT_EQ(line.display_text(), " a - " + name + price);
    }
    EXPECT_FALSE(InvEntry::prices_shown);
    EXPECT_EQ(line.display_text(), " a - " + name);

    // Outside the pack: the "a" form and a blank for the running letter.
    item_record floor = make_item(OBJ_POTIONS, POT_HEALING);
    InvEntry away(floor);
    EXPECT_EQ(away.text, item_name(floor, DESC_NOCAP_A, false, false, true));
    EXPECT_EQ(away.hotkeys, (std::vector<int>{' ', '!'}));
    // The entry keeps the address of the item, so the item has to outlive the entry.
    EXPECT_EQ(away.data, &floor);
}

// An inscription is the player's own text: its line shows it as typed on
// the text screen and in the tiles menu region, which draws the same page;
// the heading's mark-up still colours its keys.
TEST_F(InventoryMenus, AnInscriptionShowsAsTypedOnTheScreenAndInTheTilesRegion)
{
    // The three texts are a stray closing tag with a lone <, a complete opening tag, and a < with
    // no tag at all. A line read as mark-up would lose or recolour part of them.
    for (const std::string inscription : {"Bo</w>x<3", "<red>x", "a<3"})
    {
        SCOPED_TRACE(inscription);
        item_record& potion = give(0, make_item(OBJ_POTIONS, POT_HEALING));
        // The second potion is there for the heading: the "select all" hint appears only for a
        // class with more than one item.
        give(1, make_item(OBJ_POTIONS, POT_HEALING + 1));
        potion.inscription = inscription;
        const std::string line = InvEntry(potion).display_text();
        ASSERT_NE(line.find("{" + inscription + "}"), std::string::npos) << line;

        InvMenu menu(MENU_MULTI_SELECT);
        menu.inv_menu_load_pack(SELECT_ANY);
        // The escape key is queued first, because menu_show() reads keys until the menu closes.
        type("\x1b");
        menu.menu_show();
        ASSERT_FALSE(screens.empty());
        const std::string heading = "Potions" + std::string(17, ' ') + "(select all with !)";
        // The captured screen joins its rows with |, so this also checks that the potion's line
        // comes directly below the heading.
        EXPECT_NE(screens[0].find("|" + heading + "|" + line + "|"), std::string::npos)
            << screens[0];

        // The region keeps the drawn lines after the menu has closed. Row 0 is the heading and row
        // 1 the first potion.
        const MenuRegion& region = *vezaz_framework.m_menu_region;
        ASSERT_GE(region.m_lines.size(), 2u);
        EXPECT_EQ(formatted_plain_text(region.m_lines[1].text), line);
        EXPECT_EQ(formatted_plain_text(region.m_lines[0].text), heading);
        // Cutting two characters removes the final "!)", which is then added back in pieces: the
        // key in white, the bracket in blue, and the return to light grey.
        EXPECT_EQ(formatted_text_to_colour_string(region.m_lines[0].text),
                  "<blue>" + heading.substr(0, heading.size() - 2) + "<white>!<blue>)<lightgrey>");
    }
}

TEST_F(InventoryMenus, ColourAndFilterTextCarryThePrefixWords)
{
    item_record& potion = give(0, make_item(OBJ_POTIONS, POT_HEALING));
    InvEntry line(potion);
    line.kind_tag = "inventory";
    const std::string prefix = item_prefix_for_menu(potion, true);
    // With an empty prefix the pattern below would fit the bare line, and the colour check would
    // say nothing about prefix words.
    ASSERT_FALSE(prefix.empty());
    menu_colour_mapping rule;
    rule.tag = "inventory";
    // The prefix words run straight into the line, which starts with a blank.
    rule.pattern = basic_text_pattern(prefix + " a - ");
    rule.colour = RED;
    options.menu_colour = {rule};
    EXPECT_EQ(line.option_colour(), RED);
    line.kind_tag = "shop";
    // The pattern still fits, but the rule's tag is "inventory", so no rule applies and the result
    // is -1.
    EXPECT_EQ(line.option_colour(), -1);
    options.menu_colour.clear();

    // Unlike the colour text, the filter text puts a blank after the prefix. The line begins with
    // one too, so two blanks stand between them.
    EXPECT_EQ(line.filter_text(), item_prefix_for_filter(potion, true) + " " + line.display_text());
}

TEST_F(InventoryMenus, ClassHotkeys)
{
    // The first key is a blank because these items are not in the pack and have no running letter
    // yet. Class keys follow: rings and amulets differ although they share a class, books and
    // staves answer two keys, and orbs have none.
    const struct
    {
        item_record item;
        std::vector<int> keys;
    } cases[] = {
        {make_item(OBJ_JEWELLERY, RING_PROTECTION), {' ', '='}},
        {make_item(OBJ_JEWELLERY, AMU_RAGE), {' ', '"'}},
        {make_item(OBJ_BOOKS, 0), {' ', '+', ':'}},
        {make_item(OBJ_STAVES, STAFF_FIRE), {' ', '\\', '|'}},
        {make_item(OBJ_GOLD, 0), {' ', '$'}},
        {make_item(OBJ_ORBS, 0), {' '}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InvEntry(c.item).hotkeys, c.keys) << item_name(c.item, DESC_PLAIN);
    // A chunk the player cannot use also answers the corpse key.
    const item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK, 0, 200);
    EXPECT_EQ(InvEntry(chunk).hotkeys, (std::vector<int>{' ', '%'}));
    you.mutations[MUT_HERBIVOROUS] = 3;
    // Checks the premise first: the extra '&' depends on the chunk being useless to this player,
    // not on its age alone.
    ASSERT_TRUE(is_useless_item(chunk, false));
    EXPECT_EQ(InvEntry(chunk).hotkeys, (std::vector<int>{' ', '%', '&'}));
    you.mutations[MUT_HERBIVOROUS] = 0;
    // Gold in the pack still takes a running letter.
    EXPECT_EQ(InvEntry(give(4, make_item(OBJ_GOLD, 0), 20)).hotkeys[0], ' ');
}

TEST_F(InventoryMenus, HeadingsWithTheirSelectAllHint)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    give(1, make_item(OBJ_POTIONS, POT_HEALING + 1));
    give(2, make_item(OBJ_WEAPONS, WPN_CLUB));
    const std::string potions =
        "Potions" + std::string(17, ' ') + "(select all with <w>!</w><blue>)";
    InvMenu multi(MENU_MULTI_SELECT);
    multi.inv_menu_load_pack(SELECT_ANY);
    // The five entries are the weapon heading, the club, the potion heading and two potions.
    // Classes have their own order, so the club from slot 2 comes first and the keys below read c,
    // a, b.
    ASSERT_EQ(multi.entries.size(), 5u);
    EXPECT_EQ(multi.entries[0]->text, "Hand Weapons") << "one item: no hint";
    EXPECT_EQ(multi.entries[0]->level, MENU_LEVEL_SUBTITLE);
    EXPECT_EQ(multi.entries[0]->colour, BLUE);
    // A heading with a hint is a different entry type: markup() returns the text with its colour
    // tags, while text holds the plain form.
    const auto* heading = dynamic_cast<const MarkupMenuEntry*>(multi.entries[2]);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->markup(), potions);
    EXPECT_EQ(heading->text, "Potions" + std::string(17, ' ') + "(select all with !)");
    EXPECT_EQ(first_keys(multi), (std::vector<int>{'c', 'a', 'b'}));

    // Where only one item can be chosen, selecting a whole class makes no sense, so the hint is
    // left out even for two potions.
    InvMenu single(MENU_SINGLE_SELECT);
    single.inv_menu_load_pack(SELECT_ANY);
    EXPECT_EQ(single.entries[2]->text, "Potions");

    // The selector decides what is listed; nothing fitting gives its
    // sentence as the title.
    InvMenu wands(MENU_SINGLE_SELECT);
    wands.inv_menu_load_pack(OBJ_WANDS);
    EXPECT_TRUE(wands.entries.empty());
    EXPECT_EQ(wands.title_entry->display_text(), "You aren't carrying any wands.");
    InvMenu without(MENU_SINGLE_SELECT);
    // The second argument is the slot to leave out. Slot 0 holds one of the two potions, so only
    // 'b' remains.
    without.inv_menu_load_pack(OBJ_POTIONS, 0);
    EXPECT_EQ(first_keys(without), std::vector<int>{'b'}) << "the excluded slot is left out";
}

TEST_F(InventoryMenus, InventorySummaryTitle)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    give(1, make_item(OBJ_WEAPONS, WPN_CLUB));
    you.burden = 123;
    InvMenu menu(MENU_SINGLE_SELECT);
    menu.inv_menu_load_pack(SELECT_ANY);
    const std::string title = menu.title_entry->display_text();
    const int capacity = carrying_capacity(0);
    // Burden and capacity count in tenths of an aum, so 123 is shown as 12.3. The percentage is a
    // whole-number division that rounds down: a capacity of 1000 would give 12300 / 1000, shown as
    // 12%.
    const std::string summary = make_stringf("Inventory: %.0f/%.0f aum (%d%%, 2/52 slots)", 12.3,
                                             capacity * 0.1, 123 * 100 / capacity);
    EXPECT_EQ(title.rfind(summary, 0), 0u) << title;
    EXPECT_EQ(title.size(), 79u) << "the hint ends one column before the edge";
    // The hint is 29 characters long and sits at the right end, so the gap after the summary
    // shrinks or grows with the numbers.
    EXPECT_EQ(title.substr(title.size() - 29), "Press item letter to examine.");
    EXPECT_EQ(menu.title_entry->colour, WHITE);

    // A decorator sees the menu and the text.
    menu.inv_menu_set_title_decorator([](const Menu& m, const std::string& text)
                                      { return std::to_string(m.entries.size()) + ":" + text; });
    menu.inv_menu_set_title("Quaff what?");
    EXPECT_EQ(menu.title_entry->display_text(), "4:Quaff what?");
}

TEST_F(InventoryMenus, RunningLettersPreselectionAndPageCap)
{
    std::vector<item_record> floor;
    // The vector is filled completely before any address is taken from it, since growing would
    // move the items that the menu and the preselection point to.
    for (int i = 0; i < 60; ++i)
        floor.push_back(make_item(i < 30 ? OBJ_WEAPONS : OBJ_POTIONS, i % 5));
    // Item 31 is the second potion. Its sub-type comes up again every five items, yet only one
    // line ends up selected, so the match goes by the item's address and not by its kind.
    const std::vector<item_selection> chosen = {{0, 1, &floor[31]}};
    InvMenu menu(MENU_MULTI_SELECT);
    // The menu is handed the address of the list, so the list must stay alive, and it must be set
    // before the load that creates the lines.
    menu.inv_menu_set_preselection(&chosen);
    // Zero leaves the page size without a limit of its own. The load then lowers it to 52, the
    // number of letters from a to Z, so that no letter stands for two lines on one page.
    menu.set_menu_max_page_size(0);
    menu.inv_menu_load_items(item_pointers_of(floor));
    const std::vector<int> keys = first_keys(menu);
    ASSERT_EQ(keys.size(), 60u);
    EXPECT_EQ(keys[25], 'z');
    EXPECT_EQ(keys[26], 'A');
    EXPECT_EQ(keys[51], 'Z');
    EXPECT_EQ(keys[52], 'a') << "after Z the letters start again";
    EXPECT_EQ(menu.max_page_size, 52);
    int selected = 0;
    for (const MenuEntry* entry : menu.entries)
        if (entry->selected_quantity > 0)
        {
            ++selected;
            // The cast relies on selected entries being item lines; headings have no selected
            // quantity.
            EXPECT_EQ(static_cast<const InvEntry*>(entry)->item, &floor[31]);
        }
    EXPECT_EQ(selected, 1);

    // A smaller page size stays.
    InvMenu small(MENU_MULTI_SELECT);
    // Twenty lines already fit within the 52 letters, so the load has no need to lower the limit.
    small.set_menu_max_page_size(20);
    small.inv_menu_load_items(item_pointers_of(floor));
    EXPECT_EQ(small.max_page_size, 20);
}

TEST_F(InventoryMenus, LineTilesBesideTheLine)
{
    options.tile_menu_icons = true;
    item_record& club = give(0, make_item(OBJ_WEAPONS, WPN_CLUB));
    std::vector<menu_tile> tiles;
    ASSERT_TRUE(InvEntry(club).gather_vezaz(tiles));
    const int club_tile = item_tile(club);
    // Compares tile and sheet position by position, because the order of the tiles is part of the
    // result: backdrop first, then the item, then any mask.
    auto same = [](const std::vector<menu_tile>& got, const std::vector<menu_tile>& want)
    {
        if (got.size() != want.size())
            return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i].tile != want[i].tile || got[i].sheet != want[i].sheet)
                return false;
        return true;
    };
    EXPECT_TRUE(same(tiles, {{TILE_ITEM_SLOT, SHEET_DUNGEON}, {club_tile, SHEET_MAIN}}));

    // Wielding the club puts one more backdrop in front of the normal slot tile; the other two
    // stay as they were.
    you.equip[EQ_WEAPON] = 0;
    tiles.clear();
    InvEntry(club).gather_vezaz(tiles);
    EXPECT_TRUE(same(tiles, {{TILE_ITEM_SLOT_EQUIP, SHEET_MAIN},
                             {TILE_ITEM_SLOT, SHEET_DUNGEON},
                             {club_tile, SHEET_MAIN}}));
    club.flags |= ISFLAG_CURSE_KNOWN | ISFLAG_CURSED;
    tiles.clear();
    InvEntry(club).gather_vezaz(tiles);
    EXPECT_EQ(tiles[0].tile, TILE_ITEM_SLOT_EQUIP_CURSED);
    // The club is still known to be cursed but no longer wielded, which selects a third backdrop.
    you.equip[EQ_WEAPON] = -1;
    tiles.clear();
    InvEntry(club).gather_vezaz(tiles);
    EXPECT_EQ(tiles[0].tile, TILE_ITEM_SLOT_CURSED);

    // On the floor: the cell's flavour floor; in shallow water, the mask.
    item_record floor = make_item(OBJ_WEAPONS, WPN_CLUB);
    floor.pos = coord_def(10, 10);
    // The map is shared state, so the cell's feature and flavour are copied before being
    // overwritten and are put back further down.
    const dungeon_feature_type old_feature = grd(floor.pos);
    const tile_flavour old_flavour = env.tile_flavours(floor.pos);
    grd(floor.pos) = DNGN_FLOOR;
    // The offset of 2 makes the flavour differ from the plain floor tile that feature_tile()
    // returns, so the check can tell which of the two was used.
    env.tile_flavours(floor.pos).floor = TILE_FLOOR_NORMAL + 2;
    tiles.clear();
    InvEntry(floor).gather_vezaz(tiles);
    ASSERT_EQ(feature_tile(DNGN_FLOOR, 10, 10), TILE_FLOOR_NORMAL);
    EXPECT_TRUE(same(tiles, {{TILE_FLOOR_NORMAL + 2, SHEET_DUNGEON}, {club_tile, SHEET_MAIN}}));
    // Water takes its tile from the feature and not from the floor flavour, and the mask comes
    // after the club so that it covers it.
    grd(floor.pos) = DNGN_SHALLOW_WATER;
    tiles.clear();
    InvEntry(floor).gather_vezaz(tiles);
    ASSERT_EQ(feature_tile(DNGN_SHALLOW_WATER, 10, 10), TILE_DNGN_SHALLOW_WATER);
    EXPECT_TRUE(same(tiles, {{TILE_DNGN_SHALLOW_WATER, SHEET_DUNGEON},
                             {club_tile, SHEET_MAIN},
                             {TILE_MASK_SHALLOW_WATER, SHEET_MAIN}}));
    grd(floor.pos) = old_feature;
    env.tile_flavours(floor.pos) = old_flavour;
    // The position (0, 0) means the item lies nowhere on the map, so the line falls back to the
    // ordinary slot backdrop.
    floor.pos = coord_def(0, 0);
    tiles.clear();
    InvEntry(floor).gather_vezaz(tiles);
    EXPECT_EQ(tiles[0].tile, TILE_ITEM_SLOT) << "no map position";

    // No tiles with the option off or for an empty line.
    options.tile_menu_icons = false;
    tiles.clear();
    EXPECT_FALSE(InvEntry(club).gather_vezaz(tiles));
    EXPECT_TRUE(tiles.empty());
}

TEST_F(InventoryMenus, DropMenuProtectsLinesAndTogglesItsMode)
{
    // Three lines are barred from dropping, each for its own reason: the inscription "!d", the
    // inscription "!*", and a wielded weapon known to be cursed. Only the mace in slot 3 is free.
    give(0, make_item(OBJ_POTIONS, POT_HEALING)).inscription = "!d";
    give(1, make_item(OBJ_POTIONS, POT_HEALING + 1)).inscription = "!*";
    item_record& cursed = give(2, make_item(OBJ_WEAPONS, WPN_CLUB));
    cursed.flags |= ISFLAG_CURSE_KNOWN | ISFLAG_CURSED;
    you.equip[EQ_WEAPON] = 2;
    give(3, make_item(OBJ_WEAPONS, WPN_MACE));
    InvMenu menu(MENU_MULTI_SELECT);
    menu.inv_menu_set_kind(INVMENU_DROP);
    menu.inv_menu_load_pack(SELECT_ANY);
    std::vector<std::pair<int, bool>> selectable;
    // is_selectable() takes an index into all entries, headings included, so the loop counts over
    // everything and only filters what it records.
    for (size_t i = 0; i < menu.entries.size(); ++i)
        if (menu.entries[i]->level == MENU_LEVEL_ITEM)
            selectable.push_back(
                {menu.entries[i]->hotkeys[0], menu.is_selectable(static_cast<int>(i))});
    EXPECT_EQ(selectable, (std::vector<std::pair<int, bool>>{
                              {'c', false}, {'d', true}, {'a', false}, {'b', false}}));

    // Another kind of menu lets every line be chosen.
    menu.inv_menu_set_kind(INVMENU_LIST);
    EXPECT_TRUE(menu.is_selectable(1));

    menu.inv_menu_set_kind(INVMENU_DROP);
    // Entry 2 is the mace, after the weapon heading and the club. The quantity is written
    // directly, so update_selection() has to rebuild selected_entries before the key is handled.
    menu.entries[2]->selected_quantity = 1;
    menu.update_selection();
    // Ctrl with a letter gives its place in the alphabet, so D is 4. Switching to single selection
    // also clears what was chosen, as the two checks on the selection show.
    EXPECT_TRUE(menu.handle_key(4)); // Ctrl-D
    EXPECT_EQ(menu.flags & (MENU_SINGLE_SELECT | MENU_MULTI_SELECT | MENU_ANY_KEY_ENDS),
              MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS);
    EXPECT_TRUE(menu.selected_entries.empty());
    EXPECT_EQ(menu.entries[2]->selected_quantity, 0);
    // The next switch leads back to multiple selection and also removes the flag that lets any key
    // end the menu.
    EXPECT_TRUE(menu.handle_key('@'));
    EXPECT_EQ(menu.flags & (MENU_SINGLE_SELECT | MENU_MULTI_SELECT | MENU_ANY_KEY_ENDS),
              MENU_MULTI_SELECT);
}

TEST_F(InventoryMenus, FloorItemsChosenByLetterAndCount)
{
    // No key has been typed at this point: an empty list gives an empty choice.
    EXPECT_TRUE(choose_floor_items({}, "Pick up what?", false, INVMENU_PICKUP).empty());

    std::vector<item_record> floor = {make_item(OBJ_POTIONS, POT_HEALING),
                                      make_item(OBJ_WEAPONS, WPN_CLUB)};
    floor[0].quantity = 5;
    type("2bb\r"); // the club first ('a'), the potions 'b': two, then all
    std::vector<item_selection> chosen =
        choose_floor_items(item_pointers_of(floor), "Pick up what?", false, INVMENU_PICKUP);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0].rfind("Pick up what? (page 1 of 1)|Hand Weapons|", 0), 0u) << screens[0];
    // The 2 applies to the first 'b' only. The second 'b' finds the line selected and clears it,
    // so Enter confirms nothing.
    EXPECT_TRUE(chosen.empty()) << "the second 'b' unchose the potions";

    type("3ba\r");
    chosen = choose_floor_items(item_pointers_of(floor), "Pick up what?", false, INVMENU_PICKUP);
    // The typed 3 is used up by 'b', so 'a' takes its whole stack of one. The result follows the
    // order of the menu and not that of the keys, which puts the club first.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].slot, 'a');
    // The choice points at the caller's own item, which here is the second in the vector although
    // its line comes first.
    EXPECT_EQ(chosen[0].item, &floor[1]);
    EXPECT_EQ(chosen[0].quantity, 1);
    EXPECT_EQ(chosen[1].slot, 'b');
    EXPECT_EQ(chosen[1].quantity, 3);

    // Only to look at: nothing can be chosen.
    type("a\x1b");
    EXPECT_TRUE(choose_floor_items(item_pointers_of(floor), "Here:", true, INVMENU_LIST).empty());
}
