// Keymaps, macros and the key buffer: how keys are read and rewritten
// before the game interprets them.
#pragma once

#include <string>

enum keymap_context
{
    KMC_DEFAULT = 0,
    KMC_LEVELMAP = 1,
    KMC_TARGETING = 2,
    KMC_CONFIRM = 3,
    KMC_MENU = 4,
    KMC_CONTEXT_COUNT = 5,
    KMC_NONE = 6
};

// What a mouse click means to the screen regions; 5 is a prompt.
extern int mouse_mode;
constexpr int MOUSE_MODE_PROMPT = 5;

// Interim: keymaps, macros and the key buffer are not built yet; keys come
// straight from the front end's console input, unmapped.
int getch_with_keymap(keymap_context context);
int getch_default();

// Reads a line of at most size - 1 characters into the text: Enter ends it
// (result 0), Escape cancels it (nonzero); Backspace removes a character.
// Interim: no history, no key filter and no display of the line yet; keys
// come from the console input.
int read_line_with_prompt(std::string& line, int size, int wrap_column);
