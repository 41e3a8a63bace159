// The god powers and the religious abilities ("Renounce Religion", "Burn
// Spellbooks", "Destroy Weapons", "Cure All Mutations") inside the ability
// activation frame: their own checks and their effects.
#pragma once

struct beam;
struct target_choice;

// What an ability's effect came to: done (the costs are paid and the turn
// passes) or cancelled (nothing is paid, no time passes).
enum ability_effect_result
{
    ABILITY_EFFECT_DONE,
    ABILITY_EFFECT_CANCELLED
};

// The ability is one of the god powers or religious abilities handled here.
bool is_god_power(int ability);
// The power's own check before the failure roll; false (after saying why)
// refuses the use without cost.
bool god_power_check(int ability);
// Carries out the power with the frame's beam and target.
ability_effect_result god_power_effect(int ability, beam& bolt, target_choice& spelld);
