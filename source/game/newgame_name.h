// The character's name on the name screen of a new game: the prompt, the
// line input that can hand over to the list of saved characters, the rules
// a name must meet, and whether a save for the name already exists. The
// new-game flow uses them. The character-set rule (name_has_valid_characters)
// is the save files' own, in config/files.h.
#pragma once

#include <string>
#include <vector>

#include "files/save_summary.h"

class slider_menu;

// Prints the name prompt at column 1 of the screen line. With offer_later
// the player is told how to leave the name for after species and job (or to
// take the last game's name). A non-empty list's menu is drawn below the
// prompt without taking input.
void print_name_prompt(int line, bool offer_later, const std::vector<save_summary>& saved,
                       slider_menu& menu);
// Edits the name in place (at most size - 1 characters); true when a name
// was entered or taken from the menu of saved characters, false on Escape.
// With saved characters listed, Down, Page Down and Tab open their menu with
// the typed text as its search text.
bool read_player_name_line(char* name, int size, const std::vector<save_summary>& saved,
                           slider_menu& menu);
// -1 ends the line for the keys that open the saved-character menu, 1 for
// every other key.
int name_input_key_filter(int key);
// Whether the name may be used; may rewrite it (the last game's name for an
// empty one, nothing for ".", "*" or "?"). The name is the player's name
// buffer of 30 bytes.
bool player_name_acceptable(char* name, bool allow_blank, bool verbose);
// Whether the save of the character named in `you` opens for reading.
bool saved_game_exists();
