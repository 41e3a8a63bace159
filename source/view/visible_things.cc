// The list of visible things: gathering what is in view, building the menu
// with its two titles and running hotkeys, and acting on the chosen line.
#include "view/visible_things.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/join_strings.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "help/describe.h"
#include "help/describe_feature.h"
#include "help/describe_item_screen.h"
#include "items/item_record.h"
#include "menus/invent.h"
#include "menus/invent_sort.h"
#include "menus/menu_entries.h"
#include "menus/monster_list.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "travel/interlevel.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "view/look_description.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10567 $");

namespace
{
// The menu's lines are told apart by their quantity.
constexpr int KIND_MONSTER = 1;
constexpr int KIND_ITEM = 2;
// The cell (45,12) becomes 3 + 4500 + 12 = 4515 and is unpacked again in describe_visible_things.
// This holds only while y stays below 100. Packed values are never under 3, so they cannot be
// taken for a monster or an item.
constexpr int KIND_FEATURE = 3; // plus 100 x + y of the cell

// The most lines on one page of the menu.
constexpr int MAX_PAGE_LINES = 52;

// One running letter through all three sections: a..z, A..Z, then a again.
class running_letter
{
public:
    // Returns the current letter and steps on. The letters repeat after 52 lines, which is why
    // MAX_PAGE_LINES is 52: one page then need not show the same letter twice.
    int take()
    {
        const int key = letter;
        letter = letter == 'z' ? 'A' : letter == 'Z' ? 'a' : letter + 1;
        return key;
    }

private:
    int letter = 'a';
};
} // namespace

static bool hidden_mimic_on(const coord_def& cell)
{
    // The null test comes first because most cells hold no monster to ask about.
    const monsters* mon = monster_at(cell);
    return mon && monster_is_hidden_mimic(*mon);
}

void gather_visible_things(visible_things& seen)
{
    // On these two level types just the top item of a stack is listed, read straight from the
    // floor; elsewhere the stash record supplies the whole stack.
    const bool top_items_only = you.level_type == LEVEL_LABYRINTH || you.level_type == LEVEL_ABYSS;
    for (radius_iterator ri(you.pos(), LOS_RADIUS, true, true, false); ri; ++ri)
    {
        const coord_def cell = *ri;
        const dungeon_feature_type feat = grd(cell);
        if (grid_stair_direction(feat) != CMD_NO_CMD || is_altar(feat))
            seen.features.push_back(cell);

        const bool mimic = hidden_mimic_on(cell);
        if (mimic)
        {
            // A local record filled from the mimic and copied into the list, so the line does not
            // depend on the monster afterwards.
            item_record shown;
            mimic_item(*monster_at(cell), shown);
            seen.items.push_back(shown);
        }

        // The mimic's line is already in the list by now, so a cell without a real item is
        // finished.
        if (igrd(cell) == NON_ITEM)
            continue;
        if (!top_items_only)
        {
            for (const item_record& item : stash_items_at(cell.x, cell.y))
                seen.items.push_back(item);
        }
        else if (!mimic)
            seen.items.push_back(mitm[igrd(cell)]);
    }

    // Sorted as whole entries, because the ranking works on them; just the monster pointers are
    // kept. They point at live monster records, so the list is good only until monsters move on or
    // die.
    std::vector<monster_list_entry> list;
    list_visible_monsters(list);
    std::sort(list.begin(), list.end(), monster_list_less);
    for (const monster_list_entry& entry : list)
        seen.monsters_seen.push_back(entry.monster);
}

// "Monsters/Items/Features" for the sections that have lines.
static std::string what_words(const visible_things& seen)
{
    std::vector<std::string> words;
    if (!seen.monsters_seen.empty())
        words.push_back("Monsters");
    if (!seen.items.empty())
        words.push_back("Items");
    if (!seen.features.empty())
        words.push_back("Features");
    return join_string_list(words.begin(), words.end(), "/", "/");
}

// "view/travel": what selecting a line does with the first title.
static std::string how_words(const visible_things& seen)
{
    std::vector<std::string> words;
    if (!seen.monsters_seen.empty())
        words.push_back("view");
    if (!seen.items.empty() || !seen.features.empty())
        words.push_back("travel");
    return join_string_list(words.begin(), words.end(), "/", "/");
}

static void add_monster_lines(InvMenu& menu, const visible_things& seen, running_letter& letter)
{
    menu.menu_add_entry(new MenuEntry("Monsters", MENU_LEVEL_SUBTITLE));
    for (const monsters* mon : seen.monsters_seen)
    {
        std::string wounds;
        int level = 0;
        monster_wound_level(*mon, wounds, level);
        // Zeroing the level is what leaves the wounds text off the line for these types.
        if (monster_type_in_kind_set(mon->type, 2))
            level = 0;

        std::string text = monster_equipment_text(*mon, true, DESC_CAP_A, true);
        if (player_mesmerised_by(*mon))
            text += ", keeping you mesmerised";
        if (level != 0)
            text += ", " + wounds;
        menu.menu_add_entry(new MonsterMenuEntry(text, mon, letter.take()));
    }
}

static void add_item_lines(InvMenu& menu, const visible_things& seen, running_letter& letter)
{
    // The entries are sorted before they get letters, so the letters run in the order shown and
    // not in the order the items were found.
    std::vector<InvEntry*> lines;
    for (const item_record& item : seen.items)
    {
        lines.push_back(new InvEntry(item));
    }
    sort_entries_by_rule(menu, lines, find_menu_sort_rule(menu));

    menu.menu_add_entry(new MenuEntry("Items", MENU_LEVEL_SUBTITLE));
    for (InvEntry* line : lines)
    {
        const int key = letter.take();
        // An entry that already has a hotkey has it replaced, not added to, so the line answers to
        // its running letter.
        if (line->hotkeys.empty())
            line->hotkeys.push_back(key);
        else
            line->hotkeys[0] = key;
        // Overwritten after sorting, so the sort rule still sees the quantity the entry was made
        // with. From here on it holds the line's kind.
        line->quantity = KIND_ITEM;
        menu.menu_add_entry(line);
    }
}

static void add_feature_lines(InvMenu& menu, const visible_things& seen, running_letter& letter)
{
    menu.menu_add_entry(new MenuEntry("Features", MENU_LEVEL_SUBTITLE));
    for (const coord_def& cell : seen.features)
    {
        std::string text = describe_feature_at(cell, false, DESC_CAP_A, true, false);
        // Altars share this section but are not stairs, so they never get the remark.
        if (is_stair(grd(cell)) && !stair_destination_known(cell))
            text += " (not visited)";
        FeatureMenuEntry* line = new FeatureMenuEntry(text, cell.x, cell.y, letter.take());
        line->quantity = KIND_FEATURE + 100 * cell.x + cell.y;
        menu.menu_add_entry(line);
    }
}

// Marks the monster's cell on the map with the highlight cursor and its
// short description.
static void mark_monster_cell(const monsters& mon)
{
    const coord_def pos = mon.pos();
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MARK, pos);
    // The earlier marker tag is cleared first, so one monster at a time carries a description on
    // the map.
    vezaz_framework.clear_view_tags(VIEW_TAG_MARKER);
    vezaz_framework.add_view_tag(VIEW_TAG_MARKER, terse_cell_description(pos), pos);
}

void fill_visible_things_menu(InvMenu& menu, const visible_things& seen)
{
    menu.kind_tag = "pickup";
    menu.inv_menu_set_kind(INVMENU_PICKUP);
    menu.title_toggle = true;

    const std::string what = what_words(seen);
    const std::string how = how_words(seen);
    // The flag tells the two titles apart: true sets the one shown as active_title 0, where
    // selecting acts, and false the one shown as 1, where selecting describes.
    menu.set_menu_title(
        new MenuEntry("Visible " + what + " (select to " + how + ", '!' to examine):",
                      MENU_LEVEL_TITLE),
        true);
    menu.set_menu_title(
        new MenuEntry("Visible " + what + " (select for more detail, '!' to " + how + "):",
                      MENU_LEVEL_TITLE),
        false);

    // Counts things and not subtitles. A limit already lower than 52 is left alone; 0 is treated
    // as no limit and replaced.
    if (seen.size() > static_cast<size_t>(MAX_PAGE_LINES)
        && (menu.max_page_size == 0 || menu.max_page_size > MAX_PAGE_LINES))
    {
        menu.set_menu_max_page_size(MAX_PAGE_LINES);
    }

    running_letter letter;
    if (!seen.monsters_seen.empty())
        add_monster_lines(menu, seen, letter);
    if (!seen.items.empty())
        add_item_lines(menu, seen, letter);
    if (!seen.features.empty())
        add_feature_lines(menu, seen, letter);
}

void describe_visible_things()
{
    // Declared ahead of the menu so that it is destroyed after it, since the lines point into it.
    visible_things seen;
    gather_visible_things(seen);
    if (seen.empty())
    {
        mpr("No monsters, items or features are visible.");
        return;
    }

    InvMenu menu(MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS | MENU_HOTKEYS_ON_PAGE);
    fill_visible_things_menu(menu, seen);

    // Describing a line comes back to the menu with the same list; travelling or choosing nothing
    // leaves the loop.
    while (true)
    {
        const std::vector<MenuEntry*> chosen = menu.menu_show();
        // The map is drawn again before acting, so that the marker and messages appear over the
        // map and not over the menu.
        redraw_screen();
        if (chosen.empty())
            break;

        const MenuEntry& line = *chosen.front();
        const int kind = line.quantity;
        // 1 the second title ("select for more detail"), 0 the first.
        const bool detail = menu.active_title == 1;

        if (kind == KIND_MONSTER)
        {
            const monsters& mon = *static_cast<const monsters*>(line.data);
            mark_monster_cell(mon);
            if (detail)
            {
                mesclr(false);
                print_monster_look_messages(mon);
                // Special keys arrive as 0 followed by a second code. Reading that too keeps it
                // from reaching the menu as a choice.
                if (getch_default() == 0)
                    getch_default();
            }
            else
            {
                describe_monster_screen(mon, false);
                redraw_screen();
                mesclr(true);
            }
        }
        else if (kind == KIND_ITEM)
        {
            // This is the copy held in the gathered list, so whatever the description screen
            // changes stays out of the floor item.
            item_record& item = *static_cast<item_record*>(line.data);
            if (!detail)
            {
                start_travel(item.pos);
                break;
            }
            describe_item_screen(item, false);
        }
        else if (kind >= KIND_FEATURE)
        {
            // Undoes the packing: 4515 gives 4512, so x is 45 and y is 12.
            const coord_def cell((kind - KIND_FEATURE) / 100, (kind - KIND_FEATURE) % 100);
            if (!detail)
            {
                start_travel(cell);
                break;
            }
            describe_feature_screen(cell);
        }
    }

    // Both ways out of the loop pass here, so the highlight and its tag do not outlast the menu.
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MARK, NO_CURSOR);
    vezaz_framework.clear_view_tags(VIEW_TAG_MARKER);
}
