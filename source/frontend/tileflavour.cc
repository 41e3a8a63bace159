// The look of a level's tiles in the window: the set-up of a level's tiles
// when it is entered, the remembered words made again for a level file saved
// without its tiles, and the front end's answers to the level look table.
#include "frontend/tileflavour.h"

#include "foundation/version.h"
#include "frontend/tiledoll.h"
#include "frontend/tilemcache.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilepick.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "tiledefs/tilewords.h"
#include "travel/travel.h"
#include "world/env.h"
#include "world/feature_table.h"
#include "world/level_look.h"
#include "world/map_knowledge.h"
#include "world/tile_flavour.h"

REVISION("$Rev: 10804 $");

void init_level_vezaz(bool new_level)
{
    vezaz_framework.clear_minimap();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            vezaz_framework.update_minimap_cell(x, y);

    if (new_level)
        init_all_flavour();

    if (new_level || !level_allows_mapping())
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                // Through the cache, so that its entries lose their counts.
                mcache_assign(env.tile_fg_memory[x][y], 0);
                env.tile_bg_memory[x][y] = 0;
            }

    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            uint32_t& bg = env.tile_bg_memory[x][y];
            if (!(bg & BG_NEW_STAIR))
                continue;
            const coord_def pos(x, y);
            if (!is_stair(grd(pos)) || stair_destination_known(pos))
                bg &= ~BG_NEW_STAIR;
        }
}

// The tile words of what the player remembers of a cell: a remembered
// feature by its own tile, anything else (an item, a monster) by its glyph
// over a floor. The out-of-sight mesh is added when the cell is shown.
static void _remembered_cell_tiles(int x, int y, uint32_t& fg, uint32_t& bg)
{
    fg = bg = 0;
    const coord_def cell(x, y);
    if (!is_cell_remembered(cell))
        return;
    const int object = remembered_object_at(cell);
    if (object > 0 && object < NUM_REAL_FEATURES)
    {
        bg = static_cast<uint32_t>(feature_tile(static_cast<dungeon_feature_type>(object), x, y));
        return;
    }
    glyph_tile_words(fg, bg, remembered_glyph_at(x, y), cell);
    bg &= ~(BG_REMEMBERED_MESH | BG_MAPPED_MESH);
}

// A level file without its tiles: the level's families, no flavour, and
// remembered words made again from what the player remembers of each cell;
// the remembered figures of monsters are lost with the cache.
void frontend_level_look::tiles_missing()
{
    choose_level_wall_floor(you.level_type, you.branch, env.tile_default_flavour);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.tile_flavours[x][y] = tile_flavour();

    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            uint32_t fg = 0, bg = 0;
            _remembered_cell_tiles(x, y, fg, bg);
            mcache_assign(env.tile_fg_memory[x][y], fg);
            env.tile_bg_memory[x][y] = bg;
        }
    mcache_destroy_all();
    // Set up as a level entered anew, but keeping the words just made: the
    // new-level set-up would forget them again.
    init_all_flavour();
    init_level_vezaz(false);
}

void frontend_level_look::level_entered(bool new_level) { init_level_vezaz(new_level); }

int frontend_level_look::bolt_tile(int colour) { return ::bolt_tile(colour); }

int frontend_level_look::feature_tile(int feature, int x, int y)
{
    return ::feature_tile(static_cast<dungeon_feature_type>(feature), x, y);
}

int frontend_level_look::missile_tile(const item_record& item, int dx, int dy)
{
    return missile_flight_tile(item, dx, dy);
}

void frontend_level_look::show_detected_monster(int x, int y, int mon_idx)
{
    monster_view_tile(x, y, mon_idx, false, true);
}

void frontend_level_look::player_look_changed() { load_player_doll(); }

void frontend_level_look::set_remembered_word(uint32_t& word, uint32_t new_word)
{
    mcache_assign(word, new_word);
}

void frontend_level_look::forget_figures() { mcache_destroy_all(); }

void frontend_level_look::save_figures(tag_writer& th) { marshall_mcache(th); }

void frontend_level_look::load_figures(tag_reader& th) { unmarshall_mcache(th); }
