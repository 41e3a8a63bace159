// The wizard commands on the dungeon: features, stairs, portals, traps,
// shops, level maps, level changes, the branch list, magic mapping, the
// labyrinth shift, the exploration timer and the monster path test. The
// wizard dispatcher calls them; the targeting loop calls the path test
// (declared in wizard.h with the loop's other actions).
#pragma once

// The feature of a staircase that leaves the current level downwards or
// upwards; 0, after saying why, when there is none.
int level_exit_feature(bool down);
// Turns the player's cell into that staircase.
void wizard_create_stairs(bool down);
// Takes the player one level down or up through that staircase (in a
// portal vault through its own stairs when it has one).
void wizard_change_level(bool down);
// In a portal vault: moves the player onto the first stair of the asked
// direction and takes it; false when the vault has none.
bool wizard_take_vault_stairs(bool down);
// Asks for a branch and a depth and takes the player there.
void wizard_goto_level();
// Says on which level of which branch each branch lies.
void wizard_list_branches();
// Maps the whole level, after asking whether to lift a ban on mapping.
void wizard_map_level();
// Shifts the labyrinth around the player; elsewhere only says it cannot.
void wizard_shift_labyrinth();
// A portal vault entrance under the player to a map named or tagged as
// asked ("bazaar" by default).
void wizard_create_portal();
// Measures how many turns auto-explore needs for the level, which loses its
// monsters, traps and doors for good.
void wizard_time_exploration();
// A shop of a kind asked by name under the player.
void wizard_create_shop();
// The player's cell becomes a feature asked by number or by key name.
void wizard_create_feature_by_number();
void wizard_create_feature_by_name();
// Places a level map by (part of) its name; "*" puts a floating map at the
// player's cell.
void wizard_place_map();
// A hidden trap of a kind asked by name under the player.
void wizard_create_trap();
