// The glyph and colour of a display object at a cell: the colour rules of
// the map view, the stair emphasis, items and monsters in menus and
// messages, remembered cells and what the screen shows now.
#include "view/object_glyph.h"

#include <cstdlib>

#include "combat/melee.h"
#include "config/options.h"
#include "dungeon_rules/overmap.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "magic/spells3.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "travel/travel.h"
#include "travel/travel_exclude.h"
#include "view/feature_display.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10512 $");

int stair_emphasis_colour(const coord_def& cell, int feature, int plain_colour, int emphasis_colour)
{
    const dungeon_feature_type feat = static_cast<dungeon_feature_type>(feature);
    if (is_stair(feat) && !stair_destination_known(cell)
        && (you.your_level != 0 || grid_stair_direction(feature) == CMD_GO_DOWNSTAIRS)
        && you.branch != BRANCH_VESTIBULE_OF_HELL)
    {
        return emphasis_colour;
    }
    return plain_colour;
}

// For a mesmerised player: some mesmeriser (the first, in list order, for
// which it holds) is farther from the cell than from the player, so the
// player is pulled away from the cell.
static bool mesmerisers_draw_away_from(const coord_def& cell)
{
    if (!you.duration[DUR_MESMERISED])
        return false;
    for (int index : you.mesmerisers)
    {
        if (index < 0 || index >= MAX_MONSTERS)
            continue;
        const coord_def where = menv[index].pos();
        if (grid_distance(you.pos(), where) < grid_distance(cell, where))
            return true;
    }
    return false;
}

// The colour of a sanctuary cell, drawn anew each time from the game's
// generator.
static int sanctuary_colour(const coord_def& cell)
{
    if (env.remembered_map(cell).flags & MAP_SANCTUARY_1)
        return YELLOW;
    // The other cells: 3/4 white, 1/6 light cyan, 1/12 light grey.
    if (!one_chance_in(4))
        return WHITE;
    if (!one_chance_in(3))
        return LIGHTCYAN;
    return LIGHTGREY;
}

// The low byte of a terrain, item or cloud object's colour, by the first
// rule that applies. The rules that ask about the cell apply only at a real
// one: (0, 0) draws an object in a menu or message.
static int cell_colour(const coord_def& cell, int object, const feature_display_row& row,
                       int colour, int flags)
{
    const bool real_cell = cell != coord_def(0, 0);
    const bool terrain = object < NUM_REAL_FEATURES;
    if (real_cell)
    {
        if (is_stair_or_hatch_feature(object) && is_exclude_root(cell))
        {
            return options.tc_excluded;
        }
        if (object >= 31 && mesmerisers_draw_away_from(cell))
            return DARKGREY;
        if (terrain && object >= 31 && cell_in_sanctuary(cell))
            return sanctuary_colour(cell);
        if (terrain && cell_is_bloody(cell) && !is_stair_or_altar_feature(grd(cell))
            && !is_trap_feature(grd(cell)))
        {
            return RED;
        }
        if (terrain && env.grid_colours(cell))
            return env.grid_colours(cell);
    }

    if (row.colour)
        colour = row.colour;
    if (row.emphasis_colour && row.emphasis_colour != row.colour)
        colour = stair_emphasis_colour(cell, object, colour, flags | row.emphasis_colour) & 0xff;
    return colour;
}

void cell_object_glyph(const coord_def& cell, int object, unsigned* glyph, int* colour, bool magic)
{
    ASSERT(glyph != nullptr && "ch != NULL");
    if (object >= NUM_FEATURE_DISPLAY_ROWS)
    {
        ASSERT(object >= DNGN_START_OF_MONSTERS);
        *glyph = static_cast<unsigned>(monster_glyph(object - DNGN_START_OF_MONSTERS));
    }
    else
    {
        const feature_display_row& row = feature_display_entry(object);
        *glyph = static_cast<unsigned>(magic ? row.magic_glyph : row.glyph);
        if (colour)
        {
            const int flags = *colour & 0xff00;
            int low = cell_colour(cell, object, row, *colour & 0xff, flags);
            if (object < NUM_REAL_FEATURES && cell != coord_def(0, 0) && inside_halo(cell)
                && ((object >= DNGN_FLOOR && object <= 69) || object == DNGN_UNDISCOVERED_TRAP))
            {
                low = YELLOW;
            }
            *colour = flags | (low & 0xff);
        }
        if (cell != coord_def(0, 0) && (row.flags & FFT_NOTABLE))
            seen_notable_thing(static_cast<dungeon_feature_type>(object), cell);
    }
    if (colour)
        *colour = resolve_display_colour(*colour);
}

int monster_display_flags(const monsters& mon)
{
    int colour = has_enchantment(mon, ENCH_BERS) ? RED : mon.colour;
    if (monster_has_friendly_attitude(mon))
        colour |= CFLAG_FRIEND_BRAND;
    else if (monster_is_neutral(mon))
        colour |= CFLAG_NEUTRAL_BRAND;
    else if (options.stab_brand && monster_stab_helpless(mon))
        colour |= CFLAG_STAB_BRAND;
    else if (options.may_stab_brand && monster_stab_distracted(mon))
        colour |= CFLAG_MAY_STAB_BRAND;
    else if (monster_is_stationary(mon))
    {
        if (options.feature_item_brand && grid_stair_direction(grd(mon.pos())) != CMD_NO_CMD)
            colour |= CFLAG_FEATURE_ITEM_BRAND;
        else if (options.heap_brand && igrd(mon.pos()) != NON_ITEM && !yorel_state.arena)
            colour |= CFLAG_HEAP_BRAND;
    }

    // An invisible monster that a light shows up is only a dark shape.
    if (!player_see_invisible() && has_enchantment(mon, ENCH_INV) && mon.backlit(true))
        return DARKGREY;
    return colour;
}

void monster_glyph_and_colour(const monsters& mons, unsigned& glyph, int& colour)
{
    colour = monster_display_flags(mons);
    cell_object_glyph(coord_def(0, 0), DNGN_START_OF_MONSTERS + mons.type, &glyph, &colour, false);
}

unsigned terrain_glyph_at(const coord_def& cell)
{
    unsigned glyph = 0;
    int colour = 0;
    cell_object_glyph(cell, grd(cell), &glyph, &colour, false);
    return glyph;
}

unsigned screen_glyph_at(const coord_def& cell)
{
    const coord_def show = cell - show_grid_centre() + coord_def(ENV_SHOW_OFFSET, ENV_SHOW_OFFSET);
    const int object = view_grid_feature_at(show);
    if (!object)
        return remembered_glyph_at(cell.x, cell.y);
    int colour = env.view_colours(show);
    unsigned glyph = 0;
    cell_object_glyph(cell, object, &glyph, &colour, false);
    return glyph;
}

unsigned screen_glyph_at(int x, int y) { return screen_glyph_at(coord_def(x, y)); }

static void add_glyph(formatted_text& ft, unsigned glyph, int colour)
{
    const int last_colour = formatted_text_last_colour(ft);
    formatted_text_set_colour(ft, colour);
    formatted_text_add_text(ft, glyph_to_string(glyph));
    formatted_text_set_colour(ft, last_colour);
}

void formatted_text_add_monster_glyph(formatted_text& ft, const monsters& mons)
{
    unsigned glyph = 0;
    int colour = LIGHTGREY;
    monster_glyph_and_colour(mons, glyph, colour);
    add_glyph(ft, glyph, colour);
}

void formatted_text_add_item_glyph(formatted_text& ft, const item_record& item)
{
    unsigned glyph = 0;
    int colour = LIGHTGREY;
    get_item_glyph(item, glyph, colour);
    add_glyph(ft, glyph, colour);
}
