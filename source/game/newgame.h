// A new character: the choices made while the character is created, and
// the steps before and after the starting kit (stats, racial make and
// identification of the kit, the random branch depths of the dungeon and
// the choices remembered for the next game).
#pragma once

#include "foundation/debug.h"

// The choices of the character being created; reset at every pass of
// character creation and remembered for the next game at its end.
struct new_game_choice_record
{
    char species_letter = 0; // the menu letter; '*' or '+' for a random pick
    char job_letter = 0;
    bool random_pick = false; // the whole character was drawn at random
    int weapon = 1000;        // 1000: none
    int book = 0;
    int wand = 0;
    int priest = 0;
    int chaos_knight = 0;
    int death_knight = 0;
};

extern new_game_choice_record new_game_choices;

// The steps before the starting kit: species and job bases, undead state,
// sight, gold, the random spread of extra stat points and the innate
// mutations. `you.species` and `you.job` must be set.
void begin_new_character();
// The steps after the kit: bonuses, food, the kit's racial make, spells and
// known kinds, skills, every pack item identified, lettered and coloured,
// full hit and magic points, the branch entry depths, and the choices
// written to the new-game preferences file.
void finish_new_character();
