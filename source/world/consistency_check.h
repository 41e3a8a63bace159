// The consistency scan that level generation and the monster turn ask for
// when the level may have gone wrong: the monster grid against the monsters
// and what they carry. It only reports, on the error and warning channels;
// a sound level prints nothing. The scan itself lies with the other
// consistency scans in wizard mode (wizard/debug_checks.h), above the
// rules, which fills the table at start-up (install_consistency_check) in
// every program that plays the game: the game, the test mains, the
// benchmarks and the fuzz targets' shared set-up.
#pragma once

struct consistency_check_table
{
    // Scans the monster grid. Unfilled it does nothing: the scan never
    // changes the level, so a program without it plays the same.
    void (*check_monster_grid)() = [] {};
};

inline consistency_check_table consistency_check;
