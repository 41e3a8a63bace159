// The two 32-bit words that describe a drawn map cell: the foreground word
// (what stands on the cell) and the background word (the terrain and the
// marks on it). Bits 0..10 hold a tile number; every other bit is a flag.
// The tile choosers write these words, the per-cell view buffers and the
// level file keep them, and the dungeon view draws them, so all of them read
// the layout from here.
#pragma once

#include <cstdint>

// The tile number of either word: a dungeon atlas tile in a background word;
// in a foreground word a main atlas tile (below TILE_MAIN_MAX), a player
// atlas monster tile, the player's doll (TILEP_PLAYER), an unknown monster
// (TILEP_MONS_UNKNOWN) or a monster tile cache entry (TILEP_MCACHE_START and
// up). The level file saves whole words, so the flags stay where they are;
// the foreground tiles share the field with the cache by the budget in
// frontend/tilemcache.h.
constexpr uint32_t TILE_NUMBER_MASK = 0x7FF;

inline uint32_t tile_word_number(uint32_t word) { return word & TILE_NUMBER_MASK; }

// The same word with its tile number replaced and its flags kept.
inline uint32_t tile_word_with_number(uint32_t word, uint32_t tile)
{
    return (word & ~TILE_NUMBER_MASK) | (tile & TILE_NUMBER_MASK);
}

// Foreground flags. Of FG_FRIENDLY and the attitude field a writer sets at
// most one (friendly first, then neutral, stabbable, distracted).
enum tile_fg_flag : uint32_t
{
    FG_SOMETHING_UNDER = 0x800, // more items beneath, or items on stairs
    FG_AIRBORNE = 0x1000,       // no liquid mask over the tile
    FG_FRIENDLY = 0x2000,
    FG_ATTITUDE_MASK = 0xC000,
    FG_NEUTRAL = 0x4000,
    FG_STABBABLE = 0x8000,  // asleep or paralysed
    FG_DISTRACTED = 0xC000, // distracted and open to a stab
    FG_NETTED = 0x10000,
    FG_POISONED = 0x20000,
    FG_BURNING = 0x40000,
    FG_DANCING_WEAPON = 0x80000, // the tile number is the weapon's item tile
    // Wound levels 1..5; 6 and 7 are never written.
    FG_WOUND_MASK = 0x3800000,
    FG_WOUND_LIGHT = 0x800000,
    FG_WOUND_MODERATE = 0x1000000,
    FG_WOUND_HEAVY = 0x1800000,
    FG_WOUND_SEVERE = 0x2000000,
    FG_WOUND_ALMOST_DEAD = 0x2800000
};
constexpr int FG_WOUND_SHIFT = 23;

// Background flags. Out of sight exactly one of the two remembered meshes is
// set, in sight neither; a halo wins over blood; an exclusion's centre is
// marked instead of, not besides, its area.
enum tile_bg_flag : uint32_t
{
    BG_RAY = 0x800, // on the targeting ray within range
    BG_MAPPED_MESH = 0x1000,
    BG_REMEMBERED_MESH = 0x2000,
    BG_CURSOR_MASK = 0xC000,
    BG_CURSOR1 = 0x4000, // map browsing
    BG_CURSOR2 = 0x8000,
    BG_CURSOR3 = 0xC000, // the top item here is one autopickup would take
    BG_BLOOD = 0x10000,
    BG_HALO = 0x20000, // a monster here is lit by the player's halo
    BG_NEW_STAIR = 0x40000,
    BG_EXCLUDED = 0x80000,
    BG_EXCLUSION_CENTRE = 0x100000,
    BG_SANCTUARY = 0x200000,
    BG_TUTORIAL_CURSOR = 0x400000,
    BG_RAY_OUT_OF_RANGE = 0x800000,
    BG_OUT_OF_RANGE = 0x1000000 // in sight but beyond the targeting range
};

static_assert((FG_WOUND_ALMOST_DEAD >> FG_WOUND_SHIFT) == 5, "wound level 5 is the last");
static_assert((FG_WOUND_MASK >> FG_WOUND_SHIFT) == 7, "the wound field has three bits");
static_assert(((FG_SOMETHING_UNDER | FG_AIRBORNE | FG_FRIENDLY | FG_ATTITUDE_MASK | FG_NETTED
                | FG_POISONED | FG_BURNING | FG_DANCING_WEAPON | FG_WOUND_MASK)
               & TILE_NUMBER_MASK)
                  == 0,
              "foreground flags lie above the tile number");
static_assert(((BG_RAY | BG_MAPPED_MESH | BG_REMEMBERED_MESH | BG_CURSOR_MASK | BG_BLOOD | BG_HALO
                | BG_NEW_STAIR | BG_EXCLUDED | BG_EXCLUSION_CENTRE | BG_SANCTUARY
                | BG_TUTORIAL_CURSOR | BG_RAY_OUT_OF_RANGE | BG_OUT_OF_RANGE)
               & TILE_NUMBER_MASK)
                  == 0,
              "background flags lie above the tile number");

// One cell of the view window as the dungeon view takes it: foreground
// first; the cells lie in rows, x fastest.
struct tile_word_pair
{
    uint32_t fg = 0;
    uint32_t bg = 0;
};
