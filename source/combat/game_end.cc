#include "combat/game_end.h"

#include <cstdio>
#include <unistd.h>

#include "config/files.h"
#include "config/options.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/item_knowledge.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "chronicle/hiscores.h"
#include "chronicle/score_entry.h"
#include "religion/xom.h"

REVISION("$Rev: 10502 $");

installed_interface<game_end_reports_interface> game_end_reports("game_end_reports");

bool write_game_end_dump(const std::string& name, bool show_prices, bool full_id,
                         const score_entry* entry)
{
    return game_end_reports->write_character_dump(name, show_prices, full_id, entry);
}

int show_game_end_inventory(bool show_prices)
{
    return game_end_reports->show_inventory_with_prices(show_prices);
}

std::string morgue_base_name(const std::string& name, time_t when)
{
    std::string base = "morgue-" + filename_safe_name(name);
    struct tm local;
    if (localtime_r(&when, &local))
    {
        char suffix[64];
        snprintf(suffix, sizeof(suffix), "-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                 local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        base += suffix;
    }
    return base;
}

void delete_save_set(const std::string& name)
{
    // Every path comes from the save-path helpers, which keep the name to
    // letters, digits, '_' and '-', so nothing outside the save directory
    // can be named. The commit record and the player file go first: a
    // clean-up cut short leaves no character to restore.
    remove_save_family_leftovers(name);
    const std::string base = save_path_for(name, "", "", false);
    unlink((base + ".sav").c_str());
    for (const level_id& level : existing_levels)
    {
        unlink(level_file_name(name, level.absolute_depth(), level.branch, level.level_type, false)
                   .c_str());
    }
    static const int special_levels[] = {LEVEL_ABYSS, LEVEL_PANDEMONIUM, LEVEL_LABYRINTH,
                                         LEVEL_PORTAL_VAULT};
    for (int type : special_levels)
        unlink(level_file_name(name, 0, 0, type, false).c_str());

    static const char* const side_files[] = {".lua", ".st", ".kil", ".tc", ".nts", ".tut", ".msg"};
    for (const char* ext : side_files)
        unlink((base + ext).c_str());
    // Staged copies and temporaries made while the files above went.
    remove_save_family_leftovers(name);
}

// Everything the character carried is known at the end.
static void identify_pack()
{
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        // Only slots that hold an item: an empty slot stays a clean record
        // for the next item made there.
        if (is_valid_item(you.inv[i]))
            set_item_ident_flags(you.inv[i], ISFLAG_IDENT_MASK);
    }
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        item_record& item = you.inv[i];
        if (is_valid_item(item) && item.base_type != OBJ_WEAPONS)
            set_item_id_state(item, IDSTATE_KNOWN, false);
    }
}

[[noreturn]] void finish_game(score_entry& entry)
{
    const std::string name = you.your_name;
    bool dead = true;

    // The character ends before any other file is touched: a dump or score
    // file that hangs must not leave it to be restored.
    delete_save_set(name);

    identify_pack();

    const std::string base = morgue_base_name(name, entry.end_time);
    if (!write_game_end_dump(base, false, true, &entry))
    {
        mpr("Char dump unsuccessful! Sorry about that.");
        if (!yorel_state.seen_hups)
            more_prompt();
        clear_screen();
    }

    if (is_game_end_not_death(entry.death_kind))
        dead = false;

    if (dead)
    {
        mpr("You die...");
        xom_death_message(entry.death_kind);
        flush_pending_message();
        redraw_dungeon_view(true, false);
        // The panel still shows the hit points from before the killing
        // blow, which the main loop would only redraw at its next step.
        redraw_status_panel();
        if (options.tutorial.events_left)
            tutorial_death();
    }

    if (!yorel_state.seen_hups)
        more_prompt();

    show_game_end_inventory(true);

    set_text_colour(7);
    clear_screen();
    clear_screen();
    text_printf("Goodbye, %s.", name.c_str());
    text_printf("\n\n    ");
    const std::string text = score_entry_full_text(entry, true);
    const int lines = count_occurrences(text, "\n") + 1;
    text_printf("%s", text.c_str());
    text_printf("\nBest Yorelers -\n");
    const int budget = screen_rows() - lines - 5;
    show_nearby_scores(budget, 0);

    if (!yorel_state.seen_hups)
        prompt_getch();

    end_program(0, false);
}
