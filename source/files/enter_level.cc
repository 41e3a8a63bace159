// The level change: storing the level being left, reading or building the
// destination, placing the player and the followers, and visits to other
// stored levels.
#include "files/enter_level.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

#include "actions/delay.h"
#include "actions/delay_completion.h"
#include "actions/environment_effects.h"
#include "actions/stairs.h"
#include "config/files.h"
#include "dungeon_rules/annotations.h"
#include "dungeon_rules/terrain_change.h"
#include "dungeon_rules/transit.h"
#include "files/level_files.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "files/tag_file.h"
#include "files/tags_dungeon.h"
#include "foundation/FixVec.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/display_effects.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "item_rules/item_leaving.h"
#include "items/items.h"
#include "levelgen/dungeon.h"
#include "levelgen/maps.h"
#include "levelgen/mon_pick.h"
#include "magic/level_catch_up.h"
#include "monster_rules/mon_teleport.h"
#include "monster_rules/mon_turn.h"
#include "monsters/mon_setup.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/place_stats.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player_rules/player_move.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/level_look.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"
#include "world/tile_flavour.h"

REVISION("$Rev: 10455 $");

static void build_new_level() { generate_level(you.your_level, you.level_type); }
void (*new_level_builder)() = build_new_level;

int arrival_feature(int taken, int old_level_type, bool& nearest)
{
    nearest = true;
    switch (taken)
    {
    case DNGN_EXIT_PANDEMONIUM:
        nearest = false;
        return DNGN_ENTER_PANDEMONIUM;
    case DNGN_EXIT_ABYSS:
        nearest = false;
        return DNGN_ENTER_ABYSS;
    case DNGN_EXIT_HELL:
        return DNGN_ENTER_HELL;
    case DNGN_ENTER_HELL:
        return DNGN_EXIT_HELL;
    case DNGN_EXIT_PORTAL_VAULT:
        return DNGN_EXIT_PORTAL_VAULT;
    default:
        break;
    }
    if (is_hatch_feature(taken)
        && (old_level_type == LEVEL_LABYRINTH || old_level_type == LEVEL_PORTAL_VAULT))
        return DNGN_EXIT_PORTAL_VAULT;
    if (taken >= 82 && taken <= 85)
        return taken + 4;
    if (taken >= 86 && taken <= 89)
        return taken - 4;
    if (taken >= 130 && taken <= 149)
        return taken - 20;
    if (taken >= 110 && taken <= 129)
        return taken + 20;
    if (is_hell_gate_feature(taken))
        return player_in_hell_branch() ? static_cast<int>(DNGN_STONE_STAIRS_UP_I) : taken;
    if (taken == DNGN_ENTER_PORTAL_VAULT)
        return DNGN_STONE_ARCH;
    if (taken == DNGN_ENTER_LABYRINTH)
        return DNGN_ENTER_LABYRINTH;
    nearest = false;
    return DNGN_FLOOR;
}

// A Pandemonium level's map may wall in floor from which no walk leads to
// an exit or a gate onwards. The arrival, a random floor cell, takes only
// cells from which one does, drawn in the order of the usual search around
// the old position, so that on a level without such floor the cell and the
// draws are those of the usual search. None at all leaves it to that search.
coord_def pandemonium_arrival(int x, int y)
{
    auto walkable = [](int feat)
    {
        if (grid_is_shut_door(feat) || is_trap_feature(feat, true))
            return true;
        return !grid_is_solid(feat) && !is_deep_liquid_feature(feat);
    };
    FixedArray<bool, GXM, GYM> leads_on;
    leads_on.init(false);
    std::vector<coord_def> queue;
    for (int cy = 0; cy < GYM; ++cy)
        for (int cx = 0; cx < GXM; ++cx)
            if (grd[cx][cy] == DNGN_EXIT_PANDEMONIUM || grd[cx][cy] == DNGN_TRANSIT_PANDEMONIUM)
            {
                leads_on[cx][cy] = true;
                queue.emplace_back(cx, cy);
            }
    for (size_t head = 0; head < queue.size(); ++head)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const coord_def n(queue[head].x + dx, queue[head].y + dy);
                if (in_bounds(n) && !leads_on(n) && walkable(grd(n)))
                {
                    leads_on(n) = true;
                    queue.push_back(n);
                }
            }

    auto offset = [](int n) { return n % 2 ? (n + 1) / 2 : -((n + 1) / 2); };
    const coord_def origin = in_bounds(x, y) ? coord_def(x, y) : coord_def(0, 0);
    coord_def taken(0, 0);
    int count = 0;
    for (int m = 0; m < GXM; ++m)
        for (int n = 0; n < GYM; ++n)
        {
            const int cx = (origin.x + offset(m) + GXM) % GXM;
            const int cy = (origin.y + offset(n) + GYM) % GYM;
            if (grd[cx][cy] == DNGN_FLOOR && leads_on[cx][cy] && one_chance_in(++count))
                taken = coord_def(cx, cy);
        }
    return count ? taken : find_arrival_position(DNGN_FLOOR, x, y, false);
}

static void remove_all_clouds()
{
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type != CLOUD_NONE)
            delete_cloud(i);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            cgrid[x][y] = NO_CLOUD;
}

static void mark_all_status_dirty()
{
    you.redraw_hp = you.redraw_mp = you.redraw_str = you.redraw_int = you.redraw_dex = true;
    you.redraw_experience = you.redraw_armour_class = you.redraw_evasion = true;
    you.redraw_status_bits = 0x7F7F03;
}

void gather_followers()
{
    const bool accepted = you.level_type == LEVEL_DUNGEON || you.level_type == LEVEL_PANDEMONIUM;
    int thralls = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = you.pos() + coord_def(dx, dy);
            if ((dx == 0 && dy == 0) || !in_bounds(c) || mgrd(c) == NON_MONSTER)
                continue;
            monsters& mon = menv[mgrd(c)];
            if (monster_is_peaceful(mon) && !monster_is_not_mindless(mon))
                ++thralls;
            if (mon.type == MONS_PLAYER_GHOST && mon.hp < mon.max_hp / 2)
            {
                if (player_can_perceive_monster(mon))
                    mpr("The ghost fades into the shadows.");
                teleport_monster(mon, true);
            }
        }
    if (accepted)
    {
        if (thralls > 0)
            mprf_channel(MSGCH_PLAIN, "Your mindless thrall%s stay%s behind.",
                         thralls > 1 ? "s" : "", thralls > 1 ? "" : "s");
        level_id destination = current_level_id();
        if (you.game_direction == 0)
            destination.depth = 1;
        FixedArray<bool, GXM, GYM> visited;
        visited.init(false);
        std::vector<coord_def> current{you.pos()}, next;
        while (!current.empty())
        {
            for (const coord_def& from : current)
                for (int x = from.x - 1; x <= from.x + 1; ++x)
                    for (int y = from.y - 1; y <= from.y + 1; ++y)
                    {
                        const coord_def c(x, y);
                        if (!in_bounds(c) || visited(c))
                            continue;
                        visited(c) = true;
                        if (c == you.pos() || mgrd(c) == NON_MONSTER)
                            continue;
                        monsters& mon = menv[mgrd(c)];
                        if (!mon.alive() || !(mon.flags & MF_TAKING_STAIRS))
                            continue;
                        // The follower lives on in transit: its slot is
                        // freed without the events of a death (a unique
                        // stays placed, a royal jelly leaves the walls
                        // alone). A hold it had on the player ends, since
                        // its index does not survive the trip.
                        add_monster_to_transit(destination, mon);
                        monster_destroy_inventory(mon);
                        update_mesmeriser(mon, true);
                        monster_cleanup(mon);
                        next.push_back(c);
                    }
            current.swap(next);
            next.clear();
        }
    }
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive())
            menv[i].flags &= ~MF_TAKING_STAIRS;
}

// Resets the fields that say a level change is under way, on every way out.
struct entering_level_scope
{
    ~entering_level_scope()
    {
        you.entry_stair = static_cast<dungeon_feature_type>(0);
        you.entering_level = false;
    }
};

static void read_stored_level(const std::vector<unsigned char>& content, const std::string& path)
{
    read_level_file_bytes(content, path);
    link_items();
    mark_all_status_dirty();
}

static void close_gates_behind_the_orb()
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const int feat = grd[x][y];
            if (is_special_area_entrance(feat))
            {
                grd[x][y] = DNGN_STONE_ARCH;
                env.markers.remove_markers_at(coord_def(x, y), MARKER_ANY);
            }
        }
}

// While stairs are repelled, the staircase the player arrives on may slide
// away from under him; on an even chance the repelling then ends.
static void repel_arrival_stairs(int stair_taken)
{
    if (!you.duration[DUR_REPEL_STAIRS_MOVE] && !you.duration[DUR_REPEL_STAIRS_CLIMB])
        return;
    const int feat = grd(you.pos());
    if (feat == DNGN_ENTER_SHOP || grid_stair_direction(feat) == CMD_NO_CMD
        || grid_stair_direction(stair_taken) == CMD_NO_CMD)
    {
        return;
    }
    // Named before the staircase moves.
    const std::string name = describe_feature_at(you.pos(), false, DESC_CAP_THE, false, false);
    const std::string verb = stair_climb_verb(feat);
    if (coinflip() && move_feature_nearby(you.pos(), coord_def(), false))
    {
        mpr_literal(format_whole("%s slides away from you right after you %s through it!",
                                 name.c_str(), verb.c_str()));
    }
    if (coinflip())
    {
        mpr_literal(format_whole("%s settles down.", name.c_str()));
        you.duration[DUR_REPEL_STAIRS_MOVE] = 0;
        you.duration[DUR_REPEL_STAIRS_CLIMB] = 0;
    }
}

bool enter_level(int stair_taken, load_mode_type load_mode, int old_level_type, int old_depth,
                 int old_branch)
{
    // 1-3.
    you.entry_stair = static_cast<dungeon_feature_type>(stair_taken);
    you.entering_level = true;
    entering_level_scope entering;
    const bool full_arrival = load_mode != LOAD_RESTORED_GAME && load_mode != LOAD_VISITOR;
    const bool visiting = load_mode == LOAD_VISITOR;
    clear_last_step();
    bool new_level = false;
    you.last_clicked_grid = coord_def(0, 0);

    // 4-5. A file left by an earlier character of the same name is never
    // read as this character's level.
    const std::string path =
        level_file_name(you.your_name, you.your_level, you.branch, you.level_type, false);
    if ((old_level_type == LEVEL_DUNGEON && you.level_type == LEVEL_DUNGEON)
        || (load_mode == LOAD_NEW_GAME && you.game_direction != 0))
    {
        if (!existing_levels.count(current_level_id()))
        {
            remove_family_file(path);
            existing_levels.insert(current_level_id());
        }
    }

    // 6-8.
    you.prev_targ = MHITNOT;
    you.prev_grd_targ = coord_def(0, 0);
    if (full_arrival)
        remove_all_clouds();
    dungeon_event_dispatcher.clear();

    // 9. The level being left is stored under its old identity, beside its
    // file until the new level has been read: a refused level file then ends
    // the game with the old level as the last save had it.
    std::string pending_level;
    if (load_mode == LOAD_ENTER_LEVEL && old_depth != -1)
    {
        gather_followers();
        if (old_level_type == LEVEL_DUNGEON || old_level_type != you.level_type)
            pending_level = write_pending_level_file(old_depth, old_level_type, old_branch);
    }
    if (pending_level == path + ".pending")
    {
        commit_pending_level_file(pending_level);
        pending_level.clear();
    }

    // 10. Items left behind on a special level are lost with it.
    if (full_arrival && old_level_type != LEVEL_DUNGEON && old_level_type != NUM_LEVEL_AREA_TYPES)
    {
        for (int i = 0; i < MAX_ITEMS; ++i)
            if (is_valid_item(mitm[i]) && mitm[i].pos != coord_def(-1, -1))
                item_was_lost(mitm[i]);
    }

    // 11-12.
    if (!visiting)
    {
        display_effects->clear_minimap();
        display_effects->load_dungeon_view(yorel_view.vgrdc);
    }
    env.player_los_grid.init(0);

    // 13.
    // While the family is open, the level's staged copy is its current state.
    // A FIFO, a device or a giant file in its place is a damaged save: it
    // ends the game by name, with the level being left not yet committed.
    // The file is read whole and its tags from memory.
    kept_file_buffer buffer;
    std::vector<unsigned char>& content = buffer.bytes;
    const safe_read_result opened =
        read_file_safely(family_read_path(path), MAX_FAMILY_FILE_BYTES, content);
    const bool stored = opened.ok();
    if (!stored && opened.status != safe_read_status::missing)
        end_program(EXIT_SAVE_ERROR, false, "\nLevel file refused: %s\n", opened.error.c_str());
    if (stored)
        read_stored_level(content, path);
    if (!pending_level.empty())
        commit_pending_level_file(pending_level);
    if (!stored)
    {
        ASSERT(load_mode != LOAD_VISITOR);
        env.turns_on_level = -1;
        if (you.game_direction == 0 && you.level_type == LEVEL_DUNGEON)
        {
            you.your_level = 0;
            you.game_direction = 1;
        }
        // A dungeon level built now is one of this game's levels, however
        // the player came (a level first reached from the Abyss, Pandemonium
        // or a wizard's level travel included): a later arrival from another
        // dungeon level must read its file, not take it for a stale one.
        if (you.level_type == LEVEL_DUNGEON)
            existing_levels.insert(current_level_id());
        set_level_wall_floor();
        clear_tile_flavour();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map[x][y] = remembered_cell();
        new_level_builder();
        new_level = true;
        // A restored game whose level file is gone gets a new level: the
        // player is told, and stands on the floor nearest the old place
        // rather than wherever the new level has rock there.
        if (load_mode == LOAD_RESTORED_GAME)
        {
            mprf_channel(MSGCH_WARN, "The level file %s was missing: this level was built anew.",
                         path.c_str());
            you.move_to_pos(find_arrival_position(DNGN_FLOOR, you.pos().x, you.pos().y, true));
            if (mgrd(you.pos()) != NON_MONSTER)
                teleport_monster(menv[mgrd(you.pos())], true, true);
        }
        if ((you.your_level > 1 || you.level_type != LEVEL_DUNGEON) && one_chance_in(3))
            load_bones_ghosts();
        env.sanctuary_pos = coord_def(-1, -1);
        env.sanctuary_time = 0;
        env.turns_on_level = 0;
    }

    // 14-15.
    if (load_mode == LOAD_NEW_GAME)
        new_level = true;
    if (you.game_direction == 2 && you.level_type != LEVEL_PANDEMONIUM)
        close_gates_behind_the_orb();

    // 16.
    if (full_arrival)
    {
        remove_all_clouds();
        coord_def arrival(45, 35);
        if (you.level_type != LEVEL_ABYSS)
        {
            bool nearest = true;
            const int feature = arrival_feature(stair_taken, old_level_type, nearest);
            arrival = you.level_type == LEVEL_PANDEMONIUM && feature == DNGN_FLOOR
                          ? pandemonium_arrival(you.pos().x, you.pos().y)
                          : find_arrival_position(feature, you.pos().x, you.pos().y, nearest);
        }
        you.move_to_pos(arrival);
    }

    // 17-18.
    display_effects->centre_view_on(you.pos(), !visiting);
    if (full_arrival && mgrd(you.pos()) != NON_MONSTER)
        teleport_monster(menv[mgrd(you.pos())], true, true);

    // 19.
    if (load_mode == LOAD_ENTER_LEVEL)
    {
        if (you.level_type == LEVEL_DUNGEON || you.level_type == LEVEL_PANDEMONIUM)
            place_followers();
        place_transiting_monsters();
        place_transiting_items();
    }

    // 20-22.
    if (!visiting)
    {
        reset_trackers_for_new_level(true);
        level_look->level_entered(new_level);
    }
    mark_all_status_dirty();
    if (!visiting)
        dungeon_event_dispatcher.notify_event(DET_ENTERING_LEVEL);

    // 23.
    if (load_mode == LOAD_ENTER_LEVEL)
    {
        if (new_level)
            show_placed_map_welcomes();
        env.markers.activate_all_markers(true);
        // A stored level is only simulated from the moment the player left.
        if (env.elapsed_time != 0 && !new_level)
            catch_up_level(you.elapsed_time - env.elapsed_time);
        int cost = you.species == SP_CENTAUR ? 15 : player_movement_speed();
        if (new_level)
            cost /= 2;
        cost -= diminishing_value(player_stealth(), 50, 50, 150, 150) / 10;
        if (cost > 0)
        {
            you.time_taken = cost;
            redraw_dungeon_view(true, false);
            run_monster_turns();
        }
    }

    // 24.
    if (full_arrival)
        write_level_file(you.your_level, you.level_type, you.branch);

    // 25.
    rebuild_environment_seeds();
    load_vault_monster_list();
    load_feature_short_descs();

    // 26.
    if (!visiting)
    {
        show_arrival_annotation();
    }

    // 27-28.
    if (full_arrival)
    {
        place_statistics visit;
        // A labyrinth or the Abyss is a place of its own on every arrival,
        // even from one of its kind (a labyrinth entrance a wizard made in
        // a labyrinth): each new one is a visit as well as a level seen.
        const bool fresh_place =
            new_level && (you.level_type == LEVEL_LABYRINTH || you.level_type == LEVEL_ABYSS);
        if (load_mode == LOAD_NEW_GAME
            || (load_mode == LOAD_ENTER_LEVEL
                && (old_branch != you.branch || old_level_type != you.level_type || fresh_place)))
            ++visit.num_visits;
        if (new_level)
            ++visit.levels_seen;
        you.global_statistics += visit;
        you.global_statistics.assert_valid();
        place_statistics& here = current_place_statistics();
        here += visit;
        here.assert_valid();
    }
    if (new_level)
        you.attribute[ATTR_ABYSS_ENTOURAGE] = 0;

    // 29.
    if (!visiting)
        dungeon_event_dispatcher.notify_event(DET_ENTERED_LEVEL);

    // 30.
    if (load_mode == LOAD_ENTER_LEVEL)
    {
        repel_arrival_stairs(stair_taken);
        handle_interrupted_swap(true, false, false);
        forget_swap_back_if_armed_form();
    }
    update_player_los();
    return new_level;
}

void load_level_as_visitor(const level_id& level)
{
    you.branch = static_cast<branch_type>(level.branch);
    you.your_level = level.absolute_depth();
    you.level_type = static_cast<level_kind_type>(level.level_type);
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_VISITOR, level.level_type,
                static_cast<int8_t>(level.absolute_depth() & 0xFF), level.branch);
    update_player_los();
}

bool run_on_level(const level_id& level, bool save_and_return, bool (*callback)())
{
    ASSERT(is_existing_level(level));
    const level_id home = current_level_id();
    const bool away = level != home;
    if (away)
    {
        if (save_and_return)
            write_level_file(you.your_level, you.level_type, you.branch);
        you.branch = static_cast<branch_type>(level.branch);
        you.your_level = level.absolute_depth();
        you.level_type = static_cast<level_kind_type>(level.level_type);
        enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_VISITOR, LEVEL_DUNGEON,
                    static_cast<int8_t>(home.absolute_depth() & 0xFF), home.branch);
    }
    const bool result = callback();
    if (away)
    {
        write_level_file(you.your_level, you.level_type, you.branch);
        if (save_and_return)
            load_level_as_visitor(home);
    }
    return result;
}

bool run_on_every_level(bool (*callback)())
{
    const level_id home = current_level_id();
    bool result = callback();
    write_level_file(home.absolute_depth(), home.level_type, home.branch);
    for (int depth = 0; depth < 50; ++depth)
        for (int branch = 0; branch < NUM_BRANCHES; ++branch)
        {
            level_id id;
            id.branch = branch;
            id.depth = subdungeon_depth(branch, depth);
            id.level_type = LEVEL_DUNGEON;
            if (is_existing_level(id) && id != home && run_on_level(id, false, callback))
                result = true;
        }
    load_level_as_visitor(home);
    return result;
}
