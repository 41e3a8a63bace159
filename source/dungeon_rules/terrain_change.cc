// Terrain changes during play: a feature changed in place, two cells
// exchanged, a feature moved next door, with everything that hangs on a
// cell carried along; what a changed cell does to the items, monsters and
// the player on it; the messages for moved features; and the player's fall
// into lava or deep water.
#include "dungeon_rules/terrain_change.h"

#include <vector>

#include "combat/beam.h"
#include "combat/ouch.h"
#include "dungeon_rules/overmap.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_leaving.h"
#include "item_rules/merfolk_tail.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spells3.h"
#include "monster_rules/mon_potions.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player_rules/player_move.h"
#include "travel/travel_terrain.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10470 $");

static bool has_marker(const coord_def& pos)
{
    return env.markers.find_marker(pos, MARKER_ANY) != nullptr;
}

static level_position place_here(const coord_def& pos)
{
    level_position p;
    p.id = current_level_id();
    p.pos = pos;
    return p;
}

// The bloodstain goes when the cell stops being the kind of ground it was
// on, or becomes liquid, a staircase or an altar.
static bool change_clears_blood(int old_feat, int new_feat)
{
    if (new_feat == DNGN_UNSEEN)
        return old_feat != DNGN_FLOOR && !grid_is_solid(old_feat);
    return grid_is_solid(old_feat) != grid_is_solid(new_feat) || is_water_feature(new_feat)
           || is_deep_liquid_feature(new_feat) || is_stair_or_altar_feature(new_feat);
}

// The shop record whose entrance is the cell, whatever the cell holds now:
// the cell's feature may already have changed.
static shop_record* shop_record_at(const coord_def& pos)
{
    for (shop_record& shop : env.shop)
        if (shop.pos == pos && shop.type != SHOP_UNASSIGNED)
            return &shop;
    return nullptr;
}

// The old feature of a changing cell, with its markers, listeners and shop,
// goes to the nearest free floor.
static void preserve_old_feature(const coord_def& pos, dungeon_feature_type old_feat)
{
    const coord_def dest = find_nearest_cell(pos, cell_free_for_feature);
    if (!in_bounds(dest) || dest == pos)
        return;
    grd(dest) = old_feat;
    if (old_feat == DNGN_ENTER_SHOP)
        if (shop_record* shop = shop_record_at(pos))
            shop->pos = dest;
    env.markers.move_markers_at(pos, dest);
    dungeon_event_dispatcher.move_cell_listeners(pos, dest);
}

// The first cell, column by column, that can hold a cell's attachments for
// a moment during a swap.
static coord_def find_scratch_cell(const coord_def& pos1, const coord_def& pos2)
{
    for (int x = 1; x <= GXM - 2; ++x)
        for (int y = 1; y <= GYM - 2; ++y)
        {
            const coord_def c(x, y);
            if (c != pos1 && c != pos2 && !has_marker(c) && !is_notable_terrain(grd(c))
                && cgrid(c) == NO_CLOUD)
            {
                return c;
            }
        }
    return coord_def(0, 0);
}

// Markers and listeners of pos1 and pos2 change places by way of the
// scratch cell.
static void rotate_attachments(const coord_def& pos1, const coord_def& pos2,
                               const coord_def& scratch)
{
    const coord_def steps[3][2] = {{pos1, scratch}, {pos2, pos1}, {scratch, pos2}};
    for (const auto& step : steps)
    {
        env.markers.move_markers_at(step[0], step[1]);
        dungeon_event_dispatcher.move_cell_listeners(step[0], step[1]);
    }
}

// The overview's records go round the same way, and the two features change
// places. The overview moves a record only from a cell that shows notable
// terrain to one that does not, so each step briefly shows the grid as the
// record's move needs it.
static void swap_features_and_overview(const coord_def& pos1, const coord_def& pos2,
                                       const coord_def& scratch)
{
    const dungeon_feature_type feat1 = grd(pos1);
    const dungeon_feature_type feat2 = grd(pos2);
    const dungeon_feature_type scratch_feat = grd(scratch);

    transfer_notable_feature(pos1, scratch);
    grd(pos1) = DNGN_FLOOR;
    transfer_notable_feature(pos2, pos1);
    grd(pos2) = DNGN_FLOOR;
    grd(scratch) = feat1;
    transfer_notable_feature(scratch, pos2);

    grd(scratch) = scratch_feat;
    grd(pos1) = feat2;
    grd(pos2) = feat1;
}

// Records that point at one of the two cells (traps, shops) point at the
// other one.
template <typename Record>
static void swap_record_cells(Record* at1, Record* at2, const coord_def& pos1,
                              const coord_def& pos2)
{
    if (at1)
        at1->pos = pos2;
    if (at2)
        at2->pos = pos1;
}

static void swap_cell_records(const coord_def& pos1, const coord_def& pos2)
{
    std::swap(env.remembered_map(pos1).flags, env.remembered_map(pos2).flags);
    std::swap(env.grid_colours(pos1), env.grid_colours(pos2));

    swap_record_cells(trap_on_square(pos1), trap_on_square(pos2), pos1, pos2);
    swap_record_cells(shop_record_at(pos1), shop_record_at(pos2), pos1, pos2);
}

static void swap_creatures_and_clouds(const coord_def& pos1, const coord_def& pos2,
                                      const coord_def& scratch)
{
    std::swap(mgrd(pos1), mgrd(pos2));
    if (mgrd(pos1) != NON_MONSTER)
        menv[mgrd(pos1)].position = pos1;
    if (mgrd(pos2) != NON_MONSTER)
        menv[mgrd(pos2)].position = pos2;

    const int cloud1 = cgrid(pos1);
    const int cloud2 = cgrid(pos2);
    move_cloud(cloud1, scratch);
    move_cloud(cloud2, pos1);
    move_cloud(cloud1, pos2);

    if (you.pos() == pos1 || you.pos() == pos2)
    {
        you.move_to_pos(you.pos() == pos1 ? pos2 : pos1);
        redraw_dungeon_view(true, false);
    }
}

// The actor at the source could stand on the destination's feature, and
// the one at the destination on the source's.
static bool feature_swap_allowed(const actor* mover, dungeon_feature_type feat,
                                 const coord_def& dest)
{
    const dungeon_feature_type there = grd(dest);
    if (there == feat || is_notable_terrain(there))
        return false;
    if (mover && !mover->can_stand_on_feat(there))
        return false;
    // Whoever stands at the destination must be able to live on the feature
    // that comes there.
    const actor* there_now = actor_on_square(dest);
    return !there_now || there_now->can_stand_on_feat(feat);
}

// Who is at a cell, as a message names them: the player, a monster the
// player sees, or nobody.
static std::string party_at(const coord_def& pos)
{
    if (pos == you.pos())
        return "you";
    const actor* act = actor_on_square(pos);
    if (act && act->alive() && act->visible_to(&you))
        return act->name(DESC_NOCAP_THE, false);
    return "";
}

// A free floor cell next to the player, chosen at random.
static coord_def random_free_floor_near_player()
{
    coord_def chosen(0, 0);
    int count = 0;
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
        if (grd(*ri) == DNGN_FLOOR && !actor_on_square(*ri) && !monster_at(*ri)
            && one_chance_in(++count))
        {
            chosen = *ri;
        }
    return chosen;
}

coord_def find_nearest_cell(const coord_def& start, bool (*accept)(const coord_def&),
                            bool (*pass)(const coord_def&))
{
    FixedArray<bool, GXM, GYM> visited(false);
    visited(start) = true;
    std::vector<coord_def> ring{start};
    while (!ring.empty())
    {
        std::vector<coord_def> next;
        for (const coord_def& c : ring)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const coord_def n(c.x + dx, c.y + dy);
                    if (!in_bounds(n) || visited(n) || (pass && !pass(n)))
                        continue;
                    visited(n) = true;
                    if (accept(n))
                        return n;
                    next.push_back(n);
                }
        ring.swap(next);
    }
    return coord_def(0, 0);
}

bool cell_accepts_items(const coord_def& pos)
{
    const int feat = grd(pos);
    // Travel crosses closed doors, but nothing lies on one.
    return is_traversable(feat) && feat != DNGN_CLOSED_DOOR && !is_deep_liquid_feature(feat);
}

bool cell_free_for_feature(const coord_def& pos)
{
    return grd(pos) == DNGN_FLOOR && !dungeon_event_dispatcher.has_cell_listeners(pos);
}

void terrain_changed_at(const coord_def& pos, dungeon_feature_type new_feat, bool affect_player,
                        bool preserve_features, bool preserve_items)
{
    const dungeon_feature_type old_feat = grd(pos);
    if (old_feat == new_feat)
        return;

    unsigned& flags = env.remembered_map(pos).flags;
    if ((flags & MAP_BLOODY_FLAG) && change_clears_blood(old_feat, new_feat))
        flags &= ~MAP_BLOODY_FLAG;

    if (new_feat != DNGN_UNSEEN)
    {
        if (preserve_features && (is_stair_or_altar_feature(old_feat) || has_marker(pos)))
            preserve_old_feature(pos, old_feat);
        forget_notable_feature(place_here(pos));
        // The trap goes before the new feature is written: destroying a
        // trap leaves floor behind.
        trap_record::clear_if_at(pos);
        grd(pos) = new_feat;
        env.grid_colours(pos) = 0;
        if (is_notable_terrain(new_feat) && player_sees_cell(pos))
            seen_notable_thing(new_feat, pos);
    }

    move_items_off_cell(pos, preserve_items);
    monster_on_changed_cell(pos);
    if (affect_player)
        dislodge_player(pos);
    mark_cell_changed(pos);
}

void move_items_off_cell(const coord_def& pos, bool preserve_items)
{
    const int feat = grd(pos);
    if (!grid_is_solid(feat) && !is_deep_liquid_feature(feat))
        return;

    std::vector<int> stack;
    for (int i = igrd(pos); i != NON_ITEM; i = mitm[i].link)
        stack.push_back(i);

    bool destroyed = false;
    for (int index : stack)
    {
        item_record& item = mitm[index];
        if (!preserve_items && !item_is_critical(item))
        {
            item_was_destroyed(item);
            destroy_item(index);
            destroyed = true;
            continue;
        }
        const coord_def dest = find_nearest_cell(pos, cell_accepts_items);
        if (in_bounds(dest) && dest != pos && move_item_to_cell(item, dest, -1, false))
            destroy_item(index);
    }

    if (destroyed && can_hear_at(pos))
        mpr(item_fall_sound(feat), MSGCH_SOUND);
}

void monster_on_changed_cell(const coord_def& pos)
{
    if (monsters* mon = monster_at(pos))
        monster_square_effects(*mon, mon->pos());
}

void dislodge_player(const coord_def& pos)
{
    if (you.pos() != pos)
        return;
    if (you.can_pass_through(pos))
    {
        // A submerged monster stays hidden beneath the player.
        monsters* mon = monster_at(pos);
        if (mon && !mons_is_submerged(*mon))
            teleport_monster(*mon);
        move_player_to_square(pos, false, true, true, false);
    }
    else
        teleport_immediately();
}

bool swap_features(const coord_def& pos1, const coord_def& pos2, bool swap_everything,
                   bool announce)
{
    ASSERT(in_bounds(pos1) && in_bounds(pos2));
    ASSERT(pos1 != pos2);

    if (cell_in_sanctuary(pos1) || cell_in_sanctuary(pos2))
        return false;

    // A remembered notable feature never moves behind the player's back.
    for (const coord_def& p : {pos1, pos2})
        if (is_notable_terrain(grd(p)) && !player_sees_cell(p) && is_cell_remembered(p))
            return false;

    const coord_def scratch = find_scratch_cell(pos1, pos2);
    if (!in_bounds(scratch))
    {
        mpr("swap_features(): No boring squares on level?", MSGCH_ERROR);
        return false;
    }

    rotate_attachments(pos1, pos2, scratch);
    swap_features_and_overview(pos1, pos2, scratch);
    swap_cell_records(pos1, pos2);

    if (swap_everything)
    {
        swap_creatures_and_clouds(pos1, pos2, scratch);
        mark_cell_changed(pos1);
        mark_cell_changed(pos2);
    }
    else
    {
        for (const coord_def& p : {pos1, pos2})
        {
            move_items_off_cell(p, false);
            monster_on_changed_cell(p);
            dislodge_player(p);
            mark_cell_changed(p);
        }
    }
    if (announce)
        announce_feature_swap(pos1, pos2);
    return true;
}

bool move_feature_nearby(const coord_def& src, const coord_def& prefered_dest, bool announce)
{
    ASSERT(in_bounds(src));
    const dungeon_feature_type feat = grd(src);
    const actor* mover = actor_on_square(src);

    coord_def dest(0, 0);
    if (in_bounds(prefered_dest) && feature_swap_allowed(mover, feat, prefered_dest))
    {
        ASSERT(prefered_dest != src);
        dest = prefered_dest;
    }
    else
    {
        int candidates = 0;
        for (radius_iterator ri(src, 1, true, false, true); ri; ++ri)
            if (feature_swap_allowed(mover, feat, *ri) && one_chance_in(++candidates))
                dest = *ri;
    }

    if (!in_bounds(dest))
        return false;
    return swap_features(src, dest, false, announce);
}

void announce_feature_swap(const coord_def& pos1, const coord_def& pos2)
{
    const bool sees1 = player_sees_cell(pos1);
    const bool sees2 = player_sees_cell(pos2);
    if ((!sees1 && !sees2) || grd(pos1) == grd(pos2))
        return;

    const bool first_notable = is_notable_terrain(grd(pos1)) && sees1;
    const bool second_notable = is_notable_terrain(grd(pos2)) && sees2;
    if (first_notable && second_notable)
    {
        announce_feature_move(pos1, pos2);
        announce_feature_move(pos2, pos1);
    }
    else if (first_notable)
        announce_feature_move(pos2, pos1);
    else if (second_notable || sees2)
        announce_feature_move(pos1, pos2);
    else
        announce_feature_move(pos2, pos1);
}

void announce_feature_move(const coord_def& from, const coord_def& to)
{
    const bool sees_from = player_sees_cell(from);
    const bool sees_to = player_sees_cell(to);
    const std::string name =
        describe_feature_at(to, false, sees_from ? DESC_CAP_THE : DESC_CAP_A, false, false);
    const std::string word = feature_preposition(grd(to), false, nullptr);
    const std::string party_from = party_at(from);
    const std::string party_to = party_at(to);

    std::string text = name + " ";
    if (sees_from && sees_to)
    {
        text += "moves";
        if (!party_from.empty())
            text += " from " + word + " " + party_from;
        if (!party_to.empty())
            text += " to " + word + " " + party_to;
    }
    else if (sees_from)
    {
        text += "suddenly disappears";
        if (!party_from.empty())
            text += " from " + word + " " + party_from;
    }
    else
    {
        text += "suddenly appears";
        if (!party_to.empty())
            text += " " + word + " " + party_to;
    }
    mpr_literal(text + "!", MSGCH_PLAIN);
}

bool fall_into_feature(const coord_def& old_pos, bool scramble_random, dungeon_feature_type feat)
{
    // Only liquids swallow the player; a fall onto any other feature is a
    // plain landing.
    if (!is_deep_liquid_feature(feat))
        return false;

    if (you.species == SP_MERFOLK && feat == DNGN_DEEP_WATER)
    {
        merfolk_start_swimming();
        return false;
    }
    if (feat != DNGN_LAVA && beogh_grants_water_walking())
        return false;

    const bool lava = feat == DNGN_LAVA;
    mpr(make_stringf("You fall into the %s!", lava ? "lava" : "water"));
    more_prompt(false);
    mesclr(false);

    if (lava)
    {
        const int res = player_res_fire();
        if (res <= 0)
        {
            mpr("The lava burns you to a cinder!");
            damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_LAVA);
        }
        else
        {
            mpr("The lava burns you!");
            damage_player((roll_dice(2, 50) + 10) / res, DEATH_SOURCE_NON_MONSTER, DEATH_LAVA);
        }
        expose_items_to_element(BEAM_MAGMA, 14);
        if (you.hp <= 0)
            return false;
    }

    const bool statue = you.attribute[ATTR_CURRENT_FORM] == 3;
    const int capacity = carrying_capacity(5);
    if (statue || capacity / 2 + random2(capacity / 2) <= you.burden)
        mpr(statue ? "You sink like a stone!"
                   : "You try to escape, but your burden drags you down!");
    else
    {
        coord_def escape(0, 0);
        if (scramble_random)
            escape = random_free_floor_near_player();
        else if (grid_distance(old_pos, you.pos()) == 1 && !monster_at(old_pos))
            escape = old_pos;

        if (in_bounds(escape) && !grid_dangerous_for_player(grd(escape)))
        {
            mpr("You manage to scramble free!");
            move_player_to_square(escape, true, false, true, false);
            if (lava)
                expose_items_to_element(BEAM_MAGMA, 14);
            return true;
        }
    }

    mpr("You drown...");
    damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, lava ? DEATH_LAVA : DEATH_WATER);
    return false;
}
