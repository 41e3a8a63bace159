// The one road by which every player spell takes effect: the cast command,
// god powers, rods, evoked items, cards, the chaos god and the wizard
// command all hand their spell to `perform_spell`, which checks it, asks for
// its target, rolls for failure, runs the spell's own case and its side
// effects. The cases themselves are rows of the spell case table.
#pragma once

#include "magic/spl-util.h"

struct target_choice;
struct beam;

// The result of a cast.
enum spell_cast_result
{
    CAST_ABORT = 0,  // refused or cancelled before anything happened: nothing is spent
    CAST_FAIL = 1,   // miscast, or refused by the spell after the cast began: the cost is paid
    CAST_SUCCESS = 2 // the effect ran (also when it found nothing to do)
};

// Casts the spell for the player. Power 0 asks for the player's own power
// with the spell; a fixed power without `allow_failure` (rods, abilities,
// cards) also skips the enhancer message and ring identification.
spell_cast_result perform_spell(spell_type spell, int power, bool allow_failure);

// What a spell's own case works with: the cast's power, the target the
// player chose (for the spells that ask for one), the beam aimed there, the
// god whose action is in progress (GOD_NO_GOD: none; the creatures a spell
// makes belong to it), whether a repetition of the cast command should be
// stopped by a spell that refuses to be repeated, and the pack slot of the
// potion that Evaporate throws (-1 for every other spell).
struct spell_cast_context
{
    spell_type spell;
    int power;
    target_choice& target;
    beam& bolt;
    int god;
    bool check_repeat;
    int potion_slot;
};

// A spell's own effect. CAST_SUCCESS when it ran (the side effects of the
// cast follow), CAST_ABORT when its operation did nothing for want of a
// target or because the player cancelled (it has said why), CAST_FAIL only
// for a spell that refuses after the cast began.
typedef spell_cast_result (*spell_case)(spell_cast_context& cast);

// One row of the spell case table.
struct spell_case_row
{
    spell_type spell;
    spell_case effect;
};
