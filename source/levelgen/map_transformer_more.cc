// SHUFFLE, COLOUR, FTILE, RTILE and MARKER transformers.
#include <cstdlib>

#include "config/ylua.h"
#include "dungeon_rules/mapmark_lua.h"
#include "foundation/format.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/map_lines.h"
#include "levelgen/map_transformer.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/mapmark.h"

// Parses SHUFFLE, COLOUR, FTILE, RTILE and MARKER lines into queued specs and carries out their
// effects when the grid is resolved. A shuffle rewrites glyphs in `lines`; colours and tiles go
// into a separate overlay and leave the glyphs alone; markers are made one per matching cell and
// handed to the grid. Cells are matched by the glyph they hold when the transformer runs, so a
// SHUFFLE queued before a COLOUR changes which cells get coloured. The add functions queue nothing
// when a line fails to parse.
REVISION("$Rev: 10431 $");

template <class List, class Value> static int draw_choice(const List& list, Value value_of)
{
    int total = 0;
    // Also the value for "none", so a list with nothing to draw acts like "none".
    int result = 0;
    for (const auto& entry : list)
        if (weighted_choice_replaces(total, entry.weight))
            result = value_of(entry);
    return result;
}

// ---------------------------------------------------------------------------
// SHUFFLE

shuffle_spec::shuffle_spec(const std::string& shuffle_) : shuffle(shuffle_) {}

std::string shuffle_spec::apply(map_lines& map)
{
    // The spec keeps its own text unchanged; the permutation is drawn inside the call.
    map.resolve_shuffle(shuffle);
    return "";
}

int shuffle_spec::type() const { return TT_SHUFFLE; }

// The permutation takes a step for every pair of characters of the text, and
// every cell is looked up in it.
long shuffle_spec::work(const map_lines& map) const
{
    const long length = static_cast<long>(shuffle.size());
    // A text this long passes any limit; its square might not fit.
    if (length > MAP_TRANSFORM_STEP_LIMIT / 2)
        return MAP_TRANSFORM_STEP_LIMIT + 1;
    // With three characters and an area of 100 this is 9 + 100 * 4 = 409. The length is charged
    // per cell because a glyph not in the text is searched for to its end.
    return length * length + map.area() * (1 + length);
}

std::string shuffle_spec::describe() const { return shuffle; }

std::string map_lines::clean_shuffle(std::string text) { return replace_all_of(text, " \t", ""); }

std::string map_lines::check_block_shuffle(const std::string& text)
{
    // An empty block would leave the permuted text shorter than the shuffle
    // text, with glyphs that map to nothing; such a text is refused.
    if (text.empty() || text.front() == '/' || text.back() == '/'
        || text.find("//") != std::string::npos)
    {
        return "block shuffle segment length mismatch";
    }
    const std::vector<std::string> blocks = split_string("/", text);
    // Sizes must match for glyphs to pair up by position: «ab/cd/e» is refused because its last
    // block has one glyph against two.
    for (const std::string& block : blocks)
        if (block.size() != blocks[0].size())
            return "block shuffle segment length mismatch";
    return "";
}

std::string map_lines::check_shuffle(std::string& text)
{
    if (text.find(',') != std::string::npos)
        return "use / for block shuffle, or multiple SHUFFLE: lines";
    // The caller's text is replaced by the cleaned one, so add_shuffle stores and remove_shuffle
    // compares the same form.
    text = clean_shuffle(text);
    // Without a slash any text passes, even an empty one, which resolve_shuffle later ignores.
    if (text.find('/') == std::string::npos)
        return "";
    return check_block_shuffle(text);
}

std::string map_lines::add_shuffle(const std::string& line)
{
    std::string text = line;
    const std::string err = check_shuffle(text);
    if (err.empty())
        transforms.emplace_back(new shuffle_spec(text));
    return err;
}

void map_lines::remove_shuffle(const std::string& line)
{
    std::string text = line;
    // A text that fails the check could not have been queued, so there is nothing to remove.
    if (!check_shuffle(text).empty())
        return;
    for (auto i = transforms.begin(); i != transforms.end(); ++i)
    {
        // Texts are compared character by character: «a b c» removes «abc», but «bca» does not,
        // though it shuffles the same glyphs.
        if ((*i)->type() == TT_SHUFFLE && static_cast<shuffle_spec*>(i->get())->shuffle == text)
        {
            transforms.erase(i);
            return;
        }
    }
}

void map_lines::clear_shuffles() { clear_transforms_of_type(TT_SHUFFLE); }

std::string map_lines::block_shuffle(const std::string& text)
{
    std::vector<std::string> blocks = split_string("/", text);
    // Whole blocks trade places, and the order inside a block is kept, so glyphs that belong
    // together move together.
    for (size_t i = 1; i < blocks.size(); ++i)
        std::swap(blocks[i], blocks[random2(static_cast<int>(i) + 1)]);
    std::string out;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        // The slashes go back in so that positions still line up with the original text. If
        // «ab/cd» becomes «cd/ab», a maps to c, b to d, c to a and d to b.
        if (i)
            out += '/';
        out += blocks[i];
    }
    return out;
}

std::string map_lines::shuffle(std::string text)
{
    if (text.find('/') != std::string::npos)
        return block_shuffle(text);
    std::string out;
    while (!text.empty())
    {
        // Each pick is removed from the text, so every character is used once and the length is
        // kept. Picking c, a, b from «abc» gives «cab»: a becomes c, b becomes a and c becomes b.
        const int p = random2(static_cast<int>(text.size()));
        out += text[p];
        text.erase(p, 1);
    }
    return out;
}

void map_lines::resolve_shuffle(const std::string& text)
{
    // One permutation is drawn for the whole grid, so all cells with the same glyph change alike.
    const std::string permuted = shuffle(text);
    if (text.empty() || permuted.empty())
        return;
    for (std::string& row : lines)
        for (char& c : row)
        {
            // Each cell is looked up once in the unpermuted text, so replacements do not chain.
            // find returns the first match: with «aab», cells of a take permuted[0] and
            // permuted[1] goes unused.
            const std::string::size_type p = text.find(c);
            if (p != std::string::npos && p < permuted.size())
                c = permuted[p];
        }
}

std::vector<std::string> map_lines::get_shuffle_strings() const
{
    std::vector<std::string> out;
    for (const std::unique_ptr<map_transformer>& t : transforms)
        if (t->type() == TT_SHUFFLE)
            out.push_back(t->describe());
    return out;
}

// ---------------------------------------------------------------------------
// COLOUR, FTILE and RTILE

bool add_colour_choice(map_colour_list& list, const std::string& name, int weight)
{
    // "none" is handled before the lookup and becomes 0; -1 is the value asked for when the name
    // is unknown.
    const int colour = name == "none" ? 0 : colour_from_name(name, -1, true);
    if (colour == -1)
        return false;
    list.push_back({colour, weight});
    return true;
}

bool add_tile_choice(map_tile_list& list, const std::string& name, int weight)
{
    int tile = 0;
    // `tile` keeps its 0 for "none"; other names must be found, or the list is left as it was.
    if (name != "none" && !dngn_tile_by_name(name.c_str(), tile))
        return false;
    list.push_back({tile, weight});
    return true;
}

// Pieces split at "/", each lower-cased and given a weight by its tag, or
// by a ":" form whose weights below 1 become 10, then looked up by name.
template <class List>
static std::string parse_choices(const std::string& text, List& list,
                                 bool (*add)(List&, const std::string&, int))
{
    for (std::string piece : split_string("/", text))
    {
        // Lower-casing comes before the tag search, so «W:5» is read as a weight too.
        lowercase(piece);
        int weight = strip_weight_tag(piece, TAG_UNFOUND);
        // A tagged weight is used as given, so «red w:0» is never drawn, whereas «red:0» gets
        // weight 10.
        if (weight == TAG_UNFOUND)
        {
            weight = 10;
            const std::string::size_type colon = piece.find(':');
            if (colon != std::string::npos)
            {
                const int w = atoi(piece.c_str() + colon + 1);
                // The weight is read before the piece is cut, because the cut drops the colon and
                // what follows. «blue:5» gives weight 5 and the name «blue».
                piece = trimmed_string(piece.substr(0, colon));
                weight = w < 1 ? 10 : w;
            }
        }
        // Entries added before a bad piece stay in `list`; add_colour and add_tile_spec drop their
        // local list on an error.
        if (!add(list, piece, weight))
            return make_stringf("bad spec: '%s' in '%s'", piece.c_str(), text.c_str());
    }
    return "";
}

std::string map_lines::parse_weighted_choices(const std::string& text, map_colour_list& list)
{
    return parse_choices(text, list, &add_colour_choice);
}

std::string map_lines::parse_weighted_choices(const std::string& text, map_tile_list& list)
{
    return parse_choices(text, list, &add_tile_choice);
}

colour_spec::colour_spec(int key_, bool fix_, const map_colour_list& colours_)
    : key(key_), fix(fix_), fixed_colour(0), colours(colours_)
{
}

int colour_spec::get_colour()
{
    // A draw of "none" is 0, which also means nothing kept. With the fixed list «none/red», cells
    // draw again until one gets red, and those after it are all red.
    if (fixed_colour)
        return fixed_colour;
    const int colour = draw_choice(colours, [](const map_colour_choice& c) { return c.colour; });
    if (fix)
        fixed_colour = colour;
    return colour;
}

std::string colour_spec::apply(map_lines& map)
{
    map.overlay_colours(*this);
    return "";
}

int colour_spec::type() const { return TT_COLOUR; }

// The overlay is made over the grid once; each cell holding the key draws.
long colour_spec::work(const map_lines& map) const
{
    // With an area of 100, four cells holding the key and two choices, this is 200 + 4 * 3 = 212.
    return 2 * map.area() + map.count_glyph(key) * (1 + static_cast<long>(colours.size()));
}

std::string colour_spec::describe() const { return ""; }

tile_spec::tile_spec(int key_, bool fix_, bool floor_, const map_tile_list& vezaz_)
    : key(key_), fix(fix_), chose_fixed(false), floor(floor_), fixed_tile(0), vezaz(vezaz_)
{
}

int tile_spec::get_tile()
{
    // Tile 0 is a real draw, "none", so a separate flag records that the choice was made. Here a
    // first draw of "none" holds for the remaining cells.
    if (chose_fixed)
        return fixed_tile;
    const int tile = draw_choice(vezaz, [](const map_tile_choice& t) { return t.tile; });
    if (fix)
    {
        chose_fixed = true;
        fixed_tile = tile;
    }
    return tile;
}

std::string tile_spec::apply(map_lines& map)
{
    map.overlay_vezaz(*this);
    return "";
}

// One class serves both statements; the two values let clear_floortiles and clear_rocktiles each
// remove only their own.
int tile_spec::type() const { return floor ? TT_FLOORTILE : TT_ROCKTILE; }

long tile_spec::work(const map_lines& map) const
{
    return 2 * map.area() + map.count_glyph(key) * (1 + static_cast<long>(vezaz.size()));
}

std::string tile_spec::describe() const { return ""; }

std::string map_lines::add_colour(const std::string& line)
{
    if (trimmed_string(line).empty())
        return "";
    std::string key, argument;
    int separator = 0;
    std::string err = parse_spec_line(line, key, separator, argument, 1);
    if (!err.empty())
        return err;
    map_colour_list colours;
    err = parse_weighted_choices(argument, colours);
    if (!err.empty())
        return err;
    transforms.emplace_back(
        new colour_spec(static_cast<unsigned char>(key[0]), separator == ':', colours));
    return "";
}

std::string map_lines::add_tile_spec(const std::string& line, bool floor)
{
    // A blank line succeeds and queues nothing.
    if (trimmed_string(line).empty())
        return "";
    std::string key, argument;
    int separator = 0;
    std::string err = parse_spec_line(line, key, separator, argument, 1);
    if (!err.empty())
        return err;
    map_tile_list tiles;
    err = parse_weighted_choices(argument, tiles);
    if (!err.empty())
        return err;
    transforms.emplace_back(
        new tile_spec(static_cast<unsigned char>(key[0]), separator == ':', floor, tiles));
    return "";
}

std::string map_lines::add_floortile(const std::string& line) { return add_tile_spec(line, true); }

std::string map_lines::add_rocktile(const std::string& line) { return add_tile_spec(line, false); }

void map_lines::clear_colours() { clear_transforms_of_type(TT_COLOUR); }

void map_lines::clear_floortiles() { clear_transforms_of_type(TT_FLOORTILE); }

void map_lines::clear_rocktiles() { clear_transforms_of_type(TT_ROCKTILE); }

// The overlay is made on first use with the grid's size at that moment; the
// cells holding the key are found as the grid stands now.
template <class Spec>
void map_lines::overlay_cells_of(int key, Spec& spec, void (*set)(overlay_cell&, Spec&))
{
    if (!overlay)
        overlay.reset(new overlay_grid(width(), height()));
    // Keys are stored as unsigned values, so they are narrowed back to char to compare equal with
    // the row's characters, including those above 127.
    const char k = static_cast<char>(key);
    // The overlay keeps the size it was made with, so both heights, and the width test below,
    // bound the access if the grid has since grown.
    for (int y = 0; y < height() && y < overlay->height; ++y)
    {
        const std::string& row = lines[y];
        for (std::string::size_type x = row.find(k); x != std::string::npos; x = row.find(k, x + 1))
            if (static_cast<int>(x) < overlay->width)
                set(overlay->at(static_cast<int>(x), y), spec);
    }
}

void map_lines::overlay_colours(colour_spec& spec)
{
    // The template argument is spelled out because the lambda converts to the function pointer
    // only once Spec is known. The conversion also requires a lambda that captures nothing, hence
    // the spec passed as a parameter. A later COLOUR on the same cell overwrites the earlier one,
    // even with 0.
    overlay_cells_of<colour_spec>(
        spec.key, spec, [](overlay_cell& cell, colour_spec& s) { cell.colour = s.get_colour(); });
}

void map_lines::overlay_vezaz(tile_spec& spec)
{
    // Floor and rock tiles have separate fields, so FTILE and RTILE on one cell do not displace
    // each other.
    overlay_cells_of<tile_spec>(spec.key, spec,
                                [](overlay_cell& cell, tile_spec& s)
                                { (s.floor ? cell.floortile : cell.rocktile) = s.get_tile(); });
}

// ---------------------------------------------------------------------------
// MARKER

map_marker_spec::map_marker_spec(int key_, const std::string& marker_) : key(key_), marker(marker_)
{
}

map_marker_spec::map_marker_spec(int key_, const lua_datum& lua_fn_)
    : key(key_), lua_fn(new lua_datum(lua_fn_))
{
}

// Defined here, not in the header, because destroying the unique_ptr needs the full lua_datum
// type, which the header only declares.
map_marker_spec::~map_marker_spec() = default;

map_marker* map_marker_spec::create_marker()
{
    // The Lua value takes precedence over the text. The caller receives a raw pointer and must
    // pass it on; apply gives it to the grid.
    if (lua_fn)
        return new map_lua_marker(*lua_fn);
    return parse_map_marker(marker, "");
}

std::string map_marker_spec::apply(map_lines& map)
{
    // Each cell gets a marker of its own, made from the bottom-right cell
    // backwards; the markers made before a failure stay pending.
    for (const coord_def& c : map.find_glyph(key))
    {
        map_marker* made = nullptr;
        try
        {
            made = create_marker();
        }
        catch (const std::string& err)
        {
            // The thrown text becomes the returned error, which makes apply_transforms stop.
            return err;
        }
        // Text without a marker's form yields null, so this must come before the position is set.
        if (!made)
            return make_stringf("Unable to parse marker from %s", marker.c_str());
        // The position is filled in before the grid receives the marker.
        made->pos = c;
        map.add_marker(made);
    }
    return "";
}

int map_marker_spec::type() const { return TT_MARKER; }

// Every cell holding the key gets a marker of its own, parsed from the text.
long map_marker_spec::work(const map_lines& map) const
{
    // With an area of 100, two cells and a text of 20 characters, this is 100 + 2 * 1020 = 2140. A
    // Lua marker has no text and counts 1000 a cell.
    return map.area()
           + map.count_glyph(key) * (MARKER_MADE_STEPS + static_cast<long>(marker.size()));
}

std::string map_marker_spec::describe() const { return "unimplemented"; }

std::string map_lines::add_marker_spec(const std::string& line)
{
    std::string key, argument;
    int separator = 0;
    const std::string err = parse_spec_line(line, key, separator, argument, 1);
    if (!err.empty())
        return err;
    // The argument is stored unparsed, so a malformed marker text is reported when the grid is
    // resolved, not when the line is added.
    transforms.emplace_back(new map_marker_spec(static_cast<unsigned char>(key[0]), argument));
    return "";
}

std::string map_lines::add_lua_marker(const std::string& key, const lua_datum& function)
{
    // An empty key has no glyph; its marker spec matches no cell.
    const int glyph = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    // Only the first character of the key counts here; a longer one is not refused as it is in
    // add_marker_spec.
    transforms.emplace_back(new map_marker_spec(glyph, function));
    return "";
}
