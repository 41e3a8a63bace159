// The character status command: what is special about the character now,
// as message lines.
#pragma once

// Interim: the status lines are still to come; the call is only noted in
// the interim call log.
void show_player_status();
