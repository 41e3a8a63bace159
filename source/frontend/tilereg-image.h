// The image manager: the three tile sheets of the game as textures (dungeon,
// player doll, main), and the painting of this game's random item looks into
// the main sheet before its upload. The framework holds one for the run; the
// tile regions draw from its sheets.
#pragma once

#include <future>
#include <utility>
#include <vector>

#include "foundation/FixVec.h"
#include "frontend/tiletex.h"

struct tile_rect;

enum sheet_type
{
    SHEET_DUNGEON = 0,
    SHEET_PLAYER = 1,
    SHEET_MAIN = 2,
    SHEET_MAX
};

class ImageManager
{
public:
    ImageManager() = default;
    virtual ~ImageManager();

    // "dngn.png" then "player.png", with their atlases attached. A sheet that
    // is missing or unreadable ends the program, so start-up never goes on
    // to a draw from an empty texture; true when it returns. With
    // `mipmaps_later`, a sheet decoded ahead gets its full-size image only,
    // and its smaller levels at build_pending_mipmaps: the window can show
    // its first picture sooner.
    bool load_fixed_sheets(bool mipmaps_later = false);
    // Gives the sheets loaded with mipmaps_later their smaller levels; does
    // nothing when none wait. Needed before anything is drawn minified.
    void build_pending_mipmaps();
    // Starts decoding the fixed sheets' files on a worker thread, so that the
    // decoding overlaps the opening of the window; load_fixed_sheets takes
    // the result. The worker touches nothing but the files and its own
    // buffers; whatever it cannot decode is loaded the ordinary way then.
    void start_decoding_fixed_sheets();
    // "main.png" with this game's item looks painted in; called once the
    // appearance table is final. Fails like the fixed sheets.
    bool load_main_sheet();
    void release_sheets();

    VezazTexture& sheet(int index) { return m_sheets[index]; }

    FixedVector<VezazTexture, SHEET_MAX> m_sheets;

private:
    // The pictures decoded ahead, in the order of the fixed sheets; waiting
    // on it (or destroying it) joins the worker.
    std::future<std::vector<decoded_picture>> m_decoding;
    // The pictures of the sheets waiting for their mipmaps, by sheet.
    std::vector<std::pair<int, decoded_picture>> m_mipmaps_pending;
};

// Loads a sheet with mipmaps, padded to powers of two; a file found nowhere,
// or one that cannot be read, ends the program with the missing-data message.
void load_sheet_or_end(VezazTexture& tex, const char* filename, pixel_hook hook);

// The main sheet's pixel hook: paints each item type's look from
// you.item_appearance under the type's own drawing. Always true.
bool apply_item_appearances(unsigned char* pixels, unsigned int width, unsigned int height);

// Puts the look tile's image, shifted, into the type tile's cell and the type
// tile's own drawing back on top; false, changing nothing, unless the type
// tile's image fills its cell with no offsets and the two cells match.
bool paint_appearance_tile(unsigned char* pixels, unsigned int width, unsigned int height,
                           int appearance_tile, int type_tile, int shift_x = 0, int shift_y = 0);
