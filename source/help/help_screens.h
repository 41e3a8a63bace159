// The context help screens: butchering, the targeting keys and the level
// map. The main help screen is in help/command.h.
#pragma once

// The context help page about butchering: its text from the help database
// in a pager.
// Interim: the help database's mark-up is shown as the pager reads it; the
// context help pages and their key lists are still to come.
void show_butchering_help();
// The help screen of the targeting keys.
// Interim: the composed two-column key list is still to come; a short page
// of the main keys is shown in a pager, and the call is noted in the interim
// call log.
void show_target_keys_help();
// The context help of the level map screen.
// Interim: the help page is still to come; the call is only noted in the
// interim call log.
void show_level_map_help();
