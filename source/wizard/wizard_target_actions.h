// The wizard's actions on the monster under the targeting cursor: shouting
// and talking, polymorph, making it summoned, a god's blessing, moving or
// swapping it, miscasts on it (or on the player) and handing it an item.
// Used by its tests besides its own .cc.
#pragma once

struct monsters;
struct coord_def;

// The wizard's actions on one monster from the targeting loop
// (wizard_target_actions.cc; the path test is in wizard_dungeon.cc).
void wizard_apply_monster_blessing(monsters& mon);
void wizard_make_monster_shout(monsters& mon);
void wizard_give_monster_item(monsters& mon);
void wizard_make_monster_summoned(monsters& mon);
void wizard_polymorph_monster(monsters& mon);
// Makes the monster (NON_MONSTER: the player) suffer a chosen miscast.
void wizard_miscast(int monster_index);
// Moves the monster at the cell to a cell it asks for, swapping it with a
// monster standing there; an empty cell moves the player there instead.
void wizard_move_monster(const coord_def& cell);
// Redraws the view and every status light, between miscasts.
void wizard_refresh_view_and_status();
