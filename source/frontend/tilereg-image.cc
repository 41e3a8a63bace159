#include "frontend/tilereg-image.h"

#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "config/files.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "frontend/quit_signals.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"

REVISION("$Rev: 10184 $");

ImageManager::~ImageManager() { release_sheets(); }

void load_sheet_or_end(VezazTexture& tex, const char* filename, pixel_hook hook)
{
    // The texture has already said on the error stream why it failed.
    if (!tex.load_from_file(filename, false, hook, true))
    {
        end_program(EXIT_DATA_ERROR, false, "Cannot find data file '%s' anywhere, aborting\n",
                    filename);
    }
}

namespace
{
const char* const FIXED_SHEET_FILES[] = {"dngn.png", "player.png"};
constexpr int FIXED_SHEETS[] = {SHEET_DUNGEON, SHEET_PLAYER};
} // namespace

void ImageManager::start_decoding_fixed_sheets()
{
    if (m_decoding.valid())
        return;
    // The files are looked for here, on the calling thread; a file found
    // nowhere is left for load_fixed_sheets to report in its turn.
    std::vector<std::string> paths;
    for (const char* file : FIXED_SHEET_FILES)
        paths.push_back(find_data_file(file, false, false));
    try
    {
        const quit_signals_held_back for_the_worker;
        m_decoding = std::async(std::launch::async,
                                [paths]()
                                {
                                    std::vector<decoded_picture> pictures(paths.size());
                                    for (size_t i = 0; i < paths.size(); ++i)
                                        if (!paths[i].empty())
                                            decode_rgba_png(paths[i], true, pictures[i]);
                                    return pictures;
                                });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the sheets are decoded when they are loaded.
    }
}

bool ImageManager::load_fixed_sheets(bool mipmaps_later)
{
    m_mipmaps_pending.clear();
    std::vector<decoded_picture> pictures;
    if (m_decoding.valid())
    {
        try
        {
            pictures = m_decoding.get();
        }
        catch (const std::exception&)
        {
            // Memory ran short on the worker: the ordinary way follows.
            pictures.clear();
        }
    }
    pictures.resize(std::size(FIXED_SHEET_FILES));
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        VezazTexture& tex = m_sheets[FIXED_SHEETS[i]];
        decoded_picture& picture = pictures[i];
        // Used only when it is the file the ordinary load would find now; any
        // other case goes the ordinary way, with its messages and its end.
        if (picture.path.empty()
            || picture.path != find_data_file(FIXED_SHEET_FILES[i], false, false))
        {
            load_sheet_or_end(tex, FIXED_SHEET_FILES[i], nullptr);
        }
        else if (mipmaps_later
                 && tex.upload_base_level(picture.pixels.pixels, picture.pixels.width,
                                          picture.pixels.height))
        {
            tex.m_image_width = picture.image_width;
            tex.m_image_height = picture.image_height;
            m_mipmaps_pending.emplace_back(FIXED_SHEETS[i], std::move(picture));
        }
        else if (!tex.load_from_decoded(picture, false))
            load_sheet_or_end(tex, FIXED_SHEET_FILES[i], nullptr);
    }
    m_sheets[SHEET_DUNGEON].set_tile_info(TILE_DNGN_MAX, dngn_tile_rect);
    m_sheets[SHEET_PLAYER].set_tile_info(TILEP_PLAYER_MAX, player_tile_rect);
    return true;
}

bool ImageManager::load_main_sheet()
{
    load_sheet_or_end(m_sheets[SHEET_MAIN], "main.png", apply_item_appearances);
    m_sheets[SHEET_MAIN].set_tile_info(TILE_MAIN_MAX, main_tile_rect);
    return true;
}

void ImageManager::build_pending_mipmaps()
{
    for (std::pair<int, decoded_picture>& pending : m_mipmaps_pending)
        m_sheets[pending.first].build_mipmaps(pending.second.pixels.pixels);
    m_mipmaps_pending.clear();
}

void ImageManager::release_sheets()
{
    m_mipmaps_pending.clear();
    for (VezazTexture& tex : m_sheets)
        tex.release_texture();
}

namespace
{
enum paste_mode
{
    PASTE_COPY,
    PASTE_BLEND
};
} // namespace

// The tile's cell, width x height, transparent but for its stored image
// placed at its offsets moved by (dx, dy); what falls left of or above the
// cell is dropped, and so, defensively, is what would pass its far edges.
static std::vector<unsigned char> cut_tile_image(const unsigned char* sheet,
                                                 unsigned int sheet_width, const tile_rect& r,
                                                 int dx, int dy)
{
    std::vector<unsigned char> buf(static_cast<size_t>(r.width) * r.height * 4, 0);
    for (int y = r.sy; y < r.ey; ++y)
    {
        const int ty = r.offset_y + dy + (y - r.sy);
        if (ty < 0 || ty >= r.height)
            continue;
        for (int x = r.sx; x < r.ex; ++x)
        {
            const int tx = r.offset_x + dx + (x - r.sx);
            if (tx < 0 || tx >= r.width)
                continue;
            const unsigned char* src = &sheet[(static_cast<size_t>(y) * sheet_width + x) * 4];
            unsigned char* dest = &buf[(static_cast<size_t>(ty) * r.width + tx) * 4];
            for (int i = 0; i < 4; ++i)
                dest[i] = src[i];
        }
    }
    return buf;
}

static void paste_tile_image(const std::vector<unsigned char>& buf, unsigned char* sheet,
                             unsigned int sheet_width, const tile_rect& d, paste_mode mode)
{
    for (int row = 0; row < d.height; ++row)
        for (int col = 0; col < d.width; ++col)
        {
            const unsigned char* p = &buf[(static_cast<size_t>(row) * d.width + col) * 4];
            unsigned char* s =
                &sheet[(static_cast<size_t>(d.sy + row) * sheet_width + d.sx + col) * 4];
            const int alpha = p[3];
            for (int i = 0; i < 4; ++i)
            {
                if (mode == PASTE_COPY)
                    s[i] = p[i];
                else
                    s[i] = (p[i] * alpha + s[i] * (255 - alpha)) / 255;
            }
        }
}

bool paint_appearance_tile(unsigned char* pixels, unsigned int width, unsigned int height,
                           int appearance_tile, int type_tile, int shift_x, int shift_y)
{
    const tile_rect& s = main_tile_rect(appearance_tile);
    const tile_rect& d = main_tile_rect(type_tile);
    if (d.width != s.width || d.height != s.height || d.ex - d.sx != d.width
        || d.ey - d.sy != d.height || d.offset_x != 0 || d.offset_y != 0)
    {
        return false;
    }
    // Both images must lie inside the sheet handed over.
    if (s.ex > width || s.ey > height || d.ex > width || d.ey > height)
        return false;

    const std::vector<unsigned char> look = cut_tile_image(pixels, width, s, shift_x, shift_y);
    const std::vector<unsigned char> own = cut_tile_image(pixels, width, d, 0, 0);
    paste_tile_image(look, pixels, width, d, PASTE_COPY);
    paste_tile_image(own, pixels, width, d, PASTE_BLEND);
    return true;
}

bool apply_item_appearances(unsigned char* pixels, unsigned int width, unsigned int height)
{
    struct appearance_group
    {
        int row, first, last;
        int look_tile, divisor, looks;
        int type_tile;
        int shift_x, shift_y;
    };
    // Only the named part of each byte chooses the look; the rest is the item
    // code's business. Rows 2 and 4 (scrolls) have no looks on the sheet.
    static const appearance_group groups[] = {
        {1, 0, 26, TILE_POTION_OFFSET, 1, 14, TILE_POT_HEALING, 0, 0},
        {0, 0, 19, TILE_WAND_OFFSET, 1, 12, TILE_WAND_FLAME, 0, 0},
        {5, 0, 12, TILE_STAFF_OFFSET, 4, 10, TILE_STAFF_WIZARDRY, 0, 0},
        {5, 13, 23, TILE_ROD_OFFSET, 4, 10, TILE_ROD_SMITING, 0, 0},
        // Ring looks are drawn 5 pixels left and 6 up of their stored place.
        {3, 0, LAST_RING, TILE_RING_NORMAL_OFFSET, 1, 13, TILE_RING_REGENERATION, -5, -6},
        {3, AMU_FIRST_AMULET, LAST_AMULET, TILE_AMU_NORMAL_OFFSET, 1, 13, TILE_AMU_RAGE, 0, 0},
    };
    static_assert(TILE_POT_HEALING + 26 == TILE_POT_BLOOD_COAGULATED, "potion types");
    static_assert(TILE_WAND_FLAME + 19 == TILE_WAND_DISINTEGRATION, "wand types");
    static_assert(TILE_STAFF_WIZARDRY + 12 == TILE_STAFF_CHANNELING, "staff types");
    static_assert(TILE_ROD_SMITING + 10 == TILE_ROD_VENOM, "rod types");
    static_assert(TILE_RING_REGENERATION + LAST_RING == TILE_RING_TELEPORT_CONTROL, "ring types");
    static_assert(TILE_AMU_RAGE + LAST_AMULET - AMU_FIRST_AMULET == TILE_AMU_RESIST_MUTATION,
                  "amulet types");

    for (const appearance_group& g : groups)
        for (int i = g.first; i <= g.last; ++i)
        {
            const int a = you.item_appearance[g.row][i];
            paint_appearance_tile(pixels, width, height, g.look_tile + (a / g.divisor) % g.looks,
                                  g.type_tile + (i - g.first), g.shift_x, g.shift_y);
        }
    return true;
}
