// What the character remembers of the ordinary levels it has visited, for
// travel between levels: each level's staircases and where they lead, the
// walking distance between every two of them and the exclusions left there;
// and the ten waypoints. The stair code, the level map, the exclusion
// commands and interlevel travel keep it; the save code writes it to the
// ".tc" side file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "travel/travel_exclude.h"
#include "world/level_id.h"
#include "world/terrain.h"

class tag_writer;
class tag_reader;
enum class whole_file_read;
class byte_packer;

// One staircase of a level, or a placeholder for a square known only
// because a stair elsewhere leads to it.
struct travel_stair
{
    enum stair_type
    {
        PHYSICAL = 0,
        PLACEHOLDER = 1,
    };

    coord_def position = coord_def(-1, -1);
    // Stairs of one feature are stairs of one kind; floor for a placeholder.
    dungeon_feature_type feature = DNGN_FLOOR;
    // Unknown while its depth is negative or its square is (-1, -1); the
    // branch and level kind may still hold a guess.
    level_position destination;
    // Scratch value of the route search; never saved.
    int distance = -1;
    // The destination is assumed, not seen by taking the stair.
    bool guessed = true;
    int type = PHYSICAL;

    bool destination_known() const { return destination.is_known(); }

    // The bytes of its saved record.
    static constexpr size_t STAIR_BYTES = 18;
    void write(tag_writer& th) const;
    // Its saved record, packed into room the caller has made.
    void pack(byte_packer& out) const;
    // Reads over this record; false (the reader marked damaged) when a value
    // is out of range.
    bool read(tag_reader& th);
    // Stores the fields of a saved record read when they are in range;
    // false otherwise, with nothing stored.
    bool take_fields(int x, int y, int feat, const level_position& dest, int guess, int kind);
};

// One level's knowledge.
struct level_travel_info
{
    std::vector<travel_stair> stairs;
    // The level's exclusions as the player left them.
    std::vector<travel_exclusion> exclusions;
    // n x n walking distances, [i * n + j] between stairs i and j: -1
    // unknown or unreachable.
    std::vector<int16_t> distances;
    // The level this is about: always the entry's own key.
    level_id level;

    // Re-reads the current level into the entry: its exclusions, its stairs
    // merged with what is stored, shared branch destinations and the
    // distances, one flood per stair.
    void update();
    // Records where the stair on the square leads. A guess never replaces a
    // certainty; a guess for a square without a stair adds a placeholder.
    void update_stair(const coord_def& stair, const level_position& destination,
                      bool guess = false);
    // Every stair of the feature leads somewhere unknown, as a guess.
    void forget_destinations(dungeon_feature_type feat);
    // Dungeon stairs into Hell whose destination is unknown take
    // `hell_stair_destination` once it is known.
    void fill_hell_stairs();
    // Copies the stored exclusions into the live list.
    void load_exclusions() const;

    // The index of the stair on the square (the last one there) or -1.
    int stair_index(const coord_def& pos) const;
    const travel_stair* stair_at(const coord_def& pos) const;
    travel_stair* stair_at(const coord_def& pos);
    bool destination_known(const coord_def& pos) const;
    // The stored distance between the stairs on the two squares; 0 when
    // either holds no stair or they are one square.
    int stair_distance(const coord_def& a, const coord_def& b) const;
    bool is_empty() const { return stairs.empty() && exclusions.empty(); }

    void write(tag_writer& th) const;
    // Reads the stairs, distances and exclusions of one record; false (the
    // reader marked damaged) when a count or a value is out of range.
    bool read(tag_reader& th);

private:
    void note_hell_stair(const travel_stair& stair) const;
    std::vector<coord_def> find_level_stairs() const;
    void merge_found_stairs(const std::vector<coord_def>& found);
    void share_branch_destinations();
    void share_destination(const travel_stair& stair);
    void compute_distances();
    void add_placeholder_stair(const coord_def& pos, const level_position& destination);
    void size_distance_matrix();
};

constexpr int NUM_WAYPOINTS = 10;

// The one travel cache.
struct travel_cache_record
{
    std::map<level_id, level_travel_info> levels;
    // Set when its depth is at least 0 and its square is not (-1, -1).
    std::array<level_position, NUM_WAYPOINTS> waypoints;

    // The start-up state: no levels, every waypoint unset, and with them
    // no waypoint marks and no known hell-stair destination.
    void clear();
    // Before a route search: every stair's search distance back to -1.
    void reset_distances();
    void fill_hell_stairs();
    // On an ordinary level, the current level's stored exclusions become
    // the live list.
    void load_current_exclusions();
};

extern travel_cache_record travel_cache;

// Where a Dungeon stair into Hell leads, once any such stair's destination
// has been seen; unset (depth -1) until then.
extern level_position hell_stair_destination;

// The travel record of the level, created empty with its level set when
// the cache has none.
level_travel_info& get_level_info(const level_id& id);

// On an ordinary level, re-reads the current level into its travel record
// (made when missing).
void travel_cache_update_current();

// On an ordinary level, the waypoint digit '0'..'9' at each square of the
// current level; 0 elsewhere.
// Kept by the waypoint commands (travel/waypoints.h).
extern FixedArray<char, GXM, GYM> waypoint_marks;

// Resets the travel state for the level the player has just entered: the
// run state (keeping its mode), the map's travel destination, the trap
// index, the live exclusions from the level's record (the record made when
// missing), the waypoint marks and greedy explore's last stop.
void travel_init_new_level();

// The ".tc" side file: version 4.9, the ordinary levels, the waypoints.
void write_travel_cache(tag_writer& th);
// Replaces the levels and waypoints from the reader. A file of another
// version leaves the levels empty and the waypoints as they were; a damaged
// one marks the reader damaged with the same result.
void read_travel_cache(tag_reader& th);
// The largest ".tc" file read.
constexpr uintmax_t MAX_TRAVEL_CACHE_FILE_BYTES = 64u << 20;
// Reads the whole file at the path: a missing one is simply not read (true);
// a damaged one leaves the cache empty with a start-up warning (false).
bool load_travel_cache_file(const std::string& path);
// The same over the outcome and bytes of a read of the file at `path`
// already made (within MAX_TRAVEL_CACHE_FILE_BYTES).
bool load_travel_cache_bytes(const std::string& path, whole_file_read got,
                             const unsigned char* data, size_t size);
