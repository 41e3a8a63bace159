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

// The effect the flesh has for this player now: poison resistance cleans
// poisonous flesh, a ghoul's body rot-inducing and mutagenic flesh, the
// saprovorous levels contaminated and rotten flesh, and a worn amulet of the
// gourmand (by its build-up) moves flesh between clean and contaminated.
// Rotten clean or contaminated flesh is rotten, rotten mutagenic flesh bad
// mutagenic.
int effective_chunk_effect(int effect, bool rotten);

// Eats one chunk of that effect: sentience is the monster's intelligence
// minus 2 and only counts above 0. Prints how it tasted, applies its harm,
// the god's judgement of eating one's own kind or a sentient being, and for
// flesh that stays down queues the two-turn meal with its nutrition.
void eat_chunk(int effect, bool own_kind, int sentience);

// The nutrition scaled down by 20% once per herbivorous level.
int herbivore_scaled_nutrition(int value);

// What flesh (and some blood) restores: hit points and magic points up to
// their maxima, one rotted point of health, one point of strength.
void ghoul_feeding_heal(int hp, int mp, bool unrot, bool restore_strength);
