// The help pages of the travel and stash search prompts.
#pragma once

// Each shows its page of the help database in a pager.
// Interim: the help pages' mark-up is shown as the pager reads it; the
// composed context help screens are still to come.
void show_travel_branch_help();
void show_travel_depth_help();
void show_stash_search_help();
