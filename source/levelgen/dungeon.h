// Level generation: the level builder that makes a new level when the
// player enters one without a level file (up to 20 attempts, each from a
// blank level), the builder's state that the layouts and map placement
// share, and the parts other subsystems call while a level is in play.
#pragma once

#include <set>
#include <string>

#include "foundation/coord.h"

// The special room of a level: whether it was made and joined to the rest,
// and the inclusive corners of its interior.
struct special_room_record
{
    bool created = false;
    bool connected = false;
    coord_def top_left;
    coord_def bottom_right;
};

// The special room as the dungeon scripts see it while a level is built.
struct special_room_info_record
{
    int level_number = -1;
    bool created = false;
    bool connected = false;
    coord_def top_left = coord_def(-1, -1);
    coord_def bottom_right;
};

// The builder's state; reset_level_state returns it to its start values
// before every attempt.
extern bool level_vetoed;
extern bool use_random_maps;
extern bool can_create_vault;
extern bool check_vault_connectivity;
extern bool generating_level;
// The build notes (each layout appends one beginning with a blank) and the
// layout type word; stored as "build_method_key" and "layout_type_key".
extern std::string dgn_Build_Method;
extern std::string dgn_Layout_Type;
// Names and tags of maps that may appear only once on this level.
extern std::set<std::string> level_unique_map_names;
extern std::set<std::string> level_unique_map_tags;
// Disconnected zones counted by the connectivity code; 0 after a reset.
extern int dgn_zones;
extern special_room_info_record special_room_info;

// Builds the player's current level into `env`. True when a level was kept;
// after 20 failed attempts the game is saved and left, except in statistics
// mode, where the result is false.
bool generate_level(int level_number, int level_type);
// Blanks the level and the builder state.
void reset_level_state();
// One attempt; its outcome is `level_vetoed` and the test in generate_level.
void build_level_attempt(int level_number, int level_type);

// The phases the attempt carries out itself, in the order it runs them.
// Digs a corridor from the special room's wall to the nearest floor; false,
// and the room stays unconnected, when 100 tries all ran off the map.
bool connect_special_room(const special_room_record& sr);
// Random traps up to the place's count; slots that maps filled count too.
void place_traps(int level_number);
void place_level_items(int level_number);
// How many monsters the builder asks for; at most 60.
int builder_monster_count(int level_type);
// A branch's first level leads out of it; its last has no way down.
void fixup_branch_stairs(int level_type);
// After each attempt: the colours maps set win over the branch's; a colour
// still unset becomes light grey floor and brown rock.
void settle_level_colours(int level_type);

// The first Dungeon level's test: its first up staircase reaches a down
// staircase or hatch.
bool first_level_stairs_connected();

// Tests replace the attempt through this hook to drive generate_level's
// retries; null (the default) runs build_level_attempt.
extern void (*level_attempt_hook)(int level_number, int level_type);

// Where the player, a creature or an item arriving by the feature from the
// cell (x, y) of the other level lands (dgn_stairs.cc): portal-vault exits,
// arches and labyrinth entrances by their markers, hatches on the floor
// nearest (x, y) that a staircase reaches, else a cell holding the feature
// (the nearest with find_closest, else a random one), then a staircase of
// the same direction, then any open cell. A level without any candidate is
// an internal error.
coord_def find_arrival_position(int feature, int x, int y, bool find_closest);

// Sets or clears level flags (map_on_level.cc); true when the level flags
// changed. Unless silent, a change that takes teleport control away from a
// player with the mutation, or mapping away, is announced as a warning, and
// its lifting as a recovery.
bool set_level_flags(unsigned int flags, bool silent);
bool unset_level_flags(unsigned int flags, bool silent);
