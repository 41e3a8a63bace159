/*
 * Shows the help text of a prompt by looking up its key in the help database and running a pager
 * on the result.
 */
#include "help/prompt_help.h"

#include <string>

#include "foundation/version.h"
#include "help/database.h"
#include "menus/menu.h"

REVISION("$Rev: 10601 $");

static void show_help_page(const char* key)
{
    // Interim: see the header.
    formatted_scroller pager(0, lookup_help_text(key));
    pager.menu_show();
}

void show_travel_branch_help() { show_help_page("interlevel-travel.branch.prompt"); }

void show_travel_depth_help() { show_help_page("interlevel-travel.depth.prompt"); }

void show_stash_search_help() { show_help_page("stash-search.prompt"); }
