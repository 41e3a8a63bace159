// A demonspawn's demonic powers: the choice of each power by experience
// level, skills, god and body, granted as innate mutation levels.
// Used by player_rules/experience, wizard/wizard and wizard/wizard_player.
#pragma once

// A demonspawn's next demonic power: counted in ATTR_DEMONIC_POWER_COUNT,
// chosen by level, skills and god and granted as innate levels; when no
// power can be found, a point in each stat instead.
void grant_demonic_power();
