#include "help/help_screens.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "help/database.h"
#include "menus/menu.h"

REVISION("$Rev: 10532 $");

int show_help_screen(int page, int start_line)
{
    // Interim: see the header.
    note_interim_call("show_help_screen(" + std::to_string(page) + "," + std::to_string(start_line)
                      + ")");
    return 27;
}

void show_butchering_help()
{
    // Interim: see the header.
    note_interim_call("show_butchering_help()");
    formatted_scroller pager(0, lookup_help_text("butchering"));
    pager.menu_show();
}

void show_target_keys_help()
{
    // Interim: see the header.
    note_interim_call("show_target_keys_help()");
    mpr("Targeting: the direction keys move the cursor, Enter selects, Escape cancels.");
}

void show_level_map_help()
{
    // Interim: see the header.
    note_interim_call("show_level_map_help()");
}
