// How a monster moves on the grid with the monster grid kept in step, and
// the water, sight and attitude tests that movement asks. Whether it may
// enter a neighbouring cell is a rule, in monster_rules/mon_move_checks.h.
#pragma once

#include "foundation/coord.h"
#include "monsters/monster_record.h"
#include "world/terrain.h"

// False when an actor stands on the cell; otherwise moves the monster there.
// A record of menv takes the monster grid along: its old cell is cleared only
// while it still names this monster, and the new cell gets its index.
bool move_monster_to(monsters& mon, const coord_def& where);

// The looker notices the target: not submerged, and not invisible to a
// looker that cannot see invisible.
bool monster_perceives(const actor& looker, const actor& target);

// Every type passes a feature that is not solid; only a rock dweller passes
// the breakable walls, secret doors, idols and statues, and no one the
// permanent walls.
bool mons_type_can_pass_feat(int type, dungeon_feature_type feat);
// The same for a monster, by its base type when it is zombified.
bool monster_can_pass_feat(const monsters& mon, dungeon_feature_type feat);

// The patrol point is set.
bool monster_is_patrolling(const monsters& mon);

// Friendly while charmed, neutral while made neutral, else its attitude.
monster_attitude monster_effective_attitude(const monsters& mon);

// Gives the monster a new cell: with near_player, the nearest of the square
// rings 1..6 around the player that holds a cell it can live on (one of that
// ring's cells at random); otherwise, or when no ring has one, the first
// such cell of up to 600 random inner cells. A record of menv leaves its old
// cell (only while that cell still names it) and is entered at the new one.
// False, with nothing moved, when no cell was found.
bool monster_find_home(monsters& mon, bool near_player = false);

// A monster that breathes: water and lava dwellers never drown, nor do those
// that resist rot unless they are mummies, ghouls, vampires or demons.
bool monster_can_drown(const monsters& mon);

// Within squared distance 64 and nothing opaque on the ray between the
// viewer and the cell (the end cell aside); with solid_walls_block the clear
// walls block as well.
bool monster_can_see_cell(const actor& viewer, const coord_def& cell, bool solid_walls_block);
// The monster can see the target's cell and perceives the target.
bool monster_sees_actor(const monsters& mon, const actor& target);
// The monster's line of sight reaches the player.
bool monster_sight_reaches_player(const monsters& mon);

// Brings the player's view up to date for the monster's move from its
// position to new_cell (called before the position changes), when the player
// sees either cell: the deferred full redraw when one is pending, else the
// cells the player sees and a screen redraw request.
void view_update_monster_move(const monsters& mon, const coord_def& new_cell);

// Enough energy to act (80).
bool monster_has_action_energy(const monsters& mon);
// Picking something up costs its pickup percentage of the monster's speed,
// paid only below its energy; nothing under 26 energy.
void monster_lose_pickup_energy(monsters& mon);

// A hostile monster keeps out of sanctuaries; the peaceful and the wandering
// plants do not care.
bool monster_respects_sanctuary(const monsters& mon);
// Respects a sanctuary that exists on the level and was told to flee it.
bool monster_fleeing_sanctuary(const monsters& mon);
