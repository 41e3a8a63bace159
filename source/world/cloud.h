// Clouds: the cloud kinds, the cloud slot record of the level's 180 cloud
// slots, placing and dissipating them, and fog machines. Spreading them every
// world turn and what a cloud does to whoever stands in it are rules, in
// dungeon_rules/cloud_effects.h. Beams, spells, monsters, level scripts and
// the world update use it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/coord.h"
#include "player/actor.h"
#include "world/beam_flavours.h"

struct level_id;

enum cloud_type
{
    CLOUD_NONE = 0,
    CLOUD_FIRE = 1,
    CLOUD_STINK = 2,
    CLOUD_COLD = 3,
    CLOUD_POISON = 4,
    CLOUD_BLACK_SMOKE = 5,
    CLOUD_GREY_SMOKE = 6,
    CLOUD_BLUE_SMOKE = 7,
    CLOUD_PURP_SMOKE = 8,
    CLOUD_STEAM = 9,
    CLOUD_MIASMA = 10,
    CLOUD_MIST = 11,
    CLOUD_CHAOS = 12,
    CLOUD_RANDOM = 98,
    CLOUD_DEBUGGING = 99,
};

constexpr int MAX_LEVEL_CLOUDS = 180;
// One more than the slots: the cloud grid's "no cloud".
constexpr int NO_CLOUD = 181;

// One cloud slot; a free slot has type CLOUD_NONE.
struct cloud_record
{
    coord_def pos;
    cloud_type type = CLOUD_NONE;
    int decay = 0; // tenths of a normal turn
    uint8_t spread_rate = 0;
    kill_category whose = KC_OTHER;
    int killer = 0; // the killer type credited with kills; 0 none

    // Set one of the pair and derive the other, so they always agree.
    void set_whose(kill_category kc);
    void set_killer(int kt);
};

killer_type killer_type_for_whose(kill_category kc);
kill_category whose_for_killer_type(int kt);
// Whether a cloud may carry this credit and killer together, as every cloud
// the game makes does (false for a category out of range).
bool cloud_credit_matches(kill_category whose, int killer);

// Queries.
cloud_type cloud_type_at(const coord_def& pos);
bool is_opaque_cloud(int cloud_slot);
bool is_harmless_cloud(cloud_type type);
cloud_type random_smoke_type();
std::string cloud_type_name(cloud_type type);
beam_type cloud2beam(cloud_type type);
cloud_type beam2cloud(beam_type flavour);

// Placing and removing. A spread rate below 0 asks for the kind's default.
void place_cloud(cloud_type type, const coord_def& pos, int lifetime, kill_category whose,
                 int killer, int spread_rate = -1);
void place_cloud_by_whose(cloud_type type, const coord_def& pos, int lifetime, kill_category whose,
                          int spread_rate = -1);
void place_cloud_by_killer(cloud_type type, const coord_def& pos, int lifetime, int killer,
                           int spread_rate = -1);
// As above, but only inside the inner bounds on a cell without a cloud.
void check_place_cloud(cloud_type type, const coord_def& pos, int lifetime, kill_category whose,
                       int killer, int spread_rate = -1);
void check_place_cloud_by_whose(cloud_type type, const coord_def& pos, int lifetime,
                                kill_category whose, int spread_rate = -1);
void check_place_cloud_by_killer(cloud_type type, const coord_def& pos, int lifetime, int killer,
                                 int spread_rate = -1);
void delete_cloud(int cloud_slot);
// The caller makes sure that pos holds no other cloud.
void move_cloud(int cloud_slot, const coord_def& pos);

// One cloud's decay (four times as fast for fire over deep water and cold
// over lava), its spreading and, decayed away, its removal.
void age_cloud(int slot);

// Fog machines: Lua markers, made by the support scripts' functions
// "fog_machine_geyser", "fog_machine_spread" and "fog_machine_brownian".
enum fog_machine_type
{
    FM_GEYSER = 0,
    FM_SPREAD = 1,
    FM_BROWNIAN = 2,
    NUM_FOG_MACHINE_TYPES = 3
};

struct fog_machine_data
{
    int fm_type = NUM_FOG_MACHINE_TYPES;
    int cl_type = CLOUD_NONE;
    int size = -1;
    int power = -1;
};

bool valid_fog_machine_data(const fog_machine_data& data);
// A depth of -1 means the place's absolute depth.
int num_fogs_for_place(int depth, const level_id& place);
fog_machine_data random_fog_for_place(int depth, const level_id& place);
// The machine kind of a word ("geyser", "spread", "brownian"), or
// NUM_FOG_MACHINE_TYPES; the cloud kind of a display name ("steam"), or
// CLOUD_NONE. The word of a machine kind, which names its maker among the
// dungeon scripts ("fog_machine_geyser").
int fog_machine_type_by_word(const std::string& word);
const char* fog_machine_type_word(int fm_type);
cloud_type cloud_type_by_name(const std::string& name);
// One turn's cloud of a fog machine at pos, lasting `size` turns (1 to 100):
// a geyser's at its cell with the kind's own spreading, a spread machine's
// at its cell spreading outwards, a brownian machine's on its cell or a
// neighbour at random, not spreading. True when a new cloud was made.
bool make_fog_machine_cloud(int fm_type, cloud_type cl_type, const coord_def& pos, int size);
