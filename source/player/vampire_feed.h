// A vampire drinking the blood of a fresh corpse over several turns.
#pragma once

// Starts drinking from a corpse: a pack slot when from_pack, else a level
// item index. True when the drink began.
// Interim: feeding is still to come; "You can't drain that yet." and false.
bool start_vampire_feeding(int index, bool from_pack);
