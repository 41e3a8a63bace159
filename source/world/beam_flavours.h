// The words of harm that the records share with the combat rules: what a
// beam, a cloud or an element is made of, and who caused the harm. The
// actors take them in their harm calls and the clouds map between them; the
// beams that carry them are fired by the rules.
#pragma once

// What a beam is made of. 24..45 are enchantments, 46..56 potion clouds;
// 57 is the last that can be fired, 58 and 59 name causes of harm only.
enum beam_type
{
    BEAM_NONE = 0,
    BEAM_MISSILE = 1,
    BEAM_MAGIC_MISSILE = 2,
    BEAM_FIRE = 3,
    BEAM_COLD = 4,
    BEAM_MAGIC = 5,
    BEAM_ELECTRICITY = 6,
    BEAM_POISON = 7,
    BEAM_NEGATIVE_ENERGY = 8,
    BEAM_ACID = 9,
    BEAM_MIASMA = 10,
    BEAM_SPORES = 11,
    BEAM_POISON_ARROW = 12,
    BEAM_HELLFIRE = 13,
    BEAM_STICKY_FIRE = 14,
    BEAM_STEAM = 15,
    BEAM_ENERGY = 16,
    BEAM_HOLY_ENERGY = 17,
    BEAM_FRAGMENTS = 18,
    BEAM_MAGMA = 19,
    BEAM_ICE = 20,
    BEAM_NUKE = 21,
    BEAM_RANDOM = 22,
    BEAM_CHAOS = 23,
    BEAM_SLOW = 24,
    BEAM_HASTE = 25,
    BEAM_HEALING = 26,
    BEAM_PARALYSIS = 27,
    BEAM_CONFUSION = 28,
    BEAM_INVISIBILITY = 29,
    BEAM_DIGGING = 30,
    BEAM_TELEPORTATION = 31,
    BEAM_POLYMORPH = 32,
    BEAM_ENSLAVE = 33,
    BEAM_BANISHMENT = 34,
    BEAM_DEGENERATION = 35,
    BEAM_ENSLAVE_UNDEAD = 36,
    BEAM_ENSLAVE_SOUL = 37,
    BEAM_PAIN = 38,
    BEAM_DISPEL_UNDEAD = 39,
    BEAM_DISINTEGRATION = 40,
    BEAM_ENSLAVE_DEMON = 41,
    BEAM_BLINK = 42,
    BEAM_PETRIFY = 43,
    BEAM_BACKLIGHT = 44,
    BEAM_SLEEP = 45,
    BEAM_POTION_STINKING_CLOUD = 46,
    BEAM_POTION_POISON = 47,
    BEAM_POTION_MIASMA = 48,
    BEAM_POTION_STEAM = 49,
    BEAM_POTION_FIRE = 50,
    BEAM_POTION_COLD = 51,
    BEAM_POTION_BLACK_SMOKE = 52,
    BEAM_POTION_GREY_SMOKE = 53,
    BEAM_POTION_BLUE_SMOKE = 54,
    BEAM_POTION_PURPLE_SMOKE = 55,
    BEAM_POTION_RANDOM = 56,
    BEAM_VISUAL_EFFECTS = 57,
    BEAM_FIRST_PSEUDO = 58,
    BEAM_TORMENT_DAMAGE = BEAM_FIRST_PSEUDO, // never splits a royal jelly
    BEAM_STEAL_FOOD = 59,                    // a harpy eating food off the floor
    NUM_BEAM_TYPES = 60,
};

// Who caused harm: 1, 3 and 5 count as the player's doing, 2 and 4 as a
// monster's; 7 and 8 take a monster away without a death.
enum killer_type
{
    KILL_NONE = 0,
    KILL_PLAYER = 1,
    KILL_MONSTER = 2,
    KILL_PLAYER_MISSILE = 3,
    KILL_MONSTER_MISSILE = 4,
    KILL_PLAYER_OTHER = 5,
    KILL_MISC = 6,
    KILL_BANISHED = 7,
    KILL_REMOVED = 8, // removed without messages or experience
};
