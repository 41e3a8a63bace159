// The per-cell view buffers of the tiles front end: the tile words of the
// player's line-of-sight window (17 x 17 view cells, counted from 1, (9, 9)
// being the player) and the remembered words of the whole level, both kept
// in the level record; and the writers the view update fills them with, in
// its order: background, items, clouds, monsters, the targeting ray, then
// the player's own tile and the remembered and unseen cells. The dungeon
// view region takes the result.
#pragma once

#include <cstdint>

#include "foundation/coord.h"

// The view window's words at view cell (vx, vy), 1..17 each (outside:
// "index < SIZE"). They are env.tile_view_fg and env.tile_view_bg.
uint32_t& tile_fg_view(int vx, int vy);
uint32_t& tile_bg_view(int vx, int vy);
// The view cell of a map cell in the player's window, and back.
coord_def map_to_view_cell(const coord_def& cell);
coord_def view_to_map_cell(int vx, int vy);

// BG_MAPPED_MESH for a cell known without being seen (mapped, or where
// detection found an item or a monster), else BG_REMEMBERED_MESH.
uint32_t out_of_sight_mesh_flag(const coord_def& cell);
// The words of a cell known only by its remembered glyph.
void glyph_tile_words(uint32_t& fg, uint32_t& bg, unsigned glyph, const coord_def& cell);
struct tile_word_pair;
// The words of a cell out of sight: its remembered tiles, else the tiles of
// its remembered glyph, with the out-of-sight mesh.
tile_word_pair remembered_cell_words(const coord_def& cell);
// The remembered background of a cell from its true feature, as magic
// mapping fills it; a space glyph gives the unseen background instead.
uint32_t cell_tile_index(int x, int y, unsigned glyph);

// The first step of a view update: every view cell's background from the
// show grid (out of sight: the mesh alone), no foregrounds.
void fill_view_background();
// The same for one view cell.
void fill_view_cell_background(int vx, int vy);
// The item layer: the item's tile, marked when more lie beneath; and, on
// stairs and gates, only the mark over the feature. Both set BG_CURSOR3
// when autopickup would take the item.
void place_item_tile(int vx, int vy, int item_index);
void mark_item_under(int vx, int vy, int item_index);
// The cloud layer: the cloud's tile, thinner as its decay runs out.
void place_cloud_tile(int vx, int vy, int cloud_type, int decay);

// The cells of the targeting ray while the player aims. The list holds 29
// cells; later ones are dropped.
struct ray_list_entry
{
    int vx = 0, vy = 0;
    bool in_range = false;
};
constexpr int RAY_LIST_SIZE = 30;
constexpr int RAY_CELLS_KEPT = 29;
void add_ray_cell(const coord_def& cell, bool in_range);
// Marks the ray's cells in the view backgrounds; reset empties the list.
void apply_ray_flags(bool reset);
int ray_cell_count();
// Entry n of the list; 30 or more fails "index < SIZE".
const ray_list_entry& ray_cell_entry(int n);

// The player's own foreground word: the doll, or the tile of the form the
// glyph shows, with the airborne and net flags.
uint32_t player_tile_word();
// 0 for a word that shows something passing (a cloud or a monster), the
// word otherwise: what the remembered map keeps with clean_map set.
uint32_t strip_transient_vezaz(uint32_t word);
