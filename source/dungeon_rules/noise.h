// Sound in the dungeon: a noise of some loudness at a cell, heard by the
// player and by every monster within its reach (squared distances against
// the loudness squared), and the shout of a monster that notices the
// player, with its text from the shout database.
#pragma once

#include <string>

#include "foundation/coord.h"

struct monsters;

// Makes a noise; the message, when not empty, is what the player hears.
// A noise at the player's own cell alerts the monsters in reach to the
// player; a mermaid's song (mermaid true) calls hostile water monsters;
// every other noise disturbs them. A loud noise breaks the player's daze.
// True when the player heard it.
bool make_noise(int loudness, const coord_def& where, const std::string& msg = "",
                bool mermaid = false);

// The monster shouts: a text by its name, glyph or shout kind, seen or
// unseen, then the noise of its kind. Without force a stealthy player may
// escape it, and friendly and neutral monsters keep quiet.
void monster_shout(monsters& mon, bool force);
void force_monster_shout(monsters& mon);

// The message key of a shout kind ("__SHOUT" ...; "" for the silent kind,
// "__BUGGY" for the loudness-only kinds and any unknown one).
std::string shout_kind_key(int kind);
