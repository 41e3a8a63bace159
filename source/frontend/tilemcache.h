// The monster tile cache: layered figures of monsters (armed monsters whose
// tile shows a hand, draconians, player ghosts, Pandemonium lords), held in
// reference-counted entries that foreground tile words name from tile
// TILEP_MCACHE_START up. The monster tile choice makes entries, the per-cell view buffers count
// the remembered words that name them, the dungeon view draws them and the
// level file's tiles tag saves them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/tiledoll.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"

struct monsters;
class tag_writer;
class tag_reader;
class DungeonRegion;

// The tile budget of a foreground word. Its tile field holds
// TILE_NUMBER_MASK + 1 numbers: the tiles below TILEP_MCACHE_START (the main
// sheet, the player sheet's monsters, the doll and the unknown monster) take
// the first of them, the cache's slots the next MCACHE_MAX_SLOTS, and the
// rest is room for new tiles. Every new main- or player-sheet tile before
// TILEP_MCACHE_START uses up one number of that room.
constexpr int foreground_tile_room(int first_cache_tile, int cache_slots)
{
    return static_cast<int>(TILE_NUMBER_MASK) + 1 - first_cache_tile - cache_slots;
}
constexpr bool foreground_tiles_fit(int first_cache_tile, int cache_slots)
{
    return foreground_tile_room(first_cache_tile, cache_slots) >= 0;
}

// A foreground tile number of TILEP_MCACHE_START or more names cache slot
// (number - TILEP_MCACHE_START); the cache makes at most this many slots,
// more than a level holds monsters (MAX_MONSTERS).
constexpr int MCACHE_MAX_SLOTS = 512;

static_assert(foreground_tiles_fit(TILEP_MCACHE_START, MCACHE_MAX_SLOTS),
              "the foreground tiles and the monster tile cache overflow the tile number field: "
              "lower MCACHE_MAX_SLOTS (frontend/tilemcache.h) by the tiles added, keeping it "
              "above MAX_MONSTERS; widening TILE_NUMBER_MASK instead moves the flags above it "
              "and so changes the words the level file's tiles tag saves");

// The slots a foreground word can name, all the numbers from
// TILEP_MCACHE_START up: the most a level file's cache block may hold. It is
// more than the cache makes, so that a block saved while the cache could
// take every such number still reads.
constexpr int MCACHE_NAMEABLE_SLOTS = foreground_tile_room(TILEP_MCACHE_START, 0);

// The kind byte of a slot in the level file; 4 is not used.
enum mcache_kind
{
    MCACHE_KIND_MONSTER = 0,
    MCACHE_KIND_DRACO = 1,
    MCACHE_KIND_GHOST = 2,
    MCACHE_KIND_DEMON = 3,
    MCACHE_KIND_EMPTY = 5
};

// One tile of the player sheet and its shift in pixels from the cell's
// normal place.
struct layer_info
{
    int tile = -1;
    int offset_x = 0;
    int offset_y = 0;
};
constexpr int MCACHE_MAX_LAYERS = 3;

class mcache_entry
{
public:
    mcache_entry() = default;
    virtual ~mcache_entry() = default;

    // Writes up to three layers, back to front, and returns how many.
    virtual int draw_layers(layer_info out[MCACHE_MAX_LAYERS]) const;
    // The figure as a whole doll, or null for a layered figure.
    virtual const doll_record* doll_parts() const;
    // The reference count, then the kind's own fields.
    virtual void save(tag_writer& th) const;
    virtual mcache_kind kind() const = 0;
    // Whether every tile the entry names is 0 or a player sheet tile.
    virtual bool tiles_valid() const = 0;

    // A remembered word starts or stops naming the entry. The count falls
    // below 0 only when a remembered word was overwritten around
    // mcache_assign: an internal fault.
    void add_reference() { ++m_ref_count; }
    void drop_reference();

    // How many remembered foreground words name the entry.
    int32_t m_ref_count = 0;

protected:
    // For the loading constructors: reads the reference count.
    explicit mcache_entry(tag_reader& th);
};

// An armed monster whose figure has a known hand position.
class mcache_monster : public mcache_entry
{
public:
    explicit mcache_monster(const monsters& mon);
    explicit mcache_monster(tag_reader& th);

    int draw_layers(layer_info out[MCACHE_MAX_LAYERS]) const override;
    void save(tag_writer& th) const override;
    mcache_kind kind() const override { return MCACHE_KIND_MONSTER; }
    bool tiles_valid() const override;

    static bool valid(const monsters* mon);

    int32_t m_figure_tile = 0;
    int32_t m_weapon_tile = 0;
};

// A draconian: body by colour, the job's overlay and the weapon.
class mcache_draco : public mcache_entry
{
public:
    explicit mcache_draco(const monsters& mon);
    explicit mcache_draco(tag_reader& th);

    int draw_layers(layer_info out[MCACHE_MAX_LAYERS]) const override;
    void save(tag_writer& th) const override;
    mcache_kind kind() const override { return MCACHE_KIND_DRACO; }
    bool tiles_valid() const override;

    static bool valid(const monsters* mon);

    int32_t m_body_tile = 0;
    int32_t m_job_tile = 0;
    int32_t m_weapon_tile = 0;
};

// A player ghost, drawn as a whole doll made from its ghost record.
class mcache_ghost : public mcache_entry
{
public:
    explicit mcache_ghost(const monsters& mon);
    explicit mcache_ghost(tag_reader& th);

    const doll_record* doll_parts() const override { return &m_parts; }
    void save(tag_writer& th) const override;
    mcache_kind kind() const override { return MCACHE_KIND_GHOST; }
    bool tiles_valid() const override;

    static bool valid(const monsters* mon);

    doll_record m_parts;
};

// A Pandemonium lord: head, body and wings picked from its ghost record.
class mcache_demon : public mcache_entry
{
public:
    explicit mcache_demon(const monsters& mon);
    explicit mcache_demon(tag_reader& th);

    int draw_layers(layer_info out[MCACHE_MAX_LAYERS]) const override;
    void save(tag_writer& th) const override;
    mcache_kind kind() const override { return MCACHE_KIND_DEMON; }
    bool tiles_valid() const override;

    static bool valid(const monsters* mon);

    int32_t m_head_tile = 0;
    int32_t m_body_tile = 0;
    int32_t m_wings_tile = 0;
};

// The slots; an empty slot holds null. The cache owns its entries.
extern std::vector<std::unique_ptr<mcache_entry>> mcache_entries;

// The hash the ghost and lord figures are picked by: the value as a signed
// 16-bit number times 0xAFE13161, kept to 32 unsigned bits, so the figures
// are the same on every build.
uint32_t mcache_hash(int value);

// The hand position (in pixels) of a monster tile that holds a weapon.
bool weapon_offset_of_tile(int tile, int& x, int& y);

// A new entry for the monster in the lowest empty slot (or a new slot) and
// its tile number, TILEP_MCACHE_START + slot; 0 when the monster needs none
// or the slots below MCACHE_MAX_SLOTS are all taken (the monster then shows
// its plain tile).
unsigned int mcache_create_for_monster(const monsters& mon);

// The entry a foreground word names; null for plain tiles, empty slots and
// slots beyond the cache.
mcache_entry* mcache_lookup(uint32_t word);

// The one way to overwrite a remembered foreground word, so that the counts
// of the entries the old and the new word name stay right.
void mcache_assign(uint32_t& word, uint32_t new_word);

// Destroys the entries no remembered word names and empties their slots;
// the other slots keep their numbers. Called at the start of every view
// update.
void mcache_release_unreferenced();

// Destroys every entry and removes every slot.
void mcache_destroy_all();

// The cache's block of the level file's tiles tag: the slot count, then per
// slot the kind byte and, unless empty, the entry's fields.
void marshall_mcache(tag_writer& th);
// Replaces the cache by the block. A slot count above MCACHE_NAMEABLE_SLOTS,
// an unknown kind, a negative count or a tile outside the player sheet marks
// the reader damaged (the level file is then refused) and leaves the cache
// empty.
void unmarshall_mcache(tag_reader& th);

// Adds the entry's quads to the view's player-sheet buffer at view cell
// (x, y): a doll as stored, or the layers with their offsets.
void draw_mcache_entry(DungeonRegion& view, const mcache_entry* entry, int x, int y);
