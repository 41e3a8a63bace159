// The wizard commands on the player: skills, experience, stats, species,
// mutations, religion, hunger, health, durations, the pack's identification,
// and casting any spell or performing any card. The wizard dispatcher calls
// each from one key; none takes game time.
#pragma once

#include <string>

void wizard_practise_skill();
void wizard_change_experience_level();
void wizard_set_str_int_dex();
void wizard_card_effect();
void wizard_choose_god();
void wizard_choose_hunger();
void wizard_cast_by_name();
void wizard_cast_by_number();
void wizard_identify_inventory();
void wizard_unidentify_inventory();
void wizard_all_skills_to_level();
void wizard_skill_to_level();
void wizard_switch_species();
void wizard_raise_piety();
// `super` also clears contamination, liquid flames and mesmerisation and
// raises the maximum hit points.
void wizard_restore_health(bool super);
void wizard_duration_editor();
// True when at least one mutation level was gained or lost.
bool wizard_choose_mutation();

// The duration editor's name of a duration (0..56).
const char* wizard_duration_name(int duration);
