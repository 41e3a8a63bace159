// The wizard commands, one key each.
#pragma once

// Runs the wizard command of the key (`silent_fail`: no message for an
// unknown key).
// Interim: the wizard commands are still to come; the call is only noted in
// the interim call log.
void wizard_command_dispatch(int key, bool silent_fail);
