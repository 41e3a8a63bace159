// The player's species by number. The numbers are saved with the character.
#pragma once

// Ids 33..37 have codes but no names and are never chosen; 13..21 are the
// coloured draconians and 22 the draconian without a colour.
enum species_type
{
    SP_HUMAN = 1,
    SP_HIGH_ELF = 2,
    SP_DEEP_ELF = 3,
    SP_SLUDGE_ELF = 4,
    SP_MOUNTAIN_DWARF = 5,
    SP_HALFLING = 6,
    SP_HILL_ORC = 7,
    SP_KOBOLD = 8,
    SP_MUMMY = 9,
    SP_NAGA = 10,
    SP_OGRE = 11,
    SP_TROLL = 12,
    SP_RED_DRACONIAN = 13,
    SP_WHITE_DRACONIAN = 14,
    SP_GREEN_DRACONIAN = 15,
    SP_YELLOW_DRACONIAN = 16,
    SP_GREY_DRACONIAN = 17,
    SP_BLACK_DRACONIAN = 18,
    SP_PURPLE_DRACONIAN = 19,
    SP_MOTTLED_DRACONIAN = 20,
    SP_PALE_DRACONIAN = 21,
    SP_DRACONIAN = 22,
    SP_CENTAUR = 23,
    SP_DEMIGOD = 24,
    SP_SPRIGGAN = 25,
    SP_MINOTAUR = 26,
    SP_DEMONSPAWN = 27,
    SP_GHOUL = 28,
    SP_KENKU = 29,
    SP_MERFOLK = 30,
    SP_VAMPIRE = 31,
    SP_DEEP_DWARF = 32,
    NUM_SPECIES = 38,
    SP_UNKNOWN = 100 // not chosen yet
};

// The draconians: the nine coloured kinds and the one not coloured yet.
inline bool species_is_draconian(int species)
{
    return species >= SP_RED_DRACONIAN && species <= SP_DRACONIAN;
}
// The species whose lower body takes a barding instead of boots.
inline bool species_wears_barding(int species)
{
    return species == SP_NAGA || species == SP_CENTAUR;
}
// The coloured draconians, which the colourless one becomes.
inline bool species_is_coloured_draconian(int species)
{
    return species >= SP_RED_DRACONIAN && species <= SP_PALE_DRACONIAN;
}
