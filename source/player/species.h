// The player's species: numbers, names and what each species is like.
#pragma once

// Interim: only "not chosen yet"; the species list is still to come.
enum species_type
{
    SP_UNKNOWN = 100
};
