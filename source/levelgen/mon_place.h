// Where a monster may stand and where it may be created: the placement
// request that every monster creation starts from, the habitat features of a
// type and the test of one feature against them, the trap and sanctuary
// rules of creation, whether the player's god hates a monster, how far a
// monster tracks by path search, and the finders of free cells for new
// monsters. Placement, type choice, zombie bodies, the path search, the
// habitat lists of the species queries and the movement rules share it.
#pragma once

#include "foundation/coord.h"
#include "monsters/monster_type.h" // the random pseudo types

struct monsters;

// Creation-only values of placement_request::behaviour, beyond the behaviour
// states 0..6.
enum placement_behaviour
{
    BEH_CHARMED = 8, // hostile but charmed
    BEH_FRIENDLY = 9,
    BEH_GOOD_NEUTRAL = 10,
    BEH_NEUTRAL = 11,
    BEH_HOSTILE = 12
};

// Bits of placement_request::flags.
enum placement_flags
{
    PLACE_PERMIT_BANDS = 1,
    PLACE_FORCE_POSITION = 2,  // create_monster_near keeps a usable requested cell
    PLACE_FORCE_BEHAVIOUR = 4, // no aura check
    PLACE_PATROLLING = 16
};

// Where a monster without a given cell is put.
enum placement_proximity
{
    PROXIMITY_ANYWHERE = 0,
    PROXIMITY_NEAR_PLAYER = 1,
    PROXIMITY_AWAY_FROM_PLAYER = 2,
    PROXIMITY_NEAR_STAIRS = 3
};

// How a monster near stairs arrives: the display kind of the staircase.
enum stair_arrival_kind
{
    STAIR_ARRIVAL_DOWN = 7, // the staircase leads down: it came up
    STAIR_ARRIVAL_UP = 8,
    STAIR_ARRIVAL_GATE = 10,
    STAIR_ARRIVAL_NONE = 47
};

// What to create, where, how it behaves and who made it: sixteen ints,
// passed by value.
struct placement_request
{
    int type = RANDOM_MONSTER;
    int base_type = 250; // MONS_PROGRAM_BUG: none
    int behaviour = 0;   // a behaviour state or a placement_behaviour
    int abj = 0;         // abjuration duration 1..6; 0 not summoned
    int summon_type = 0;
    coord_def pos = coord_def(-1, -1); // out of bounds: no position
    int foe = 351;                     // MHITNOT
    int flags = 0;
    int god = 0;
    int number = 0;
    int colour = 0;
    int power = 0; // the depth of random choices
    int proximity = PROXIMITY_ANYWHERE;
    int level_type = 0;
    int map_mask = 0; // map-mask bits the chosen cell must not carry

    bool friendly() const { return behaviour == BEH_FRIENDLY; }
};

// A request whose fields agree: summoned monsters have an abjuration
// duration (ball lightning excepted). Code that builds requests checks it.
void check_placement_request(const placement_request& request);

// The features of a type's primary and secondary habitats; floor for
// RANDOM_MONSTER.
int habitat_feature_primary(int type);
int habitat_feature_secondary(int type);

// The monster can hide beneath the feature.
bool monster_can_submerge(const monsters& mon, int feature);
// A monster of the type may be created on a trap of the kind.
bool can_place_on_trap(int type, int trap);
// The one job draconian that a coloured base may not make: the scorcher over
// a white draconian (the placement's name for draconian_colour_incompatible).
bool draconian_colour_clash(int type, int base);

// The request's monster may be created on the cell: in bounds, free of
// actors, of its habitat, out of a sanctuary unless friendly, and not on a
// trap it may not stand on.
bool valid_monster_location(const placement_request& request, const coord_def& cell);
bool valid_location_at_request(const placement_request& request);

// The player's god hates the monster; the outs (each may be null) tell why.
bool monster_offends_god(const monsters& mon, bool* evil, bool* holy, bool* chaotic, bool* magical);
bool mons_type_offends_god(int type, bool* evil, bool* holy, bool* chaotic, bool* magical);

// How far the monster follows a path search: 0 for no limit.
int monster_tracking_range(const monsters& mon);

// A free cell within the radius of the centre whose feature suits the wanted
// one, each equally likely; around the player only cells the player sees.
bool find_spot_near(const coord_def& centre, int wanted, int radius, bool allow_centre,
                    coord_def& out);
// The same search under the name the recall of allies asks for: a free
// cell of the feature (or one that suits it) within the radius.
bool pick_free_cell_around(const coord_def& centre, int feature, int radius, bool allow_centre,
                           coord_def& out);
// A free cell within two of the centre for the type, its primary habitat
// first; (-1, -1) when none.
coord_def find_spot_for_type_near(int type, const coord_def& centre);
// A free cell for the type reached through connected suitable terrain from
// the start, among the nearest ones; (-1, -1) when none.
coord_def find_contiguous_spot(int type, const coord_def& start, int max_distance);
