// The effects of chaos in melee: the stand-in brand of a chaos weapon's
// blow, the chaos effect proper on the defender, the zombie that a chaos
// kill may leave, and the deferred miscast chaos arms. The last three are
// members of melee_context (melee.h); this header names the effects.
#pragma once

// The twelve effects, in the order of their weights.
enum chaos_effect_type
{
    CHAOS_CLONE = 0,
    CHAOS_POLYMORPH,
    CHAOS_POLYMORPH_UP,
    CHAOS_MAKE_SHIFTER,
    CHAOS_MISCAST,
    CHAOS_RAGE,
    CHAOS_HEAL,
    CHAOS_HASTE,
    CHAOS_INVISIBILITY,
    CHAOS_SLOW,
    CHAOS_PARALYSE,
    CHAOS_PETRIFY,
    NUM_CHAOS_TYPES
};

class actor;
struct melee_context;

// The twelve weights of the chaos effects of `attacker` striking
// `defender` (a self-attack when they are the same).
void chaos_effect_weights(const actor* attacker, actor& defender, int weights[NUM_CHAOS_TYPES]);

// The brand one blow of a chaos weapon strikes with, chosen for the
// context's defender.
int random_chaos_brand(const melee_context& context);
