// The transformers that randomise a level map's glyph grid each time the map
// is resolved: SUBST and NSUBST (glyph replacement), SHUFFLE (glyph
// permutation), COLOUR, FTILE and RTILE (the per-cell overlay) and MARKER
// (level markers waiting to be placed with the map); and the line grammar
// they share with the keyed glyph, item and monster specifications. The
// grid holds them in line order and applies them one after another.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class map_lines;
class map_marker;
class lua_datum;

enum transform_type
{
    TT_SHUFFLE = 0,
    TT_SUBST = 1,
    TT_NSUBST = 2,
    TT_MARKER = 3,
    TT_COLOUR = 4,
    TT_ROCKTILE = 5,
    TT_FLOORTILE = 6
};

class map_transformer
{
public:
    virtual ~map_transformer() = 0;
    // Transforms the grid; an empty text means success.
    virtual std::string apply(map_lines& map) = 0;
    virtual int type() const = 0;
    virtual std::string describe() const = 0;
    // The most steps `apply` takes on the grid as it stands (a cell looked
    // at, an entry of a weighted draw, a character of a shuffle text,
    // MARKER_MADE_STEPS for a marker made): the grid checks it against its
    // limit before the transformer runs.
    virtual long work(const map_lines& map) const = 0;
};

// The steps a marker made by a MARKER transformer counts for: it is
// allocated, parsed from its text and later filed on the level.
constexpr long MARKER_MADE_STEPS = 1000;

// A glyph and its weight.
typedef std::pair<int, int> glyph_weighted_replacement_t;
typedef std::vector<glyph_weighted_replacement_t> glyph_replacements_t;

// One entry of a weighted colour or tile list: colour 0 and tile 0 stand
// for "none".
struct map_colour_choice
{
    int colour;
    int weight;
};
struct map_tile_choice
{
    int tile;
    int weight;
};
typedef std::vector<map_colour_choice> map_colour_list;
typedef std::vector<map_tile_choice> map_tile_list;

// The shared line grammar: «key = argument» or «key : argument», the first
// "=" or ":" from the second character on being the separator. A maximum of
// -1 sets no limit on the key's length. Returns an error text, empty on
// success, when it stores the parts.
std::string parse_spec_line(const std::string& line, std::string& key, int& separator,
                            std::string& argument, int max_key_length);
// The value of a "weight:" or "w:" tag, cut out of the text; the default
// when there is neither.
int strip_weight_tag(std::string& text, int default_weight);
// One entry of a weighted draw made in one pass with a running total: an
// entry of positive weight is added to the total and then replaces the pick
// with chance weight / total, so that each ends up drawn in proportion to
// its weight. An entry of weight 0 or below, or one that would carry the
// total past the int range, is never drawn and leaves the total as it was.
bool weighted_choice_replaces(int& total, int weight);

// SUBST, and one entry of an NSUBST group, where `key` holds the number of
// cells the entry replaces (-1 for all that remain).
class subst_spec : public map_transformer
{
public:
    subst_spec(int key, bool fix, const glyph_replacements_t& repl);

    std::string apply(map_lines& map) override;
    int type() const override;
    // «x = a b:5»: the weight only where it is not 10.
    std::string describe() const override;
    long work(const map_lines& map) const override;
    // Key, fix flag and list; the remembered glyph is not compared.
    bool operator==(const subst_spec& other) const;

    // A weighted draw; a fixed spec keeps its first draw.
    int value();

    int key;
    bool fix;
    int chosen;
    glyph_replacements_t repl;
};

class nsubst_spec : public map_transformer
{
public:
    nsubst_spec(int key, const std::vector<subst_spec>& specs);

    std::string apply(map_lines& map) override;
    int type() const override;
    std::string describe() const override;
    long work(const map_lines& map) const override;

    int key;
    std::vector<subst_spec> specs;
};

class shuffle_spec : public map_transformer
{
public:
    explicit shuffle_spec(const std::string& shuffle);

    std::string apply(map_lines& map) override;
    int type() const override;
    std::string describe() const override;
    long work(const map_lines& map) const override;

    // The cleaned text: «abc», or blocks of one length such as «ab/cd/ef».
    std::string shuffle;
};

class colour_spec : public map_transformer
{
public:
    colour_spec(int key, bool fix, const map_colour_list& colours);

    std::string apply(map_lines& map) override;
    int type() const override;
    std::string describe() const override;
    long work(const map_lines& map) const override;

    // A fixed spec keeps its first draw, unless that draw was "none".
    int get_colour();

    int key;
    bool fix;
    int fixed_colour;
    map_colour_list colours;
};

class tile_spec : public map_transformer
{
public:
    tile_spec(int key, bool fix, bool floor, const map_tile_list& vezaz);

    std::string apply(map_lines& map) override;
    int type() const override;
    std::string describe() const override;
    long work(const map_lines& map) const override;

    // A fixed spec keeps its first draw, "none" included.
    int get_tile();

    int key;
    bool fix;
    bool chose_fixed;
    bool floor;
    int fixed_tile;
    map_tile_list vezaz;
};

class map_marker_spec : public map_transformer
{
public:
    map_marker_spec(int key, const std::string& marker);
    map_marker_spec(int key, const lua_datum& lua_fn);
    ~map_marker_spec() override;

    std::string apply(map_lines& map) override;
    int type() const override;
    std::string describe() const override;
    long work(const map_lines& map) const override;

    // A new marker: from the Lua value, or parsed from the text (none when
    // the text has no marker's form). A parse error passes through as a
    // thrown std::string.
    map_marker* create_marker();

    int key;
    std::string marker;
    std::unique_ptr<lua_datum> lua_fn;
};

// The name lookups of the weighted colour and tile lists.
bool add_colour_choice(map_colour_list& list, const std::string& name, int weight);
bool add_tile_choice(map_tile_list& list, const std::string& name, int weight);
