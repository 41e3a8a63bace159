// The pictures of unidentified items against their names: each potion's
// colour word, each wand's, ring's and amulet's material, each book's cover
// and each staff's wood must show in the colour of the picture the item
// tile chooser gives it, read back from the painted sheet. So must each
// monster's picture show the colour the monster has on the text map.
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/join_strings.h"
#include "foundation/string_utils.h"
#include "frontend/tiledoll-equip.h"
#include "frontend/tilefont.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick.h"
#include "items/appearance_words.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "tile_fixture.h"
#include "tiledefs/tile_sheet_dir.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tiledef-player.h"

namespace
{
struct sheet_pixels
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

sheet_pixels read_sheet(const char* file)
{
    sheet_pixels img;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(YOREL_TILE_SHEET_DIR) + "/" + file;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return img;
    png.format = PNG_FORMAT_RGBA;
    img.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr))
    {
        img.width = static_cast<int>(png.width);
        img.height = static_cast<int>(png.height);
    }
    png_image_free(&png);
    return img;
}

const sheet_pixels& player_sheet()
{
    static const sheet_pixels sheet = read_sheet("player.png");
    return sheet;
}

const sheet_pixels& main_sheet()
{
    static const sheet_pixels sheet = read_sheet("main.png");
    return sheet;
}

// The colour names a reader would give a colour, coarsely, by hue, strength
// and lightness.
std::string colour_family(int r, int g, int b)
{
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double v = hi / 255.0, s = hi ? double(hi - lo) / hi : 0;
    if (v < 0.22)
        return "black";
    if (s < 0.2)
        return v >= 0.78 ? "white" : "grey";
    double h;
    if (hi == r)
        h = 60.0 * (g - b) / (hi - lo);
    else if (hi == g)
        h = 120.0 + 60.0 * (b - r) / (hi - lo);
    else
        h = 240.0 + 60.0 * (r - g) / (hi - lo);
    if (h < 0)
        h += 360;
    if (h >= 10 && h < 50 && v < 0.7)
        return "brown";
    if (h >= 290 || h < 10)
    {
        if (s < 0.6 && v > 0.7)
            return "pink";
        return h >= 290 && h < 340 ? "magenta" : "red";
    }
    if (h < 40)
        return "orange";
    if (h < 70)
        return "yellow";
    if (h < 165)
        return "green";
    if (h < 200)
        return "cyan";
    if (h < 255)
        return "blue";
    return "purple";
}

// What a picture mostly shows: the colour family with the most solid
// pixels, and the single commonest solid colour.
struct picture_colour
{
    std::string family;
    unsigned rgb = 0;
};

picture_colour tile_colour(int tile)
{
    const sheet_pixels& sheet = main_sheet();
    const tile_rect& r = main_tile_rect(tile);
    std::map<std::string, int> families;
    std::map<unsigned, int> colours;
    for (int y = r.sy; y < r.ey; ++y)
        for (int x = r.sx; x < r.ex; ++x)
        {
            const unsigned char* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
            if (p[3] < 250)
                continue;
            ++families[colour_family(p[0], p[1], p[2])];
            ++colours[(p[0] << 16) | (p[1] << 8) | p[2]];
        }
    picture_colour out;
    int best = 0;
    for (const auto& [family, n] : families)
        if (n > best)
            best = n, out.family = family;
    best = 0;
    for (const auto& [rgb, n] : colours)
        if (n > best)
            best = n, out.rgb = rgb;
    return out;
}

// The families each look word may be seen as.
const std::map<std::string, std::set<std::string>>& word_families()
{
    static const std::map<std::string, std::set<std::string>> families = {
        // potion colours
        {"clear", {"white", "grey"}},
        {"blue", {"blue"}},
        {"black", {"black"}},
        {"silvery", {"white", "grey"}},
        {"cyan", {"cyan"}},
        {"purple", {"purple", "magenta"}},
        {"orange", {"orange"}},
        {"inky", {"blue", "black"}},
        {"red", {"red"}},
        {"yellow", {"yellow"}},
        {"green", {"green"}},
        {"brown", {"brown"}},
        {"pink", {"pink"}},
        {"white", {"white"}},
        // metals, woods, stones and gems
        {"iron", {"grey"}},
        {"steel", {"grey", "white"}},
        {"lead", {"grey", "black"}},
        {"granite", {"grey"}},
        {"silver", {"white", "grey"}},
        {"platinum", {"white", "grey"}},
        {"zirconium", {"white", "grey"}},
        {"marble", {"white", "grey"}},
        {"bone", {"white"}},
        {"ivory", {"white"}},
        {"glass", {"cyan", "white", "blue"}},
        {"gold", {"yellow"}},
        {"golden", {"yellow"}},
        {"brass", {"yellow", "brown", "orange"}},
        {"bronze", {"brown", "orange"}},
        {"copper", {"orange", "brown", "red"}},
        {"wooden", {"brown"}},
        {"jade", {"green"}},
        {"emerald", {"green"}},
        {"fluorescent", {"green", "yellow"}},
        {"sapphire", {"blue"}},
        {"garnet", {"red"}},
        {"ruby", {"red"}},
        // book covers
        {"paperback", {}},
        {"hardcover", {}},
        {"leatherbound", {"brown"}},
        {"metal-bound", {"grey", "white", "cyan"}},
        {"papyrus", {"yellow", "brown", "white"}},
    };
    return families;
}

// The look word of an unidentified name: the word before the class noun
// (or before the noun's own adjective for two-word looks).
std::string look_word(const std::string& name, const std::string& noun)
{
    const size_t end = name.rfind(" " + noun);
    if (end == std::string::npos)
        return "";
    const size_t start = name.rfind(' ', end - 1);
    return name.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1));
}

item_record unknown_item(item_class_type cls, int sub, int plus, int special, int colour = 0)
{
    item_record item;
    item.base_type = cls;
    item.sub_type = static_cast<uint8_t>(sub);
    item.plus = static_cast<int16_t>(plus);
    item.special = special;
    item.colour = static_cast<uint8_t>(colour);
    item.quantity = 1;
    return item;
}

class ItemLookColourTest : public TileLevelTest
{
protected:
    // Item names and armour slots read the property tables by sub type.
    void SetUp() override
    {
        TileLevelTest::SetUp();
        build_item_prop_index();
    }
};

TEST_F(ItemLookColourTest, ColourAndMaterialWordsMatchThePictures)
{
    ASSERT_GT(main_sheet().width, 0) << "main.png is missing";
    const struct
    {
        item_class_type cls;
        int sub;
        const char* noun;
        int looks;
        bool in_plus; // the look is in plus (potions) or special
        int stride;   // the look number is the appearance modulo this
    } classes[] = {
        {OBJ_POTIONS, POT_HEALING, "potion", 14, true, 14},
        {OBJ_WANDS, WAND_FLAME, "wand", 12, false, 12},
        {OBJ_JEWELLERY, RING_REGENERATION, "ring", 13, false, 13},
        {OBJ_JEWELLERY, AMU_RAGE, "amulet", 13, false, 13},
    };
    for (const auto& c : classes)
        for (int look = 0; look < c.looks; ++look)
            for (int shape : {0, 2})
            {
                // A second shape word shows the colour does not follow it
                // (the blackened looks of rings and wands are not tried:
                // their text colour is dark grey whatever the material).
                const int number = look + shape * c.stride;
                const item_record item =
                    unknown_item(c.cls, c.sub, c.in_plus ? number : 0, c.in_plus ? 0 : number);
                const std::string name = item_name(item, DESC_PLAIN);
                const std::string word = look_word(name, c.noun);
                SCOPED_TRACE(name);
                ASSERT_TRUE(word_families().count(word))
                    << "no colour known for \"" << word << "\"";
                const int tile = item_tile(item);
                const picture_colour seen = tile_colour(tile);
                EXPECT_TRUE(word_families().at(word).count(seen.family))
                    << "\"" << word << "\" drawn as " << seen.family << " (tile " << tile << ")";
            }
}

TEST_F(ItemLookColourTest, BookCoversAndStavesMatchThePictures)
{
    ASSERT_GT(main_sheet().width, 0) << "main.png is missing";
    // The cover word, then the colour: a paperback or hardcover shows its
    // item colour exactly, the other covers their material.
    for (int binding = 0; binding <= 4; ++binding)
        for (int thickness : {0, 3, 7})
            for (int colour = 0; colour < 16; ++colour)
            {
                const item_record book =
                    unknown_item(OBJ_BOOKS, 0, 0, thickness * 10 + binding, colour);
                const std::string name = item_name(book, DESC_PLAIN);
                const std::string word = look_word(name, "book");
                SCOPED_TRACE(name + " colour " + std::to_string(colour));
                ASSERT_TRUE(word_families().count(word))
                    << "no colour known for \"" << word << "\"";
                const picture_colour seen = tile_colour(item_tile(book));
                if (word == "paperback" || word == "hardcover")
                {
                    const rgba_colour& want = console_palette[colour];
                    EXPECT_EQ((want.r << 16) | (want.g << 8) | want.b, seen.rgb);
                }
                else
                    EXPECT_TRUE(word_families().at(word).count(seen.family)) << seen.family;
            }

    // Staves and rods are wooden whatever their shape words.
    for (int special = 0; special < 40; special += 3)
        for (int sub : {int(STAFF_WIZARDRY), int(STAFF_FIRST_ROD)})
        {
            const item_record staff = unknown_item(OBJ_STAVES, sub, 0, special);
            SCOPED_TRACE(item_name(staff, DESC_PLAIN));
            EXPECT_EQ("brown", tile_colour(item_tile(staff)).family);
        }
}

TEST_F(ItemLookColourTest, RandomArtefactJewelleryShowsItsColour)
{
    ASSERT_GT(main_sheet().width, 0) << "main.png is missing";
    for (int sub : {int(RING_FIRE), int(AMU_RAGE)})
        for (int colour = 1; colour < 16; ++colour)
        {
            item_record item = unknown_item(OBJ_JEWELLERY, sub, 0, 0, colour);
            item.flags = ISFLAG_RANDOM_ARTEFACT;
            const rgba_colour& want = console_palette[colour];
            SCOPED_TRACE(std::to_string(sub) + " colour " + std::to_string(colour));
            EXPECT_EQ((want.r << 16) | (want.g << 8) | want.b, tile_colour(item_tile(item)).rgb);
        }
}

// What most of a picture on the player sheet shows: the family with the most
// pixels that are not mostly see-through (ghosts and blobs are drawn
// translucent).
std::string player_tile_family(int tile)
{
    const sheet_pixels& sheet = player_sheet();
    const tile_rect& r = player_tile_rect(tile);
    std::map<std::string, int> families;
    for (int y = r.sy; y < r.ey; ++y)
        for (int x = r.sx; x < r.ex; ++x)
        {
            const unsigned char* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
            if (p[3] >= 128)
                ++families[colour_family(p[0], p[1], p[2])];
        }
    std::string family;
    int best = 0;
    for (const auto& [f, n] : families)
        if (n > best)
            best = n, family = f;
    return family;
}

// How bright a picture of the dungeon sheet is: the mean of its solid
// pixels' brightest channel.
double dungeon_tile_brightness(int tile)
{
    static const sheet_pixels sheet = read_sheet("dngn.png");
    const tile_rect& r = dngn_tile_rect(tile);
    double sum = 0;
    int n = 0;
    for (int y = r.sy; y < r.ey; ++y)
        for (int x = r.sx; x < r.ex; ++x)
        {
            const unsigned char* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
            if (p[3] >= 250)
                sum += std::max({p[0], p[1], p[2]}), ++n;
        }
    return n ? sum / n : 0;
}

// The Temple's walls are told from its floor at a glance: far lighter, in
// every variant.
TEST_F(ItemLookColourTest, TheTemplesWallsStandOutFromItsFloor)
{
    for (int v = 0; v < 7; ++v)
        EXPECT_GT(dungeon_tile_brightness(TILE_WALL_VINES + v),
                  1.8 * dungeon_tile_brightness(TILE_FLOOR_VINES))
            << "variant " << v;
}

// The frame of an item that autopickup takes is green, as the tutorial says.
TEST_F(ItemLookColourTest, TheAutopickupFrameIsGreen)
{
    ASSERT_GT(main_sheet().width, 0) << "main.png is missing";
    EXPECT_EQ("green", tile_colour(TILE_CURSOR3).family);
}

// The net drawn over a creature caught in it covers little of the cell, so
// the creature shows through its meshes: at most a third of the cell's
// pixels are more than half solid, and no row or column of the cell is.
TEST_F(ItemLookColourTest, TheNetOverACaughtCreatureLetsItShowThrough)
{
    ASSERT_GT(main_sheet().width, 0) << "main.png is missing";
    const sheet_pixels& sheet = main_sheet();
    const tile_rect& r = main_tile_rect(TILE_TRAP_NET);
    std::vector<int> rows(32), columns(32);
    int solid = 0;
    for (int y = r.sy; y < r.ey; ++y)
        for (int x = r.sx; x < r.ex; ++x)
            if (sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4 + 3] >= 128)
            {
                ++solid;
                ++rows[static_cast<size_t>(y - r.sy + r.offset_y)];
                ++columns[static_cast<size_t>(x - r.sx + r.offset_x)];
            }
    EXPECT_LE(solid, 32 * 32 / 3);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_LT(rows[static_cast<size_t>(i)], 32) << "row " << i;
        EXPECT_LT(columns[static_cast<size_t>(i)], 32) << "column " << i;
    }
}

// The slots of the worn items the doll shows, all worn for a test's length:
// the doll's shield, cloak, helmet, glove and boot pieces are drawn only for
// a player who wears one.
class WornSlots
{
public:
    WornSlots()
    {
        for (size_t i = 0; i < std::size(slots); ++i)
        {
            saved[i] = you.equip[slots[i]];
            you.equip[slots[i]] = 0;
        }
    }
    ~WornSlots()
    {
        for (size_t i = 0; i < std::size(slots); ++i)
            you.equip[slots[i]] = saved[i];
    }
    WornSlots(const WornSlots&) = delete;
    WornSlots& operator=(const WornSlots&) = delete;

private:
    static constexpr equipment_type slots[] = {EQ_BODY_ARMOUR, EQ_SHIELD, EQ_CLOAK,
                                               EQ_HELMET,      EQ_GLOVES, EQ_BOOTS};
    int saved[std::size(slots)] = {};
};

// The doll piece of a worn piece of armour, by the rule of its slot.
int worn_doll_tile(const item_record& item)
{
    switch (get_armour_slot(item))
    {
    case EQ_BODY_ARMOUR:
        return body_armour_doll_tile(item);
    case EQ_SHIELD:
        return shield_doll_tile(item);
    case EQ_CLOAK:
        return cloak_doll_tile(item);
    case EQ_HELMET:
        return helmet_doll_tile(item);
    case EQ_GLOVES:
        return gloves_doll_tile(item);
    case EQ_BOOTS:
        return boots_doll_tile(item);
    default:
        return 0;
    }
}

// A piece of armour of a kind, colour and look (0 plain, 1 shiny, 2 runed,
// 3 glowing, 4 a random artefact).
item_record worn_armour(int sub, int colour, int look, int helmet_desc = 0)
{
    item_record item = unknown_item(OBJ_ARMOUR, sub, 0, 0, colour);
    static const uint32_t look_flags[] = {0, SHINY_APPEARANCE, RUNED_APPEARANCE, GLOWING_APPEARANCE,
                                          ISFLAG_RANDOM_ARTEFACT};
    item.flags = look_flags[look];
    if (sub == ARM_HELMET)
        item.plus2 = static_cast<int16_t>(helmet_desc);
    return item;
}

// The kinds whose doll piece the game picks by the item's own colour.
bool dyed_kind(int sub)
{
    return sub == ARM_ROBE || sub == ARM_CLOAK || sub == ARM_CAP || sub == ARM_WIZARD_HAT;
}

// The doll wears each kind of body armour, shield, helmet, pair of gloves or
// boots and barding as the kind's own item picture shows it: in the colour
// of its material (brown leather armour and animal skin, grey mail, steel
// helmets and shields, a dragon's hide in its dragon's colour), in every
// look and every helmet description.
TEST_F(ItemLookColourTest, TheDollWearsEachKindAsItsPictureShowsIt)
{
    ASSERT_GT(player_sheet().width, 0) << "player.png is missing";
    ASSERT_GT(main_sheet().width, 0) << "main.png is missing";
    WornSlots worn;
    int checked = 0;
    for (int sub = 0; sub < NUM_ARMOURS; ++sub)
        for (int look = 0; look <= 4; ++look)
            for (int desc = 0; desc < (sub == ARM_HELMET ? 8 : 1); ++desc)
                // Colours the doll's rules do not pick a piece by.
                for (const int colour : {BROWN, LIGHTCYAN, DARKGREY})
                {
                    if (dyed_kind(sub))
                        continue;
                    const item_record item = worn_armour(sub, colour, look, desc);
                    const int doll = worn_doll_tile(item);
                    if (doll == 0)
                        continue;
                    SCOPED_TRACE(item_name(item, DESC_PLAIN) + " look " + std::to_string(look)
                                 + " colour " + std::to_string(colour) + " ("
                                 + player_tile_name(doll) + ")");
                    EXPECT_EQ(tile_colour(item_tile(item)).family, player_tile_family(doll));
                    ++checked;
                }
    EXPECT_GT(checked, 300);
}

// The solid pixels of a picture (alpha of at least 128) less its thin
// trimmings: a pixel stays when it lies within a solid 3 by 3 block, so a
// feather, a plume, a horn or a strap a pixel or two wide falls away and the
// body's own shape is left.
std::vector<std::vector<bool>> picture_body(const sheet_pixels& sheet, const tile_rect& r)
{
    const int w = r.ex - r.sx, h = r.ey - r.sy;
    const auto solid = [&](int x, int y)
    {
        return x >= 0 && y >= 0 && x < w && y < h
               && sheet.rgba[(static_cast<size_t>(r.sy + y) * sheet.width + r.sx + x) * 4 + 3]
                      >= 128;
    };
    const auto block = [&](int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!solid(x + dx, y + dy))
                    return false;
        return true;
    };
    std::vector<std::vector<bool>> body(static_cast<size_t>(w),
                                        std::vector<bool>(static_cast<size_t>(h)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (block(x + dx, y + dy))
                        body[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
    return body;
}

// The shape of a picture, as the width for the height of the largest piece
// of its body: a pair of gloves or boots is measured by one glove or boot, so
// how far apart the doll's hands or feet stand does not count.
double measure_picture_shape(const sheet_pixels& sheet, const tile_rect& r)
{
    std::vector<std::vector<bool>> body = picture_body(sheet, r);
    const int w = static_cast<int>(body.size()), h = w ? static_cast<int>(body[0].size()) : 0;
    size_t largest = 0;
    double shape = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (!body[static_cast<size_t>(x)][static_cast<size_t>(y)])
                continue;
            std::vector<std::pair<int, int>> piece{{x, y}};
            body[static_cast<size_t>(x)][static_cast<size_t>(y)] = false;
            int x0 = x, x1 = x, y0 = y, y1 = y;
            for (size_t i = 0; i < piece.size(); ++i)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = piece[i].first + dx, ny = piece[i].second + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h
                            || !body[static_cast<size_t>(nx)][static_cast<size_t>(ny)])
                            continue;
                        body[static_cast<size_t>(nx)][static_cast<size_t>(ny)] = false;
                        piece.emplace_back(nx, ny);
                        x0 = std::min(x0, nx), x1 = std::max(x1, nx);
                        y0 = std::min(y0, ny), y1 = std::max(y1, ny);
                    }
            if (piece.size() > largest)
                largest = piece.size(), shape = double(x1 - x0 + 1) / (y1 - y0 + 1);
        }
    return shape;
}

// The shape of a picture, measured once: many colours, looks and
// descriptions share one doll piece or pack picture.
double picture_shape(const sheet_pixels& sheet, const tile_rect& r)
{
    static std::map<std::tuple<const sheet_pixels*, int, int, int, int>, double> measured;
    const auto key = std::make_tuple(&sheet, r.sx, r.sy, r.ex, r.ey);
    const auto known = measured.find(key);
    if (known != measured.end())
        return known->second;
    return measured[key] = measure_picture_shape(sheet, r);
}

// Every wearable kind, in every colour, look and helmet description, is worn
// on the doll as its pack picture shows it: the piece's colours are mostly of
// the picture's colour family, and the piece has the picture's shape (as wide
// for its height within a factor of two). A robe, cloak, cap or wizard hat,
// whose picture is one for every colour and shows it undyed, is worn undyed
// too, so a green cloak's piece is no greener than its picture.
TEST_F(ItemLookColourTest, EachWornPieceAgreesWithItsPackPicture)
{
    ASSERT_GT(player_sheet().width, 0) << "player.png is missing";
    ASSERT_GT(main_sheet().width, 0) << "main.png is missing";
    WornSlots worn;
    std::set<int> kinds;
    for (int sub = 0; sub < NUM_ARMOURS; ++sub)
        for (int look = 0; look <= 4; ++look)
            for (int desc = 0; desc < (sub == ARM_HELMET ? 8 : 1); ++desc)
                for (int colour = 0; colour < 16; ++colour)
                {
                    const item_record item = worn_armour(sub, colour, look, desc);
                    const int doll = worn_doll_tile(item);
                    if (doll == 0)
                        continue;
                    kinds.insert(sub);
                    const int picture = item_tile(item);
                    SCOPED_TRACE(item_name(item, DESC_PLAIN) + " look " + std::to_string(look)
                                 + " colour " + std::to_string(colour) + " ("
                                 + player_tile_name(doll) + ")");
                    EXPECT_EQ(tile_colour(picture).family, player_tile_family(doll));
                    const double worn_shape = picture_shape(player_sheet(), player_tile_rect(doll));
                    const double pack_shape = picture_shape(main_sheet(), main_tile_rect(picture));
                    ASSERT_GT(worn_shape * pack_shape, 0);
                    EXPECT_LE(std::fabs(std::log(worn_shape / pack_shape)), std::log(2.0))
                        << "worn " << worn_shape << " in the pack " << pack_shape;
                }
    // Every kind of armour is worn on the doll.
    EXPECT_EQ(static_cast<size_t>(NUM_ARMOURS), kinds.size());
}

// The colour of a robe, cloak, cap or wizard hat shows in the trim of its
// doll piece (a sash and hem, a hem, a hat's band), as the pack picture
// cannot show it. (Where the game gives several colours one piece, the trim
// is in the first of them: each colour here is the first for its piece.)
TEST_F(ItemLookColourTest, TheDollShowsADyedItemsColourInItsTrim)
{
    ASSERT_GT(player_sheet().width, 0) << "player.png is missing";
    WornSlots slots;
    const struct
    {
        int sub, colour;
    } worn[] = {{ARM_ROBE, BLUE},        {ARM_ROBE, RED},  {ARM_WIZARD_HAT, RED},
                {ARM_WIZARD_HAT, GREEN}, {ARM_CLOAK, RED}, {ARM_CLOAK, GREEN},
                {ARM_CAP, GREEN},        {ARM_CAP, RED},   {ARM_ROBE, YELLOW}};
    for (const auto& w : worn)
    {
        const item_record item = unknown_item(OBJ_ARMOUR, w.sub, 0, 0, w.colour);
        const int tile = worn_doll_tile(item);
        ASSERT_GE(tile, TILE_MAIN_MAX);
        const appearance_rgb& dye = plain_colour_rgb[w.colour];
        const sheet_pixels& sheet = player_sheet();
        const tile_rect& r = player_tile_rect(tile);
        int dyed = 0;
        for (int y = r.sy; y < r.ey; ++y)
            for (int x = r.sx; x < r.ex; ++x)
            {
                const unsigned char* p =
                    &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
                dyed += p[3] >= 128 && p[0] == dye.r && p[1] == dye.g && p[2] == dye.b;
            }
        EXPECT_GE(dyed, 4) << player_tile_name(tile) << " for colour " << w.colour;
    }
}

// The families a colour word of a monster's description may be seen as.
// The window's red leans to orange and its dark grey stands for black, and
// with no orange of its own the light red shows orange things.
const std::map<std::string, std::set<std::string>>& monster_word_families()
{
    static const std::map<std::string, std::set<std::string>> families = [] {
        std::map<std::string, std::set<std::string>> f;
        const auto words = [&f](std::initializer_list<const char*> list,
                                std::set<std::string> seen_as)
        {
            for (const char* w : list)
                f[w] = seen_as;
        };
        words({"red", "reddish", "crimson", "scarlet", "ruby"}, {"red", "orange"});
        words({"pink"}, {"pink", "red", "magenta"});
        words({"orange"}, {"orange", "red"});
        words({"rust", "rusty", "copper"}, {"orange", "brown", "red"});
        words({"amber"}, {"orange", "yellow", "brown"});
        words({"yellow", "yellowish", "gold", "golden"}, {"yellow"});
        words({"green", "greenish", "emerald", "jade"}, {"green"});
        words({"blue", "bluish", "azure", "sapphire"}, {"blue"});
        words({"cyan", "teal", "turquoise"}, {"cyan"});
        words({"purple", "violet", "magenta"}, {"purple", "magenta"});
        words({"brown", "brownish", "tawny", "dun", "bronze"}, {"brown", "orange"});
        words({"grey", "gray", "greyish"}, {"grey"});
        words({"white", "ivory"}, {"white"});
        words({"pale", "pallid"}, {"white", "grey"});
        words({"silver", "silvery"}, {"white", "grey"});
        words({"black", "sooty", "ebony"}, {"black", "grey"});
        return f;
    }();
    return families;
}

// The colour words of a text, in order, as whole words ("grey-green" holds
// two). "Pale" is a colour of its own, but only a shade of the colour word
// right after it ("pale blue" is blue).
std::vector<std::string> colour_words(const std::string& text)
{
    std::vector<std::string> found;
    std::string word;
    bool last_was_pale = false;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        const char c = i < text.size() ? text[i] : ' ';
        if (isalpha(static_cast<unsigned char>(c)))
            word += static_cast<char>(tolower(static_cast<unsigned char>(c)));
        else if (!word.empty())
        {
            const bool pale = word == "pale" || word == "pallid";
            if (monster_word_families().count(word))
            {
                if (last_was_pale && !pale)
                    found.back() = word;
                else
                    found.push_back(word);
            }
            last_was_pale = pale && c != ',';
            word.clear();
        }
    }
    return found;
}

// Every monster with a colour of its own (black in the table is a random
// colour) is drawn mostly in that colour: a green snake green, a grey
// goblin grey, a red hell hound red. Its description, when it names
// colours, names only colours it is drawn in.
TEST_F(ItemLookColourTest, EachMonsterIsDrawnInItsOwnColour)
{
    ASSERT_GT(player_sheet().width, 0) << "player.png is missing";
    text_db_sandbox databases;
    databases.open_shipped();
    int described = 0;
    std::set<int> seen_types;
    int checked = 0;
    for (const monster_species_def& row : monster_species_table)
    {
        // Mimics and dancing weapons are drawn as the item they are, the
        // lords of Pandemonium from demon parts, the test spawner as a mark.
        if (row.colour == BLACK || !seen_types.insert(row.type).second
            || (row.type >= MONS_GOLD_MIMIC && row.type <= MONS_POTION_MIMIC)
            || row.type == MONS_DANCING_WEAPON || row.type == MONS_PANDEMONIUM_LORD
            || row.type == MONS_TEST_SPAWNER)
            continue;
        monsters mon;
        mon.type = static_cast<monster_type>(row.type);
        mon.colour = row.colour;
        mon.number = 1;
        const int tile = monster_tile(mon, false);
        // Drawn through the tile cache or as an item: not a picture of its own.
        if (tile < TILE_MAIN_MAX || tile >= TILEP_PLAYER_MAX || tile == TILEP_MONS_PROGRAM_BUG)
            continue;
        const appearance_rgb& want = plain_colour_rgb[row.colour];
        const std::string family = colour_family(want.r, want.g, want.b);
        EXPECT_EQ(family, player_tile_family(tile))
            << row.name << " (" << player_tile_name(tile) << ")";
        ++checked;

        const std::string text = lookup_long_description(row.name);
        const std::vector<std::string> words = colour_words(text);
        if (words.empty())
            continue;
        ++described;
        for (const std::string& w : words)
            EXPECT_TRUE(monster_word_families().at(w).count(family))
                << row.name << " is drawn " << family << ", its description says " << w << ": "
                << text;
    }
    EXPECT_GT(checked, 250);
    EXPECT_GT(described, 100);
}

// A draconian's body, which the monster tile cache picks by its colour, is
// drawn in that colour of the text map (the black draconian's blue there
// drawn nearly black, still of the blue family).
TEST_F(ItemLookColourTest, EachDraconianBodyIsDrawnInItsOwnColour)
{
    ASSERT_GT(player_sheet().width, 0) << "player.png is missing";
    const monster_type bodies[] = {
        MONS_DRACONIAN,        MONS_BLACK_DRACONIAN,   MONS_YELLOW_DRACONIAN,
        MONS_GREEN_DRACONIAN,  MONS_MOTTLED_DRACONIAN, MONS_PALE_DRACONIAN,
        MONS_PURPLE_DRACONIAN, MONS_RED_DRACONIAN,     MONS_WHITE_DRACONIAN};
    for (int variant = 0; variant < 9; ++variant)
    {
        const monster_species_def* row = nullptr;
        for (const monster_species_def& r : monster_species_table)
            if (r.type == bodies[variant])
            {
                row = &r;
                break;
            }
        ASSERT_NE(row, nullptr);
        const appearance_rgb& want = plain_colour_rgb[row->colour];
        EXPECT_EQ(colour_family(want.r, want.g, want.b),
                  player_tile_family(TILEP_DRACO_BASE + variant))
            << row->name;
    }
}

// The box of a monster picture's letter (5 by 7 pixels) in its lower left
// corner, and of the letter with its dark edge.
constexpr int letter_left = 2, letter_right = 6, letter_top = 20, letter_bottom = 26;

// The outline of the letter in a monster picture's lower left corner, the
// one corner the dungeon view's marks leave free: the pixels of the
// letter's dark edge, cell by cell, within the box the letter is drawn in.
std::vector<bool> corner_letter_edge(int tile)
{
    const sheet_pixels& sheet = player_sheet();
    const tile_rect& r = player_tile_rect(tile);
    std::vector<bool> edge;
    for (int y = letter_top - 1; y <= letter_bottom + 1; ++y)
        for (int x = letter_left - 1; x <= letter_right + 1; ++x)
        {
            const int sx = r.sx + x - r.offset_x, sy = r.sy + y - r.offset_y;
            bool dark = false;
            if (sx >= r.sx && sx < r.ex && sy >= r.sy && sy < r.ey)
            {
                const unsigned char* p =
                    &sheet.rgba[(static_cast<size_t>(sy) * sheet.width + sx) * 4];
                dark = p[0] == 10 && p[1] == 8 && p[2] == 8 && p[3] == 255;
            }
            edge.push_back(dark);
        }
    return edge;
}

// The letter in a monster picture's corner is the monster's own map letter:
// every monster of one letter shows the same mark there, and monsters of two
// letters two marks, so a giant bat ('b'), a goblin ('g') and a giant
// cockroach ('B') read three letters, and a goblin and a hobgoblin one.
TEST_F(ItemLookColourTest, EachMonsterShowsItsMapLetter)
{
    ASSERT_GT(player_sheet().width, 0) << "player.png is missing";
    std::map<char, std::pair<std::vector<bool>, std::string>> by_letter;
    std::set<int> seen_types, seen_tiles;
    for (const monster_species_def& row : monster_species_table)
    {
        if (!seen_types.insert(row.type).second
            || (row.type >= MONS_GOLD_MIMIC && row.type <= MONS_POTION_MIMIC)
            || row.type == MONS_DANCING_WEAPON || row.type == MONS_PANDEMONIUM_LORD
            || row.type == MONS_TEST_SPAWNER)
            continue;
        monsters mon;
        mon.type = static_cast<monster_type>(row.type);
        mon.colour = row.colour;
        mon.number = 1;
        const int tile = monster_tile(mon, false);
        if (tile < TILE_MAIN_MAX || tile >= TILEP_PLAYER_MAX || tile == TILEP_MONS_PROGRAM_BUG
            || !seen_tiles.insert(tile).second)
            continue;
        const std::vector<bool> edge = corner_letter_edge(tile);
        SCOPED_TRACE(std::string(row.name) + " ('" + row.glyph + "', " + player_tile_name(tile)
                     + ")");
        EXPECT_NE(std::count(edge.begin(), edge.end(), true), 0) << "no letter";
        const auto [it, first] = by_letter.emplace(row.glyph, std::make_pair(edge, row.name));
        if (!first)
        {
            EXPECT_TRUE(it->second.first == edge)
                << "not the letter of " << it->second.second << ", whose letter it shares";
        }
    }
    for (auto a = by_letter.begin(); a != by_letter.end(); ++a)
        for (auto b = std::next(a); b != by_letter.end(); ++b)
            EXPECT_FALSE(a->second.first == b->second.first)
                << a->second.second << " ('" << a->first << "') and " << b->second.second << " ('"
                << b->first << "') show one letter";
    for (const char letter : {'b', 'g', 'B'})
        EXPECT_TRUE(by_letter.count(letter)) << letter;

    // No mark the dungeon view sets over a monster covers the letter: the
    // attitude marks, poison and flames (moved left past the marks beside
    // them, 15 pixels at most), the wound bar, the mark of things beneath
    // and the frames of the cursors.
    const sheet_pixels& sheet = main_sheet();
    const struct
    {
        int tile, most_left;
    } marks[] = {{TILE_HEART, 0},
                 {TILE_NEUTRAL, 0},
                 {TILE_STAB_BRAND, 0},
                 {TILE_MAY_STAB_BRAND, 0},
                 {TILE_POISON, 10},
                 {TILE_FLAME, 15},
                 {TILE_SOMETHING_UNDER, 0},
                 {TILE_MDAM_LIGHTLY_DAMAGED, 0},
                 {TILE_MDAM_ALMOST_DEAD, 0},
                 {TILE_CURSOR, 0},
                 {TILE_CURSOR2, 0},
                 {TILE_CURSOR3, 0},
                 {TILE_TUTORIAL_CURSOR, 0}};
    for (const auto& m : marks)
    {
        const tile_rect& r = main_tile_rect(m.tile);
        for (int y = r.sy; y < r.ey; ++y)
            for (int x = r.sx; x < r.ex; ++x)
            {
                const int cx = x - r.sx + r.offset_x - m.most_left, cy = y - r.sy + r.offset_y;
                const bool solid =
                    sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4 + 3] >= 128;
                EXPECT_FALSE(solid && cx >= letter_left && cx <= letter_right && cy >= letter_top
                             && cy <= letter_bottom)
                    << main_tile_name(m.tile) << " covers the letter at " << cx << "," << cy;
            }
    }
}
} // namespace
