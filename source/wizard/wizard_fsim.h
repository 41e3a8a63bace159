// The fight simulator: a training target beside the player, many thousands
// of attacks at every skill level, and a table of hit rates and damage per
// level appended to "fight.stat" in the current directory. Three wizard keys
// start it.
#pragma once

#include <cstdio>
#include <string>

struct monsters;

// The file each run appends its section to.
constexpr const char* FIGHT_STAT_FILE = "fight.stat";

// The wizard command: the player attacks with the wielded weapon, or with
// each entry of the `fsim_kit` option in turn, or the target attacks.
void wizard_fight_simulation(bool with_kit, bool target_attacks);

// One simulation; false when it stopped before its last row.
using fight_simulation = bool (*)(std::FILE* file, int target, int missile_slot);

// Opens the file, sets the player up for the run and back afterwards, and
// runs the simulation; false when the file could not be opened or the run
// stopped early.
bool run_fight_simulation(int target, int missile_slot, fight_simulation simulation);
bool simulate_player_attacks(std::FILE* file, int target, int missile_slot);
bool simulate_target_attacks(std::FILE* file, int target, int missile_slot);

// Wields the weapon of a kit entry ("weapon/missile"); the pack slot of its
// missiles, -1 for none, or FSIM_CANNOT_WIELD.
constexpr int FSIM_CANNOT_WIELD = -100;
int equip_kit_entry(const std::string& entry);

std::string fsim_weapon_text(int missile_slot);
// Local time as "yyyymmdd/hh:mm:ss" (the hour padded with a blank); empty
// when the time is not available.
std::string fsim_timestamp();
void write_target_block(std::FILE* file, const monsters& target);
// A stat of the simulation kept within 1..127.
int fsim_clamp_stat(int value);
