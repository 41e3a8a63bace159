// The character overview screen ("%"): one scrolling page with the title
// line, a block of hit points, magic, gold, defences, stats, experience,
// god and spells, a block of resistances beside the equipped items, and the
// status and mutation summary. The letters of the equipped items open their
// descriptions. The dump takes the same page as plain text. Also the
// dungeon overview's scrolling window.
#pragma once

#include <string>
#include <vector>

#include "foundation/format.h"

// The command: shows the page until it is closed without choosing an item;
// a chosen item's description comes between two showings.
void show_character_overview();
// Shows the page once; the letter of the equipped item chosen, or 0.
char character_overview_screen();

// The dungeon overview command: the overview text of dungeon_rules/overmap.h
// in a scrolling window, then a redraw.
void display_overview();

// The three lines of hit points, magic, gold, defences, stats, experience,
// god and spells, in four columns.
std::vector<formatted_text> overview_stat_lines();
// The ten lines of resistances and properties in two columns and the
// equipment in a third. The letters of the equipped items listed are
// appended to `letters` in their order; with count_unidentified false,
// worn items of unknown type add nothing to the properties shown.
std::vector<formatted_text> overview_resist_lines(bool count_unidentified,
                                                  std::vector<char>& letters);

// The page as plain text for the character dump, in the same columns.
std::string character_overview_text(bool count_unidentified);
