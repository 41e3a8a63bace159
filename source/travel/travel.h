// Travel between cells and levels, and the level knowledge it keeps.
#pragma once

#include <string>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "travel/travel_pathfind.h"

struct monsters;
#include "world/terrain.h"

struct item_record;

// The text that the "ch_stash_search_annotate_item" user-script hook gives
// an item; empty without the hook.
// Interim: the stash tracker is still to come; this is the hook call alone.
std::string stash_annotate_item(const item_record& item);

// Interim: answers from the feature numbers alone (the stone stairs and
// hatches, branch and hell entrances and returns, the Hell, Abyss,
// Pandemonium, Labyrinth and portal-vault gates); the travel cache is still
// to come.
bool is_stair_or_gate(dungeon_feature_type feat);

// The travel code would cross the feature.
// Interim: the travel terrain table is still to come; closed doors (travel
// opens them) and every feature that is not solid are traversable, except
// deep water and lava.
bool is_traversable(int feat);

// Travel may enter the cell: one the player remembers (unless
// ignore_knowledge), holding a traversable feature.
// Interim: travel exclusions, remembered objects, stationary monsters, the
// hazards that ignore_danger lets through and the trap-crossing hook are
// still to come; the cell's real feature decides.
bool is_travelsafe_square(const coord_def& c, bool ignore_danger = false,
                          bool ignore_knowledge = false);
// Fits travel's terrain classes to what the player can cross now (adapt), or
// back to the plain classes.
// Interim: the travel terrain table is still to come; nothing changes (the
// fixed classes of is_traversable already keep deep water and lava out).
void set_travel_terrain_for_player(bool adapt);

// One level of the game: a branch and a depth in it (1-based), or a level of
// a special kind.
// Interim: the fields and their ordering only; names, packing and the saved
// form are still to come.
struct level_id
{
    int branch = 0;
    int depth = -1;
    int level_type = 0;

    // The 0-based depth across the dungeon: the branch table's for a
    // dungeon level, 51 for the Abyss, 52 for Pandemonium, the player's
    // own for the other kinds.
    int absolute_depth() const;
    // Names a level: a special kind, or a branch and a depth.
    bool is_valid() const { return level_type != 0 || (branch != 20 && depth != -1); }

    bool operator==(const level_id& o) const
    {
        return branch == o.branch && depth == o.depth && level_type == o.level_type;
    }
    bool operator<(const level_id& o) const
    {
        if (branch != o.branch)
            return branch < o.branch;
        if (depth != o.depth)
            return depth < o.depth;
        return level_type < o.level_type;
    }
};

// A level and a cell on it, ordered by the level and then by x, then y.
struct level_position
{
    level_id id;
    coord_def pos = coord_def(-1, -1);

    bool operator==(const level_position& o) const { return id == o.id && pos == o.pos; }
    bool operator<(const level_position& o) const
    {
        if (!(id == o.id))
            return id < o.id;
        return pos.x < o.pos.x || (pos.x == o.pos.x && pos.y < o.pos.y);
    }
};

// The player's branch, the depth within that branch and the level kind.
level_id current_level_id();

class tag_writer;
class tag_reader;
// Interim: the saved form of a level until travel's own records land: the
// branch, the depth and the level type as three shorts.
void marshall_level_id(tag_writer& th, const level_id& id);
level_id unmarshall_level_id(tag_reader& th);
// A level to and from its 16-bit place code; a special kind comes back with
// branch 0 and depth -1.
unsigned short level_id_packed_place(const level_id& id);
level_id level_id_from_packed_place(unsigned short place);

// The level of a level text: a branch abbreviation, a colon and a depth
// ("D:3", "Lair:1"), or the name of a level kind ("Abyss", "Pan"). Throws
// the error text as a std::string for anything else.
// Interim: the depth is read as a plain number; the other forms of the
// level-id parser (a branch alone, "$" for the bottom) are still to come.
level_id parse_level_id(const std::string& text);

// The place name of a level: "Level 3 of the Dungeon" or "D:3" (with the
// depth number), "the Dungeon" or "D" (without).
// Interim: the names of the place code; travel's level names are still to
// come.
std::string level_text(const level_id& id, bool long_name, bool with_number);

// The level at the other end of the stairs on the cell of the current level,
// as travel knows it; a level_id of depth -1 when it is not known.
// Interim: the destinations noted below come first, then what the travel
// cache learned by taking the stairs; neither is saved yet.
level_id stair_destination_level(const coord_def& pos);
// Interim: records where the stairs on a cell of the current level lead (the
// travel cache will learn it by taking them), and forgets every record.
void note_stair_destination(const coord_def& pos, const level_id& destination);
void forget_stair_destinations();

// The state of running, resting, travelling and exploring, held by the
// player record. A positive mode is a count: a rest starts at 100 and
// counts down each turn, a run starts at 2 and becomes 1 after its first
// step. A negative mode is travel (-1), explore (-2, -3) or travel between
// levels (-4). `target` is the run's step (0, 0 for a rest); `start_hp` and
// `start_mp` are the player's when it started. Each check holds the feature class of a
// cell ahead (ahead-left, ahead, ahead-right) and its offset, so a run goes
// on only while the cells ahead look as they did.
struct run_check
{
    int grid = 0;
    int dx = 0;
    int dy = 0;
};

struct runrest
{
    int mode = 0;
    int start_mp = 0;
    int start_hp = 0;
    coord_def target;
    run_check checks[3];

    void initialise();
    // Fills one check (0..2) from the cell in the direction (0..7).
    void set_check(int index, int direction);
    // The cell ahead holds a cloud or a monster, or a cell of a check
    // changed its class.
    bool surroundings_changed() const;
    // Ends whatever runs: the Lua stop hook, the mode 0, the multi-turn
    // action aborted, the view redrawn where it was not kept up.
    void stop();
};

// Floors and undiscovered traps are one class, the walls and secret doors
// another; every other feature is its own.
int run_feature_class(int feat);
// The run mode's name for the Lua hooks ("run", "travel", ...; "" for none).
const char* run_mode_name(int mode);
// Resting: a positive count and no direction.
bool is_resting();
// A rest or run counts down by one.
void decrement_run_count();
// The movement command of a step (dx, dy each -1..1); (0, 0) is a floor
// inspection during greedy explore, else no command.
int direction_to_command(int dx, int dy);

// Marks the features that travel may cross as traversable again, undoing the
// "travel_avoid_terrain" option (travel_terrain.cc).
// Interim: the travel terrain table is still to come; only the features that
// options forbade are forgotten.
void init_travel_terrain();

// The running mode of the run record: 0 not running, above 0 a run or rest,
// -1 travel, -2 and -3 exploring, -4 travelling between levels.
int running_mode();
void halt_running();
// Sets the running mode (a run starts at 2 and becomes 1 after its first
// step).
void set_run_mode(int mode);
// Before a step of a run: true, with the run stopped, when the surroundings
// changed since it started (never before the first step).
bool check_stop_running();

// Staircases, escape hatches, the gates of Hell and its branches, and the
// branch entrances and returns.
// Interim: answered from the feature numbers until the travel terrain table
// exists.
bool is_stair(dungeon_feature_type feat);
// A gate to a special area: Hell and its gates, the Labyrinth, the Abyss in
// and out, Pandemonium, Zot in and out, portal vaults in and out.
bool is_gate(int feat);
// An altar of one of the gods.
bool is_altar(int feat);

// Begins travel to a cell of the current level.
// Interim: travel is still to come; the call is only recorded in
// `last_travel_start`.
void start_travel(const coord_def& cell);
// Interim: the last call of start_travel and how many there were, kept until
// travel exists.
struct travel_start_call
{
    int count = 0;
    coord_def cell;
};
extern travel_start_call last_travel_start;

// Travel knows where the staircase on the cell of the current level leads.
// Interim: whatever stair_destination_level knows, until the travel cache
// exists.
bool stair_destination_known(const coord_def& pos);
// The cell lies inside a travel exclusion, or is the centre of one.
// Interim: travel does not avoid exclusions yet; only the centres set by
// toggle_exclude are kept, and no cell counts as excluded.
bool is_excluded(const coord_def& pos);
bool is_exclude_root(const coord_def& pos);
// Adds an exclusion of radius 8 centred on the cell, or removes the one
// centred there.
void toggle_exclude(const coord_def& pos);
// The exclusion centred on the cell shrinks from radius 8 to 1; one of
// radius 1 is removed. Nothing without an exclusion centred there.
void cycle_exclude_radius(const coord_def& pos);
// Removes every exclusion of the level, where the level allows mapping.
void clear_excludes();
// The radius of the exclusion centred on the cell; -1 when none.
int exclude_radius_at(const coord_def& pos);

// The waypoint digit shown on the cell, 0 when none.
// Interim: waypoints are still to come; none is set.
int waypoint_at(const coord_def& pos);
// The stash tracker knows a stash at the cell of the current level.
// Interim: the stash tracker is still to come; none is known.
bool stash_known_at(int x, int y);
// Prints "[Stash: ...]" on the "examine_filter" channel when the stash
// tracker describes a stash at the cell of the current level.
// Interim: the stash tracker keeps no stashes yet; nothing is printed.
void stash_description_at(int x, int y);

// Start of play. Interim: travel exclusions and the stash tracker are still
// to come; these do nothing yet.
void refresh_exclusions();
void update_stash_tracking();

// Starts auto-explore (greedy: also to items worth picking up).
// Interim: exploring is still to come; the call is only recorded in
// `last_explore_call`.
void start_explore(bool greedy);
// Greedy auto-explore learns what the automatic pick-up did: how many items
// it took and how many it had to leave.
// Interim: the call is only recorded in `last_explore_call`.
void explore_pickup(int picked, int refused);

// Interim: the calls of the two above, until exploring exists.
struct explore_call
{
    int starts = 0;
    bool greedy = false;
    int pickup_reports = 0;
    int picked = 0;
    int refused = 0;
};
extern explore_call last_explore_call;

// Starts running in a direction of `compass_directions` (8: resting in
// place) in the run mode (2 a run, 100 a rest), and queues the multi-turn
// action that carries it on.
void start_running(runrest& run, int direction, int mode);
// Starts travel to another level (`prompt`: ask for the destination).
// Interim: the call is only noted in the interim call log.
void start_translevel_travel(bool prompt);
// The player stands on an ordinary dungeon level (not the Abyss,
// Pandemonium, a labyrinth or a portal vault).
bool is_ordinary_level();
// Sets a waypoint at the cell (-1, -1: the player's, asking for its number).
// Interim: waypoints are still to come; the call is only noted in the
// interim call log.
void assign_waypoint(int x, int y);
#include <vector>
// Travel exclusions learn of cells the player has just seen. Exclusions
// need nothing from newly seen cells, so both are empty.
void exclusion_los_update(const std::vector<coord_def>& newly_seen);
void exclusion_los_update_cell(const coord_def& cell);

// The travel search from a cell: recomputes travel_distance_grid and, when
// a list is given, adds the remembered places of interest to it (stairs,
// altars, portals, waypoints, stashes).
// Interim: the travel search is still to come; the distances are left as
// they are and the list gets the remembered stairs and altars, row by row.
void find_travel_path(const coord_def& from, std::vector<coord_def>* features);
// Orders a place list for the level map: nearest first.
// Interim: by grid distance from the player, then row and column; the
// travel order is still to come.
void order_travel_features(std::vector<coord_def>& features);
