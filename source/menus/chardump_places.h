// The character dump's tables by place: the visits sentences, and the kills
// and the turns of the game per branch and special level kind, read from
// the player's place statistics.
#pragma once

#include <string>

struct dump_params;
struct place_statistics;

void dump_visits(dump_params& par);
void dump_kills_by_place(dump_params& par);
void dump_turns_by_place(dump_params& par);

// One row of each table; an empty label stands for the place's own name.
// A place without kills has no kills row (the empty text).
std::string kills_by_place_row(std::string label, place_statistics stats);
std::string turns_by_place_row(std::string label, place_statistics stats);
