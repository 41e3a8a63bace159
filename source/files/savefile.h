// Saving and restoring a character.
#pragma once

// Writes every save file; when leaving, also the level, and ends the program
// with the farewell text or "See you soon, %s!".
void write_saved_game(bool leave_game, const char* farewell);
