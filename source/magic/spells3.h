// Translocations of the player: the delayed teleport, the instant teleport
// that every teleport of the player ends in, the blinks, and the Shining
// One's halo around the player (whether the level lets a teleport be steered
// is world/branch.h's teleport_control_allowed). Spells, abilities, scrolls, cards, traps, beams,
// gods and the world turn call them.
#pragma once

#include "foundation/coord.h"

struct coord_def;
class actor;

// Starts the delayed teleport ("You feel strangely unstable."; longer in
// the Abyss, mostly), or cancels one under way ("You feel strangely
// stable."). Equipment that prevents teleportation keeps either from
// happening.
void toggle_delayed_teleport();

// Teleports the player at once within the level: to a cell of the player's
// choice on the level map when `allow_control` is set and the player
// controls teleports here, else to a random free floor cell (in a labyrinth,
// far from its centre). In the Abyss the Abyss moves instead, to a new area
// with `new_abyss_area`.
void teleport_immediately(bool allow_control = false, bool new_abyss_area = false);

// The semi-controlled blink: the player names a direction and lands on a
// random visible cell two to seven cells that way. -1 when the direction
// prompt was cancelled, 0 when nothing happened, 1 when the player blinked.
int blink_in_direction(int power);
// The blink's square callback: `where` is the player's neighbour in the
// chosen direction. 1 when the player moved, else 0.
int blink_toward_square(const coord_def& where, int power, int aux, actor* agent);

// A short random teleport to a cell in sight. With `allow_partial_control`
// a player who controls teleports picks the direction instead; the Abyss
// holds the player two times in three unless `override_abyss`.
void blink_randomly(bool allow_partial_control, bool override_abyss);
// The player picks the blink's destination among the cells in sight.
// `high_level`: the spell's strength (the Abyss holds less often, and a
// level that forbids control still allows a directed blink); `wizard`:
// the wizard command, which nothing refuses. 1 when the action took place
// (also after a refusal), -1 when the player cancelled, or the directed
// blink's result when it fell back on that.
int cast_controlled_blink(int power, bool high_level, bool wizard);

// The radius of the player's halo: while worshipping the Shining One with at
// least the piety of its first power and no penance, piety / 20, at most 8;
// 0 otherwise.
int halo_radius();
// The squared distance of the cell from the player when it lies within a
// halo of the radius and shows in the map view, else -1.
int halo_distance(const coord_def& pos, int radius);
// The player's halo covers the cell.
bool inside_halo(const coord_def& pos);

// Rock walls rise on the open cells around the player (fewer at low power,
// none below 10, never where a monster or the Orb is); the mesmerisers the
// walls hide let go. True when a wall rose.
bool entomb(int power);
// Every monster next to the player is teleported away unless it resists
// (one that resists may still blink; blink frogs and Prince Ribbit always
// resist); "The air shimmers briefly around you." when none stands there.
void cast_dispersal(int power);

// Portal: the player picks up or down and a number of levels, then falls
// to that level of the main dungeon (never above the first or below the
// twenty-seventh). -1 when refused or cancelled (nothing spent), 1 when
// done, which includes the empty arch during the ascent with the Orb.
int cast_portal();
// Pulls allies to free cells in sight within three of the player: kind 0
// every ally, 1 undead and reapers, 2 orcish followers. True when at least
// one recalled ally was seen to arrive.
bool recall_allies(int kind);
// A noise at a cell the player picks on the level map; true when one was
// made.
bool cast_projected_noise();
