// The player's safety check: whether it is safe to rest, travel or pick up
// items without being asked.
#pragma once

// True when no hostile monster is in view and no harmful cloud lies under the
// player; with `announce` the reason for danger is printed.
// Interim: there are no monsters in view or clouds to judge yet; always
// safe.
bool check_player_safety(bool announce = true);

struct coord_def;
struct monsters;

// Before the player attacks the monster (or fires at or through it): asks
// "Really attack the %s?" when the player, not confused, sees a monster
// that is friendly or neutral. True when the player declines (stop).
// Interim: holy and helpless victims and the firing wordings are still to
// come.
bool confirm_attack_on_monster(const monsters& mon, bool firing, const coord_def& target);
