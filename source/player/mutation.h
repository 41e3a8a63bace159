// Mutations: their table, their degrees, gaining and losing them.
#pragma once

// Interim: only the ends of the numbering and the count that sizes the
// player's mutation tables; the mutation table is still to come.
enum mutation_type
{
    MUT_TOUGH_SKIN = 0,
    MUT_PATTERNED_SCALES = 86,
    NUM_MUTATIONS = 87
};
