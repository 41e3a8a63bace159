// Body shapes of monsters and the small naming tests: the shape a type's
// glyph gives it (which body-part words and verbs depend on), the word of a
// shape, whether a monster is an individual with a name of its own, and the
// draconian colour that a word names. Names, speech, body parts and the
// level-map monster specifications use them.
#pragma once

#include <string>

struct monsters;

enum monster_body_shape
{
    MON_SHAPE_HUMANOID = 0,
    MON_SHAPE_WINGED_HUMANOID = 1,
    MON_SHAPE_TAILED_HUMANOID = 2,
    MON_SHAPE_WINGED_TAILED_HUMANOID = 3,
    MON_SHAPE_CENTAUR = 4,
    MON_SHAPE_NAGA = 5,
    MON_SHAPE_QUADRUPED = 6,
    MON_SHAPE_TAILLESS_QUADRUPED = 7,
    MON_SHAPE_WINGED_QUADRUPED = 8,
    MON_SHAPE_BAT = 9,
    MON_SHAPE_SNAKE = 10,
    MON_SHAPE_FISH = 11,
    MON_SHAPE_INSECT = 12,
    MON_SHAPE_WINGED_INSECT = 13,
    MON_SHAPE_ARACHNID = 14,
    MON_SHAPE_CENTIPEDE = 15,
    MON_SHAPE_SNAIL = 16,
    MON_SHAPE_PLANT = 17,
    MON_SHAPE_FUNGUS = 18,
    MON_SHAPE_ORB = 19,
    MON_SHAPE_BLOB = 20,
    MON_SHAPE_MISC = 21
};

// The shape of a type, from its display glyph (so a glyph override can
// change it); the chaos spawn draws a shape at random on every call.
monster_body_shape monster_type_shape(int type);
// The shape of a monster: a player ghost takes its species' shape, a
// zombified monster its base type's.
monster_body_shape monster_shape(const monsters& mon);
// The word of a shape ("humanoid" .. "misc"); any other value fails an
// assertion.
std::string shape_name(int shape);

// An individual: a given name, or a unique type.
bool mons_is_named(const monsters& mon);
// A given name that is its own, not one copied from a ghost record.
bool monster_has_own_name(const monsters& mon);
// The coloured draconian type 313..320 whose colour word is exactly the
// text ("red"), else MONS_PROGRAM_BUG.
int draconian_colour_by_name(const std::string& word);
// The colour word of a coloured draconian type ("red"), "buggy" otherwise.
std::string draconian_colour_name(int base_type);
