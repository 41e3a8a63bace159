// Clouds of the current level: the kinds and their properties, placement
// with its replacement rules, the per-turn decay and spreading, and fog
// machines. What a cloud does to the player is in cloud_effects.cc.
#include "world/cloud.h"

#include <algorithm>
#include <iterator>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10470 $");

namespace
{
// Fixed properties of one cloud kind, looked up through kind_info.
struct cloud_kind_info
{
    cloud_type type;
    const char* name;
    bool harmless;
    bool opaque;
    // Percent chance of spreading each time the cloud ages, used when the placer passes a negative
    // rate.
    uint8_t default_spread;
    beam_type flavour;
};
} // namespace

// Three rows share the name "buggy goodness", so a name alone does not always identify a row;
// cloud_type_by_name deals with that by skipping two of them.
static constexpr cloud_kind_info cloud_kinds[] = {
    {CLOUD_NONE, "buggy goodness", true, false, 0, BEAM_NONE},
    {CLOUD_FIRE, "flame", false, false, 0, BEAM_FIRE},
    {CLOUD_STINK, "noxious fumes", false, false, 0, BEAM_POTION_STINKING_CLOUD},
    {CLOUD_COLD, "freezing vapour", false, false, 0, BEAM_COLD},
    {CLOUD_POISON, "poison gases", false, false, 0, BEAM_POISON},
    {CLOUD_BLACK_SMOKE, "black smoke", true, true, 22, BEAM_POTION_BLACK_SMOKE},
    {CLOUD_GREY_SMOKE, "grey smoke", true, true, 22, BEAM_POTION_GREY_SMOKE},
    {CLOUD_BLUE_SMOKE, "blue smoke", true, true, 0, BEAM_POTION_BLUE_SMOKE},
    {CLOUD_PURP_SMOKE, "purple smoke", true, true, 0, BEAM_POTION_PURPLE_SMOKE},
    {CLOUD_STEAM, "steam", false, true, 22, BEAM_STEAM},
    {CLOUD_MIASMA, "foul pestilence", false, false, 0, BEAM_MIASMA},
    {CLOUD_MIST, "thin mist", true, false, 0, BEAM_NONE},
    {CLOUD_CHAOS, "seething chaos", false, false, 0, BEAM_CHAOS},
    {CLOUD_RANDOM, "buggy goodness", false, false, 0, BEAM_RANDOM},
    {CLOUD_DEBUGGING, "buggy goodness", true, false, 0, BEAM_NONE},
};

// The rows run through the kinds in number order, CLOUD_NONE to CLOUD_CHAOS,
// then CLOUD_RANDOM and CLOUD_DEBUGGING; a lost row fails here.
static constexpr bool cloud_kinds_complete()
{
    int row = 0;
    for (int type = CLOUD_NONE; type <= CLOUD_CHAOS; ++type, ++row)
        if (cloud_kinds[row].type != type)
            return false;
    // After the loop row is 13, so the table must hold 15 rows, with the two special kinds at 13
    // and 14. The size is tested first, which keeps row + 1 inside the table.
    return std::size(cloud_kinds) == static_cast<size_t>(row) + 2
           && cloud_kinds[row].type == CLOUD_RANDOM && cloud_kinds[row + 1].type == CLOUD_DEBUGGING;
}
static_assert(cloud_kinds_complete(), "one row per cloud kind");

// Searches by type because the numbers jump from 12 to 98 and cannot serve as an index. A number
// without a row gets the CLOUD_NONE row: not opaque, no spreading, BEAM_NONE.
static const cloud_kind_info& kind_info(cloud_type type)
{
    for (const cloud_kind_info& info : cloud_kinds)
        if (info.type == type)
            return info;
    return cloud_kinds[0];
}

// Indexed by fog machine number, so the order must follow the enum; the assertion below checks
// only the count.
static const char* const fog_machine_words[] = {"geyser", "spread", "brownian"};
static_assert(std::size(fog_machine_words) == NUM_FOG_MACHINE_TYPES,
              "one word per fog machine kind");

// The pairs of credit and killer a cloud may carry. KILL_PLAYER_OTHER goes with both KC_YOU and
// KC_FRIENDLY, and KILL_MONSTER_MISSILE with both KC_FRIENDLY and KC_OTHER, so neither value can
// always be worked out from the other.
static bool _killer_whose_match(kill_category whose, int killer)
{
    switch (whose)
    {
    case KC_YOU:
        return killer == KILL_PLAYER_MISSILE || killer == KILL_PLAYER_OTHER;
    case KC_FRIENDLY:
        return killer == KILL_MONSTER_MISSILE || killer == KILL_PLAYER_OTHER;
    case KC_OTHER:
        return killer == KILL_MONSTER_MISSILE || killer == KILL_MISC;
    default:
        ASSERT(false);
        return false;
    }
}

bool cloud_credit_matches(kill_category whose, int killer)
{
    // The range test comes first because the helper asserts on a category it does not know.
    return whose >= KC_YOU && whose < KC_NCATEGORIES && _killer_whose_match(whose, killer);
}

// Killers of direct attacks are credited as their missile forms, the only
// ones that agree with a kill category.
static int missile_killer(int killer)
{
    if (killer == KILL_PLAYER)
        return KILL_PLAYER_MISSILE;
    if (killer == KILL_MONSTER)
        return KILL_MONSTER_MISSILE;
    return killer;
}

// The kinds that any new cloud pushes aside, whatever their life.
static bool is_weak_cloud_kind(cloud_type type)
{
    switch (type)
    {
    case CLOUD_STINK:
    case CLOUD_BLACK_SMOKE:
    case CLOUD_GREY_SMOKE:
    case CLOUD_BLUE_SMOKE:
    case CLOUD_PURP_SMOKE:
    case CLOUD_STEAM:
    case CLOUD_MIST:
        return true;
    default:
        return false;
    }
}

static bool is_weak_cloud(const cloud_record& cloud)
{
    // A strong kind becomes replaceable near its end: fire with a decay of 21 holds its cell, with
    // 20 it gives way.
    return is_weak_cloud_kind(cloud.type) || cloud.decay <= 20;
}

// Returns -1 when the table is full, which is no valid index, so callers compare env.cloud_no with
// MAX_LEVEL_CLOUDS or free a slot beforehand.
static int first_free_slot()
{
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type == CLOUD_NONE)
            return i;
    return -1;
}

// Fills a free slot and links it to its cell. The caller must have cleared any cloud from pos
// first, since the grid entry is overwritten and the old slot would stay counted with no cell
// pointing to it.
static void new_cloud(int cloud, cloud_type type, const coord_def& pos, int decay,
                      kill_category whose, int killer, uint8_t spread_rate)
{
    // The names are part of the assertions' texts.
    ASSERT(env.cloud[cloud].type == CLOUD_NONE);
    ASSERT(_killer_whose_match(whose, killer));

    cloud_record& c = env.cloud[cloud];
    c.type = type;
    c.decay = decay;
    c.whose = whose;
    c.pos = pos;
    c.killer = killer;
    c.spread_rate = spread_rate;
    cgrid(pos) = cloud;
    ++env.cloud_no;
}

// Seeds the neighbours of a spreading cloud; returns how many cells passed
// the tests, each of which costs the parent decay even when the table was
// full.
static int spread_cloud(const cloud_record& parent)
{
    const int chance = parent.decay > 30 ? 80 : parent.decay > 20 ? 50 : 30;
    const int d = parent.decay;
    // Keeps a child's decay below its parent's, so spreading dies out: 30 gives 16, 3 gives 2, and
    // at 2 the half plus one would equal the parent, so d - 1 gives 1.
    const int child_decay = d / 2 + 1 < d ? d / 2 + 1 : d - 1;
    int seeded = 0;
    for (radius_iterator ri(parent.pos, 1, true, false, true); ri; ++ri)
    {
        // The roll precedes the terrain tests, so every cell visited uses one random number
        // whether or not it could hold a cloud.
        if (random2(100) >= chance)
            continue;
        const coord_def p = *ri;
        if (!in_bounds(p) || cgrid(p) != NO_CLOUD || grid_is_solid(grd(p)))
            continue;
        // The same sanctuary rule as in place_cloud, repeated here because spreading calls
        // new_cloud directly.
        if (cell_in_sanctuary(p) && !is_harmless_cloud(parent.type))
            continue;
        if (env.cloud_no < MAX_LEVEL_CLOUDS)
            new_cloud(first_free_slot(), parent.type, p, child_decay, parent.whose, parent.killer,
                      parent.spread_rate);
        ++seeded;
    }
    return seeded;
}

// Expects the index of an occupied slot, not NO_CLOUD. The slot may be free on return, so a caller
// must not go on using its record as a live cloud.
void age_cloud(int slot)
{
    cloud_record& c = env.cloud[slot];
    int dissipate = you.time_taken;
    const int feat = grd(c.pos);
    if ((c.type == CLOUD_FIRE && feat == DNGN_DEEP_WATER)
        || (c.type == CLOUD_COLD && feat == DNGN_LAVA))
    {
        // With 10 units of time taken, a fire over deep water loses 40 instead of 10.
        dissipate *= 4;
    }
    c.decay -= dissipate;

    if (x_in_y_chance(c.spread_rate, 100))
    {
        // The rate drops by about a tenth before the children are made, so they inherit the
        // lowered rate and each generation spreads less readily.
        c.spread_rate -= divide_random_round(c.spread_rate, 10);
        // Each seeded cell costs the parent 8: at a decay of 90 with three cells seeded, the
        // children start at 46 and the parent falls to 66. This can bring it to zero or below,
        // hence the removal test comes last.
        c.decay -= 8 * spread_cloud(c);
    }

    if (c.decay <= 0)
        delete_cloud(slot);
}

// Friendly and other monsters both become KILL_MONSTER_MISSILE, so going back through
// whose_for_killer_type turns KC_FRIENDLY into KC_OTHER.
killer_type killer_type_for_whose(kill_category kc)
{
    switch (kc)
    {
    case KC_YOU:
        return KILL_PLAYER_MISSILE;
    case KC_FRIENDLY:
    case KC_OTHER:
        return KILL_MONSTER_MISSILE;
    case KC_NCATEGORIES:
        ASSERT(false);
        return KILL_NONE;
    }
    return KILL_NONE;
}

// Never yields KC_FRIENDLY; a caller who wants that credit has to pass the category itself.
// Killers not listed, including 0, trip the assertion.
kill_category whose_for_killer_type(int kt)
{
    switch (kt)
    {
    case KILL_PLAYER:
    case KILL_PLAYER_MISSILE:
    case KILL_PLAYER_OTHER:
        return KC_YOU;
    case KILL_MONSTER:
    case KILL_MONSTER_MISSILE:
    case KILL_MISC:
        return KC_OTHER;
    default:
        ASSERT(false);
        return KC_OTHER;
    }
}

void cloud_record::set_whose(kill_category kc)
{
    whose = kc;
    killer = killer_type_for_whose(kc);
}

void cloud_record::set_killer(int kt)
{
    // Stores the missile form, so KILL_MONSTER is kept as KILL_MONSTER_MISSILE with KC_OTHER, a
    // pair that _killer_whose_match accepts.
    killer = missile_killer(kt);
    whose = whose_for_killer_type(kt);
}

cloud_type cloud_type_at(const coord_def& pos)
{
    const int slot = cgrid(pos);
    return slot == NO_CLOUD ? CLOUD_NONE : env.cloud[slot].type;
}

bool is_opaque_cloud(int cloud_slot)
{
    if (cloud_slot == NO_CLOUD)
        return false;
    return kind_info(env.cloud[cloud_slot].type).opaque;
}

bool is_harmless_cloud(cloud_type type)
{
    switch (type)
    {
    case CLOUD_NONE:
    case CLOUD_BLACK_SMOKE:
    case CLOUD_GREY_SMOKE:
    case CLOUD_BLUE_SMOKE:
    case CLOUD_PURP_SMOKE:
    case CLOUD_MIST:
    case CLOUD_DEBUGGING:
        return true;
    default:
        return false;
    }
}

// One chance in three for each of grey, blue and purple; black smoke is never drawn.
cloud_type random_smoke_type()
{
    switch (random2(3))
    {
    case 0:
        return CLOUD_GREY_SMOKE;
    case 1:
        return CLOUD_BLUE_SMOKE;
    default:
        return CLOUD_PURP_SMOKE;
    }
}

std::string cloud_type_name(cloud_type type) { return kind_info(type).name; }

beam_type cloud2beam(cloud_type type) { return kind_info(type).flavour; }

// Folds plain and potion flavours into one kind, so it is not an exact inverse of cloud2beam:
// BEAM_POTION_FIRE gives CLOUD_FIRE, which gives back BEAM_FIRE. Mist maps to BEAM_NONE and from
// there to CLOUD_NONE.
cloud_type beam2cloud(beam_type flavour)
{
    switch (flavour)
    {
    case BEAM_FIRE:
    case BEAM_POTION_FIRE:
        return CLOUD_FIRE;
    case BEAM_COLD:
    case BEAM_POTION_COLD:
        return CLOUD_COLD;
    case BEAM_POISON:
    case BEAM_POTION_POISON:
        return CLOUD_POISON;
    case BEAM_MIASMA:
    case BEAM_POTION_MIASMA:
        return CLOUD_MIASMA;
    case BEAM_STEAM:
    case BEAM_POTION_STEAM:
        return CLOUD_STEAM;
    case BEAM_RANDOM:
        return CLOUD_RANDOM;
    case BEAM_CHAOS:
        return CLOUD_CHAOS;
    case BEAM_POTION_STINKING_CLOUD:
        return CLOUD_STINK;
    case BEAM_POTION_BLACK_SMOKE:
        return CLOUD_BLACK_SMOKE;
    case BEAM_POTION_GREY_SMOKE:
        return CLOUD_GREY_SMOKE;
    case BEAM_POTION_BLUE_SMOKE:
        return CLOUD_BLUE_SMOKE;
    case BEAM_POTION_PURPLE_SMOKE:
        return CLOUD_PURP_SMOKE;
    default:
        return CLOUD_NONE;
    }
}

// Can decline silently: a harmful cloud is not placed in a sanctuary, nor any cloud over a strong
// one with decay above 20. Bounds and solid terrain are not tested here, so the caller answers for
// pos.
void place_cloud(cloud_type type, const coord_def& pos, int lifetime, kill_category whose,
                 int killer, int spread_rate)
{
    if (cell_in_sanctuary(pos) && !is_harmless_cloud(type))
        return;

    int target = -1;
    const int existing = cgrid(pos);
    if (existing != NO_CLOUD)
    {
        if (!is_weak_cloud(env.cloud[existing]))
            return;
        delete_cloud(existing);
        // The freed slot is reused. As the deletion also lowered the count, the full-table branch
        // below is not entered for a replacement.
        target = existing;
    }

    // Must come before new_cloud, whose rate is an unsigned byte: -1 would arrive there as 255.
    if (spread_rate < 0)
        spread_rate = kind_info(type).default_spread;

    if (env.cloud_no >= MAX_LEVEL_CLOUDS)
    {
        // The draw is made even when a weak cloud is found, so that a full
        // table always costs the same random number.
        const int random_slot = random2(MAX_LEVEL_CLOUDS);
        int victim = -1;
        // In a full table every slot holds a cloud, so both the first weak one and the random
        // fallback are real victims. The victim may lie anywhere on the level, and delete_cloud
        // clears its own cell.
        for (int i = 0; i < MAX_LEVEL_CLOUDS && victim < 0; ++i)
            if (is_weak_cloud(env.cloud[i]))
                victim = i;
        if (victim < 0)
            victim = random_slot;
        delete_cloud(victim);
        target = victim;
    }

    if (target < 0)
        target = first_free_slot();
    // Lifetime is in turns and decay in tenths of one: a lifetime of 10 is stored as 100.
    new_cloud(target, type, pos, 10 * lifetime, whose, killer, spread_rate);
}

void place_cloud_by_whose(cloud_type type, const coord_def& pos, int lifetime, kill_category whose,
                          int spread_rate)
{
    place_cloud(type, pos, lifetime, whose, killer_type_for_whose(whose), spread_rate);
}

// Direct killers are converted first, because new_cloud would assert on KILL_PLAYER or
// KILL_MONSTER.
void place_cloud_by_killer(cloud_type type, const coord_def& pos, int lifetime, int killer,
                           int spread_rate)
{
    place_cloud(type, pos, lifetime, whose_for_killer_type(killer), missile_killer(killer),
                spread_rate);
}

void check_place_cloud(cloud_type type, const coord_def& pos, int lifetime, kill_category whose,
                       int killer, int spread_rate)
{
    // Bounds are tested before the grid is read. Even a weak cloud blocks the placement here,
    // whereas place_cloud would replace it.
    if (!in_bounds(pos) || cgrid(pos) != NO_CLOUD)
        return;
    place_cloud(type, pos, lifetime, whose, killer, spread_rate);
}

void check_place_cloud_by_whose(cloud_type type, const coord_def& pos, int lifetime,
                                kill_category whose, int spread_rate)
{
    check_place_cloud(type, pos, lifetime, whose, killer_type_for_whose(whose), spread_rate);
}

void check_place_cloud_by_killer(cloud_type type, const coord_def& pos, int lifetime, int killer,
                                 int spread_rate)
{
    check_place_cloud(type, pos, lifetime, whose_for_killer_type(killer), missile_killer(killer),
                      spread_rate);
}

// Does nothing on a slot that is already free, so a repeated call cannot lower the count twice.
void delete_cloud(int cloud_slot)
{
    cloud_record& c = env.cloud[cloud_slot];
    if (c.type == CLOUD_NONE)
        return;
    // The cell must be cleared before the record is reset, since the reset wipes the position that
    // finds it.
    cgrid(c.pos) = NO_CLOUD;
    c = cloud_record();
    --env.cloud_no;
}

void move_cloud(int cloud_slot, const coord_def& pos)
{
    if (cloud_slot == NO_CLOUD)
        return;
    cloud_record& c = env.cloud[cloud_slot];
    // Clearing the old cell before setting the new one keeps the cloud on the grid when both are
    // the same cell.
    cgrid(c.pos) = NO_CLOUD;
    cgrid(pos) = cloud_slot;
    c.pos = pos;
}

// A default-constructed record fails these tests, so the empty result random_fog_for_place gives
// for other level kinds can be told from a real machine.
bool valid_fog_machine_data(const fog_machine_data& data)
{
    return data.fm_type >= FM_GEYSER && data.fm_type < NUM_FOG_MACHINE_TYPES
           && data.cl_type > CLOUD_NONE
           && (data.cl_type < CLOUD_RANDOM || data.cl_type == CLOUD_DEBUGGING) && data.size > 0
           && data.power > 0;
}

static int place_absolute_depth(int depth, const level_id& place)
{
    return depth == -1 ? place.absolute_depth() : depth;
}

// A branch has both fog functions or neither; a count without a maker would leave machines that
// cannot be filled in.
static void assert_fog_functions_paired(const branch_info& branch)
{
    ASSERT((branch.num_fogs_function == NULL && branch.rand_fog_function == NULL)
           || (branch.num_fogs_function != NULL && branch.rand_fog_function != NULL));
}

int num_fogs_for_place(int depth, const level_id& place)
{
    depth = place_absolute_depth(depth, place);
    switch (place.level_type)
    {
    case LEVEL_DUNGEON:
    {
        const branch_info& branch = branches[place.branch];
        assert_fog_functions_paired(branch);
        return branch.num_fogs_function ? branch.num_fogs_function(depth) : 0;
    }
    default:
        return 0;
    }
}

// For a dungeon level, call it only where the branch has fog functions, that is, after
// num_fogs_for_place has returned more than 0; a branch without them trips the assertion.
fog_machine_data random_fog_for_place(int depth, const level_id& place)
{
    fog_machine_data data;
    depth = place_absolute_depth(depth, place);
    switch (place.level_type)
    {
    case LEVEL_DUNGEON:
    {
        const branch_info& branch = branches[place.branch];
        assert_fog_functions_paired(branch);
        ASSERT(branch.num_fogs_function != NULL && branch.rand_fog_function != NULL);
        branch.rand_fog_function(depth, &data);
        return data;
    }
    case LEVEL_PORTAL_VAULT:
        ASSERT(false);
        return data;
    default:
        return data;
    }
}

const char* fog_machine_type_word(int fm_type)
{
    ASSERT(fm_type >= FM_GEYSER && fm_type < NUM_FOG_MACHINE_TYPES);
    return fog_machine_words[fm_type];
}

int fog_machine_type_by_word(const std::string& word)
{
    for (int fm = 0; fm < NUM_FOG_MACHINE_TYPES; ++fm)
        if (word == fog_machine_words[fm])
            return fm;
    return NUM_FOG_MACHINE_TYPES;
}

cloud_type cloud_type_by_name(const std::string& name)
{
    // With CLOUD_NONE and CLOUD_RANDOM skipped, "buggy goodness" finds CLOUD_DEBUGGING.
    for (const cloud_kind_info& info : cloud_kinds)
        if (info.type != CLOUD_NONE && info.type != CLOUD_RANDOM && name == info.name)
            return info.type;
    return CLOUD_NONE;
}

bool make_fog_machine_cloud(int fm_type, cloud_type cl_type, const coord_def& pos, int size)
{
    if (fm_type < FM_GEYSER || fm_type >= NUM_FOG_MACHINE_TYPES || cl_type == CLOUD_NONE
        || cl_type == CLOUD_RANDOM || !in_bounds(pos))
    {
        return false;
    }
    // A machine's clouds last `size` turns, at most a hundred.
    const int lifetime = std::min(std::max(size, 1), 100);

    coord_def where = pos;
    int spread_rate = -1; // the kind's own
    switch (fm_type)
    {
    case FM_GEYSER:
        break;
    case FM_SPREAD:
        // Spreads outwards from the machine whatever the kind.
        spread_rate = 50;
        break;
    case FM_BROWNIAN:
    {
        // Drifts: a cell next to the machine, or its own, chosen at random.
        int candidates = 0;
        // Picks evenly in one pass: the first open cell is always taken, the second replaces it
        // one time in two, the third one time in three, so each of three cells ends with a third.
        // The counter rises only for open cells because it stands last in the condition.
        for (radius_iterator ri(pos, 1, true, false, false); ri; ++ri)
            if (in_bounds(*ri) && !grid_is_solid(grd(*ri)) && one_chance_in(++candidates))
                where = *ri;
        spread_rate = 0;
        break;
    }
    }
    // Needed for geyser and spread machines standing in solid terrain, and for a brownian one that
    // found no open cell and kept its own.
    if (grid_is_solid(grd(where)))
        return false;
    const int before = cgrid(where);
    place_cloud(cl_type, where, lifetime, KC_OTHER, KILL_MISC, spread_rate);
    return cgrid(where) != NO_CLOUD && cgrid(where) != before;
}
