#include "game/newgame_name.h"

#include <cstdio>
#include <cstring>

#include "config/console_input.h"
#include "config/files.h"
#include "config/options.h"
#include "files/save_family.h"
#include "foundation/defines.h"
#include "foundation/safe_file.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "menus/menu.h"
#include "player/player.h"

REVISION("$Rev: 10340 $");

static const int NAME_LENGTH_MAX = PLAYER_NAME_SIZE - 1;

// Copies at most NAME_LENGTH_MAX characters (fewer into a smaller buffer);
// the terminator is forced.
static void set_name_buffer(char* name, const std::string& text, int size = PLAYER_NAME_SIZE)
{
    if (size <= 0)
        return;
    snprintf(name, static_cast<size_t>(size), "%s", text.substr(0, NAME_LENGTH_MAX).c_str());
}

void print_name_prompt(int line, bool offer_later, const std::vector<save_summary>& saved,
                       slider_menu& menu)
{
    goto_region_xy(1, line, TEXT_REGION_KEEP);
    set_text_colour(CYAN);
    if (offer_later)
    {
        if (!options.last_name.empty() && options.remember_name)
            text_printf("\nPress <Enter> for \"%s\", or . to be prompted later.\n",
                        options.last_name.c_str());
        else
            text_printf("\nPress <Enter> to answer this after species and job are chosen.\n");
    }
    text_printf("\nWhat is your name today? ");

    if (!saved.empty())
    {
        const int x = wherex(), y = wherey();
        menu.set_slider_limits(y + 3, screen_rows());
        menu.slider_display();
        goto_region_xy(x, y, TEXT_REGION_KEEP);
    }
    set_text_colour(LIGHTGREY);
}

int name_input_key_filter(int key)
{
    return key == CK_DOWN || key == CK_PGDN || key == '\t' ? -1 : 1;
}

static int name_line_filter(int& key) { return name_input_key_filter(key); }

bool read_player_name_line(char* name, int size, const std::vector<save_summary>& saved,
                           slider_menu& menu)
{
    const int x = wherex(), y = wherey();
    std::string text = name;
    line_reader reader(text, size, screen_columns());
    if (!saved.empty())
        reader.set_keyproc(name_line_filter);

    for (;;)
    {
        goto_region_xy(x, y, TEXT_REGION_KEEP);
        if (x < 81)
            text_printf("%-*s", 81 - x, "");
        goto_region_xy(x, y, TEXT_REGION_KEEP);

        const int result = reader.read_line(false);
        set_name_buffer(name, text, size);
        if (result == 0)
            return true;
        if (result == CK_ESCAPE)
            return false;
        if (saved.empty())
            continue;

        menu.set_slider_search(text);
        menu.slider_show();
        if (const MenuEntry* chosen = menu.slider_selected_entry())
            if (chosen->data)
            {
                set_name_buffer(name, static_cast<const save_summary*>(chosen->data)->name, size);
                return true;
            }
    }
}

bool player_name_acceptable(char* name, bool allow_blank, bool verbose)
{
    if (!*name && allow_blank && !options.last_name.empty() && options.remember_name)
        set_name_buffer(name, options.last_name);

    if ((name[0] == '.' || name[0] == '*' || name[0] == '?') && name[1] == '\0')
        name[0] = '\0';

    // Refused by the file name the name becomes, not by its letters: "bo.nes"
    // would be the family of the shared ghost files.
    if ((!*name && !allow_blank) || (*name && is_game_file_name(filename_safe_name(name))))
    {
        if (verbose)
            text_printf("\nThat's a silly name!\n");
        return false;
    }
    if (!name_has_valid_characters(name, verbose))
        return false;
    // The file names drop spaces and full stops: a name of nothing else
    // would save as the hidden ".sav" that every such name shares.
    if (*name && filename_safe_name(name).empty())
    {
        if (verbose)
            text_printf("\nA name needs a letter, a digit, a dash or an underscore.\n");
        return false;
    }
    return true;
}

bool saved_game_exists()
{
    // A save that opens only for reading is still a save: a new character
    // must not replace it without the question. Failing to write it later
    // is the save writer's to report.
    // Something that is not a regular file, or is too large, is still in
    // the save's place: the save's reader then refuses it by name.
    const std::string path = save_path_for(you.your_name, "", "") + ".sav";
    safe_read_result opened;
    FILE* file = open_file_safely(path, MAX_FAMILY_FILE_BYTES, &opened);
    if (!file)
        return opened.status == safe_read_status::not_regular
               || opened.status == safe_read_status::too_large;
    fclose(file);
    return true;
}
