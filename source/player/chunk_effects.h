// What eating a chunk of flesh does to the player: the species' corpse
// effect as the player's body bends it, and the meal itself.
#pragma once

// The corpse kind of a monster species as the food code reads it; 6 and 8
// are unused numbers that eating reports as an error.
enum corpse_effect_type
{
    CORPSE_EFFECT_NONE = 0,
    CORPSE_EFFECT_CLEAN = 1,
    CORPSE_EFFECT_CONTAMINATED = 2,
    CORPSE_EFFECT_POISONOUS = 3,
    CORPSE_EFFECT_ROT = 4,
    CORPSE_EFFECT_MUTAGEN = 5,
    CORPSE_EFFECT_BAD_MUTAGEN = 7,
    CORPSE_EFFECT_ROTTEN = 50
};

// The effect the flesh has for this player now.
// Interim: resistances, ghouls, saprovores and the amulet of the gourmand
// do not bend it yet; rotten clean or contaminated flesh is rotten, rotten
// mutagenic flesh bad mutagenic, anything else as given.
int effective_chunk_effect(int effect, bool rotten);

// Eats one chunk: sentience is the monster's intelligence minus 2.
// Interim: the effects, ghoul healing, god conducts and messages are still
// to come; the chunk gives 1000 nutrition through a meal of two turns.
void eat_chunk(int effect, bool own_kind, int sentience);
