// Key and mouse input of the window: the game's codes for special keys, the
// translation of SDL key and mouse-button events into key codes and mouse
// records, and the tooltip timer. The framework's key loop uses them.
#pragma once

#include <SDL/SDL.h>

#include "frontend/tilereg.h"

// The modifier value of an SDL modifier state: 4 for either Shift, 2 for
// either Ctrl, 1 for the left Alt only.
int key_modifier_value(unsigned int sdl_mod);

// The game's code for a key press; 0 for keys the game ignores (lock and
// meta keys, characters of 128 and above, modifier keys pressed alone).
int key_press_code(const SDL_keysym& keysym);

// The modifier bit a modifier key sets while held (KEY_MOD_SHIFT,
// KEY_MOD_CTRL, KEY_MOD_ALT; left or right key); 0 for any other key.
int modifier_key_bit(SDLKey sym);

// The mouse record of a button event; held and modifiers are the caller's.
MouseInput mouse_button_to_input(const SDL_MouseButtonEvent& event);

// The SDL user event the tooltip timer pushes.
constexpr int TOOLTIP_TIMER_EVENT = SDL_USEREVENT;
// A user event that carries a finished key code in user.code: keys the game
// feeds itself (and tests feed it) pass through the same loop as typed ones.
constexpr int KEY_CODE_EVENT = SDL_USEREVENT + 1;

// Runs on SDL's timer thread: only pushes the tooltip event, and asks to be
// called again after the current tooltip time.
Uint32 tooltip_timer(Uint32 interval);
