// Choosing a monster type for a request that asks for any suitable monster.
// So far this holds the pick of a random demon of a class, which bands and
// summoning use.
#pragma once

// The classes of demon, lesser to greater; DEMON_RANDOM stands for any of the
// three.
enum demon_class_type
{
    DEMON_LESSER = 0,
    DEMON_COMMON = 1,
    DEMON_GREATER = 2,
    DEMON_RANDOM = 3,
};

// A demon of the class, each kind with its own weight; MONS_PROGRAM_BUG for
// any other class.
int random_demon_of_class(int demon_class);
