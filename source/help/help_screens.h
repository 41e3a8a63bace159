// The help screens: the list of commands, the manual pages and the FAQ.
#pragma once

// Shows the help page (0: the command list) from its start line; the key
// that closed it.
// Interim: the pages are still to come; the call is only noted in the
// interim call log.
int show_help_screen(int page, int start_line);

// The context help page about butchering: its text from the help database
// in a pager.
// Interim: the help database's mark-up is shown as the pager reads it; the
// context help pages and their key lists are still to come.
void show_butchering_help();
// The help screen of the targeting keys.
// Interim: the key list is still to come; a one-line pointer to "?" in
// the main game is printed instead, and the call is noted in the interim
// call log.
void show_target_keys_help();
// The context help of the level map screen.
// Interim: the help page is still to come; the call is only noted in the
// interim call log.
void show_level_map_help();
