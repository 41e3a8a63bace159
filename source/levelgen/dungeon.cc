#include "levelgen/dungeon.h"

#include <array>

#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/dgn_caves.h"
#include "levelgen/dgn_entrances.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_fixups.h"
#include "levelgen/dgn_flood.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_layout.h"
#include "levelgen/dgn_population.h"
#include "levelgen/dgn_rooms.h"
#include "levelgen/dgn_shoals.h"
#include "levelgen/dgn_stairs.h"
#include "levelgen/dgn_support.h"
#include "levelgen/map_place.h"
#include "levelgen/maps.h"
#include "levelgen/monster_grid_check.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/journal.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "travel/travel_exclude.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/los.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"
#include "world/traps.h"
#include "world/travel_terrain_table.h"

REVISION("$Rev: 10428 $");

bool level_vetoed = false;
bool use_random_maps = true;
bool can_create_vault = true;
bool check_vault_connectivity = false;
bool generating_level = false;
std::string dgn_Build_Method;
std::string dgn_Layout_Type;
std::set<std::string> level_unique_map_names;
std::set<std::string> level_unique_map_tags;
int dgn_zones = 0;
special_room_info_record special_room_info;
void (*level_attempt_hook)(int level_number, int level_type) = nullptr;

// The attempts generate_level makes; the last five place no random maps.
static constexpr int LEVEL_ATTEMPTS = 20;
static constexpr int ATTEMPTS_WITHOUT_RANDOM_MAPS = 5;

void reset_level_state()
{
    level_vetoed = false;
    level_unique_map_names.clear();
    level_unique_map_tags.clear();
    dgn_Build_Method.clear();
    dgn_Layout_Type.clear();

    clear_placed_maps();
    map_colour_grid.reset();

    use_random_maps = true;
    can_create_vault = true;
    dgn_zones = 0;
    check_vault_connectivity = false;

    env.properties.clear();
    env.properties["level_vaults_key"].new_table(SV_STR);
    env.properties["temp_vaults_key"].new_table(SV_STR);
    env.properties["level_extras_key"].new_vector(SV_STR).set_max_size(VEC_MAX_SIZE);

    grd.init(DNGN_ROCK_WALL);
    env.grid_colours.init(0);

    for (trap_record& trap : env.trap)
        trap.type = TRAP_NONE;
    for (int i = 0; i < MAX_ITEMS; ++i)
        init_item(i);
    for (monsters& mon : menv)
        reset_monster(mon);

    env.level_monster_types.init(MONS_PROGRAM_BUG);
    cgrid.init(NO_CLOUD);
    for (cloud_record& cloud : env.cloud)
        cloud = cloud_record();
    env.cloud_no = 0;
    mgrd.init(NON_MONSTER);
    igrd.init(NON_ITEM);

    for (shop_record& shop : env.shop)
        shop = shop_record();
    env.markers.clear();

    switch (you.level_type)
    {
    case LEVEL_DUNGEON:
        env.level_flags = current_branch().default_level_flags;
        break;
    case LEVEL_LABYRINTH:
        env.level_flags = BFLAG_NO_TELE_CONTROL | BFLAG_NO_MAGIC_MAP;
        break;
    case LEVEL_ABYSS:
        env.level_flags = BFLAG_NO_TELE_CONTROL | BFLAG_NOT_MAPPABLE | BFLAG_NO_MAGIC_MAP;
        break;
    default:
        env.level_flags = 0;
        break;
    }

    switch (you.level_type)
    {
    case LEVEL_DUNGEON:
        env.spawn_rate = you.branch == BRANCH_ECUMENICAL_TEMPLE ? 0 : 240;
        break;
    case LEVEL_ABYSS:
    case LEVEL_PANDEMONIUM:
        env.spawn_rate = 50;
        break;
    default:
        env.spawn_rate = 0;
        break;
    }

    special_room_info.level_number = -1;
    special_room_info.top_left = coord_def(-1, -1);
    special_room_info.created = false;
    env.floor_colour = 0;
    env.rock_colour = 0;
}

bool connect_special_room(const special_room_record& sr)
{
    const int x1 = sr.top_left.x, y1 = sr.top_left.y;
    const int x2 = sr.bottom_right.x, y2 = sr.bottom_right.y;
    static const coord_def around[4] = {coord_def(0, -1), coord_def(0, 1), coord_def(-1, 0),
                                        coord_def(1, 0)};

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        coord_def begin, dir;
        switch (random2(4))
        {
        case 0:
            begin = coord_def(random_range(x1, x2 - 1), y1);
            dir = coord_def(0, -1);
            break;
        case 1:
            begin = coord_def(random_range(x1, x2 - 1), y2);
            dir = coord_def(0, 1);
            break;
        case 2:
            begin = coord_def(x1, random_range(y1, y2 - 1));
            dir = coord_def(-1, 0);
            break;
        default:
            begin = coord_def(x2, random_range(y1, y2 - 1));
            dir = coord_def(1, 0);
            break;
        }

        bool spoiled = false;
        int count = 0;
        coord_def at = begin;
        for (count = 0; count < 100; ++count)
        {
            at += dir;
            if (!in_bounds(at))
            {
                spoiled = true;
                break;
            }
            if (count == 0)
                continue;
            bool found_floor = false;
            for (const coord_def& d : around)
            {
                const coord_def n = at + d;
                if (!in_bounds(n))
                    spoiled = true;
                else if (grd(n) == DNGN_FLOOR)
                    found_floor = true;
            }
            if (spoiled || found_floor)
                break;
        }
        if (spoiled)
            continue;
        if (count == 100)
            count = 99;

        at = begin;
        for (int i = 0; i < count + 2; ++i, at += dir)
        {
            if (grd(at) == DNGN_BUILDER_SPECIAL_WALL)
                grd(at) = DNGN_CLOSED_DOOR;
            const int ahead = grd(at + dir);
            if (i > 0 && ahead > DNGN_WAX_WALL && ahead <= DNGN_WATER_STUCK)
                grd(at) = DNGN_BUILDER_SPECIAL_FLOOR;
            if (grd(at) == DNGN_ROCK_WALL)
                grd(at) = DNGN_BUILDER_SPECIAL_FLOOR;
        }
        return true;
    }
    return false;
}

// Shafts on the first eight levels need four open neighbours.
static bool shaft_fits(const coord_def& c)
{
    static const coord_def around[4] = {coord_def(-1, 0), coord_def(1, 0), coord_def(0, -1),
                                        coord_def(0, 1)};
    for (const coord_def& d : around)
        if (!in_grid_bounds(c + d) || grd(c + d) < DNGN_SHALLOW_WATER)
            return false;
    return true;
}

void place_traps(int level_number)
{
    const level_id place = current_level_id();
    const int num_traps = num_traps_for_place(level_number, place);
    ASSERT(num_traps >= 0);
    ASSERT(num_traps <= MAX_TRAPS);

    for (int i = 0; i < num_traps; ++i)
    {
        trap_record& trap = env.trap[i];
        // Traps of maps placed earlier keep their slots and count.
        if (trap.type != TRAP_NONE)
            continue;

        coord_def c;
        bool found = false;
        for (int draw = 0; draw < 200 && !found; ++draw)
        {
            c.x = random2(GXM);
            c.y = random2(GYM);
            found = in_bounds(c) && grd(c) == DNGN_FLOOR;
        }
        if (!found)
            return;

        trap_type type = random_trap_for_place(level_number, place);
        if (type == TRAP_SHAFT && level_number <= 7 && !shaft_fits(c))
        {
            type = random_trap_for_place(level_number, place);
            if (type == TRAP_SHAFT)
                type = TRAP_ALARM;
        }

        grd(c) = DNGN_UNDISCOVERED_TRAP;
        trap.type = type;
        trap.pos = c;
        trap.prepare_ammo();
    }
}

void place_level_items(int level_number)
{
    const int count = level_number > 5 && one_chance_in(500 - 5 * level_number)
                          ? random2avg(90, 2) + 10
                          : roll_dice(3, 11) + 3;

    int item_class = OBJ_RANDOM;
    int item_level = level_number;
    if (player_in_branch(BRANCH_VAULTS))
        item_level = level_number * 15 / 10;
    else if (player_in_branch(BRANCH_ORCISH_MINES))
        item_class = OBJ_GOLD;

    if (player_in_branch(BRANCH_VESTIBULE_OF_HELL) || player_in_hell_branch()
        || player_in_branch(BRANCH_SLIME_PITS) || player_in_branch(BRANCH_HALL_OF_BLADES)
        || player_in_branch(BRANCH_ECUMENICAL_TEMPLE))
    {
        return;
    }

    for (int i = 0; i < count; ++i)
        create_item(1, item_class, OBJ_RANDOM, false, item_level, 250, MMT_NO_ITEM, 0, -1);

    // The first levels may hold a plain knife.
    if (player_in_branch(BRANCH_MAIN_DUNGEON) && level_number <= 4 && coinflip())
    {
        const int knife = create_item(0, OBJ_WEAPONS, WPN_KNIFE, false, 0, 250, MMT_NO_ITEM, 0, -1);
        if (knife != NON_ITEM)
        {
            item_record& item = mitm[knife];
            item.plus = 0;
            item.plus2 = 0;
            item.flags = 0;
            item.special = 0;
        }
    }
}

int builder_monster_count(int level_type)
{
    if (level_type == LEVEL_ABYSS || player_in_branch(BRANCH_ECUMENICAL_TEMPLE))
        return 0;
    int count = roll_dice(3, 10);
    if (player_in_hell_branch())
        count += roll_dice(3, 8);
    else if (player_in_branch(BRANCH_HALL_OF_BLADES))
        count += roll_dice(6, 8);
    return count > 60 ? 60 : count;
}

void fixup_branch_stairs(int level_type)
{
    // Pandemonium and the Abyss keep the branch they were entered from, to
    // lead back to it; its stairs are no business of theirs.
    if (level_type != LEVEL_DUNGEON)
        return;
    const branch_info& branch = current_branch();
    const bool first = player_branch_depth() == 1;
    const bool last = at_branch_bottom();

    if (branch.exit_stairs != NUM_FEATURES && first)
        for (rectangle_iterator ri(1); ri; ++ri)
        {
            const int feat = grd(*ri);
            if (feat < DNGN_STONE_STAIRS_UP_I || feat > DNGN_ESCAPE_HATCH_UP)
                continue;
            // The first up staircase is remembered, for the way back.
            if (feat == DNGN_STONE_STAIRS_UP_I)
                env.markers.add_marker(new map_feature_marker(*ri, DNGN_STONE_STAIRS_UP_I));
            grd(*ri) = static_cast<dungeon_feature_type>(branch.exit_stairs);
        }

    if (first && last)
    {
        for (rectangle_iterator ri(1); ri; ++ri)
            if (is_stair_or_hatch_feature(grd(*ri)))
                grd(*ri) = DNGN_FLOOR;
    }
    else if (last)
    {
        for (rectangle_iterator ri(1); ri; ++ri)
            if (grd(*ri) >= DNGN_STONE_STAIRS_DOWN_I && grd(*ri) <= DNGN_ESCAPE_HATCH_DOWN)
                grd(*ri) = DNGN_ESCAPE_HATCH_UP;
    }
}

void build_level_attempt(int level_number, int level_type)
{
    special_room_record sr;

    choose_level_layout(level_number, level_type, sr);
    if (level_type == LEVEL_LABYRINTH || level_type == LEVEL_PORTAL_VAULT || level_vetoed)
        return;

    if (sr.created && !sr.connected && connect_special_room(sr))
        sr.connected = true;

    // A branch's own rules build the branch's levels alone: Pandemonium and
    // the Abyss keep the branch they were entered from (the way back), and
    // the Shoals' last level wants its unique rune map.
    if (player_in_branch(BRANCH_SWAMP))
        swamp_level();
    else if (player_in_branch(BRANCH_SHOALS))
        shoals_level(level_number);
    if (level_vetoed)
        return;

    check_doors();
    if (!player_in_branch(BRANCH_DIS) && !player_in_branch(BRANCH_VAULTS))
        hide_doors();

    replace_area(0, 0, GXM - 1, GYM - 1, DNGN_BUILDER_SPECIAL_WALL, DNGN_ROCK_WALL);
    replace_area(0, 0, GXM - 1, GYM - 1, DNGN_BUILDER_SPECIAL_FLOOR, DNGN_FLOOR);

    check_vault_connectivity = true;
    const int maps_before = static_cast<int>(placed_maps.size());

    place_minivaults("", -1, -1);
    place_branch_entrances(level_number, level_type);
    place_extra_vaults();
    if (level_type == LEVEL_DUNGEON && current_branch().has_shops)
        place_level_shops(level_number, 0);

    verify_level_connectivity(maps_before);
    if (level_vetoed)
        return;

    if (level_type != LEVEL_ABYSS)
        place_traps(level_number);
    place_fog_machines(level_number);
    place_level_items(level_number);
    place_builder_monsters(level_number, level_type, builder_monster_count(level_type));
    set_wall_type();
    fixup_branch_stairs(level_type);
    place_altars();
    remove_misplaced_items();
    link_items();
    if (!player_in_branch(BRANCH_COCYTUS) && !player_in_branch(BRANCH_SWAMP)
        && !player_in_branch(BRANCH_SHOALS))
        prepare_water(level_number);
    if (level_type == LEVEL_PANDEMONIUM)
        fixup_pandemonium_stairs();
    rehome_uninhabitable_monsters();
}

void settle_level_colours(int level_type)
{
    const int kept_floor = env.floor_colour;
    const int kept_rock = env.rock_colour;

    if (level_type == LEVEL_ABYSS || level_type == LEVEL_PANDEMONIUM)
        set_demon_realm_colours();
    else if (level_type == LEVEL_DUNGEON)
    {
        env.floor_colour = static_cast<uint8_t>(current_branch().floor_colour);
        env.rock_colour = static_cast<uint8_t>(current_branch().rock_colour);
    }

    if (kept_floor)
        env.floor_colour = static_cast<uint8_t>(kept_floor);
    if (kept_rock)
        env.rock_colour = static_cast<uint8_t>(kept_rock);
    if (!env.floor_colour)
        env.floor_colour = 7;
    if (!env.rock_colour)
        env.rock_colour = 6;
}

bool first_level_stairs_connected()
{
    coord_def up;
    for (int y = 1; y < GYM && up.origin(); ++y)
        for (int x = 1; x < GXM; ++x)
            if (grd[x][y] == DNGN_STONE_STAIRS_UP_I)
            {
                up = coord_def(x, y);
                break;
            }
    if (up.origin())
        return false;

    feature_grid_flood flood(grd, flood_bound_in_bounds);
    flood.add_feat(DNGN_STONE_STAIRS_DOWN_I);
    flood.add_feat(DNGN_STONE_STAIRS_DOWN_II);
    flood.add_feat(DNGN_STONE_STAIRS_DOWN_III);
    flood.add_feat(DNGN_ESCAPE_HATCH_DOWN);
    return flood.find_first_from(up, map_mask).x != 0;
}

static bool attempt_passes(int level_number, int level_type)
{
    if (level_vetoed)
        return false;
    if (level_number == 0 && level_type == LEVEL_DUNGEON)
        return first_level_stairs_connected();
    return true;
}

namespace
{
// The travel exclusions in force belong to the level the player is leaving:
// the zone and stair checks that judge a new level ask travel's square test,
// and circles marked on another level must not cut the new one apart. They
// are put aside while the level is built and come back afterwards (arriving
// then loads the new level's own).
class exclusions_put_aside
{
public:
    exclusions_put_aside() { kept.swap(travel_exclusions); }
    ~exclusions_put_aside() { travel_exclusions.swap(kept); }
    exclusions_put_aside(const exclusions_put_aside&) = delete;
    exclusions_put_aside& operator=(const exclusions_put_aside&) = delete;

private:
    std::vector<travel_exclusion> kept;
};

// Travel's terrain table is adapted to the player when a travel starts (a
// bat cannot open doors, a flier crosses deep water and lava) and to the
// terrain the options forbid; the zone checks read it too. A level must be
// judged the same for every player, so it is built with the table's
// defaults, and the player's table comes back afterwards.
class travel_terrain_put_aside
{
public:
    travel_terrain_put_aside() : kept(travel_terrain) { init_travel_terrain(); }
    ~travel_terrain_put_aside() { travel_terrain = kept; }
    travel_terrain_put_aside(const travel_terrain_put_aside&) = delete;
    travel_terrain_put_aside& operator=(const travel_terrain_put_aside&) = delete;

private:
    std::array<uint8_t, NUM_REAL_FEATURES> kept;
};
// What an attempt starts from that a failed map's attempt puts back: the
// generator's state (kept on its stack for the attempt) and the record of
// the uniques placed.
class attempt_start
{
public:
    attempt_start() : uniques(you.uniques_placed) { save_rng_state(); }
    ~attempt_start()
    {
        if (!draws_restored)
            forget_saved_rng_state();
    }
    attempt_start(const attempt_start&) = delete;
    attempt_start& operator=(const attempt_start&) = delete;

    void restore_draws()
    {
        restore_rng_state();
        draws_restored = true;
    }
    void restore_uniques() const { you.uniques_placed = uniques; }

private:
    const FixedVector<bool, NUM_MONSTER_TYPES> uniques;
    bool draws_restored = false;
};
} // namespace

bool generate_level(int level_number, int level_type)
{
    // What the builder does to the player's knowledge is no event of play.
    const notes_paused no_notes;
    const exclusions_put_aside other_levels_exclusions;
    const travel_terrain_put_aside players_terrain;
    const std::set<std::string> saved_names = you.used_unique_map_names;
    const std::set<std::string> saved_tags = you.used_unique_map_tags;
    const bool was_generating = generating_level;
    generating_level = true;

    failed_maps = failed_map_record();
    bool kept = false;
    for (int left = LEVEL_ATTEMPTS - 1; left >= 0 && !kept; --left)
    {
        attempt_start start;
        reset_level_state();
        if (left < ATTEMPTS_WITHOUT_RANDOM_MAPS)
            use_random_maps = false;

        if (level_attempt_hook)
            level_attempt_hook(level_number, level_type);
        else
            build_level_attempt(level_number, level_type);

        settle_level_colours(level_type);
        kept = attempt_passes(level_number, level_type);
        if (!kept)
        {
            // Maps the failed attempt chose may be chosen again.
            you.used_unique_map_names = saved_names;
            you.used_unique_map_tags = saved_tags;
        }
        if (!kept && failed_maps.attempt_failed)
        {
            // A failed map leaves the uniques it placed unplaced. When its
            // body was read again, the attempt is built again from the same
            // draws, as if the cache had held the map file's body: that
            // counts as no attempt (each body is read again once a run).
            start.restore_uniques();
            if (failed_maps.body_read_again)
            {
                start.restore_draws();
                ++left;
            }
            failed_maps.attempt_failed = false;
            failed_maps.body_read_again = false;
        }
    }
    failed_maps = failed_map_record();

    const std::string place = level_text(current_level_id(), false, true);
    if (!kept)
    {
        // Nothing is saved from inside generation: the game ends as its last
        // save left it, before the level change that asked for this level.
        // It is a failing end, so the reason reaches the caller and the
        // screen as well as the error file.
        if (!yorel_state.map_stat_gen)
            end_program(EXIT_DATA_ERROR, false, "Unable to generate level for '%s'!",
                        place.c_str());
        dgn_Layout_Type.clear();
        generating_level = was_generating;
        return false;
    }

    // Still inside generation, so that a problem found is reported as one.
    check_monster_grid();

    if (!dgn_Build_Method.empty() && dgn_Build_Method[0] == ' ')
        dgn_Build_Method.erase(0, 1);
    env.properties["build_method_key"] = dgn_Build_Method;
    env.properties["layout_type_key"] = dgn_Layout_Type;
    env.properties["level_id_key"] = place;

    dgn_Layout_Type.clear();
    level_unique_map_names.clear();
    level_unique_map_tags.clear();
    apply_map_colours();
    generating_level = was_generating;
    return true;
}
