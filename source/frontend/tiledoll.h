// The player's doll: the player is drawn as up to sixteen layered tiles of
// the player doll sheet, one a doll part (figure, shadow, aura, effect,
// clothing, weapon and off-hand, hair, beard, headgear, draconian wings and
// head). This module holds the doll record, the parts that follow from the
// species, gender and level, the resolution of the parts that show what is
// worn, which parts hide others, the draw order and the drawing into the
// dungeon view. The dungeon view draws the player's doll for TILEP_PLAYER;
// the doll file, the doll editor and the monster tile cache build dolls too.
#pragma once

#include <cstdint>

#include "tiledefs/tiledef-player.h"

class DungeonRegion;

// A part holding this shows what the player wears or is; it is resolved on a
// copy at each draw and never drawn itself.
constexpr int DOLL_SHOW_EQUIPMENT = 0x1000;

enum doll_gender_type
{
    TILEP_GENDER_FEMALE = 0,
    TILEP_GENDER_MALE = 1
};

// Draw flags of doll_part_flags: 0 not drawn, 1 whole, 2 (centaurs) and 3
// (nagas) only the top DOLL_CUT_ROWS pixel rows.
enum doll_draw_flag
{
    DOLL_DRAW_NONE = 0,
    DOLL_DRAW_WHOLE = 1,
    DOLL_DRAW_CUT_CENTAUR = 2,
    DOLL_DRAW_CUT_NAGA = 3
};
constexpr int DOLL_CUT_ROWS = 18;

// The sixteen part tiles of a layered figure, indexed by TILEP_PART_*: 0 for
// an empty part, a tile of the player doll sheet, or DOLL_SHOW_EQUIPMENT.
struct doll_record
{
    int32_t parts[TILEP_PART_MAX] = {};

    int32_t& operator[](int part) { return parts[part]; }
    const int32_t& operator[](int part) const { return parts[part]; }
    bool operator==(const doll_record& other) const;
    bool operator!=(const doll_record& other) const { return !(*this == other); }
};

// The player's doll; all parts 0 until load_player_doll builds it. Drawing
// never changes it; the doll editor replaces it.
extern doll_record current_player_doll;
// -1 until a doll first needs a gender; then TILEP_GENDER_*. Not saved.
extern int player_doll_gender;

// The parts back to front: shadow, aura, effect, draconian wings, cape,
// figure, footwear, legwear, torso, handwear, weapon, off-hand, hair, beard,
// headgear, draconian head.
extern const int doll_draw_order[TILEP_PART_MAX];

// The figure (female tile; the male is the next) of a species at an
// experience level. Species 0 and 34 up are human, 33 an elf.
int species_doll_base(int species, int experience_level);
// 0..9: the colour of a draconian's figure, wings and head. Every draconian
// is plain (0) up to level 6.
int draconian_colour_index(int species, int experience_level);
// Figure, shadow, hair and beard (and a draconian's head and wings) of the
// species. gender -1 keeps the doll's own gender. The big wings and in-water
// tests read the player whoever the doll is for.
void apply_species_doll_defaults(int species, int gender, int experience_level, doll_record& doll);
// TILEP_GENDER_* of the figure; an empty figure counts as female.
int doll_gender(const doll_record& doll);
// Any tile of the part, drawn from the game's generator.
void randomise_doll_part(doll_record& doll, int part);
// Resolves every DOLL_SHOW_EQUIPMENT part from the player's worn items,
// form and mutations; other parts keep their tiles.
void fill_doll_from_equipment(doll_record& doll);
// The DOLL_DRAW_* flag of every part: helmets hide hair (and beard), nagas
// and centaurs have no legs to dress and a cut torso, a merfolk in water no
// shadow or legs, a draconian no hair or headgear.
void doll_part_flags(const doll_record& doll, int flags[TILEP_PART_MAX]);
// Adds the doll's visible parts, back to front, to the view's player-sheet
// buffer at view cell (x, y).
void draw_doll(DungeonRegion& view, const doll_record& doll, int x, int y);
// The player's doll as it looks now: a copy with the halo aura, the burning
// effect and the worn equipment, drawn at view cell (x, y).
void draw_player_doll(DungeonRegion& view, int x, int y);
// Builds current_player_doll from the doll file, the species and the level;
// at start-up once the character exists, when a draconian comes of age and
// after a change of species.
void load_player_doll();
