// What travel remembers of the levels the player has left: the stairs of
// each level and where they lead, learned by taking them.
#pragma once

#include <map>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "travel/travel.h"
#include "world/terrain.h"

// One staircase or gate of a level and its far end, when known.
struct stair_info
{
    coord_def position;
    dungeon_feature_type feature = DNGN_UNSEEN;
    // The level and cell at the other end; an id of depth -1 when unknown.
    level_position destination;
    // The destination is only assumed (the stair the player arrived on is
    // taken to lead back where they came from), never observed.
    bool guessed = false;

    bool destination_known() const { return destination.id.is_valid(); }
};

// The travel record of one level.
// Interim: the stairs and their destinations only; the stair distances and
// the exclusions of the level are still to come.
class level_travel_info
{
public:
    level_id id;
    std::vector<stair_info> stairs;

    // Stores the current level's stairs: new ones are added, those gone
    // from the map are dropped, and the destinations of the others are kept.
    void update();
    // Records where the stair on the cell leads. A guess never replaces a
    // destination already known; a stair not yet recorded is added.
    void update_stair(const coord_def& stair, const level_position& destination,
                      bool guess = false);
    // Forgets the destinations of every stair of the feature, which are then
    // only guessed.
    void clear_stairs_of_kind(dungeon_feature_type feat);

    const stair_info* stair_at(const coord_def& pos) const;
    stair_info* stair_at(const coord_def& pos);
};

// Every level's travel record.
extern std::map<level_id, level_travel_info> travel_cache;

// The travel record of the level, created empty with its id set when the
// cache has none.
level_travel_info& get_level_info(const level_id& id);

// On an ordinary level, re-reads the current level into its travel record
// (made when missing).
void travel_cache_update_current();

// On an ordinary level, the waypoint digit '0'..'9' at each square of the
// current level; 0 elsewhere.
// Interim: waypoints are still to come; nothing sets a mark yet.
extern FixedArray<char, GXM, GYM> waypoint_marks;

// Resets the travel state for the level the player has just entered: the
// trap index is rebuilt on its next use and the exclusion list is emptied.
// Interim: the run state, the map's travel destination, the waypoint marks
// and the cached exclusions of the level are still to come; the call is
// also noted in the interim call log.
void travel_init_new_level();

class tag_writer;
class tag_reader;
// The side file of the save family that holds the travel cache.
// Interim: its content is still to come; the writer writes nothing and the
// reader reads nothing.
void write_travel_cache(tag_writer& th);
void read_travel_cache(tag_reader& th);
