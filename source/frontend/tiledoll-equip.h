// Doll tiles for jobs and equipment: what each job wears on its doll when no
// equipment is shown (the doll file's default mode, the editor and player
// ghosts), and the rules that turn a worn or wielded item into the tile of a
// doll part (the player's doll, and monsters' weapons in the monster tile
// cache). Every tile here is a player doll sheet tile; 0 means not drawn.
// The tables are open so that tests can walk them.
#pragma once

struct doll_record;
struct item_record;

// The eight parts an outfit writes, in the columns of job_doll_outfits.
constexpr int JOB_OUTFIT_PARTS = 8;
extern const int job_outfit_parts[JOB_OUTFIT_PARTS];

// One job's outfit; gender -1 for both (only the gladiator differs).
// DOLL_SHOW_EQUIPMENT stands where the job wears what it has.
struct job_doll_outfit
{
    int job;
    int gender;
    int tiles[JOB_OUTFIT_PARTS];
};
constexpr int JOB_OUTFIT_ROWS = 30;
// JOB_OUTFIT_ROWS rows, the table's own count (tiledoll-equip.cc checks both).
extern const job_doll_outfit job_doll_outfits[];

// A number (sub type, artefact row, colour) and the tile it gives.
struct doll_tile_row
{
    int key;
    int tile;
};

// The weapon rules: fixed artefacts 181..194 in order, the unrandart rows
// with a tile of their own, and the tile of each weapon sub type 0..54.
constexpr int DOLL_FIXED_ARTEFACTS = 14;
extern const int fixed_artefact_doll_tiles[DOLL_FIXED_ARTEFACTS];
constexpr int DOLL_UNRAND_WEAPON_ROWS = 28;
extern const doll_tile_row unrand_weapon_doll_tiles[DOLL_UNRAND_WEAPON_ROWS];
constexpr int DOLL_WEAPON_SUBTYPES = 55;
// DOLL_WEAPON_SUBTYPES rows, the table's own count (tiledoll-equip.cc checks both).
extern const int weapon_doll_tiles[];
// Miscellany held in the hand, by sub type (others show nothing).
constexpr int DOLL_MISC_ROWS = 21;
extern const doll_tile_row misc_doll_tiles[DOLL_MISC_ROWS];

// The torso rules: unrandart rows, robes by colour 0..15, other body armour
// by sub type.
constexpr int DOLL_UNRAND_TORSO_ROWS = 8;
extern const doll_tile_row unrand_torso_doll_tiles[DOLL_UNRAND_TORSO_ROWS];
constexpr int DOLL_COLOURS = 16;
extern const int robe_doll_tiles[DOLL_COLOURS];
constexpr int DOLL_BODY_ARMOUR_ROWS = 25;
extern const doll_tile_row body_armour_doll_tiles[DOLL_BODY_ARMOUR_ROWS];

// Shields, cloaks and the headgear by colour and look.
constexpr int DOLL_UNRAND_SHIELD_ROWS = 3;
extern const doll_tile_row unrand_shield_doll_tiles[DOLL_UNRAND_SHIELD_ROWS];
constexpr int DOLL_SHIELD_ROWS = 3;
extern const doll_tile_row shield_doll_tiles[DOLL_SHIELD_ROWS];
extern const int cloak_doll_tiles[DOLL_COLOURS];
constexpr int DOLL_UNRAND_HELMET_ROWS = 3;
extern const doll_tile_row unrand_helmet_doll_tiles[DOLL_UNRAND_HELMET_ROWS];
extern const int cap_doll_tiles[DOLL_COLOURS];
extern const int wizard_hat_doll_tiles[DOLL_COLOURS];
// Helmets by get_helmet_desc 0..7 and armour_look 0..4; descriptions other
// than plain and horned look the same whatever the look.
constexpr int DOLL_HELMET_DESCS = 8;
constexpr int DOLL_LOOKS = 5;
extern const int helmet_doll_tiles[DOLL_HELMET_DESCS][DOLL_LOOKS];

// Gloves: unrandart rows; then by look, brown (or light blue) gloves and
// the others.
constexpr int DOLL_UNRAND_GLOVE_ROWS = 2;
extern const doll_tile_row unrand_glove_doll_tiles[DOLL_UNRAND_GLOVE_ROWS];
struct doll_look_row
{
    int colour;      // the colour that differs
    int colour_tile; // its tile
    int other_tile;  // every other colour's
};
// [0] plain look, [1] shiny, runed, glowing or a random artefact.
extern const doll_look_row glove_doll_looks[2];
// Boots: [0] plain, [1] shiny or runed, [2] glowing or a random artefact.
extern const doll_look_row boot_doll_looks[3];
// The first of the four barding tiles (plain, metal, magenta, red) by sub
// type: [0] centaur, [1] naga.
extern const doll_tile_row barding_doll_tiles[2];

// Writes the outfit of the job into parts 4..10 and 13; a job outside
// 0..28 shows the equipment there. Other parts stay.
void apply_job_doll_defaults(int job, int gender, doll_record& doll);

// The part tile of an item, or 0. The weapon and torso rules take any item;
// the other five give 0 while the player's own slot of their kind is empty,
// since they serve only the player's worn items.
int weapon_doll_tile(const item_record& item);
int body_armour_doll_tile(const item_record& item);
int shield_doll_tile(const item_record& item);
int cloak_doll_tile(const item_record& item);
int helmet_doll_tile(const item_record& item);
int gloves_doll_tile(const item_record& item);
int boots_doll_tile(const item_record& item);
