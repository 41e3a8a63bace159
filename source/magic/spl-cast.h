// Casting spells: the power and failure chance of the player's spells, their
// nutrition cost, the practice and side effects of a cast, what the wielded
// staff learns from them. The cast command and the forms the spell list
// shows are in magic/spl-cast-command.h.
#pragma once

#include <string>

struct item_record;

// The player's power with the spell, at most 200 and at most its cap. With
// `scale_by_int` intelligence scales it; `raw` leaves out items of wizardry
// and school enhancers. Casting uses (true, false), the failure chance
// (false, true).
int spell_power_of(int spell, bool scale_by_int = true, bool raw = false);
// The enhancement of the schools by the player's equipment, -3..3.
int school_enhancement(int schools);
// The chance in percent that the player's cast of the spell fails, 0..100.
int spell_failure_rate(int spell);
// "Perfect" .. "Useless" for a failure chance.
const char* spell_success_word(int fail);
// The nutrition a cast of the spell costs, 0 or more.
int spell_hunger(int spell);
// "None", "Grape", "Apple", "Choko", "Ration"; "N/A" for the fully undead.
const char* spell_hunger_word(int spell);

// Trains the spell's schools (and Spellcasting) after a cast; a failed cast
// trains them less.
void practise_spell_skills(int spell, bool practise_spellcasting, bool success);
// What casting the spell does besides its effect: the wielded staff may
// reveal itself, gods note the deed, fire magic dries an icy shield and
// monsters that see the player notice.
void spell_cast_side_effects(int spell, bool failed);

// Identifies a wielded magic staff whose kind answers to the spell just cast
// or (SPELL_NO_SPELL) to a skill the player knows well enough. True when the
// staff is (now) identified.
bool identify_staff_by_casting(item_record& staff, int spell);

// The range at the power; 0 asks for the player's casting power.
int spell_range_at_power(int spell, int power = 0);
// The count of leading thresholds that the value reaches.
int threshold_index(int value, const int* thresholds, int count);
// Power bars 1..10 for a power; -1 for -1.
int power_to_bars(int power);
// The bars of the player's power with the spell; -1 for an uncapped spell.
int spell_power_bar_count(int spell);
// The bars as '#' up to the power and '.' up to the cap, or "N/A".
std::string spell_power_bars(int spell);
// The range as "@", '-' up to the reach, ">" and '.' up to the reach at the
// cap, or "N/A".
std::string spell_range_string(int spell);

// The beam flavour of a touch spell (cold for Freeze, else none).
int touch_spell_flavour(int spell);
// The level lets detections work; otherwise says so and answers false.
bool check_mapping_allowed();
// Asks for the potion to throw with Evaporate; its pack slot, or -1.
int evaporate_choose_potion();

// The divisor, in percent, of a rod's spell power for the worn shield: 100
// without one; the Shields skill halves the excess at 27.
int rod_shield_penalty();
