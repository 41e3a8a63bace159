/*
 * Looks up entries of the descriptions database for the player. A key press picks a row of
 * describe_kinds, and its word and filter steer the rest. A typed query, or a fixed list for gods
 * and branches, becomes a vector of names that is renamed for features and monsters, counted, and
 * then described at once or offered in a menu. Menu entries hold plain pointers into storage owned
 * by run_description_menu or its caller, so that storage must outlive the menu and stay where it
 * is.
 */
#include "help/describe_anything.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>
#include <vector>

#include "config/console_input.h"
#include "config/macro.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe_key.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "levelgen/mon_pick.h"
#include "magic/abl-show-table.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/skills2.h"
#include "textdb/database.h"
#include "world/branch.h"
#include "world/feature_names.h"
#include "world/feature_table.h"
#include "world/terrain.h"

REVISION("$Rev: 10800 $");

// A menu shows at most one entry per letter.
constexpr size_t MAX_DESCRIPTION_MATCHES = 52;
// The control code of a letter is its place in the alphabet, and S is the 19th.
// run_description_menu compares the menu's last key with it.
constexpr int CONTROL_S = 19;
// These two bound the index loops of the skill and card filters. A row beyond them is never
// compared, so a key that matches only such a row is filtered out of the search.
constexpr int NUM_SKILL_ROWS = 40;
constexpr int NUM_CARD_ROWS = 55;

// ---------------------------------------------------------------------------
// Kind filters.

bool exclude_non_monster(std::string key, std::string)
{
    // This is the same depth test as in monsters_with_glyph, so a search by name and one by symbol
    // hide the same types.
    const int type = monster_type_by_name(key, true);
    return type == MONS_PROGRAM_BUG || mons_typical_depth(type) == 0;
}

bool exclude_non_spell(std::string key, std::string)
{
    const spell_type spell = spell_by_name(key, false);
    if (spell == SPELL_NO_SPELL)
        return true;
    // A spell with any one of these flags is hidden from ordinary players and shown in wizard
    // mode. The test needs a real spell, so names that fit none have already been turned away.
    const unsigned hidden = SPFLAG_IN_DEVELOPMENT | SPFLAG_TESTING | SPFLAG_MONSTER_ONLY;
    return (spell_flags_of(spell) & hidden) && !you.wizard;
}

// Keeps a key that is part of some skill's name, ignoring case. The key is sought inside the label
// and not the other way round: "blades" would be kept by a label "Short Blades", but "short blades
// skill" would not.
bool exclude_non_skill(std::string key, std::string)
{
    const std::string wanted = lowercase_string(key);
    for (int skill = 0; skill < NUM_SKILL_ROWS; ++skill)
    {
        const char* label = skill_label(skill);
        if (label && lowercase_string(label).find(wanted) != std::string::npos)
            return false;
    }
    return true;
}

bool exclude_non_item(std::string key, std::string)
{
    return item_kind_by_name(key).first == OBJ_UNASSIGNED;
}

// The feature of a feature key. The keys carry their article ("a stone
// wall"), which the feature names do not; "a shop" is the shop entrance.
static dungeon_feature_type feature_of_key(const std::string& key)
{
    // Lower case comes first so that "A Shop" loses its article too. The blank belongs to each
    // test, which leaves a name such as "altar" whole, and at most one article is removed.
    std::string name = lowercase_string(key);
    if (name.compare(0, 2, "a ") == 0)
        name.erase(0, 2);
    else if (name.compare(0, 3, "an ") == 0)
        name.erase(0, 3);
    if (name == "shop")
        return DNGN_ENTER_SHOP;
    return feature_by_description(name);
}

bool exclude_non_feature(std::string key, std::string) { return feature_of_key(key) == 0; }

bool exclude_non_ability(std::string key, std::string)
{
    return !ability_name_matches(lowercase_string(key));
}

// A key with "card" in it passes without a look at the names, because the names are searched for
// the whole key and need not contain that word. Other keys pass when they are part of some card's
// name.
bool exclude_non_card(std::string key, std::string)
{
    const std::string wanted = lowercase_string(key);
    if (wanted.find("card") != std::string::npos)
        return false;
    for (int card = 0; card < NUM_CARD_ROWS; ++card)
        if (lowercase_string(card_name(card)).find(wanted) != std::string::npos)
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// List sources and rename passes.

std::vector<std::string> monsters_with_glyph(unsigned glyph)
{
    std::vector<std::string> names;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        if (type == MONS_PROGRAM_BUG || mons_typical_depth(type) == 0)
            continue;
        // The row must carry the very type that was asked for; a row of another type would put a
        // wrong name into the list. The null tests come before the reads that depend on them.
        const monster_species_def* row = species_row(type);
        if (!row || row->type != type || !row->name || !*row->name)
            continue;
        // If the row's glyph is a signed char, a byte such as 0xE9 would widen to a huge unsigned
        // number and never equal 233, the form in which describe_anything passes it. The cast
        // keeps it within 0..255.
        if (static_cast<unsigned char>(row->glyph) != glyph)
            continue;
        if (lookup_long_description(row->name).empty())
            continue;
        names.push_back(row->name);
    }
    return names;
}

std::vector<std::string> god_name_list()
{
    std::vector<std::string> names;
    for (int god = GOD_NO_GOD + 1; god < NUM_GODS; ++god)
        names.push_back(god_display_name(god, false));
    return names;
}

std::vector<std::string> branch_name_list()
{
    std::vector<std::string> names;
    // A branch of depth 0 or without a short name is not offered. The pointer is tested before its
    // first character is read.
    for (int branch = 0; branch < NUM_BRANCHES; ++branch)
        if (branches[branch].depth > 0 && branches[branch].short_name
            && *branches[branch].short_name)
        {
            names.push_back(branches[branch].short_name);
        }
    return names;
}

// Rewrites the keys in place, one name for each key, so length and order stay as they were. "A
// shop" leads feature_of_key back to the shop entrance: it is lowered, loses its article and meets
// the special case.
void feature_keys_to_names(std::vector<std::string>& keys)
{
    for (std::string& key : keys)
    {
        const dungeon_feature_type feature = feature_of_key(key);
        key = feature == DNGN_ENTER_SHOP ? std::string("A shop")
                                         : describe_feature_type(feature, TRAP_TYPE_UNKNOWN, false,
                                                                 DESC_CAP_A, false, false);
    }
}

void monster_keys_to_names(std::vector<std::string>& keys)
{
    for (std::string& key : keys)
    {
        std::string name = key;
        key = monster_type_name(monster_type_by_name(name, true), DESC_PLAIN);
    }
}

// ---------------------------------------------------------------------------
// The search.

std::vector<std::string> find_description_matches(const std::string& expression,
                                                  db_key_filter filter)
{
    // Names are searched first, and a single hit ends the search, so that a precise name is not
    // buried under entries that merely mention it. More than 52 hits go back as they are: text
    // matches could not shorten the list, and describe_anything refuses it by its size.
    std::vector<std::string> keys = find_description_keys(expression, filter);
    if (keys.size() == 1 || keys.size() > MAX_DESCRIPTION_MATCHES)
        return keys;
    const std::vector<std::string> by_text = find_description_keys_by_text(expression, filter);
    if (keys.empty() && by_text.empty())
        return {};
    if (keys.empty() && by_text.size() == 1)
        return by_text;
    // One key can match by both name and text. std::unique removes only equal neighbours, so the
    // sort must come first: names "b", "a" and texts "c", "a" end as "a", "b", "c". The merged
    // list can exceed 52 again, which is left to the caller to check.
    keys.insert(keys.end(), by_text.begin(), by_text.end());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// ---------------------------------------------------------------------------
// The menu.

static int entry_type(const MenuEntry* entry) { return *static_cast<const int*>(entry->data); }

static std::string lower_plain_name(int type)
{
    return lowercase_string(monster_type_name(type, DESC_PLAIN));
}

// Puts the higher average hit points first and settles ties by name, ignoring case: of 30, 12 and
// 12, the 30 leads and the other two follow alphabetically. Equal types answer false at once, as
// the strict ordering behind std::stable_sort demands.
bool compare_by_toughness(const MenuEntry* a, const MenuEntry* b)
{
    const int ta = entry_type(a);
    const int tb = entry_type(b);
    if (ta == tb)
        return false;
    const int hp_a = mons_type_avg_hp(ta);
    const int hp_b = mons_type_avg_hp(tb);
    if (hp_a != hp_b)
        return hp_a > hp_b;
    return lower_plain_name(ta) < lower_plain_name(tb);
}

bool compare_by_name(const MenuEntry* a, const MenuEntry* b)
{
    const int ta = entry_type(a);
    const int tb = entry_type(b);
    if (ta == tb)
        return false;
    return lower_plain_name(ta) < lower_plain_name(tb);
}

DescMenu::DescMenu(int menu_flags, bool show_monsters)
    : Menu(menu_flags, "", true), lists_monsters(show_monsters)
{
    // The entries keep the colours of their own mark-up.
    set_menu_highlighter(nullptr);
    // The flag starts as true, so this one switch makes toughness the first order. The menu has no
    // entries yet, and run_description_menu sorts again once they are added.
    if (show_monsters)
        switch_sort_order();
    refresh_title();
}

DescMenu::~DescMenu() = default;

void DescMenu::sort_entries()
{
    // Entries of the other kinds point to strings, which the comparators would misread as ints.
    // They keep the order and letters they were added with.
    if (!lists_monsters)
        return;
    std::stable_sort(entries.begin(), entries.end(),
                     sort_by_name ? compare_by_name : compare_by_toughness);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Letters belong to places and not to monsters, so they are dealt anew after each sort.
        // Clearing first leaves exactly one hotkey on each entry, which run_description_menu
        // asserts for the chosen one.
        entries[i]->hotkeys.clear();
        entries[i]->hotkeys.push_back(index_to_letter(static_cast<int>(i)));
    }
}

void DescMenu::refresh_title()
{
    std::string title = "Describe which? ";
    // The title names the order that Ctrl-S would bring, not the present one, so it has to be
    // rebuilt whenever the flag changes.
    if (lists_monsters)
        title +=
            sort_by_name ? "(CTRL-S to sort by monster toughness)" : "(CTRL-S to sort by name)";
    set_menu_title(new MenuEntry(title, MENU_LEVEL_TITLE, 0, 0), true);
}

void DescMenu::switch_sort_order()
{
    // The flag is turned first because both calls below read it.
    sort_by_name = !sort_by_name;
    sort_entries();
    refresh_title();
}

// ---------------------------------------------------------------------------
// The command.

namespace
{
// One row of the command's key table. `word` goes into the prompts and errors and tells
// describe_key the kind. A row without `query` gets its list without typing and has a null filter,
// so the filter may be called only where `query` is set.
struct describe_kind
{
    int key;
    const char* word;
    bool query;
    const char* hint;
    db_key_filter filter;
};

// The keys are capitals because describe_anything raises the pressed key before comparing; a small
// letter here could never be chosen.
const describe_kind describe_kinds[] = {
    {'M', "monster", true, "  Enter a single letter to list monsters displayed by that symbol.",
     exclude_non_monster},
    {'S', "spell", true, "", exclude_non_spell},
    {'K', "skill", true, "", exclude_non_skill},
    {'I', "item", true, "  Enter a single letter to list items displayed by that symbol.",
     exclude_non_item},
    {'F', "feature", true, "", exclude_non_feature},
    {'G', "god", false, "", nullptr},
    {'A', "ability", true, "", exclude_non_ability},
    {'B', "branch", false, "", nullptr},
    {'C', "card", true, "", exclude_non_card},
};
} // namespace

// A key read in the more-prompt mouse mode, and its second half when the
// first is 0.
static void wait_for_key()
{
    mouse_mode_guard more_mode(MOUSE_ANY_KEY);
    if (getch_default() == 0)
        getch_default();
}

// Reads the search text; false (with the error set) when there is none.
static bool read_query(const describe_kind& kind, std::string& query, std::string& error)
{
    mprf_channel(MSGCH_PROMPT, "Describe a %s; partial names and regexps are fine.%s", kind.word,
                 kind.hint);
    mpr("Describe what? ", MSGCH_PROMPT);
    std::string line;
    const int ended_by = read_line_with_prompt(line, 80, screen_columns());
    // A non-zero ending and an empty line both count as giving up. The repeat flag stays set, so
    // the command is run again and shows this text.
    if (ended_by != 0 || line.empty())
    {
        error = "Okay, then.";
        return false;
    }
    // A single character is kept untrimmed, so a lone blank can be looked up as a display symbol,
    // while two blanks shrink to nothing and are refused. " x " becomes "x" and then counts as a
    // symbol too.
    query = line.size() == 1 ? line : trimmed_string(line);
    if (query.empty())
    {
        error = "Description must contain at least one non-space.";
        return false;
    }
    return true;
}

static std::string capitalised(std::string text)
{
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// The menu of the matches, shown until it is left without a choice.
static void run_description_menu(const describe_kind& kind, std::vector<std::string>& list)
{
    const bool monsters = kind.key == 'M';
    DescMenu menu(MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS | MENU_ALWAYS_MORE, monsters);
    menu.kind_tag = "description";
    // The entries point into these; a deque never moves what it holds.
    std::deque<int> types;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const std::string name = capitalised(list[i]);
        const int letter = index_to_letter(static_cast<int>(i));
        MenuEntry* entry = nullptr;
        if (monsters)
        {
            std::string lookup = name;
            const int type = monster_type_by_name(lookup, true);
            int colour = monster_colour(type);
            // Colour 0 is black, which would leave the glyph invisible on a black screen.
            if (colour == 0)
                colour = LIGHTGREY;
            const std::string colour_word = colour_name(static_cast<unsigned char>(colour));
            // The glyph may be the player's own ("mon_glyph" in the init
            // file); glyph and name show as written.
            const std::string glyph =
                replace_all(glyph_to_string(static_cast<unsigned>(monster_glyph(type))), "<", "<<");
            // With the colour word "red" and the glyph "<" this gives "(<red><<</red>) " and then
            // the name; the doubled bracket is shown as one.
            const std::string text = "(<" + colour_word + ">" + glyph + "</" + colour_word + ">) "
                                     + replace_all(name, "<", "<<");
            entry = new MarkupMenuEntry(text, MENU_LEVEL_ITEM, 1, letter);
            types.push_back(type);
            entry->data = &types.back();
        }
        else
        {
            entry = new MenuEntry(name, MENU_LEVEL_ITEM, 1, letter);
            // The pointer leads to the name as it stands in the list, not to the capitalised copy
            // on show. The list must therefore not grow or be sorted while the menu is in use.
            entry->data = &list[i];
        }
        menu.menu_add_entry(entry);
    }
    // The monsters were added in alphabetical order with provisional letters; this puts them in
    // order of toughness and deals the letters again.
    menu.sort_entries();

    while (true)
    {
        const std::vector<MenuEntry*> selection = menu.menu_show();
        redraw_screen();
        if (selection.empty())
        {
            // Ctrl-S chooses nothing, so it arrives as an empty selection just as leaving does,
            // and only the last key tells the two apart. In the menus of other kinds it simply
            // leaves.
            if (monsters && menu.last_key == CONTROL_S)
            {
                if (menu.lists_monsters)
                    menu.switch_sort_order();
                continue;
            }
            break;
        }
        ASSERT(selection.size() == 1);
        ASSERT(selection[0]->hotkeys.size() == 1);
        // A monster entry shows mark-up, so its key is made again from the type; the other entries
        // carry theirs.
        const std::string key = monsters ? monster_type_name(entry_type(selection[0]), DESC_PLAIN)
                                         : *static_cast<const std::string*>(selection[0]->data);
        std::string footer;
        if (describe_key(key, kind.word, footer))
            wait_for_key();
    }
}

bool describe_anything(bool& repeat, std::string& error)
{
    // Set before anything can be refused: every way out except an unknown kind key leaves it true.
    repeat = true;
    clear_screen();
    redraw_dungeon_view(true, false);
    if (!error.empty())
        mpr(error, MSGCH_PROMPT);

    mpr("Describe a (M)onster, (S)pell, s(K)ill, (I)tem, (F)eature, (G)od, (A)bility, (B)ranch, "
        "or (C)ard? ",
        MSGCH_PROMPT);
    int key = getch_default();
    // std::toupper is defined only for unsigned char values and EOF. Codes outside 0..255 pass
    // unchanged and match no kind.
    key = key >= 0 && key < 256 ? std::toupper(key) : key;
    const describe_kind* kind = nullptr;
    for (const describe_kind& k : describe_kinds)
        if (k.key == key)
            kind = &k;
    if (!kind)
    {
        error = "Okay, then.";
        repeat = false;
        return false;
    }

    std::string query;
    if (kind->query && !read_query(*kind, query, error))
        return false;

    // One character means a display symbol for monsters and items only; for the other typed kinds
    // it is searched for like any longer text.
    const bool monster_symbol = kind->key == 'M' && query.size() == 1;
    const bool item_symbol = kind->key == 'I' && query.size() == 1;
    // `query` is tested first because gods and branches have no filter to call. The result matters
    // only when several entries match, since a single match is described anyway.
    const bool exact = kind->query && !monster_symbol && !kind->filter(query, "")
                       && !lookup_long_description(query).empty();

    std::vector<std::string> list;
    const unsigned symbol = query.empty() ? 0 : static_cast<unsigned char>(query[0]);
    if (monster_symbol)
        list = monsters_with_glyph(symbol);
    else if (item_symbol)
        list = item_names_for_glyph(symbol);
    else if (kind->key == 'G')
        list = god_name_list();
    else if (kind->key == 'B')
        list = branch_name_list();
    else
        list = find_description_matches(query, kind->filter);
    // Names replace keys one for one, so the counts checked below hold for both. This must precede
    // the sort, as a name can belong elsewhere in the alphabet than its key.
    if (kind->key == 'F')
        feature_keys_to_names(list);
    else if (kind->key == 'M')
        monster_keys_to_names(list);

    const std::string plural = pluralise(kind->word);
    if (list.empty())
    {
        if (monster_symbol)
            error = "No monsters with symbol '" + query + "'.";
        else if (item_symbol)
            error = "No items with symbol '" + query + "'.";
        else
            error = "No matching " + plural + ".";
        return false;
    }
    if (list.size() > MAX_DESCRIPTION_MATCHES)
    {
        if (monster_symbol)
            error = "Too many monsters with symbol '" + query + "' to display";
        else
            error = "Too many matching " + plural + " (" + std::to_string(list.size())
                    + ") to display.";
        return false;
    }
    if (list.size() == 1)
    {
        std::string footer;
        // Only this path passes on the result of describe_key, which leaves the wait for a key to
        // the caller. The exact match and the menu read their own keys and return false.
        return describe_key(list[0], kind->word, footer);
    }
    if (exact)
    {
        std::string footer = "This entry is an exact match for '" + query
                             + "'.  To see non-exact matches, press space.";
        describe_key(query, kind->word, footer);
        // A space goes on to the menu with the full list, the exact entry included if the search
        // found it; any other key ends the command.
        if (getch_default() != ' ')
            return false;
    }

    // Branches keep the order of their table. For monsters this order lasts only until the menu
    // sorts by toughness.
    if (kind->key != 'B')
        std::sort(list.begin(), list.end());
    run_description_menu(*kind, list);
    return false;
}
