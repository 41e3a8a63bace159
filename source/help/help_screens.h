// What the help menu reaches besides plain text (the version screen, the
// FAQ browser, the description lookup and the notes), and the context help
// pages other screens open from the help database. The main help screen is
// in help/command_help.h.
#pragma once

#include <string>

#include "actions/info_pages.h"

// The help menu's key filter: 'V'/'v' the version screen, 'Q'/'q' the FAQ,
// '/' the description lookup and, once a game has started, ':' the notes.
// -1 after any of them (the help page then closes); any other key unchanged.
int help_menu_key_filter(int key);

// The version banner, the build's features, the change log's highlights and
// the key changes, in an easy-exit pager.
void show_version_screen();
// The highlights block of "changelog.txt" with its closing sentence and two
// line ends; "" when the file cannot be found or opened.
std::string version_highlights_text();

// The browser of frequently asked questions; always false.
bool show_faq();

// One context help entry in colour mark-up on an easy-exit help page.
void show_db_help_entry(const std::string& text);
// The context help pages of the butchering prompt, the stash search prompt,
// the two prompts of travel between levels and the level map.
void show_butcher_prompt_help();
void show_stash_find_help();
void show_travel_depth_help();
void show_travel_branch_help();
void show_level_map_help();
// The info pages (actions/info_pages.h): the pages above and the god
// overview; start-up installs them.
class help_info_pages : public info_pages_interface
{
public:
    void butcher_prompt_help() override;
    void travel_depth_help() override;
    void travel_branch_help() override;
    void god_overview(int god) override;
};
