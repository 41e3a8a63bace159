// The whole-level room plans: a ring or a cross from a layout map, random
// rooms, a city of blocks, a web of tunnels or a big octagon map, with the
// caves and stairs a plan asks for afterwards.
// Used by levelgen/dgn_layout and levelgen/dgn_special.
#pragma once

// One of twelve whole-level plans (force_plan 0: drawn), with the caves and
// stairs the plan asks for.
void plan_main(int level_number, int force_plan);
