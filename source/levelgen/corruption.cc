/*
 * Plants corruption seeds on the current level and lets parts of an Abyss version of it break
 * through around them. The seeds are markers, planted before the level is copied, so they come
 * back with the restored copy and then steer which cells change. Each seed carries a strength that
 * gives the chance of its summons and is spent by every run of the seeds. A seed that is used up
 * is removed, and until the last one is gone the level refuses a new corruption.
 */
#include "levelgen/corruption.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "actions/environment_effects.h"
#include "dungeon_rules/terrain_change.h"
#include "foundation/command_type.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "levelgen/abyss.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "monsters/mon-util.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "tiledefs/tiledef-dngn.h"
#include "travel/travel_terrain.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10563 $");

// The view tints the screen with it at the next redraw.
static constexpr int CORRUPTION_FLASH_COLOUR = 40;
// Random cells drawn for one further seed before it is given up.
static constexpr int SEED_CELL_TRIES = 10000;

// Not a silent query: a refusal also prints the message, so call it only when a corruption is
// really being tried.
bool level_refuses_corruption()
{
    if (you.level_type == LEVEL_ABYSS || you.level_type == LEVEL_PANDEMONIUM
        || player_in_hell_branch() || player_in_branch(BRANCH_VESTIBULE_OF_HELL)
        || env.markers.find_marker_of_type(MARKER_CORRUPTION))
    {
        mpr("This place is already infused with evil and corruption.");
        return true;
    }
    return false;
}

void add_corruption_seed(const coord_def& pos, int strength)
{
    env.markers.add_marker(new map_corruption_marker(pos, strength));
}

static void _plant_seeds(int power)
{
    // The count is of seeds beyond the player's own: power 100 allows 1 to 2, and from power 220
    // on the upper limit stays at 4.
    const int seeds = random_range(1, std::min(power / 110 + 2, 4));
    add_corruption_seed(you.pos(), power * 3 / 2 + 300);
    for (int i = 0; i < seeds; ++i)
    {
        for (int tries = 0; tries < SEED_CELL_TRIES; ++tries)
        {
            const int x = random2(GXM);
            const int y = random2(GYM);
            const coord_def c(x, y);
            // A cell with any marker is passed over, so no two seeds share a cell; the player's
            // seed is already in place and counts too.
            if (in_bounds(c) && grd(c) == DNGN_FLOOR && !env.markers.find_marker(c, MARKER_ANY))
            {
                // At power 100 this gives 350 to 450, while the player's seed gets the full 450.
                add_corruption_seed(c, random_range(power / 2, power * 3 / 2, 2) + 300);
                break;
            }
        }
    }
}

// A colour of the level's palette that differs from the old one and from
// the greys.
static int _new_level_colour(int old_colour)
{
    int colour;
    do
        colour = random_uncommon_colour();
    while (colour == old_colour || colour == LIGHTGREY || colour == WHITE);
    return colour;
}

// A diagonal step counts as one, so an offset of (3, -5) is at distance 5 and cells at equal
// distance form a square.
static int _seed_distance(const coord_def& c, const std::vector<coord_def>& seeds)
{
    int best = 1000;
    for (const coord_def& s : seeds)
        best = std::min(best, std::max(std::abs(c.x - s.x), std::abs(c.y - s.y)));
    return best;
}

// Whether a wall of the real level gives way; other features always do.
static bool _feature_gives_way(int feat)
{
    switch (feat)
    {
    case DNGN_METAL_WALL:
        return one_chance_in(5);
    case DNGN_ROCK_WALL:
        // The test is negated: rock gives way two times in three, twice as often as stone.
        return !one_chance_in(3);
    case DNGN_STONE_WALL:
        return one_chance_in(3);
    case DNGN_GREEN_CRYSTAL_WALL:
    case DNGN_PERMAROCK_WALL:
        return false;
    default:
        return true;
    }
}

static int _traversable_neighbours(const coord_def& c)
{
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def n = c + coord_def(dx, dy);
            if ((dx || dy) && in_bounds(n) && is_traversable(grd(n)))
                ++count;
        }
    return count;
}

static bool _any_clear_neighbour(const coord_def& c)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def n = c + coord_def(dx, dy);
            if ((dx || dy) && in_bounds(n) && !grid_is_opaque(grd(n)))
                return true;
        }
    return false;
}

static int _random_tile_of(int family) { return family + random2(dngn_tile_variant_count(family)); }

// One candidate cell takes the Abyss version's feature, within the rules
// that keep the level's exits and passages.
static void _corrupt_cell(const coord_def& c, const level_environment& abyss)
{
    const int feat = grd(c);
    // No wall may close on the player, and stairs must survive as ways out.
    if (c == you.pos() || grid_stair_direction(feat) != CMD_NO_CMD)
        return;
    if (!_feature_gives_way(feat))
        return;

    const bool altar = altar_feature_god(feat) != 0;
    int new_feat;
    // An altar never takes the generated feature: it stays as it is one time in three and
    // otherwise becomes Lugonu's.
    if (altar)
    {
        if (one_chance_in(3))
            return;
        new_feat = DNGN_ALTAR_LUGONU;
    }
    else
        new_feat = abyss.grd(c);

    if (is_trap_feature(new_feat, true) || new_feat == DNGN_SECRET_DOOR || new_feat == DNGN_UNSEEN)
        return;

    // Passages stay open and walls do not open up into solid rock.
    const bool was_traversable = is_traversable(feat);
    const bool will_be_traversable = is_traversable(new_feat);
    // A cell may close only with at least five of its eight neighbours traversable, so a corridor
    // cell with two stays open. Neighbours are read from the live level, which earlier cells of
    // the sweep may have changed.
    if (was_traversable && !will_be_traversable && _traversable_neighbours(c) <= 4)
        return;
    if (!was_traversable && will_be_traversable && !_any_clear_neighbour(c))
        return;

    // This level is not the Abyss, so a generated way out becomes a way in.
    if (new_feat == DNGN_EXIT_ABYSS)
        new_feat = DNGN_ENTER_ABYSS;

    terrain_changed_at(c, static_cast<dungeon_feature_type>(new_feat), !altar, true, true);

    // A wall that was rock before gets here too, and takes the new colour and tile though its
    // feature is the same.
    if (new_feat == DNGN_ROCK_WALL)
    {
        env.grid_colours(c) = abyss.rock_colour;
        env.tile_flavours(c).wall = _random_tile_of(TILE_WALL_UNDEAD);
    }
    else if (new_feat == DNGN_FLOOR)
    {
        env.grid_colours(c) = abyss.floor_colour;
        env.tile_flavours(c).floor = _random_tile_of(TILE_FLOOR_NERVES);
    }
}

bool lugonu_corrupt_level(int power)
{
    if (level_refuses_corruption())
        return false;

    mprf_channel(MSGCH_GOD, "Lugonu's Hand of Corruption reaches out!");
    you.flash_colour = CORRUPTION_FLASH_COLOUR;
    redraw_dungeon_view(true, false);

    _plant_seeds(power);

    // The Abyss version is made on the live level and kept aside, and the
    // real level comes back whole.
    std::unique_ptr<level_environment> real(new level_environment(env));
    generate_abyss();
    // Besides the terrain, the fill wipes env.remembered_map; restoring the real level brings the
    // player's map back.
    abyss_fill_area(coord_def(2, 2), coord_def(78, 68));
    // Rolled before the second copy, so only the Abyss version holds the new colours; the restored
    // level keeps its own, and corrupted cells stand out.
    env.rock_colour = static_cast<uint8_t>(_new_level_colour(env.rock_colour));
    env.floor_colour = static_cast<uint8_t>(_new_level_colour(env.floor_colour));
    std::unique_ptr<level_environment> abyss(new level_environment(env));
    env = *real;
    real.reset();
    // The clearing comes first, or it would drop any listener that activating the markers adds.
    dungeon_event_dispatcher.clear();
    env.markers.activate_all_markers();

    // Never empty, as the player's cell always gets a seed, and free of older seeds, as a level
    // with one refuses corruption.
    std::vector<coord_def> seeds;
    for (const map_marker* marker : env.markers.get_all_markers(MARKER_CORRUPTION))
        seeds.push_back(marker->pos);

    for (rectangle_iterator ri(coord_def(2, 2), coord_def(77, 67)); ri; ++ri)
    {
        const int d = _seed_distance(*ri, seeds);
        // Cells up to distance 6 are always candidates, since one chance in 1 is certain; at 7 it
        // is one in 2, at 15 one in 10.
        if (d < 6 || one_chance_in(d - 5))
            _corrupt_cell(*ri, *abyss);
    }

    // The liquid list is the game's, not the level record's: it still names
    // the Abyss version's lava, so it is made anew for the changed level.
    rebuild_environment_seeds();

    // Each seed gets 60 tries; one of strength 450 succeeds in 450 of 4000 and has 150 left
    // afterwards.
    run_corruption_seeds(300);

    you.flash_colour = CORRUPTION_FLASH_COLOUR;
    redraw_dungeon_view(true, false);
    delay_ms(1000);
    redraw_dungeon_view(true, false);
    return true;
}

// A cell near the seed where a summoned floor dweller may stand; false
// after 30 draws.
static bool _seed_spawn_cell(const coord_def& seed, coord_def& out)
{
    for (int tries = 0; tries < 30; ++tries)
    {
        const int x_spread = random2avg(4, 3);
        const int x = seed.x + x_spread + random2(3);
        const int y_spread = random2avg(4, 3);
        const int y = seed.y + y_spread + random2(3);
        const coord_def c(x, y);
        if (in_bounds(c) && !actor_on_square(c) && feature_compatible(DNGN_FLOOR, grd(c)))
        {
            out = c;
            return true;
        }
    }
    return false;
}

// One summon of the seed; false when the seed should stop for this call.
static bool _seed_summon(const coord_def& seed)
{
    coord_def cell;
    if (!_seed_spawn_cell(seed, cell))
        return false;
    // The kind is drawn for the Abyss, not for the level the seed lies on.
    const int type = pick_random_monster_for_place(abyss_level_id());
    if (type == MONS_PROGRAM_BUG)
        return false;

    placement_request request;
    request.type = type;
    request.base_type = MONS_PROGRAM_BUG;
    // Invocations skill makes hostile summons rarer: one in 5 at skill 0, one in 10 at skill 20.
    request.behaviour =
        one_chance_in(you.skills[SK_INVOCATIONS] / 4 + 5) ? BEH_HOSTILE : BEH_NEUTRAL;
    request.abj = 5;
    request.pos = cell;
    request.foe = NON_MONSTER;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    return create_monster_near(request, true) != -1;
}

void run_corruption_seeds(int strength)
{
    // Needed because the minimum of one try below would let seeds summon even when no strength is
    // spent.
    if (strength == 0)
        return;
    for (map_marker* marker : env.markers.get_all_markers(MARKER_CORRUPTION))
    {
        map_corruption_marker* seed = static_cast<map_corruption_marker*>(marker);
        // A strength of 12 gives 2 or 3 tries, and one of 3 always gives a single try.
        const int spawns = std::max(1, divide_random_round(strength, 5));
        for (int i = 0; i < spawns; ++i)
        {
            if (!x_in_y_chance(seed->strength, 4000))
                continue;
            if (!_seed_summon(seed->pos))
                break;
        }
        // Spent whether or not anything was summoned; all tries of one call use the strength from
        // before it.
        seed->strength -= strength;
        if (seed->strength <= 0)
            env.markers.remove_marker(seed);
    }
}
