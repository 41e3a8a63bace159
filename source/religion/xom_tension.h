// How dangerous the player's situation is, as one number: the monsters that
// threaten the player, less the player's allies, scaled by the player's
// wounds, experience level and state. Xom reads it to decide how often and
// how he acts, and for his comment on the player's death.
#pragma once

// The tension of the surroundings for the god (whose own gifts among the
// monsters count differently); never below 0, and 0 when no non-peaceful
// monster is in sight. With `travel_filter` a monster out of sight counts
// only when it is about to arrive in sight; without it every monster on the
// level counts. Changes nothing and draws no random number.
int situation_tension(int god, bool travel_filter = true);
