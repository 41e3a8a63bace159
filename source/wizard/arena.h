// The arena: a tournament between monsters, staged from the command line.
#pragma once

// Runs the arena matches of the "-arena" specification.
// Interim: the arena is still to come; no match is run.
void run_arena();
