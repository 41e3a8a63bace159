#include "world/branch.h"

#include "world/terrain.h"

// Interim: each row knows only its own id; its stairs are "none" until the
// real table is written.
branch_info branches[NUM_BRANCHES] = {
#define ROW(i) {i, BRANCH_MAIN_DUNGEON, NUM_FEATURES, NUM_FEATURES}
    ROW(0),  ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6),  ROW(7),  ROW(8),  ROW(9),
    ROW(10), ROW(11), ROW(12), ROW(13), ROW(14), ROW(15), ROW(16), ROW(17), ROW(18), ROW(19),
#undef ROW
};
