// Key input: the key codes beyond the keyboard's and what a mouse click means
// at the moment.
#pragma once

// Interim: only the mouse mode and the mouse key codes that the screen regions
// answer with; the key buffer, keymaps and macros are still to come.

// Key codes beyond the keyboard's.
enum special_key_code
{
    ESCAPE = 27,
    MOUSE_KEY_MOVE = 10001,
    MOUSE_KEY_CMD = 10002,
    MOUSE_KEY_SCROLL_UP = 10006,
    MOUSE_KEY_SCROLL_DOWN = 10007,
    MOUSE_KEY_CLICK = 10008
};

// What mouse clicks mean now. Whoever sets it keeps the old value and puts it
// back when done; the front end only reads it.
enum mouse_mode_type
{
    MOUSE_PASSIVE = 0,
    MOUSE_COMMAND = 1,
    MOUSE_TARGETING = 2,
    MOUSE_DIRECTION = 3,
    MOUSE_TARGET_PATH = 4,
    MOUSE_ANY_KEY = 5,
    MOUSE_MACRO_EDIT = 6
};
extern int mouse_mode;
