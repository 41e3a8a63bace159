// Holy word (harms the undead and demonic around a point), torment (halves
// the hit points of the living around a point) and vitrification (clears the
// rock walls around the player). Scrolls, cards, evoked items, gods, spells
// and monsters share them.
#pragma once

struct coord_def;
class actor;

// Source codes other than a monster index (0..349) that callers pass.
constexpr int HOLY_WORD_SCROLL = -2;
constexpr int HOLY_WORD_ZIN = -4;
constexpr int HOLY_WORD_TSO = -5;
constexpr int TORMENT_GENERIC = -1;
constexpr int TORMENT_CARDS = -2;
constexpr int TORMENT_SCEPTRE = -3;
constexpr int TORMENT_SCROLL = -4;
constexpr int TORMENT_SPELL = -5;
constexpr int TORMENT_XOM = -6;

// Holy word within 8 cells of the centre; unless silent (or without an
// attacker) the attacker speaks "a Word of immense power!". The number of
// cells in which something was harmed.
int holy_word_area(int pow, int caster, const coord_def& where, bool silent, actor* attacker);
// One cell of it: 1 when something there was harmed.
int holy_word_monster(const coord_def& where, int pow, int caster, actor* attacker);
// On the player; true when hit points were lost.
bool holy_word_player(int pow, int caster, actor* attacker);

// Torment within 8 cells of the centre, by the source code and with no
// attacker; the number of cells in which something was harmed.
int torment_area(int caster, const coord_def& where);
// One cell of it: 1 when something there was harmed. A monster killed by
// torment is credited to nobody.
int torment_monster(const coord_def& where, int pow, int caster, actor* attacker);
// On the player (the power is not used); true when hit points were lost.
bool torment_player(int pow, int caster);

// Rock, stone and permanent rock walls within the radius of the player turn
// into their clear kinds; true when any changed. A radius below 2 does
// nothing.
bool vitrify_area(int radius);
