// The cast command ('z' and 'Z'), the display command ('I') and the spell
// list they share, in its two views: success and power.
// Used by game/executor, help/equipment_lists, magic/spells1, magic/spl-book-menu and
// menus/magic_menus.
#pragma once

#include <string>

// The nutrition a semi-undead player pays of the cost by his hunger state:
// none near starving or below, half while (very) hungry, all above; anybody
// else pays all of it.
int vampire_hunger_scale(int hunger);

// The distance of the nearest hostile the player sees within 8 cells (not
// through glass, no hidden mimic, no scenery, nothing peaceful); 9 for none.
int nearest_hostile_distance();
// A spell aimed at foes whose range falls short of the distance (-1: no
// foe known, never short). Helpful spells, spells without range and a few
// that need no target in reach never fall short.
bool spell_cannot_reach_nearest(int spell, int distance);
// The two views of a spell's line in the spell list, in colour mark-up.
std::string spell_list_line_success(int spell, bool dimmed);
std::string spell_list_line_power(int spell, bool dimmed);
// The spell list: the letter chosen, or 0. '!' (and 'I' with
// `toggle_with_i`) toggles the view; while `viewing`, a chosen spell is
// described and the list shown again. Spells out of reach of the distance
// or beyond the player's magic are dimmed unless viewing. Asked of the
// menus through the magic choice table (magic/magic_choice.h).
int list_spells(bool toggle_with_i, bool viewing, int distance);

// Asks for a spell and casts it, paying magic, nutrition and the turn;
// `check_range` ('z') refuses a spell that reaches no visible hostile, the
// list opens at once without it ('Z'). True when a turn was taken.
bool cast_spell_command(bool check_range);
// The spell list, for reading: choosing a spell describes it.
void display_spells_command();
