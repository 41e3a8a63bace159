// The consistency scan that level generation and the monster turn ask for
// when the level may have gone wrong: the monster grid against the monsters
// and what they carry. It only reports, on the error and warning channels;
// a sound level prints nothing. The scan itself lies with the other
// consistency scans in wizard mode (wizard/debug_checks.h), above the
// rules, and start-up installs it (see foundation/installed_interface.h) in
// every program that plays the game.
#pragma once

#include "foundation/installed_interface.h"

class consistency_check_interface
{
public:
    // Scans the monster grid.
    virtual void check_monster_grid() = 0;

protected:
    ~consistency_check_interface() = default;
};

inline installed_interface<consistency_check_interface> consistency_check("consistency_check");

// Scans the monster grid through the installed scan; without one it does
// nothing: the scan never changes the level, so a program without it plays
// the same.
inline void ask_monster_grid_check()
{
    if (consistency_check.installed())
        consistency_check->check_monster_grid();
}
