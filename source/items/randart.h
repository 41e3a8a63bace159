// Artefacts: random artefacts, the predefined ones and the fixed ones.
#pragma once

// Rows of the table of predefined artefacts.
constexpr int NO_UNRANDARTS = 59;

// Whether the predefined artefact of a row has been made this game. Each
// one is made at most once per game; a new game clears every row.
// Interim: the table itself and its lookups are still to come.
bool unrandart_exists(int index);
void set_unrandart_exist(int index, bool exists);
