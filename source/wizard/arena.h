// The arena: a tournament between monsters, staged from the command line.
#pragma once

#include <string>
#include <vector>

#include "monsters/arena_events.h"

struct coord_def;
struct level_id;
struct monsters;
struct placement_request;

// Runs the arena matches of the "-arena" specification, writing
// "arena.result" in the current directory.
void run_arena();

// The arena events (monsters/arena_events.h, where each call is described),
// answered by the running contest; start-up installs it.
class arena_answers : public arena_events_interface
{
public:
    int cull_items() override;
    int random_monster(const level_id& place) override;
    bool veto_random_monster(int type) override;
    bool veto_place_monster(const placement_request& request, bool first_band_member,
                            const coord_def& cell) override;
    void placed_monster(monsters& mon) override;
    void monster_died(const monsters& mon, int killer, int killer_index, bool silent,
                      int corpse) override;
    void view_bounds(coord_def& top_left, coord_def& bottom_right) override;
};
// Whether the contest keeps monsters of the type out: immobile or inert
// kinds the options leave out, and banned glyphs.
bool arena_refuses_type(int type);

namespace arena
{
extern int turn_count;              // the turn within the round
extern int item_drop_turn[500];     // per item slot; 0 unrecorded
extern std::vector<int> spawners_a; // test spawners of each side this round
extern std::vector<int> spawners_b;
extern std::vector<int> unique_types;
extern int cycle_position;
extern int rounds_played;  // rounds finished
extern int faction_a_wins; // faction_b's are the rest but the ties
extern int ties;

// Builds the round's level: the chosen arena map placed on solid rock;
// throws a text when no map has the name or it cannot be placed.
void build_arena_level();
// Makes the spectator and puts it at the map's spectator place.
void setup_arena_viewer();
// Places both sides at their starts on the arena map for a new round, the
// side placed first alternating by round; throws a text when the map lacks
// one of its three markers (either side's start, the spectator's place).
void place_factions();
// Writes the contest's score to the results file, when it is open.
void write_final_score();

// Clears the six spell slots of summoning spells (strip_summoning) or, for
// the rest, of Animate Dead (strip_animate).
void strip_monster_spells(monsters& mon, bool strip_summoning, bool strip_animate);
// Counts the living monsters of each side afresh; on a mismatch reports it
// and, when only one side has monsters, declares it the winner.
void recount_factions();
// Scales each side's test spawners' energy by the other side's count over
// its own; nothing while a side is empty.
void balance_spawners();
// With "miscasts", every living monster but the test spawners suffers a
// random miscast of level 1 to 3.
void cast_arena_miscasts();

// The header in the status area: the game's identity, both sides (with
// their won rounds in a scored contest) and the round under way, or the one
// just finished when `finished`.
void draw_arena_header(bool finished);
// Writes the text, "(number) " in front when number is 0 or more, cut to
// width and centred in it.
void print_centred(int width, const std::string& text, int number);
// A "--more--" that waits for a key even in the arena, whose ordinary
// prompt only pauses.
void arena_more();
// The monster list area starts `rows` higher and is as many rows taller.
void enlarge_monster_list_area(int rows);
} // namespace arena
