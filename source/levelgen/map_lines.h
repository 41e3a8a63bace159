// The glyph grid of a level map: its rows, the transformers that randomise
// it, the markers waiting to be placed with it and its overlay of colours and
// tiles per cell; mirroring and quarter turns that move all of these
// together; glyph searches; and the orientation names.
//
// Grid coordinates are (column, row) from the top-left glyph. A blank glyph
// is not part of the map. After normalisation every row is as wide as the
// grid; the geometry operations rely on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "levelgen/map_transformer.h"

class map_marker;
class lua_datum;

struct overlay_cell
{
    int colour = 0;
    int rocktile = 0;
    int floortile = 0;
};

// Width by height cells, all zero at first; cell (x, y) is element
// x + y * width.
struct overlay_grid
{
    overlay_grid(int width, int height);

    overlay_cell& at(int x, int y) { return cells[x + y * width]; }
    const overlay_cell& at(int x, int y) const { return cells[x + y * width]; }

    std::vector<overlay_cell> cells;
    int width;
    int height;
    int count;
};

// The most steps (see map_transformer::work) a map's transformers may take
// together when it is resolved. A map's Lua sets them up, but they run in C
// after it, where the watchdog sees nothing: a shipped map takes at most
// about 12,000; past the limit the resolution fails before the transformer
// that would pass it runs.
constexpr long MAP_TRANSFORM_STEP_LIMIT = 50000000;

// The names of the orientations 0 (MAP_NONE, the empty name) to 10
// (MAP_FLOAT).
extern const char* const map_orient_names[];
// The empty text for any other value.
std::string map_orient_name(int orient);

class map_lines
{
public:
    map_lines();
    // A copy holds the rows, the width and the solidity flags only: no
    // transformers, no pending markers, no overlay.
    map_lines(const map_lines& other);
    map_lines& operator=(const map_lines& other);
    ~map_lines();

    // Glyph access: the glyph widened from a signed character; a blank for a
    // cell outside the rows.
    int glyph(int x, int y) const;
    int glyph(const coord_def& c) const { return glyph(c.x, c.y); }
    bool in_map(const coord_def& c) const { return glyph(c) != ' '; }
    int width() const { return map_width; }
    int height() const { return static_cast<int>(lines.size()); }
    coord_def size() const { return coord_def(width(), height()); }
    // The cells of the grid, width by height, and those holding the glyph.
    long area() const { return static_cast<long>(width()) * height(); }
    long count_glyph(int glyph) const;
    std::vector<std::string>& rows() { return lines; }
    const std::vector<std::string>& rows() const { return lines; }

    // Building and clearing.
    void add_line(const std::string& row);
    // Takes ownership of the marker; its position is a grid cell.
    void add_marker(map_marker* marker);
    void clear_transforms();
    void clear_markers();
    void clear();
    // Pads short rows with the fill glyph.
    void normalise(char fill = ' ');

    // Geometry: the glyphs, the overlay and the pending markers move
    // together; glyphs keep their characters.
    void hmirror();
    void vmirror();
    void rotate(bool clockwise);

    // The top-left cell holding the glyph, (-1, -1) for none; every cell
    // holding it, from the bottom-right cell backwards.
    coord_def find_first_glyph(int glyph) const;
    std::vector<coord_def> find_glyph(int glyph) const;

    // The solid sides of the grid, which docking needs: only 'x', 'c', 'b'
    // and 'v' are solid, and a side without glyphs counts as solid. The
    // flags are worked out once and cached until the grid changes.
    static bool is_solid_glyph(int glyph);
    void compute_side_solidity();
    bool side_is_solid(int side);

    // SUBST and NSUBST.
    std::string add_subst(const std::string& line);
    void remove_subst(const std::string& line);
    std::string add_nsubst(const std::string& line);
    static std::string parse_nsubst_segment(const std::string& piece, subst_spec& entry);
    static std::string parse_glyph_replacements(std::string text, glyph_replacements_t& list);
    void clear_substs();
    void clear_nsubsts();
    void clear_transforms_of_type(int type);
    void subst(subst_spec& spec);
    void subst(std::string& row, subst_spec& spec);
    void nsubst(nsubst_spec& spec);
    int apply_nsubst(std::vector<coord_def>& cells, int start, int count, subst_spec& spec);

    // Applies every transformer in order. On the first error that text is
    // returned and the list is kept; after success the list is emptied. A
    // transformer whose work would carry the steps past
    // MAP_TRANSFORM_STEP_LIMIT is an error too, and sets `transforms_overran`
    // until the next resolution.
    std::string apply_transforms();
    bool transforms_overran = false;

    // SHUFFLE.
    std::string add_shuffle(const std::string& line);
    void remove_shuffle(const std::string& line);
    void clear_shuffles();
    static std::string check_shuffle(std::string& text);
    static std::string check_block_shuffle(const std::string& text);
    static std::string clean_shuffle(std::string text);
    static std::string shuffle(std::string text);
    static std::string block_shuffle(const std::string& text);
    void resolve_shuffle(const std::string& text);
    std::vector<std::string> get_shuffle_strings() const;

    // COLOUR, FTILE and RTILE.
    std::string add_colour(const std::string& line);
    void clear_colours();
    std::string add_floortile(const std::string& line);
    std::string add_rocktile(const std::string& line);
    std::string add_tile_spec(const std::string& line, bool floor);
    void clear_floortiles();
    void clear_rocktiles();
    static std::string parse_weighted_choices(const std::string& text, map_colour_list& list);
    static std::string parse_weighted_choices(const std::string& text, map_tile_list& list);
    void overlay_colours(colour_spec& spec);
    void overlay_vezaz(tile_spec& spec);

    // MARKER.
    std::string add_marker_spec(const std::string& line);
    std::string add_lua_marker(const std::string& key, const lua_datum& function);

    // Writing a placed map into the level, its top-left cell at the
    // position: the pending markers join the level's markers, then the
    // overlay's colours and tiles go into the level's cells.
    void apply_overlays(const coord_def& pos);
    void apply_markers(const coord_def& pos);
    void apply_grid_overlay(const coord_def& pos);

    // The marker moves of the geometry operations.
    void hmirror_marker(map_marker* marker, int unused);
    void vmirror_marker(map_marker* marker, int unused);
    void rotate_marker(map_marker* marker, int clockwise);
    void hmirror_markers() { transform_markers(&map_lines::hmirror_marker, 0); }
    void vmirror_markers() { transform_markers(&map_lines::vmirror_marker, 0); }
    void rotate_markers(bool clockwise) { transform_markers(&map_lines::rotate_marker, clockwise); }
    void transform_markers(void (map_lines::*move)(map_marker*, int), int arg);

    std::vector<std::unique_ptr<map_transformer>> transforms;
    std::vector<std::unique_ptr<map_marker>> markers;
    std::vector<std::string> lines;
    std::unique_ptr<overlay_grid> overlay;
    int map_width;
    // Whether every glyph of the top row, rightmost column, bottom row and
    // leftmost column is solid; valid while solidity_known holds.
    bool solid_north;
    bool solid_east;
    bool solid_south;
    bool solid_west;
    bool solidity_known;

private:
    void copy_grid_from(const map_lines& other);
    std::string parse_subst_line(const std::string& line, std::unique_ptr<subst_spec>& out) const;
    template <class Spec>
    void overlay_cells_of(int key, Spec& spec, void (*set)(overlay_cell&, Spec&));
};
