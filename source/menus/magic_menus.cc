// The spell list and the ability menu: the screens on which the player
// picks a memorised spell or a talent, or reads its description.
#include "menus/magic_menus.h"

#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe_print.h"
#include "help/describe_skills.h"
#include "items/spell_table.h"
#include "magic/abl-show-table.h"
#include "magic/abl-show.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "menus/menu.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "textdb/database.h"

REVISION("$Rev: 10812 $");

// Builds the list once and shows it until the player leaves or, when not viewing, picks a spell.
// With `viewing` set, a pick opens the description and the same menu comes back, so the only way
// out is an empty selection, which gives 0.
int magic_menus::choose_spell(bool toggle_with_i, bool viewing, int distance)
{
    ToggleableMenu menu(MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS | MENU_ALWAYS_MORE, "spell", true);
    // Without a highlighter, Menu::entry_colour falls back to the colour of the entry itself.
    menu.set_menu_highlighter(nullptr);

    // The two headings belong to the two line texts that every spell entry gets below, so a change
    // of columns in one needs the same change in the other.
    ToggleableMenuEntry* title = new ToggleableMenuEntry(
        " Your Spells                       Type                          Success   Level",
        " Your Spells                       Power         Range           Hunger    Level",
        MENU_LEVEL_TITLE, 0, 0);
    menu.set_menu_title(title);
    title->colour = BLUE;

    menu.toggle_keys.push_back('!');
    std::string more = "Press '!' ";
    if (toggle_with_i)
    {
        menu.toggle_keys.push_back('I');
        more += "or 'I' ";
    }
    more += "to toggle spell view.";
    menu.set_menu_more(formatted_text_from_text(more));

    // Every letter is tried and unused ones are skipped, so gaps in the player's letters do no
    // harm and each spell keeps its own letter as hotkey.
    for (int i = 0; i < 52; ++i)
    {
        const int letter = index_to_letter(i);
        const int spell = spell_for_letter(letter);
        if (spell == SPELL_NO_SPELL)
            continue;
        bool dimmed = false;
        // Too little magic or a target out of reach only dims the line. The entry is still added
        // with its letter, so a dimmed spell can be chosen and the caller has to cope with it.
        if (!viewing)
            dimmed = you.mp < spell_mp_cost(spell) || spell_cannot_reach_nearest(spell, distance);
        menu.menu_add_entry(new ToggleableMenuEntry(spell_list_line_success(spell, dimmed),
                                                    spell_list_line_power(spell, dimmed),
                                                    MENU_LEVEL_ITEM, 1, letter));
    }

    for (;;)
    {
        const std::vector<MenuEntry*> sel = menu.menu_show();
        if (!yorel_state.doing_prev_cmd_again)
            redraw_screen();
        if (sel.empty())
            return 0;
        ASSERT(sel.size() == 1);
        ASSERT(sel[0]->hotkeys.size() == 1);
        if (!viewing)
            return sel[0]->hotkeys[0];
        describe_spell_screen(spell_for_letter(sel[0]->hotkeys[0]));
        redraw_screen();
    }
}

// Lists ordinary talents first and invocations under a subtitle, then shows the menu until a
// talent is chosen or the player leaves. Which title is active decides whether a pick is returned
// or described.
int magic_menus::choose_talent(const std::vector<talent>& talents)
{
    Menu menu(MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS, "ability", true);
    menu.set_menu_highlighter(nullptr);
    // MENU_ALWAYS_MORE keeps the hint on the last line visible even when all talents fit on one
    // page.
    menu.set_menu_flags(MENU_SINGLE_SELECT | MENU_ANY_KEY_ENDS | MENU_ALWAYS_MORE, true);
    menu.set_menu_title(
        new MenuEntry("  Ability - do what?                 Cost                    Success",
                      MENU_LEVEL_TITLE),
        true);
    menu.set_menu_title(
        new MenuEntry("  Ability - describe what?           Cost                    Success",
                      MENU_LEVEL_TITLE),
        false);
    // Menu::handle_key flips active_title between 0 and 1 on '!' or '?'. Title 0 means selection
    // and title 1 description, so both titles must be set before the menu runs.
    menu.title_toggle = true;
    menu.active_title = 0;

    if (options.tutorial.events_left > 0)
        menu.set_menu_more(tutorial_ability_menu_note());
    else
        menu.set_menu_more(parse_formatted_text(
            "Press '<w>!</w>' or '<w>?</w>' to toggle between ability selection and description.",
            true, nullptr, 7));

    // The entries carry their index in the list through `data`.
    static_assert(sizeof(void*) >= sizeof(size_t), "an index fits a pointer");
    // Menu order and list order differ, hence the stored index. With talents 0 and 2 ordinary and
    // 1 an invocation, the lines run 0, 2, subtitle, 1, and picking the second line still returns
    // 2.
    const auto add_entry = [&menu, &talents](size_t index)
    {
        const talent& tal = talents[index];
        MenuEntry* entry = new MenuEntry(talent_menu_line(tal), MENU_LEVEL_ITEM, 1, tal.hotkey);
        entry->colour = 7;
        entry->data = reinterpret_cast<void*>(index);
        menu.menu_add_entry(entry);
    };
    bool any_invocation = false;
    for (size_t i = 0; i < talents.size(); ++i)
    {
        if (talents[i].is_invocation)
            any_invocation = true;
        else
            add_entry(i);
    }
    // The subtitle appears only when an invocation follows it.
    if (any_invocation)
    {
        MenuEntry* subtitle = new MenuEntry("    Invocations - ", MENU_LEVEL_SUBTITLE);
        subtitle->colour = 1;
        menu.menu_add_entry(subtitle);
        for (size_t i = 0; i < talents.size(); ++i)
            if (talents[i].is_invocation)
                add_entry(i);
    }

    for (;;)
    {
        const std::vector<MenuEntry*> sel = menu.menu_show();
        if (!yorel_state.doing_prev_cmd_again)
            redraw_screen();
        if (sel.empty())
            return -1;
        ASSERT(sel.size() == 1);
        ASSERT(sel[0]->hotkeys.size() == 1);
        const size_t index = reinterpret_cast<size_t>(sel[0]->data);
        if (menu.active_title == 0)
            return static_cast<int>(index);
        // The description clears the screen; the next turn of the loop draws the menu again with
        // nothing selected.
        describe_ability(talents[index]);
    }
}

void describe_ability(const talent& tal)
{
    clear_screen();
    const std::string name = ability_name(tal.which);
    // The name with "ability" attached is tried first, so a text written for the ability wins over
    // a general one under the bare name.
    std::string description = lookup_long_description(name + "ability");
    if (description.empty())
        description = lookup_long_description(name);
    if (description.empty())
        text_printf("%s", "No description found.");
    else
        show_description_text(name + "$$" + description);
    // A zero is taken as the first half of a two-part key. Reading the second half here keeps it
    // from reaching the menu as a key of its own.
    if (getch_default() == 0)
        getch_default();
    clear_screen();
}
