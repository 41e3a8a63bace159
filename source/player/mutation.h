// Mutations: their table, their degrees, gaining and losing them.
#pragma once

// Interim: only the ends of the numbering, the mutations that items look at
// and the count that sizes the
// player's mutation tables; the mutation table is still to come.
enum mutation_type
{
    MUT_TOUGH_SKIN = 0,
    MUT_CARNIVOROUS = 10,
    MUT_HERBIVOROUS = 11,
    MUT_SLOW_HEALING = 16,
    MUT_ACUTE_VISION = 26,
    MUT_HORNS = 33,
    MUT_BEAK = 34,
    MUT_TORMENT_RESISTANCE = 45,
    MUT_RAISE_DEAD = 51,
    MUT_HOOVES = 61,
    MUT_TALONS = 62,
    MUT_PATTERNED_SCALES = 86,
    NUM_MUTATIONS = 87
};
