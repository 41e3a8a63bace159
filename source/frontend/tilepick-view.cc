// The per-cell view buffers: the view window's and the remembered words, the
// writers of each layer, the targeting ray, the player's tile and the tiles
// of cells known only by a glyph.
#include "frontend/tilepick-view.h"

#include <algorithm>

#include "foundation/FixVec.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick.h"
#include "item_rules/autopickup.h"
#include "items/item_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_table.h"
#include "world/los.h"
#include "world/terrain.h"

// Maintains a foreground and a background tile word for each cell of the view window, and works
// out words for remembered cells from memory or, failing that, from a bare glyph. The background
// fill overwrites both layers, so it has to come first; items and clouds then replace the
// foreground, while markers are or'ed into what is there. Window coordinates start at 1 and follow
// the centre of the show grid, with a pair of functions converting to and from map cells. The
// targeting ray is a separate list that lasts between calls until it is applied with a reset.
REVISION("$Rev: 10447 $");

// The view cell of the player in the line-of-sight window.
constexpr int VIEW_CENTRE = ENV_SHOW_OFFSET;

// Coordinates run from 1 to TILE_VIEW_DIAMETER, so (1, 1) is element [0][0], and a 0 would wrap to
// a huge unsigned index. The result refers to the stored word itself, which lets callers assign it
// or add flags in place.
uint32_t& tile_fg_view(int vx, int vy)
{
    return env.tile_view_fg[static_cast<unsigned long>(vx - 1)][static_cast<unsigned long>(vy - 1)];
}

uint32_t& tile_bg_view(int vx, int vy)
{
    return env.tile_view_bg[static_cast<unsigned long>(vx - 1)][static_cast<unsigned long>(vy - 1)];
}

// The window is the player's line of sight, as the show grid is: the same
// offsets index both.
coord_def map_to_view_cell(const coord_def& cell)
{
    return cell - show_grid_centre() + coord_def(VIEW_CENTRE, VIEW_CENTRE);
}

// The inverse of map_to_view_cell: with the grid centred on (40, 30), a vx of VIEW_CENTRE + 2
// gives map x 42. The result may lie off the map, so it needs a bounds check before it indexes map
// data.
coord_def view_to_map_cell(int vx, int vy)
{
    return show_grid_centre() + coord_def(vx - VIEW_CENTRE, vy - VIEW_CENTRE);
}

uint32_t out_of_sight_mesh_flag(const coord_def& cell)
{
    // The bounds test comes first so that the cell queries see only map cells. Anything else,
    // off-map cells included, gets the remembered mesh, so the caller always receives one of the
    // two flags.
    if (map_bounds(cell)
        && ((is_cell_remembered(cell) && !cell_seen(cell)) || cell_detected_item(cell)
            || cell_detected_monster(cell)))
    {
        return BG_MAPPED_MESH;
    }
    return BG_REMEMBERED_MESH;
}

tile_word_pair remembered_cell_words(const coord_def& cell)
{
    tile_word_pair pair;
    pair.fg = env.tile_fg_memory(cell);
    pair.bg = env.tile_bg_memory(cell);
    // The glyph is consulted only when both words are empty; a single stored layer is enough for
    // memory to be used as it stands.
    if (!pair.fg && !pair.bg)
        glyph_tile_words(pair.fg, pair.bg, remembered_glyph_at(cell.x, cell.y), cell);
    // Goes into the returned copy, leaving the stored memory unchanged. After the glyph path the
    // flag is already set, and or'ing it again changes nothing.
    pair.bg |= out_of_sight_mesh_flag(cell);
    return pair;
}

// The foreground tile of a glyph that shows a thing, or 0.
static uint32_t _glyph_foreground(unsigned glyph)
{
    // Digits outside 1 to 5 are not monsters here: '8' has its own case below, and the others give
    // 0.
    if ((glyph >= 'A' && glyph <= 'Z') || (glyph >= 'a' && glyph <= 'z')
        || (glyph >= '1' && glyph <= '5'))
    {
        return TILE_UNSEEN_MONSTER;
    }
    // '#' means smoke in this table; walls are recognised by other glyphs in _glyph_background.
    switch (glyph)
    {
    case '@':
    case '&':
    case ';':
        return TILE_UNSEEN_MONSTER;
    case '!':
        return TILE_POTION_OFFSET + 13;
    case '"':
        return TILE_AMU_NORMAL_OFFSET + 2;
    case '#':
        return TILE_CLOUD_GREY_SMOKE;
    case '$':
        return TILE_GOLD;
    case '%':
        return TILE_FOOD_MEAT_RATION;
    case '(':
    case ')':
        return TILE_UNSEEN_WEAPON;
    case '+':
        return TILE_BOOK_PAPER_OFFSET + 15;
    case '/':
        return TILE_WAND_OFFSET;
    case '8':
        return TILEP_MONS_SILVER_STATUE;
    case '=':
        return TILE_RING_NORMAL_OFFSET + 1;
    case '?':
    case '~':
        return TILE_UNSEEN_ITEM;
    case '[':
    case ']':
        return TILE_UNSEEN_ARMOUR;
    case '\\':
        return TILE_STAFF_OFFSET;
    case '_':
    case 131:
    case 220:
        return TILE_UNSEEN_ALTAR;
    case '}':
        return TILE_MISC_CRYSTAL_BALL_OF_SEEING;
    case 132:
    case 239:
        return TILE_UNSEEN_ENTRANCE;
    case 142:
        return TILE_UNSEEN_CORPSE;
    default:
        return 0;
    }
}

// The background tile of a glyph that shows terrain, or 0 for floor.
static uint32_t _glyph_background(unsigned glyph)
{
    // Asked only after _glyph_foreground has returned 0. A glyph unknown to both, such as '.',
    // leaves the plain floor. Codes above 127 match only if the caller passes them as unsigned
    // values.
    switch (glyph)
    {
    case '\'':
    case 134:
        return TILE_DNGN_OPEN_DOOR;
    case '<':
        return TILE_DNGN_STONE_STAIRS_UP;
    case '>':
        return TILE_DNGN_STONE_STAIRS_DOWN;
    case '^':
        return TILE_DNGN_TRAP_ARROW;
    case '{':
    case 135:
    case 247:
        return TILE_DNGN_DEEP_WATER;
    // '*' is the plain character set's wall known by magic mapping: a
    // wall, as the line-drawing wall glyphs are.
    case '*':
    case 127:
    case 176:
    case 177:
        return TILE_WALL_NORMAL;
    case 128:
    case 254:
        return TILE_DNGN_CLOSED_DOOR;
    case 129:
        return TILE_DNGN_RETURN;
    case 133:
    case 244:
        return TILE_DNGN_BLUE_FOUNTAIN;
    case 136:
        return TILE_DNGN_ENTER;
    case 137:
        return TILE_DNGN_WAX_WALL;
    case 138:
        return TILE_DNGN_STONE_WALL;
    case 139:
        return TILE_DNGN_METAL_WALL;
    case 140:
        return TILE_DNGN_GREEN_CRYSTAL_WALL;
    case 141:
        return TILE_DNGN_LAVA;
    default:
        return 0;
    }
}

void glyph_tile_words(uint32_t& fg, uint32_t& bg, unsigned glyph, const coord_def& cell)
{
    // Control codes, zero among them, count as blank and so end up with the mesh flag and no tile.
    if (glyph < ' ')
        glyph = ' ';
    const uint32_t mesh = out_of_sight_mesh_flag(cell);
    fg = 0;
    if (glyph == ' ')
    {
        bg = mesh;
        return;
    }
    // A thing is drawn standing on plain floor. Terrain replaces the floor tile instead of being
    // or'ed in, since two tile numbers in one word would mix into a third.
    bg = TILE_FLOOR_NORMAL | mesh;
    if (const uint32_t thing = _glyph_foreground(glyph))
        fg = thing;
    else if (const uint32_t terrain = _glyph_background(glyph))
        bg = terrain | mesh;
}

uint32_t cell_tile_index(int x, int y, unsigned glyph)
{
    const coord_def cell(x, y);
    uint32_t bg = 0;
    // The glyph decides only whether the cell is blank; for any other glyph the tile comes from
    // the map's own terrain. The coordinates index the map directly, so they must lie on it.
    if (glyph == ' ')
    {
        uint32_t fg = 0;
        glyph_tile_words(fg, bg, glyph, cell);
    }
    else
        bg = static_cast<uint32_t>(feature_tile(grd[x][y], x, y));
    return bg | out_of_sight_mesh_flag(cell);
}

void fill_view_cell_background(int vx, int vy)
{
    const coord_def cell = view_to_map_cell(vx, vy);
    // This value survives only where no true feature is shown. A cell with one has the whole word
    // replaced below and carries no mesh.
    uint32_t bg = out_of_sight_mesh_flag(cell);
    const int object = view_grid_feature_at(coord_def(vx, vy));
    // Only true features have a tile; the show grid may hold the objects of
    // items and monsters too.
    if (object > 0 && object < NUM_REAL_FEATURES && map_bounds(cell))
    {
        const auto feat = static_cast<dungeon_feature_type>(object);
        bg = static_cast<uint32_t>(feature_tile(feat, cell.x, cell.y));
        if (in_bounds(cell) && is_stair(feat) && !stair_destination_known(cell))
            bg |= BG_NEW_STAIR;
    }
    // Plain assignment to both layers, so cursor marks, ray flags and foreground tiles from the
    // previous drawing disappear here.
    tile_bg_view(vx, vy) = bg;
    tile_fg_view(vx, vy) = 0;
}

void fill_view_background()
{
    for (int vy = 1; vy <= TILE_VIEW_DIAMETER; ++vy)
        for (int vx = 1; vx <= TILE_VIEW_DIAMETER; ++vx)
            fill_view_cell_background(vx, vy);
}

static void _mark_autopickup(int vx, int vy, const item_record& item)
{
    // The mark goes into the background word, so a later change of the foreground does not remove
    // it.
    if (item_needs_autopickup(item))
        tile_bg_view(vx, vy) |= BG_CURSOR3;
}

void place_item_tile(int vx, int vy, int item_index)
{
    // The index is used as it comes, so the caller must pass a real item and not NON_ITEM.
    const item_record& item = mitm[static_cast<unsigned long>(item_index)];
    uint32_t fg = static_cast<uint32_t>(item_tile(item));
    if (item.link != NON_ITEM)
        fg |= FG_SOMETHING_UNDER;
    tile_fg_view(vx, vy) = fg;
    _mark_autopickup(vx, vy, item);
}

void mark_item_under(int vx, int vy, int item_index)
{
    const item_record& item = mitm[static_cast<unsigned long>(item_index)];
    // Or'ed in to keep the tile already shown on the cell. It must follow whatever sets that tile,
    // because place_item_tile and place_cloud_tile assign the whole word and would drop the flag.
    tile_fg_view(vx, vy) |= FG_SOMETHING_UNDER;
    _mark_autopickup(vx, vy, item);
}

void place_cloud_tile(int vx, int vy, int cloud_type, int decay)
{
    // Picks one of three successive tiles: decay 0 to 19 gives 0, 20 to 39 gives 1, and 40 or more
    // gives 2, so 100 / 20 = 5 is cut to 2. There is no lower limit, so decay must not be
    // negative.
    const int step = std::min(decay / 20, 2);
    // Remains the choice for any cloud type not listed below.
    int tile = TILE_CLOUD_GREY_SMOKE;
    switch (cloud_type)
    {
    case CLOUD_FIRE:
        tile = TILE_CLOUD_FIRE_0 + step;
        break;
    case CLOUD_STINK:
    case CLOUD_POISON:
        tile = TILE_CLOUD_POISON_0 + step;
        break;
    case CLOUD_COLD:
        tile = TILE_CLOUD_COLD_0 + step;
        break;
    case CLOUD_BLACK_SMOKE:
        tile = TILE_CLOUD_BLACK_SMOKE;
        break;
    case CLOUD_BLUE_SMOKE:
        tile = TILE_CLOUD_BLUE_SMOKE;
        break;
    case CLOUD_PURP_SMOKE:
        tile = TILE_CLOUD_PURP_SMOKE;
        break;
    case CLOUD_MIASMA:
        tile = TILE_CLOUD_MIASMA;
        break;
    default:
        break;
    }
    tile_fg_view(vx, vy) = static_cast<uint32_t>(tile) | FG_AIRBORNE;
}

// The targeting ray; the list starts empty.
static FixedVector<ray_list_entry, RAY_LIST_SIZE> ray_cells;
// Only the entries below this count are valid; emptying the list means setting it to 0 and leaves
// the old entries in place.
static int ray_count = 0;

void add_ray_cell(const coord_def& cell, bool in_range)
{
    // Cells beyond the limit are dropped without notice, so a long ray is marked only along its
    // first part.
    if (ray_count >= RAY_CELLS_KEPT)
        return;
    // The position is converted now and not when the flags are applied, so the list fits the
    // window only while the show grid keeps its centre.
    const coord_def view = map_to_view_cell(cell);
    ray_list_entry& entry = ray_cells[static_cast<unsigned long>(ray_count++)];
    entry.vx = view.x;
    entry.vy = view.y;
    entry.in_range = in_range;
}

// Each listed cell must lie inside the window, as its position indexes the background directly.
// Without a reset the list is kept, and the same ray can be marked again after the background has
// been refilled.
void apply_ray_flags(bool reset)
{
    for (int n = 0; n < ray_count; ++n)
    {
        const ray_list_entry& entry = ray_cells[static_cast<unsigned long>(n)];
        tile_bg_view(entry.vx, entry.vy) |= entry.in_range ? BG_RAY : BG_RAY_OUT_OF_RANGE;
    }
    if (reset)
        ray_count = 0;
}

int ray_cell_count() { return ray_count; }

// Valid for n from 0 to ray_cell_count() - 1; nothing is checked here, and entries past the count
// may be left over from an earlier ray.
const ray_list_entry& ray_cell_entry(int n) { return ray_cells[static_cast<unsigned long>(n)]; }

uint32_t player_tile_word()
{
    uint32_t word = TILEP_PLAYER;
    // The player's current glyph selects a monster shape, and case matters: 'S' is a lava snake,
    // 's' a wolf spider. Any other glyph keeps the ordinary player tile.
    switch (you.glyph)
    {
    case '#':
        word = TILEP_MONS_VAPOUR;
        break;
    case '8':
        word = TILEP_MONS_STONE_GOLEM;
        break;
    case 'D':
        word = TILEP_MONS_DRAGON;
        break;
    case 'I':
        word = TILEP_MONS_ICE_BEAST;
        break;
    case 'L':
        word = TILEP_MONS_LICH;
        break;
    case 'S':
        word = TILEP_MONS_LAVA_SNAKE;
        break;
    case 'b':
        word = TILEP_MONS_GIANT_BAT;
        break;
    case 's':
        word = TILEP_MONS_WOLF_SPIDER;
        break;
    default:
        break;
    }
    if (player_airborne())
        word |= FG_AIRBORNE;
    if (you.attribute[ATTR_HELD])
        word |= FG_NETTED;
    return word;
}

uint32_t strip_transient_vezaz(uint32_t word)
{
    // The ranges are compared with the bare number, because flag bits would make an ordinary tile
    // look larger than TILEP_MCACHE_START.
    const uint32_t tile = tile_word_number(word);
    // Clouds, monsters and cache entries are recognised by their place in the tile numbering, so a
    // new tile of these sorts must fall inside these ranges to be stripped. Any other word is
    // returned whole, flags included.
    if ((tile >= TILE_CLOUD_FIRE_0 && tile <= TILE_CLOUD_PURP_SMOKE)
        || (tile >= TILEP_MONS_PANDEMONIUM_DEMON && tile <= TILEP_MONS_TEST_SPAWNER)
        || tile >= TILEP_MCACHE_START)
    {
        return 0;
    }
    return word;
}
