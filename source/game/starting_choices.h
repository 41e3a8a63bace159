// The choices a few jobs make while their starting kit is put together: the
// weapon, the spellbook and the tool screens, the ratings that mark each
// offer (and each starting god) as a good or a poorer fit for the species,
// the mappings between the remembered choice numbers and the items, and the
// conjuration book a god gives. The starting kit calls the screens; the god
// screens share the ratings and the greeting.
#pragma once

#include <vector>

#include "player/species_job.h"

// Choice values of the weapon screen, besides weapon sub types.
constexpr int WEAPON_CHOICE_UNARMED = 500;
constexpr int WEAPON_CHOICE_NONE = 1000;
constexpr int WEAPON_CHOICE_RANDOM = 1001;
// Book choices: 0 none, 1 fire, 2 cold, 3 summoning, 4 random.
constexpr int BOOK_CHOICE_RANDOM = 4;
// Tool choices: 0 none, 1..5 the wands, 6 the rod of striking, 7 random.
constexpr int TOOL_CHOICE_ROD = 6;
constexpr int TOOL_CHOICE_RANDOM = 7;

// Clears the screen and, once name, species and job are known, greets the
// character by all three.
void print_character_intro();

// Each screen returns false when the player goes back to the species and
// job choice (Backspace, Space or Escape).
// Pack slot 0, holding the kit's weapon, takes the chosen sub type, or is
// emptied (quantity 0) for fighting unarmed.
bool starting_weapon_menu();
// `slot` becomes one of the `count` (1..3) books from sub type `first`.
bool starting_book_menu(int slot, int first, int count);
// Pack slots 2 and 3 get the chosen tools: a wand with a wand of random
// effects, or the rod of striking alone.
bool starting_tool_menu();

// A good random pick among offers: each offer rated good replaces the pick
// so far with a chance of one in the count of good offers seen, so every
// good offer is equally likely. -1 when none is rated good.
int good_pick(const std::vector<choice_rating>& ratings);

// Ratings for the player's species (and job).
choice_rating weapon_choice_fitness(int weapon);
choice_rating book_choice_fitness(int book_choice);
choice_rating god_choice_fitness(int god);
bool necromancy_suits_species();

// The choice number of a book sub type (0 when it is no choice), and the
// book sub type of a choice within the set starting at `first_book` (-1
// when the set holds no such choice).
int book_choice_of_book(int book);
int book_of_choice(int first_book, int choice);
// The choice number of a wand or rod (0 for anything else), and the sub
// type of a choice (-1 outside 1..6) with whether it is a rod.
int tool_choice_of_wand(int sub_type, bool is_rod);
int wand_of_tool_choice(int choice, bool* is_rod = nullptr);
