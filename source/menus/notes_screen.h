// The notes screen: the journal as a menu with the turn and place columns
// on the left and each note wrapped under its own column. The help menu
// opens it.
#pragma once

#include <string>
#include <vector>

// The menu lines of the journal for a screen of `columns` columns; false,
// with no lines, when the columns leave no room for the text of some note.
bool notes_screen_lines(int columns, std::vector<std::string>& lines);

// Shows the journal and redraws the whole screen afterwards; shows nothing
// on a screen too narrow for its columns.
void display_notes();
