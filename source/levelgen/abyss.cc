#include "levelgen/abyss.h"

#include <algorithm>

#include "actions/bloodstains.h"
#include "actions/environment_effects.h"
#include "dungeon_rules/transit.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_leaving.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/dungeon.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_spawn.h"
#include "magic/sanctuary.h"
#include "monsters/mon_setup.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "religion/xom.h"
#include "world/cloud.h"
#include "world/display_refresh.h"
#include "world/env.h"
#include "world/radius_iterator.h"
#include "world/rays.h"
#include "world/tile_flavour.h"

REVISION("$Rev: 10563 $");

const coord_def abyss_centre(45, 35);

// What the player keeps of the old area: cells within this grid distance.
static constexpr int ABYSS_KEEP_RADIUS = 10;
// The player's remembered property flags survive a shift within this radius.
static constexpr int ABYSS_SIGHT_RADIUS = 8;
static constexpr int NOTHING_IN_VIEW = 30000;
// The rune kind of the Abyss's own rune.
static constexpr int ABYSS_RUNE_KIND = 51;
static constexpr int ABYSS_ITEM_LEVEL = ITEM_LEVEL_ABYSS;

// The ranges of the last remember_abyss_sights.
static int saved_exit_range = NOTHING_IN_VIEW;
static int saved_rune_range = NOTHING_IN_VIEW;

level_id abyss_level_id()
{
    level_id id;
    id.branch = BRANCH_MAIN_DUNGEON;
    id.depth = -1;
    id.level_type = LEVEL_ABYSS;
    return id;
}

// The game has not yet generated its first Dungeon level: a character that
// begins in the Abyss is still at the start.
static bool _at_game_start() { return you.game_direction == 0; }

static bool _is_rune(const item_record& item)
{
    return item.base_type == OBJ_MISCELLANY && item.sub_type == MISC_RUNE_OF_ZOT;
}

static bool _is_abyss_rune(const item_record& item)
{
    return _is_rune(item) && item.plus == ABYSS_RUNE_KIND;
}

static bool _rune_on_level()
{
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (is_valid_item(mitm[i]) && _is_rune(mitm[i]))
            return true;
    return false;
}

static bool _player_holds_abyss_rune() { return you.attribute[ATTR_ABYSSAL_RUNES_HELD] > 0; }

void generate_abyss()
{
    dgn_Build_Method += " abyss";
    dgn_Layout_Type = "abyss";

    for (rectangle_iterator ri(coord_def(5, 5), coord_def(74, 64)); ri; ++ri)
    {
        grd(*ri) = static_cast<dungeon_feature_type>(
            choose_weighted(3000, DNGN_FLOOR, 600, DNGN_ROCK_WALL, 300, DNGN_STONE_WALL, 100,
                            DNGN_METAL_WALL, 1, DNGN_CLOSED_DOOR, 0));
    }

    if (_at_game_start())
    {
        grd(abyss_centre) = DNGN_ALTAR_LUGONU;
        put_feature_within_radius(abyss_centre, 10, DNGN_FLOOR, DNGN_EXIT_ABYSS, 50, true);
    }
    else
    {
        grd(abyss_centre) = DNGN_FLOOR;
        if (one_chance_in(5))
            put_feature_within_radius(abyss_centre, 8, DNGN_FLOOR, DNGN_ALTAR_LUGONU, 50, false);
    }
}

bool put_feature_within_radius(const coord_def& centre, int radius, int old_feat, int new_feat,
                               int tries, bool out_of_sight)
{
    for (int i = 0; i < tries; ++i)
    {
        const int dx = random_range(-radius, radius);
        const int dy = random_range(-radius, radius);
        if (dx == 0 && dy == 0)
            continue;
        const coord_def cell = centre + coord_def(dx, dy);
        if (dx * dx + dy * dy > radius * radius + 1 || !in_bounds(cell))
            continue;
        if (out_of_sight && cell_sees_cell(cell, centre, 0))
            continue;
        if (grd(cell) != old_feat)
            continue;
        grd(cell) = static_cast<dungeon_feature_type>(new_feat);
        return true;
    }
    return false;
}

// The rune's one-in-n chance while the player holds no Abyss rune; 0 for
// none. Lugonu's favoured find it sooner.
static int _abyss_rune_chance()
{
    if (_player_holds_abyss_rune())
        return 0;
    const bool favoured = you.religion == GOD_LUGONU && !you.penance[GOD_LUGONU] && you.piety > 120;
    const int base = favoured ? 50 : 500;
    const int divisor = favoured ? 10 : 40;
    return std::max(6, 200 - std::max(0, (env.turns_on_level - base) / divisor));
}

static dungeon_feature_type _composition_pick()
{
    const int r = random2(10000);
    if (r > 4926)
        return DNGN_ROCK_WALL;
    if (r > 2918)
        return DNGN_STONE_WALL;
    if (r > 2004)
        return DNGN_METAL_WALL;
    if (r > 1282)
        return DNGN_LAVA;
    if (r > 616)
        return DNGN_SHALLOW_WATER;
    if (r > 15)
        return DNGN_DEEP_WATER;
    return DNGN_CLOSED_DOOR;
}

static void _abyss_rooms()
{
    const int rooms = random2(10) + 1;
    for (int i = 0; i < rooms; ++i)
    {
        const int x1 = random2(60) + 10;
        const int y1 = random2(50) + 10;
        const int x2 = x1 + random2(10) + 1;
        const int y2 = y1 + random2(10) + 1;
        if (one_chance_in(100))
            return;
        // A room may reach the map's outer ring; the ring itself stays as it is.
        const coord_def tl(x1, y1), br(std::min(x2, X_BOUND_2), std::min(y2, Y_BOUND_2));
        bool all_unseen = true;
        for (rectangle_iterator ri(tl, br); ri && all_unseen; ++ri)
            all_unseen = grd(*ri) == DNGN_UNSEEN;
        if (all_unseen)
            for (rectangle_iterator ri(tl, br); ri; ++ri)
                grd(*ri) = DNGN_FLOOR;
    }
}

static dungeon_feature_type _random_abyss_altar()
{
    int god;
    do
        god = random2(NUM_GODS - 1) + 1;
    while (!god_altar_drawn(god, ALTAR_DRAW_ABYSS));
    return coinflip() ? DNGN_ALTAR_LUGONU : altar_for_god(god);
}

void abyss_fill_area(const coord_def& tl, const coord_def& br)
{
    bool rune_present = _rune_on_level();
    const int rune_chance = rune_present ? 0 : _abyss_rune_chance();

    const int thickness = random2(70) + 30;

    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.remembered_map[x][y] = remembered_cell();

    dungeon_feature_type composition[5];
    for (dungeon_feature_type& feat : composition)
        feat = _composition_pick();

    if (one_chance_in(3))
        _abyss_rooms();

    int max_items = 150;
    int item_level = ABYSS_ITEM_LEVEL;
    if (_at_game_start())
    {
        max_items = roll_dice(3, 11) + 3;
        item_level = 0;
    }

    int items_made = 0;
    for (rectangle_iterator ri(tl, br); ri; ++ri)
    {
        if (grd(*ri) == DNGN_UNSEEN && x_in_y_chance(thickness + 1, 100))
            grd(*ri) = DNGN_FLOOR;
        // Items may land on any cell of the rectangle, also on kept ones.
        if (items_made >= max_items || !one_chance_in(200))
            continue;

        int obj;
        if (!rune_present && rune_chance && !_at_game_start() && one_chance_in(rune_chance))
        {
            obj = create_item(1, OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, true, ABYSS_ITEM_LEVEL,
                              ABYSS_RUNE_KIND, 0, 0, -1);
            if (obj != NON_ITEM)
                rune_present = true;
        }
        else
            obj = create_item(1, OBJ_RANDOM, OBJ_RANDOM, true, item_level, MONS_PROGRAM_BUG, 0, 0,
                              -1);
        if (obj != NON_ITEM)
        {
            copy_item_to_cell(obj, *ri);
            ++items_made;
        }
    }

    int exits_due = 0, altars_due = 0;
    for (rectangle_iterator ri(tl, br); ri; ++ri)
    {
        if (grd(*ri) == DNGN_UNSEEN)
            grd(*ri) = composition[random2(5)];

        // Exits and altars land on any item-free cell, also on the kept ones.
        if (one_chance_in(7500))
            ++exits_due;
        if (exits_due > 0 && igrd(*ri) == NON_ITEM)
        {
            grd(*ri) = DNGN_EXIT_ABYSS;
            --exits_due;
        }
        if (_at_game_start())
            continue;
        if (one_chance_in(10000))
            ++altars_due;
        if (altars_due > 0 && igrd(*ri) == NON_ITEM)
        {
            grd(*ri) = _random_abyss_altar();
            --altars_due;
        }
    }

    scatter_level_blood();
    rebuild_environment_seeds();
}

// The distance from the player to the nearest cell in view within the
// sight radius that shows on screen and passes the test.
template <typename Test> static int _visible_range(Test test)
{
    int best = NOTHING_IN_VIEW;
    for (radius_iterator ri(you.pos(), ABYSS_SIGHT_RADIUS); ri; ++ri)
    {
        if (display_effects->screen_glyph_at(*ri) == ' ' || !test(*ri))
            continue;
        best = std::min(best, grid_distance(you.pos(), *ri));
    }
    return best;
}

int visible_abyss_exit_range()
{
    return _visible_range([](const coord_def& c) { return grd(c) == DNGN_EXIT_ABYSS; });
}

int visible_abyss_rune_range()
{
    return _visible_range(
        [](const coord_def& c)
        {
            for (item_stack_iter si(c); si; ++si)
                if (_is_abyss_rune(*si))
                    return true;
            return false;
        });
}

void remember_abyss_sights()
{
    saved_exit_range = visible_abyss_exit_range();
    saved_rune_range = visible_abyss_rune_range();
}

void abyss_sights_xom()
{
    redraw_dungeon_view(true, false);
    const int exit_range = visible_abyss_exit_range();
    const int rune_range = visible_abyss_rune_range();
    const bool rune_wanted = !_player_holds_abyss_rune();

    const bool exit_lost = saved_exit_range != NOTHING_IN_VIEW && exit_range == NOTHING_IN_VIEW;
    const bool rune_lost =
        rune_wanted && saved_rune_range != NOTHING_IN_VIEW && rune_range == NOTHING_IN_VIEW;
    if ((exit_lost || rune_lost) && you.religion == GOD_XOM)
        raise_xom_interest_msg(255, "Xom snickers loudly.");

    const bool exit_found = saved_exit_range == NOTHING_IN_VIEW && exit_range != NOTHING_IN_VIEW;
    const bool rune_found =
        rune_wanted && saved_rune_range == NOTHING_IN_VIEW && rune_range != NOTHING_IN_VIEW;
    if (exit_found || rune_found)
        raise_xom_interest(255, 0, false);

    saved_exit_range = exit_range;
    saved_rune_range = rune_range;
}

void drop_abyss_monster(monsters& mon)
{
    if (monster_must_persist(mon))
        add_monster_to_transit(abyss_level_id(), mon);
    monster_destroy_inventory(mon);
    // Leaving the grid is no death: a unique lives on in transit and stays
    // placed, and the level's markers hear of no death (a royal jelly leaves
    // the Slime Pits' walls alone). The slot is freed with every foe that
    // named it, and a hold it had on the player ends with its index.
    update_mesmeriser(mon, true);
    monster_cleanup(mon);
}

void keep_abyss_uniques()
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive() && monster_must_persist(menv[i]))
            add_monster_to_transit(abyss_level_id(), menv[i]);
}

// The monster standing on the cell, or null.
static monsters* _monster_on(const coord_def& c)
{
    const int m = mgrd(c);
    return m == NON_MONSTER || m >= MAX_MONSTERS ? nullptr : &menv[m];
}

// What one cell of the kept square carries to its new place.
struct abyss_cell_move
{
    dungeon_feature_type feat = DNGN_UNSEEN;
    int items = NON_ITEM;
    int monster = NON_MONSTER;
    int cloud = NO_CLOUD;
};

// Moves the square of the keep radius around the player by the offset. The
// source and destination squares may overlap, so every source is read first;
// the source cells keep their features but lose what stood on them.
static void _move_kept_square(const coord_def& offset)
{
    const int side = 2 * ABYSS_KEEP_RADIUS + 1;
    std::vector<abyss_cell_move> moves(side * side);
    const coord_def origin = you.pos() - coord_def(ABYSS_KEEP_RADIUS, ABYSS_KEEP_RADIUS);
    for (int dx = 0; dx < side; ++dx)
        for (int dy = 0; dy < side; ++dy)
        {
            const coord_def src = origin + coord_def(dx, dy);
            if (!map_bounds(src))
                continue;
            abyss_cell_move& m = moves[dx * side + dy];
            m.feat = grd(src);
            m.items = igrd(src);
            m.monster = mgrd(src);
            m.cloud = cgrid(src);
            igrd(src) = NON_ITEM;
            mgrd(src) = NON_MONSTER;
            cgrid(src) = NO_CLOUD;
        }

    for (int dx = 0; dx < side; ++dx)
        for (int dy = 0; dy < side; ++dy)
        {
            const coord_def dst = origin + coord_def(dx, dy) + offset;
            if (!map_bounds(dst))
                continue;
            const abyss_cell_move& m = moves[dx * side + dy];
            // A cloud still here did not lie in the moving square; it gives
            // way to the one that arrives, as the other contents do.
            if (cgrid(dst) != NO_CLOUD)
                delete_cloud(cgrid(dst));
            grd(dst) = m.feat;
            igrd(dst) = m.items;
            for (item_stack_iter si(m.items); si; ++si)
                si->pos = dst;
            mgrd(dst) = static_cast<uint16_t>(m.monster);
            if (m.monster != NON_MONSTER && m.monster < MAX_MONSTERS)
                menv[m.monster].position = dst;
            cgrid(dst) = static_cast<uint16_t>(m.cloud);
            if (m.cloud != NO_CLOUD && m.cloud < MAX_LEVEL_CLOUDS)
                env.cloud[m.cloud].pos = dst;
        }
}

static placement_request _abyss_monster_request()
{
    placement_request request;
    request.type = RANDOM_MONSTER;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = BEH_HOSTILE;
    request.foe = NON_MONSTER;
    request.power = you.your_level;
    request.proximity = PROXIMITY_AWAY_FROM_PLAYER;
    request.level_type = LEVEL_ABYSS;
    return request;
}

void abyss_shift_area()
{
    // The player's remembered property flags in sight, by offset.
    const int side = 2 * ABYSS_SIGHT_RADIUS + 1;
    uint32_t kept_flags[side][side] = {};
    bool kept[side][side] = {};
    bool sanctuary_kept = false;
    coord_def sanctuary_offset;
    for (radius_iterator ri(you.pos(), ABYSS_SIGHT_RADIUS); ri; ++ri)
    {
        const coord_def off = *ri - you.pos();
        kept[off.x + ABYSS_SIGHT_RADIUS][off.y + ABYSS_SIGHT_RADIUS] = true;
        kept_flags[off.x + ABYSS_SIGHT_RADIUS][off.y + ABYSS_SIGHT_RADIUS] =
            env.remembered_map(*ri).flags;
        if (env.sanctuary_time > 0 && *ri == env.sanctuary_pos)
        {
            sanctuary_kept = true;
            sanctuary_offset = off;
        }
    }
    if (env.sanctuary_time > 0 && !sanctuary_kept)
        end_sanctuary(false);

    remember_abyss_sights();

    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive() && grid_distance(menv[i].pos(), you.pos()) > ABYSS_KEEP_RADIUS)
            drop_abyss_monster(menv[i]);

    for (rectangle_iterator ri(coord_def(5, 5), coord_def(74, 64)); ri; ++ri)
    {
        if (grid_distance(*ri, you.pos()) <= ABYSS_KEEP_RADIUS)
            continue;
        grd(*ri) = DNGN_UNSEEN;
        // What the shift leaves behind is lost with the old area, as the
        // items of a fresh one are.
        lose_items_at(*ri);
        if (monsters* mon = _monster_on(*ri))
            drop_abyss_monster(*mon);
    }

    _move_kept_square(abyss_centre - you.pos());

    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type != CLOUD_NONE
            && grid_distance(env.cloud[i].pos, abyss_centre) > ABYSS_KEEP_RADIUS)
        {
            delete_cloud(i);
        }

    you.move_to_pos(abyss_centre);

    abyss_fill_area(coord_def(2, 2), coord_def(78, 68));
    abyss_sights_xom();

    for (int dx = 0; dx < side; ++dx)
        for (int dy = 0; dy < side; ++dy)
            if (kept[dx][dy])
            {
                const coord_def c =
                    you.pos() + coord_def(dx - ABYSS_SIGHT_RADIUS, dy - ABYSS_SIGHT_RADIUS);
                env.remembered_map(c).flags = kept_flags[dx][dy];
            }
    if (sanctuary_kept)
        env.sanctuary_pos = you.pos() + sanctuary_offset;

    for (int i = 0; i < 15; ++i)
        place_monster_request(_abyss_monster_request());

    place_transiting_monsters();
    place_transiting_items();
}

// Clears the area for a fresh Abyss: monsters go (the persistent ones into
// transit), items are lost, clouds vanish and the inner cells become unseen.
static void _clear_abyss_area()
{
    end_sanctuary(false);
    init_pandemonium_monster_lists();
    init_all_flavour();

    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive())
            drop_abyss_monster(menv[i]);

    for (int i = 0; i < MAX_ITEMS; ++i)
        if (is_valid_item(mitm[i]))
        {
            item_was_lost(mitm[i]);
            destroy_item(i);
        }

    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type != CLOUD_NONE)
            delete_cloud(i);
    ASSERT(env.cloud_no == 0);

    for (rectangle_iterator ri(coord_def(10, 10), coord_def(69, 59)); ri; ++ri)
    {
        grd(*ri) = DNGN_UNSEEN;
        igrd(*ri) = NON_ITEM;
        mgrd(*ri) = NON_MONSTER;
        cgrid(*ri) = NO_CLOUD;
    }
}

void abyss_teleport(bool new_area)
{
    remember_abyss_sights();

    if (!new_area)
    {
        for (int i = 0; i < 100; ++i)
        {
            const int x = random2(48) + 16;
            const int y = random2(38) + 16;
            const coord_def c(x, y);
            if ((grd(c) == DNGN_FLOOR || grd(c) == DNGN_SHALLOW_WATER) && mgrd(c) == NON_MONSTER
                && cgrid(c) == NO_CLOUD)
            {
                you.move_to_pos(c);
                abyss_sights_xom();
                return;
            }
        }
    }

    _clear_abyss_area();

    you.move_to_pos(abyss_centre);
    abyss_fill_area(coord_def(2, 2), coord_def(78, 68));
    abyss_sights_xom();
    grd(you.pos()) = DNGN_FLOOR;
    if (one_chance_in(5))
        put_feature_within_radius(you.pos(), 8, DNGN_FLOOR, DNGN_ALTAR_LUGONU, 50, false);

    place_transiting_monsters();
    place_transiting_items();
}
