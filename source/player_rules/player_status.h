// The character status command: what is special about the character now,
// as message lines. The command executor calls it; it changes nothing.
#pragma once

// Prints the status lines in their fixed order: life, halo, a vampire's
// blood, form, burden, the timed effects, disablements, poison, disease,
// rot, contamination, and always movement speed, magic resistance and
// stealth.
void show_player_status();

// The words of the three lasting-quality lines: the move cost's speed word
// ("very quick" .. "very slow"), the magic resistance adverb ("not" ..
// "incredibly") and the stealth prefix ("extremely un" .. "uncannily ").
const char* movement_speed_word(int cost);
const char* magic_resistance_word(int resistance);
const char* stealth_word(int stealth);
