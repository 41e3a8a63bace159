// The player's species: numbers, names and what each species is like.
#pragma once

// Interim: only "not chosen yet" and the species that the item queries
// single out; the rest of the species list is still to come.
enum species_type
{
    SP_HALFLING = 6,
    SP_KOBOLD = 8,
    SP_MUMMY = 9,
    SP_NAGA = 10,
    SP_OGRE = 11,
    SP_TROLL = 12,
    SP_RED_DRACONIAN = 13, // 13..21 the coloured draconians
    SP_BASE_DRACONIAN = 22,
    SP_CENTAUR = 23,
    SP_SPRIGGAN = 25,
    SP_GHOUL = 28,
    SP_MERFOLK = 30,
    SP_VAMPIRE = 31,
    SP_UNKNOWN = 100
};
