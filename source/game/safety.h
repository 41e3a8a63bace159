// The player's safety check: whether it is safe to rest, travel or pick up
// items without being asked.
#pragma once

// True when no hostile monster is in view and no harmful cloud lies under the
// player; with `announce` the reason for danger is printed.
// Interim: there are no monsters in view or clouds to judge yet; always
// safe.
bool check_player_safety(bool announce = true);
