// The per-turn view redraw: the show grid around the player with its
// monster pass, the remembered map of the cells in sight, the text view and
// the tile pairs of the map view; the single-cell update, forgetting the
// remembered map, and the travel colours.
#include "view/view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "actions/stairs.h"
#include "config/options.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/noise.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "frontend/tilemcache.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "help/tutorial.h"
#include "help/tutorial_triggers.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/journal.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "tiledefs/tilewords.h"
#include "travel/travel.h"
#include "travel/travel_exclude.h"
#include "view/feature_display.h"
#include "view/map_colour.h"
#include "view/object_glyph.h"
#include "view/view_items_clouds.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10454 $");

// The show position of a map cell (the show grid's centre, the player's
// cell outside the arena, at the centre).
static coord_def _show_position(const coord_def& cell)
{
    return cell - show_grid_centre() + coord_def(ENV_SHOW_OFFSET, ENV_SHOW_OFFSET);
}

// The cell lies in the player's line-of-sight square.
static bool _in_los_square(const coord_def& cell)
{
    const coord_def offset = cell - show_grid_centre();
    return std::abs(offset.x) <= LOS_RADIUS && std::abs(offset.y) <= LOS_RADIUS;
}

// Puts a monster into the show grid: itself when the player perceives it,
// else, in shallow water without a cloud, the ripple of an unseen swimmer.
// True when it was placed as itself.
static bool _place_monster_in_show_grid(const monsters& mon)
{
    const coord_def cell = mon.pos();
    const coord_def show = _show_position(cell);
    if (player_can_perceive_monster(mon))
    {
        if (!mons_is_mimic(mon.type))
            keep_show_background(show.x, show.y);
        env.player_los_grid(show) = DNGN_START_OF_MONSTERS + mon.type;
        env.view_colours(show) = static_cast<uint16_t>(monster_display_flags(mon));
        return true;
    }
    if (grd(cell) == DNGN_SHALLOW_WATER && monster_flight_kind(mon) == 0 && cgrid(cell) == NO_CLOUD)
    {
        keep_show_background(show.x, show.y);
        env.player_los_grid(show) = DNGN_INVIS_EXPOSED;
        env.view_colours(show) = BLUE;
    }
    return false;
}

void show_clouds_in_view()
{
    int active = 0;
    for (int slot = 0; slot < MAX_LEVEL_CLOUDS && active < env.cloud_no; ++slot)
    {
        const cloud_record& cloud = env.cloud[static_cast<unsigned long>(slot)];
        if (cloud.type == CLOUD_NONE)
            continue;
        ++active;
        // In the arena the whole view window counts as seen: only the
        // clouds of the show grid's square have an entry there.
        if (player_sees_cell(cloud.pos) && _in_los_square(cloud.pos))
            place_cloud_in_view(slot);
    }
}

// A monster standing where the monster grid does not name it is entered
// there; a cell that names another monster is a broken level.
static void _repair_monster_grid(monsters& mon, int index)
{
    const coord_def pos = mon.pos();
    if (mgrd(pos) == index)
        return;
    mpr_literal(format_whole("monster %s (%d) at (%d, %d) was improperly placed.  Updating mgrd.",
                             mon.name(DESC_PLAIN, true).c_str(), index, pos.x, pos.y),
                MSGCH_ERROR);
    if (mgrd(pos) != NON_MONSTER)
        assertion_failed("mgrd(monster->pos()) == NON_MONSTER", __FILE__, __LINE__);
    mgrd(pos) = static_cast<uint16_t>(index);
}

void show_monsters_in_view(bool do_updates)
{
    const bool updates = do_updates && !yorel_state.arena;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        monsters& mon = menv[static_cast<unsigned long>(i)];
        if (!mon.alive() || !sees_target_index(mon, MHITYOU))
            continue;
        if (updates && (monster_is_asleep(mon) || monster_is_wandering(mon))
            && monster_notices_player(mon))
        {
            monster_event(mon, MEV_ALERT, MHITYOU, you.pos(), false);
            monster_shout(mon, false);
        }
        // The shout may have killed or moved it (a trap, a surfacing).
        if (!mon.alive() || !_in_los_square(mon.pos()))
            continue;
        _repair_monster_grid(mon, i);
        if (_place_monster_in_show_grid(mon))
        {
            monster_view_tile(mon.pos().x, mon.pos().y, i, true, false);
            holy_attitude_check(mon);
            orc_conversion_check(mon, false);
        }
    }
}

// Whether the tiles of this redraw go to the front end: not while the
// player rests, runs with a negative "travel_delay", or sleeps.
static bool _redraw_is_drawn()
{
    if (is_resting())
        return false;
    if (you.run_info.mode != 0 && options.travel_delay < 0)
        return false;
    return !you.asleep();
}

// The cell in sight is remembered with its object, colour and tiles.
static void _remember_cell(const coord_def& gc, const coord_def& ep, int object, int colour,
                           uint32_t fg, std::vector<coord_def>& newly_seen)
{
    set_remembered_cell(gc, object, static_cast<uint16_t>(colour));
    if (cell_changed(gc) || !cell_seen(gc))
        newly_seen.push_back(gc);
    set_cell_seen(gc);
    set_detected_item(gc, false);
    set_detected_monster(gc.x, gc.y, false);
    mcache_assign(env.tile_fg_memory(gc), fg);
    env.tile_bg_memory(gc) = tile_bg_view(ep.x, ep.y);
}

// A remembered cell out of sight in the text view.
static view_screen_cell _remembered_text_cell(const coord_def& gc)
{
    view_screen_cell v;
    v.glyph = remembered_glyph_at(gc.x, gc.y);
    v.colour = static_cast<unsigned short>(
        options.colour_map ? map_cell_colour(gc, options.item_colour, false) : DARKGREY);
    return v;
}

// The redraw's fixed buffers: the tile pairs of the map view (resized only
// when the view grows) and the cells first seen in this redraw.
static std::vector<tile_word_pair> view_tile_buffer;
static std::vector<coord_def> newly_seen_cells;

// One cell of the map view at screen position (column, row).
static void _draw_view_cell(const coord_def& gc, view_screen_cell& v, tile_word_pair& t, bool map,
                            int flash, bool hints = true)
{
    const coord_def ep = _show_position(gc);
    const bool in_square = _in_los_square(gc);

    if (hints && options.tutorial.events_left > 0 && in_bounds(gc) && in_square
        && env.player_los_grid(ep) != 0)
    {
        tutorial_cell_hints(gc);
    }

    if (!map_bounds(gc))
    {
        v.glyph = 0;
        v.colour = DARKGREY;
        glyph_tile_words(t.fg, t.bg, ' ', gc);
    }
    else if (!in_square)
    {
        v = _remembered_text_cell(gc);
        t = remembered_cell_words(gc);
    }
    else if (gc == you.pos() && !yorel_state.arena && !yorel_state.arena_suspended)
    {
        const int object = env.player_los_grid(ep);
        int colour = env.view_colours(ep);
        unsigned glyph = 0;
        cell_object_glyph(gc, object, &glyph, &colour, false);
        if (map)
        {
            // Remembered as any cell in sight is: a clean map keeps no
            // cloud or figure the player stands in.
            const uint32_t under = tile_fg_view(ep.x, ep.y);
            _remember_cell(gc, ep, object, colour,
                           options.clean_map ? strip_transient_vezaz(under) : under,
                           newly_seen_cells);
        }
        tile_fg_view(ep.x, ep.y) = player_tile_word();
        t.fg = tile_fg_view(ep.x, ep.y);
        t.bg = tile_bg_view(ep.x, ep.y);
        v.glyph = static_cast<unsigned>(you.glyph);
        v.colour = static_cast<unsigned short>(you.glyph_colour);
        if (you.swimming())
            v.colour = grd(gc) == DNGN_DEEP_WATER ? BLUE : CYAN;
    }
    else
    {
        const int object = view_grid_feature_at(ep);
        int colour = env.view_colours(ep);
        unsigned glyph = 0;
        cell_object_glyph(gc, object, &glyph, &colour, false);
        v.glyph = glyph;
        v.colour = static_cast<unsigned short>(colour);
        t.fg = tile_fg_view(ep.x, ep.y);
        t.bg = tile_bg_view(ep.x, ep.y);
        if (glyph != 0)
        {
            if (map)
            {
                const uint32_t fg = options.clean_map ? strip_transient_vezaz(t.fg) : t.fg;
                _remember_cell(gc, ep, object, colour, fg, newly_seen_cells);
                const int background = env.view_backgrounds(ep);
                if (options.clean_map && background != 0 && cell_seen(gc))
                {
                    int bg_colour = env.view_colours(ep);
                    unsigned bg_glyph = 0;
                    cell_object_glyph(gc, background, &bg_glyph, &bg_colour, false);
                    set_remembered_cell(gc, background, static_cast<uint16_t>(bg_colour));
                }
            }
        }
        else
        {
            v = _remembered_text_cell(gc);
            t = remembered_cell_words(gc);
        }
    }

    // A flash colours everything in sight for one redraw; a shown range
    // greys out what lies beyond it.
    if (flash && v.glyph)
        v.colour = static_cast<unsigned short>(player_sees_cell(gc) ? resolve_display_colour(flash)
                                                                    : DARKGREY);
    else if (options.shown_range > 0 && v.glyph)
    {
        const bool sees = player_sees_cell(gc);
        if (!sees || grid_distance(you.pos(), gc) > options.shown_range)
        {
            v.colour = DARKGREY;
            if (sees)
                t.bg |= BG_OUT_OF_RANGE;
        }
    }
}

// The travel exclusions learn of the cells first seen in this redraw.
static void _update_exclusions_seen()
{
    if (newly_seen_cells.empty())
        return;
    exclusion_los_update(newly_seen_cells);
    for (const coord_def& cell : newly_seen_cells)
        exclusion_los_update_cell(cell);
}

static void _redraw_dungeon_view(bool draw_it, bool do_updates)
{
    flush_pending_message();

    const int width = std::max(yorel_view.view_size.x, 0);
    const int height = std::max(yorel_view.view_size.y, 0);
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (view_tile_buffer.size() < cells)
        view_tile_buffer.resize(cells);
    std::fill(view_tile_buffer.begin(), view_tile_buffer.end(), tile_word_pair());

    vezaz_framework.clear_view_tags(VIEW_TAG_MONSTER_NAME);
    update_player_los();
    fill_view_background();
    mcache_release_unreferenced();

    env.view_colours.init(LIGHTGREY);
    env.view_backgrounds.init(0);

    place_items_in_view();
    show_clouds_in_view();
    show_monsters_in_view(do_updates);

    apply_ray_flags(true);
    vezaz_framework.clear_view_overlays();

    if (!draw_it)
        return;

    const bool cursor_was_shown = cursor_enabled();
    set_cursor_enabled(false);
    const bool map = level_allows_mapping();
    const bool draw = _redraw_is_drawn();
    const int flash = you.flash_colour ? you.flash_colour : view_tint_colour();

    if (yorel_view.view_buffer.size() < cells)
        yorel_view.view_buffer.resize(cells);
    newly_seen_cells.clear();
    size_t at = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col, ++at)
        {
            const coord_def gc = yorel_view.vgrdc + coord_def(col, row) - yorel_view.view_half;
            _draw_view_cell(gc, yorel_view.view_buffer[at], view_tile_buffer[at], map, flash);
        }

    _update_exclusions_seen();

    you.flash_colour = 0;
    // The view now shows this turn: until the turn moves on, a monster's
    // move updates only its two cells.
    you.last_view_update = you.num_turns;

    if (draw)
    {
        vezaz_framework.set_need_redraw();
        vezaz_framework.load_dungeon_view(view_tile_buffer.data(), yorel_view.vgrdc);
        vezaz_framework.update_inventory_panel();
    }

    set_cursor_enabled(cursor_was_shown);
}

bool view_update()
{
    if (you.num_turns > you.last_view_update)
    {
        _redraw_dungeon_view(true, false);
        return true;
    }
    return false;
}

void view_display_refresh::show_grid_cell(const coord_def& cell)
{
    if (cell == you.pos() || !map_bounds(cell) || !_in_los_square(cell))
        return;

    const coord_def show = _show_position(cell);
    env.player_los_grid(show) = grd(cell);
    env.view_colours(show) = 0;

    if (igrd(cell) != NON_ITEM)
        place_item_in_view(cell, show);

    const int slot = cgrid(cell);
    if (slot != NO_CLOUD && env.cloud[slot].type != CLOUD_NONE && env.cloud[slot].pos == cell)
        place_cloud_in_view(slot);

    const int index = mgrd(cell);
    if (index != NON_MONSTER && menv[static_cast<unsigned long>(index)].alive())
        _place_monster_in_show_grid(menv[static_cast<unsigned long>(index)]);

    // Not drawn: evaluating the glyph notes notable terrain.
    const int object = view_grid_feature_at(show);
    if (object)
    {
        unsigned glyph = 0;
        int colour = env.view_colours(show);
        cell_object_glyph(cell, object, &glyph, &colour, false);
    }
}

void view_display_refresh::view_cell(const coord_def& cell, const monsters* leaving)
{
    if (yorel_state.arena || yorel_state.arena_suspended || cell == you.pos() || !map_bounds(cell)
        || !_in_los_square(cell) || !player_sees_cell(cell))
        return;

    // The cell's show grid entry and words afresh, in the order of the full
    // redraw: the feature's background, the item, the cloud, the monster.
    const coord_def show = _show_position(cell);
    env.player_los_grid(show) = grd(cell);
    env.view_colours(show) = LIGHTGREY;
    env.view_backgrounds(show) = 0;
    fill_view_cell_background(show.x, show.y);
    if (igrd(cell) != NON_ITEM)
        place_item_in_view(cell, show);
    const int slot = cgrid(cell);
    if (slot != NO_CLOUD && env.cloud[slot].type != CLOUD_NONE && env.cloud[slot].pos == cell)
        place_cloud_in_view(slot);
    vezaz_framework.clear_view_tags_at(VIEW_TAG_MONSTER_NAME, cell);
    const int index = mgrd(cell);
    if (index != NON_MONSTER)
    {
        const monsters& mon = menv[static_cast<unsigned long>(index)];
        if (&mon != leaving && mon.alive() && sees_target_index(mon, MHITYOU)
            && _place_monster_in_show_grid(mon))
            monster_view_tile(cell.x, cell.y, index, true, false);
    }

    // No tutorial hints here: they may speak, and this runs between the
    // messages of whatever changed the cell.
    view_screen_cell v;
    tile_word_pair t;
    newly_seen_cells.clear();
    _draw_view_cell(cell, v, t, level_allows_mapping(), 0, false);
    _update_exclusions_seen();

    const coord_def at = cell - yorel_view.vgrdc + yorel_view.view_half;
    if (at.x >= 0 && at.y >= 0 && at.x < yorel_view.view_size.x && at.y < yorel_view.view_size.y)
    {
        const size_t i = static_cast<size_t>(at.y) * yorel_view.view_size.x + at.x;
        if (i < yorel_view.view_buffer.size())
            yorel_view.view_buffer[i] = v;
    }
    if (_redraw_is_drawn())
    {
        vezaz_framework.load_dungeon_cell(cell, t);
        vezaz_framework.set_need_redraw();
    }
}

void clear_remembered_map(bool clear_detected_items, bool clear_detected_monsters)
{
    for (rectangle_iterator ri(coord_def(0, 0), coord_def(GXM - 1, GYM - 1)); ri; ++ri)
    {
        const coord_def cell = *ri;
        // Nothing remembered: nothing to forget.
        if (!remembered_object_at(cell) || !remembered_glyph_at(cell.x, cell.y))
            continue;
        if (cell_remembers_item(cell))
            continue;
        if (!clear_detected_items && cell_detected_item(cell))
            continue;
        if (!clear_detected_monsters && cell_detected_monster(cell))
            continue;
        if (cell_mapped(cell) && !cell_detected_monster(cell))
            continue;

        const bool seen = cell_seen(cell);
        const bool mapped = cell_mapped(cell);
        set_map_cell_object(cell, seen || mapped ? grd(cell) : 0);
        set_detected_monster(cell.x, cell.y, false);
        set_detected_item(cell, false);

        if (mapped)
        {
            unsigned glyph = 0;
            int colour = 0;
            feature_glyph_and_colour(grd(cell), glyph, colour);
            uint32_t fg = 0, bg = 0;
            glyph_tile_words(fg, bg, glyph, cell);
            mcache_assign(env.tile_fg_memory(cell), fg);
            env.tile_bg_memory(cell) = bg;
        }
        else
        {
            mcache_assign(env.tile_fg_memory(cell), 0);
            env.tile_bg_memory(cell) =
                seen ? cell_tile_index(cell.x, cell.y,
                                       static_cast<unsigned>(feature_glyph(grd(cell))))
                     : static_cast<uint32_t>(feature_tile(DNGN_UNSEEN, cell.x, cell.y));
        }
    }
}

void reset_travel_colours(std::vector<coord_def>& features)
{
    features.clear();
    find_travel_path(you.pos(), nullptr, nullptr, &features);
    put_god_altars_first(features);
}

void view_display_refresh::forget_cell(const coord_def& where)
{
    env.remembered_map(where) = remembered_cell();
    vezaz_framework.update_minimap_cell(where.x, where.y);
    mcache_assign(env.tile_fg_memory(where), 0);
    env.tile_bg_memory(where) = feature_tile(grd(where), where.x, where.y);
}

void view_display_refresh::whole_screen()
{
    if (!yorel_state.need_save)
    {
        clear_screen();
        return;
    }

    redraw_status_frame();
    you.redraw_hp = you.redraw_mp = true;
    you.redraw_str = you.redraw_int = you.redraw_dex = true;
    you.redraw_experience = you.redraw_armour_class = you.redraw_evasion = true;
    you.redraw_weapon = you.redraw_quiver = true;
    set_redraw_status(0x7F7F03);
    redraw_status_panel();

    if (options.delay_message_clear)
        mesclr(true);

    // The level-entry update would otherwise take a journal note.
    const bool notes = notes_active();
    set_notes_active(false);
    note_level_entry();
    redraw_turn_counter();
    set_notes_active(notes);

    redraw_dungeon_view(true, false);
}

void view_display_refresh::dungeon_view(bool draw_it, bool do_updates)
{
    _redraw_dungeon_view(draw_it, do_updates);
}

bool view_display_refresh::deferred_view() { return view_update(); }
