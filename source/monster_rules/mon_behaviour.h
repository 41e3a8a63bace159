// The monsters' behaviour state machine and the events that reach it: every
// monster's state, foe and target are decided here, by the monster's own
// turn (update_monster_behaviour) and by what the rest of the game tells it
// (monster_event, whose kinds stand in monsters/monster_queries.h;
// alert_monsters_seeing_player).
#pragma once

#include "foundation/coord.h"
#include "monsters/monster_queries.h" // the kinds of monster_event

struct monsters;

// What monster_choose_move reads of a travel path (travel_target).
enum monster_travel_kind : int
{
    TRAVEL_NONE = 0,
    TRAVEL_PLAYER = 1,
    TRAVEL_PATROL = 2,
    TRAVEL_SIREN = 3,
    TRAVEL_WALL = 4,
    TRAVEL_UNREACHABLE = 5,
    TRAVEL_KNOWN_UNREACHABLE = 6,
};

// The rounds of the state loop after which an unsettled monster is reported
// on the diagnostic channel and left as it is.
constexpr int BEHAVIOUR_ROUND_CAP = 20;

// Sets the monster's behaviour state, foe and target (and for some states
// its travel path and patrol point) from what it sees and feels now.
void update_monster_behaviour(monsters& mon);

// Every awake monster in the player's view notices the player (a
// conspicuous action); their targets stay.
void alert_monsters_seeing_player();

// A siren holding the player mesmerised plans a path to the most watery
// cell near it; false when it found none (or is too far from the player).
bool siren_water_search(monsters& mon);

// The passable-water bound handed to path planning: deep water for an
// amphibious monster, shallow water otherwise.
int monster_water_bound(const monsters& mon);

// Makes the monster neutral; the player gains half its experience the first
// time, unless it is summoned.
void monster_pacify(monsters& mon);

// Tells the monster of an event (a monster_event_type)
// from a source (a monster index, MHITNOT or MHITYOU) at a place ((0,0) for
// none), and lets its state machine react; a monster the event woke may
// shout when `shout` is set.
void monster_event(monsters& mon, int event, int source, const coord_def& source_pos, bool shout);
// Makes the monster flee the level's sanctuary.
void monster_flee_sanctuary(monsters& mon);
void monster_stop_fleeing_sanctuary(monsters& mon);
