// The item and cloud passes of the view redraw, the view's tint and the
// glyph kinds by name.
#include "view/view_items_clouds.h"

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilepick-view.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10459 $");

// The special wield effect of the item that darkens its surroundings.
static constexpr int WIELD_EFFECT_SHADOW = 50;

// The show position of a map cell: its offset from the show grid's centre
// cell (the player's, or the arena's sight rectangle's middle) plus the
// centre of the show grid.
static coord_def _show_position(const coord_def& cell)
{
    return cell - show_grid_centre() + coord_def(ENV_SHOW_OFFSET, ENV_SHOW_OFFSET);
}

void keep_show_background(int i, int j)
{
    const coord_def show(i, j);
    if (env.view_backgrounds(show) == 0)
        env.view_backgrounds(show) = env.player_los_grid(show);
}

void place_item_in_view(const coord_def& cell, const coord_def& show)
{
    const int top = igrd(cell);
    const item_record& item = mitm[static_cast<unsigned long>(top)];
    const int feat = grd(cell);
    if (options.feature_item_brand && is_stair_or_altar_feature(feat))
        env.view_colours(show) |= CFLAG_FEATURE_ITEM_BRAND;
    else if (options.trap_item_brand && is_trap_feature(feat))
        env.view_colours(show) |= CFLAG_TRAP_ITEM_BRAND;
    else
    {
        int colour = item.colour;
        if (feat == DNGN_SHALLOW_WATER)
        {
            colour = env.grid_colours(cell);
            if (!colour)
                colour = CYAN;
        }
        if (item.link != NON_ITEM && !yorel_state.arena)
            colour |= CFLAG_HEAP_BRAND;
        env.view_colours(show) = static_cast<uint16_t>(colour);
        env.player_los_grid(show) = item_display_object(item);
    }
    if (is_stair_or_gate(static_cast<dungeon_feature_type>(feat)))
        mark_item_under(show.x, show.y, top);
    else
        place_item_tile(show.x, show.y, top);
}

// The walk covers the show grid's square around its own centre: in the
// arena the spectator stands off the map while the monsters act, and the
// cells around that place lie outside the grid.
void place_items_in_view()
{
    for (radius_iterator ri(show_grid_centre(), LOS_RADIUS, true, false, false); ri; ++ri)
    {
        const coord_def cell = *ri;
        const coord_def show = _show_position(cell);
        const int top = igrd(cell);
        if (top == NON_ITEM || env.player_los_grid(show) == 0)
            continue;

        place_item_in_view(cell, show);
    }
}

// The colour of a cloud; old fire and cold clouds flicker, poison and the
// two element colours change at every redraw.
static int _cloud_colour(const cloud_record& cloud)
{
    switch (cloud.type)
    {
    case CLOUD_FIRE:
        if (cloud.decay <= 20)
            return RED;
        if (cloud.decay <= 40)
            return LIGHTRED;
        if (one_chance_in(4))
            return RED;
        if (one_chance_in(4))
            return LIGHTRED;
        return YELLOW;
    case CLOUD_STINK:
        return GREEN;
    case CLOUD_COLD:
        if (cloud.decay <= 20)
            return BLUE;
        if (cloud.decay <= 40)
            return LIGHTBLUE;
        if (one_chance_in(4))
            return BLUE;
        if (one_chance_in(4))
            return LIGHTBLUE;
        return WHITE;
    case CLOUD_POISON:
        return one_chance_in(3) ? LIGHTGREEN : GREEN;
    case CLOUD_BLACK_SMOKE:
    case CLOUD_MIASMA:
        return DARKGREY;
    case CLOUD_BLUE_SMOKE:
        return LIGHTBLUE;
    case CLOUD_PURP_SMOKE:
        return MAGENTA;
    case CLOUD_MIST:
        return ETC_MIST;
    case CLOUD_CHAOS:
        return ETC_RANDOM;
    default:
        return LIGHTGREY;
    }
}

void place_cloud_in_view(int cloud_index)
{
    const cloud_record& cloud = env.cloud[static_cast<unsigned long>(cloud_index)];
    const coord_def show = _show_position(cloud.pos);
    const int colour = _cloud_colour(cloud);
    keep_show_background(show.x, show.y);
    env.player_los_grid(show) = DNGN_CLOUD;
    env.view_colours(show) = static_cast<uint16_t>(colour);
    place_cloud_tile(show.x, show.y, cloud.type, cloud.decay);
}

int view_tint_colour()
{
    if (you.wield_effect == WIELD_EFFECT_SHADOW)
        return DARKGREY;
    if (you.duration[DUR_BERSERKER])
        return RED;
    return 0;
}
