#include "help/help_screens.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "help/database.h"
#include "menus/menu.h"

REVISION("$Rev: 10532 $");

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
    // A page that waits for its key: the targeting loop clears the message
    // window after it, so a message would never be seen.
    formatted_scroller pager(MENU_EASY_EXIT, "<white>Targeting keys</white>\n"
                                             "\n"
                                             "<w>direction keys</w> : move the cursor\n"
                                             "<w>+</w> or <w>-</w> : next or previous monster\n"
                                             "<w>*</w> or <w>/</w> : next or previous object\n"
                                             "<w>Enter</w> or <w>Space</w> : select\n"
                                             "<w>.</w> : select, stopping at the cell\n"
                                             "<w>!</w> : select even an empty cell\n"
                                             "<w>v</w> : describe the cell\n"
                                             "<w>Escape</w> or <w>x</w> : cancel");
    pager.menu_show();
}

void show_level_map_help()
{
    // Interim: see the header.
    note_interim_call("show_level_map_help()");
}
