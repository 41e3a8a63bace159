// The wizard commands, one key each.
#pragma once

// Runs the wizard command of the key (`silent_fail`: no message for an
// unknown key).
// Interim: the wizard commands are still to come; the call is only noted in
// the interim call log.
void wizard_command_dispatch(int key, bool silent_fail);

struct monsters;
struct coord_def;

// The wizard's actions on one monster from the targeting loop.
// Interim: the actions are still to come; each call is only noted in the
// interim call log as "<name>(<monster index>)" (the cell for
// wizard_move_monster as "x,y").
void wizard_apply_monster_blessing(monsters& mon);
void wizard_make_monster_shout(monsters& mon);
void wizard_give_monster_item(monsters& mon);
void wizard_make_monster_summoned(monsters& mon);
void wizard_polymorph_monster(monsters& mon);
// Makes the monster (NON_MONSTER: the player) suffer a chosen miscast.
void wizard_miscast(int monster_index);
// Moves the monster at the cell to a cell it asks for.
void wizard_move_monster(const coord_def& cell);
// Shows a path test for the monster.
void wizard_path_test(int monster_index);

// The index that makes debug_monster_info ask for a cell first.
constexpr int ASK_FOR_MONSTER = 1000;
// Prints the monster's state in a few lines on the diagnostic channel.
void debug_monster_info(int monster_index);
