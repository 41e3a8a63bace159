// The player's safety check: whether it is safe to rest, travel or pick up
// items without being asked.
#pragma once

#include <vector>

struct coord_def;
struct monsters;

// The monster poses no danger to the player's rest or travel: the threat
// test without a planned move, consulting the user's options.
bool monster_is_safe(const monsters& mon);
// True when no dangerous monster is in view within `range` (-1: the sight
// radius, 8) and, unless `just_monsters`, no harmful cloud lies under the
// player (a sanctuary with more than 4 turns left is always safe); with
// `announce` the reason for danger is printed. `want_move`: the player means
// to move.
bool check_player_safety(bool announce = true, bool want_move = false, bool just_monsters = false,
                         int range = -1);

// The monsters on cells in view within `range` (-1: 8) in the view's walk
// order: alive, not submerged, not an undiscovered mimic, perceived when
// `require_visible`, and a threat when `dangerous_only`.
std::vector<monsters*> collect_monsters_in_view(bool want_move, bool stop_at_first,
                                                bool dangerous_only, bool consider_user_options,
                                                bool require_visible, int range = -1);

// Automatic travel exclusions around monsters whose names match an
// "auto_exclude" pattern: a stationary monster while it is not a hidden
// mimic (and not when sleepy is asked), any other monster while asleep.
bool monster_wants_auto_exclusion(const monsters& mon, bool sleepy);
void add_auto_exclusion(const monsters& mon);
void drop_auto_exclusion(const monsters& mon, bool sleepy);
