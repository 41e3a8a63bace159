// Automatic pick-up and automatic inscriptions.
#pragma once

// The request for the main loop to run the automatic inscriptions over the
// items in view and in the pack; raised whenever identification changes.
// Interim: only the request flag; the rules and the pick-up decision are
// still to come.
bool autoinscribe_pending();
void set_autoinscribe_pending(bool pending);
