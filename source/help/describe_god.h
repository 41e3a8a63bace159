// The religion screen: an overview page of one god (the player's title,
// favour, powers granted with their costs, and notes on what the god offers,
// or how another god regards the player) and a detailed page of its powers,
// likes and dislikes. "!" or a right click turns from one page to the other.
// The religion command and the altars open it.
#pragma once

#include <string>

// The overview page, with the "Religion" heading when `show_heading` is set;
// returns when the player leaves either page with another key.
void describe_god_screen(int god, bool show_heading);
// The detailed page; the overview it turns to carries the heading.
void describe_god_details_screen(int god);

// The text after "Favour - " for the player's own god.
std::string god_favour_line(int god);
// Prints one power line, its ability's cost (unless "None") right-aligned
// to end in column 79; false, and nothing printed, for an empty text.
bool print_god_power_line(const std::string& text, int ability);
// The player's title with the god at the current piety.
std::string god_title_for_player(int god);
