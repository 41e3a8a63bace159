// How long a shot from a launcher takes, how much a worn shield slows it,
// and the warnings that tell the player a shield hampers what is wielded.
// Used by actions/delay_completion, item_rules/throw_item and item_rules/wield.
#pragma once

struct item_record;

// The percentage of the normal action time that a shot from the launcher
// takes with the shield (or none).
int launcher_speed(const item_record& launcher, const item_record* shield);
// How much the shield slows the launcher, in percent (100 without one).
int shield_launch_penalty(const item_record& launcher, const item_record* shield);
// "buckler" or "shield".
const char* shield_kind_word(const item_record& shield);
// "severely ", "significantly ", "" or, at 110 or below, none.
const char* penalty_severity_word(int percentage);
// Warns when the worn shield hampers the wielded launcher, rod or staff.
void warn_shield_penalties();
