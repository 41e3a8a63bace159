// The special effects that a monster's melee hit may carry: the flavour field
// of a monster attack in the species table. Combat applies them; the species
// table and its queries only store and choose them.
#pragma once

enum attack_flavour
{
    AF_PLAIN = 0,
    AF_ACID = 1,
    AF_BLINK = 2,
    AF_COLD = 3,
    AF_CONFUSE = 4,
    AF_DISEASE = 5,
    AF_DRAIN_DEX = 6,
    AF_DRAIN_STR = 7,
    AF_DRAIN_XP = 8,
    AF_ELEC = 9,
    AF_FIRE = 10,
    AF_HUNGER = 11,
    AF_MUTATE = 12,
    AF_UNUSED_13 = 13, // no effect
    AF_PARALYSE = 14,
    AF_POISON = 15,
    AF_POISON_NASTY = 16,
    AF_POISON_MEDIUM = 17,
    AF_POISON_STRONG = 18,
    AF_POISON_STR = 19,
    AF_ROT = 20,
    AF_VAMPIRIC = 21,
    AF_KLOWN = 22, // drawn anew at every use by the attack query
    AF_DISTORT = 23,
    AF_RAGE = 24,
    AF_NAPALM = 25,
    AF_CHAOS = 26,
    AF_STEAL_FOOD = 27
};
