// The pages of information that a rule's prompt opens before it goes on:
// the help page of the butchering prompt and of the two prompts of travel
// between levels (their '?' key), and a god's overview page before the
// player is asked to join its religion. The help lies above the rules and
// fills the table at start-up (fill_info_pages in help/help_screens.h) in
// every program that plays the game: the game, the test mains, the
// benchmarks and the fuzz targets' shared set-up.
#pragma once

#include "foundation/debug.h"

struct info_page_table
{
    void (*butcher_prompt_help)() = nullptr;
    void (*travel_depth_help)() = nullptr;
    void (*travel_branch_help)() = nullptr;
    // The overview page without the "Religion" heading; it returns when the
    // player leaves it.
    void (*god_overview)(int god) = nullptr;
};

inline info_page_table info_pages;

// The entry, or a stop naming it: a page asked for with its entry empty is
// an internal error.
template <typename Entry> Entry info_page(Entry entry, const char* name)
{
    if (!entry)
        fatal_internal_error("The info page \"%s\" has no answer.", name);
    return entry;
}
