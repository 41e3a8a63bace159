/*
 * Turns an item record into the number of the main-sheet tile that shows it, on the floor or in
 * flight, and a bolt's colour into its symbol tile. item_tile switches on the base type and hands
 * the record to one picker per type; a picker either looks the sub type up in a table or adds it
 * to the first tile of an atlas run. Kinds the player has not identified take their picture from
 * the item's appearance values instead of the sub type. Values outside a table or run mostly give
 * TILE_ERROR, so that they do not land on a neighbour's picture. The functions keep no state of
 * their own: they read the record, constant tables and the identification table.
 */
#include "frontend/tilepick-item.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "combat/beam.h"
#include "config/colours.h"
#include "foundation/version.h"
#include "frontend/tilepick.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/monster_type.h"
#include "tiledefs/tiledef-main.h"

REVISION("$Rev: 10447 $");

// Runs of the atlas that follow the order of the kinds.
static_assert(TILE_WAND_DISINTEGRATION - TILE_WAND_FLAME == WAND_DISINTEGRATION,
              "wand tiles follow the wand kinds");
// _food_tile adds the sub type straight to TILE_FOOD_MEAT_RATION, which works only while both
// lists have the same length and order and the kinds count from 0. The check compares the ends
// alone, so two kinds swapped in the middle still compile and must be matched by hand in the
// atlas.
static_assert(TILE_FOOD_SAUSAGE - TILE_FOOD_MEAT_RATION == FOOD_SAUSAGE,
              "food tiles follow the food kinds");
static_assert(TILE_SCR_VULNERABILITY - TILE_SCR_IDENTIFY == SCR_VULNERABILITY,
              "scroll tiles follow the scroll kinds");
static_assert(TILE_RING_TELEPORT_CONTROL - TILE_RING_REGENERATION == LAST_RING,
              "ring tiles follow the ring kinds");
// The amulets share their sub type numbering with the rings and so do not start at 0. That is why
// AMU_RAGE is subtracted here and again in _jewellery_tile.
static_assert(TILE_AMU_RESIST_MUTATION - TILE_AMU_RAGE == LAST_AMULET - AMU_RAGE,
              "amulet tiles follow the amulet kinds");
static_assert(TILE_POT_BLOOD_COAGULATED - TILE_POT_HEALING == POT_COAGULATED_BLOOD,
              "potion tiles follow the potion kinds");

// The highest sub types with a tile of their own in the runs above.
constexpr int LAST_STAFF = STAFF_FIRST_ROD - 1;
// Derived from the atlas: as many rods as there are tiles from TILE_ROD_SMITING to TILE_ROD_VENOM.
// A rod kind added without a tile lies above this limit and shows TILE_ERROR when known.
constexpr int LAST_ROD = STAFF_FIRST_ROD + (TILE_ROD_VENOM - TILE_ROD_SMITING);
constexpr int NUM_FIXED_ARTEFACTS = 14;
// Also the length of misc_tiles: the sub types below it are looked up there, those from here to
// LAST_DECK are drawn as decks. A miscellaneous kind inserted before the decks therefore needs a
// row in that table.
constexpr int FIRST_DECK = MISC_DECK_OF_ESCAPE;
constexpr int LAST_DECK = MISC_DECK_OF_DEFENCE;

// Pairs a kind with its picture. The weapon and armour tables are indexed by position, so their
// rows must stand in sub type order; the rune and corpse tables are searched by kind, so theirs
// may stand in any order.
struct kind_tile
{
    // A sub type for weapons and armour, the plus value for runes, a monster type for corpses.
    int kind;
    int tile;
};

// Variant k of a base tile when the base has that many variants; TILE_ERROR
// otherwise, so that no appearance value reaches a neighbouring tile.
static int _variant(int base, int k)
{
    // With a base of 3 variants, k = 2 gives base + 2, while k = 3 and k = -1 give TILE_ERROR. The
    // count comes from the atlas, so added variants become reachable without a change here.
    return k >= 0 && k < main_tile_variant_count(base) ? base + k : TILE_ERROR;
}

// The remainder of a division taken as 0..m-1, also for a negative value.
static int _mod(int value, int m)
{
    // C++ gives the remainder the sign of the dividend: -1 % 12 is -1, which would point one tile
    // before the run; adding m makes it 11. The divisor m must be positive.
    const int r = value % m;
    return r < 0 ? r + m : r;
}

// A kind is known from the item's own flag or from the player's table.
static bool _kind_known(const item_record& item)
{
    // Either source is enough: the flag speaks for this one item, the table for the whole kind.
    // The pickers ask this before they use the sub type, because a picture of the real kind would
    // give away an unidentified item.
    return (item.flags & ISFLAG_TYPE_KNOWN) || type_id_is_known(item.base_type, item.sub_type);
}

// ---------------------------------------------------------------------------
// Artefacts.

// The fixed artefact weapons by their special value, from 181.
static const int fixed_artefact_tiles[NUM_FIXED_ARTEFACTS] = {
    TILE_SPWPN_SINGING_SWORD,       // 181 Singing Sword
    TILE_SPWPN_WRATH_OF_VEZU,       // 182 Wrath of Vezu
    TILE_SPWPN_SCYTHE_OF_CURSES,    // 183 Scythe of Curses
    TILE_SPWPN_MACE_OF_VARIABILITY, // 184 Mace of Variability
    TILE_SPWPN_GLAIVE_OF_PRUNE,     // 185 Glaive of Prune
    TILE_SPWPN_SCEPTRE_OF_TORMENT,  // 186 Sceptre of Torment
    TILE_SPWPN_SWORD_OF_REDODEVIVA, // 187 Sword of Redodeviva
    TILE_SPWPN_SWORD_OF_POWER,      // 188 Sword of Power
    TILE_SPWPN_STAFF_OF_DUVADI,     // 189 Staff of Duvadi
    TILE_SPWPN_VAMPIRES_TOOTH,      // 190 Vampire's Tooth
    TILE_SPWPN_STAFF_OF_VEDAV_MU,   // 191 Staff of Vedav Mu
    TILE_SPWPN_SWORD_OF_DAVERUV,    // 192 Sword of Daveruv
    TILE_SPWPN_STAFF_OF_DAVAROZO,   // 193 Staff of Davarozo
    TILE_SPWPN_SCEPTRE_OF_ZERAZAVE, // 194 Sceptre of Zerazave
};

// The predefined artefacts by their row of the artefact table, 1..58.
static const int unrandart_tiles[NO_UNRANDARTS] = {
    TILE_TODO, // row 0: the table's placeholder
    TILE_URAND_BLOODBANE,
    TILE_URAND_SHADOWS,
    TILE_URAND_FLAMING_DEATH,
    TILE_URAND_IGNORANCE,
    TILE_URAND_AIR,
    TILE_URAND_AUGMENTATION,
    TILE_URAND_BRILLIANCE,
    TILE_URAND_THIEF,
    TILE_URAND_BULLSEYE,
    TILE_URAND_DYROVEPREVA, // 10
    TILE_URAND_LEECH,
    TILE_URAND_CEKUGOB,
    TILE_URAND_MISFORTUNE,
    TILE_URAND_CHILLY_DEATH,
    TILE_URAND_FOUR_WINDS,
    TILE_URAND_MORG,
    TILE_URAND_FINISHER,
    TILE_URAND_PUNK,
    TILE_URAND_KRISHNA,
    TILE_URAND_FLASH, // 20
    TILE_URAND_SKULLCRUSHER,
    TILE_URAND_ASSASSIN,
    TILE_URAND_GUARD,
    TILE_URAND_JIHAD,
    TILE_URAND_LEAR,
    TILE_URAND_ZHOR,
    TILE_URAND_FIERY_DEVIL,
    TILE_URAND_SALAMANDER,
    TILE_URAND_WAR,
    TILE_URAND_DOOM_KNIGHT, // 30
    TILE_URAND_RESISTANCE,
    TILE_URAND_FOLLY,
    TILE_URAND_BLOODLUST,
    TILE_URAND_EOS,
    TILE_URAND_SHAOLIN,
    TILE_URAND_ROBUSTNESS,
    TILE_URAND_MAXWELL,
    TILE_URAND_VOO_DOO,
    TILE_URAND_OCTOPUS_KING,
    TILE_URAND_DRAGONMASK, // 40
    TILE_URAND_ARGA,
    TILE_URAND_ELEMENTAL,
    TILE_URAND_SNIPER,
    TILE_URAND_ERCHIDEL,
    TILE_URAND_NIGHT,
    TILE_URAND_PLUTONIUM,
    TILE_URAND_UNDEADHUNTER,
    TILE_URAND_DRAGON_KING,
    TILE_URAND_ALCHEMIST,
    TILE_URAND_FENCER, // 50
    TILE_URAND_MAGE,
    TILE_URAND_BLOWGUN,
    TILE_URAND_WYRMBANE,
    TILE_URAND_SPRIGGANS_KNIFE,
    TILE_URAND_STARLIGHT,
    TILE_URAND_BROOCH_OF_SHIELDING,
    TILE_URAND_SERPENT_SCOURGE,
    TILE_URAND_KNIFE_OF_ACCURACY, // 58
};

// The argument is one more than the table row, so 0 stands for no row at all: 2 gives row 1, the
// first real artefact, and 59 gives row 58, the last.
int unrandart_tile(int row_plus_one)
{
    const int row = row_plus_one - 1;
    // Row 0 is refused along with the rows outside the table, so arguments of 1 or less and
    // arguments above NO_UNRANDARTS all end at TILE_TODO and the array is never read out of
    // bounds.
    if (row < 1 || row >= NO_UNRANDARTS)
        return TILE_TODO;
    return unrandart_tiles[row];
}

// Shared by weapons, armour and amulets. The 1 added here is taken off again in unrandart_tile, so
// an index of -1 would arrive as 0 and show TILE_TODO.
static int _unrandart_item_tile(const item_record& item)
{
    return unrandart_tile(find_unrandart_index(item) + 1);
}

// ---------------------------------------------------------------------------
// Weapons and armour.

// Every weapon kind; the blessed blades show their plain kind, except the
// eudemon blade.
static const kind_tile weapon_tiles[NUM_WEAPONS] = {
    {WPN_WHIP, TILE_WPN_WHIP},
    {WPN_CLUB, TILE_WPN_CLUB},
    {WPN_HAMMER, TILE_WPN_HAMMER},
    {WPN_MACE, TILE_WPN_MACE},
    {WPN_FLAIL, TILE_WPN_FLAIL},
    {WPN_MORNINGSTAR, TILE_WPN_MORNINGSTAR},
    {WPN_SPIKED_FLAIL, TILE_WPN_SPIKED_FLAIL},
    {WPN_EVENINGSTAR, TILE_WPN_EVENINGSTAR},
    {WPN_DIRE_FLAIL, TILE_WPN_GREAT_FLAIL},
    {WPN_GREAT_MACE, TILE_WPN_GREAT_MACE},
    {WPN_DAGGER, TILE_WPN_DAGGER},
    {WPN_QUICK_BLADE, TILE_WPN_QUICK_BLADE},
    {WPN_SHORT_SWORD, TILE_WPN_SHORT_SWORD},
    {WPN_SABRE, TILE_WPN_SABRE},
    {WPN_FALCHION, TILE_WPN_FALCHION},
    {WPN_LONG_SWORD, TILE_WPN_LONG_SWORD},
    {WPN_SCIMITAR, TILE_WPN_SCIMITAR},
    {WPN_GREAT_SWORD, TILE_WPN_GREAT_SWORD},
    {WPN_HAND_AXE, TILE_WPN_HAND_AXE},
    {WPN_WAR_AXE, TILE_WPN_WAR_AXE},
    {WPN_BROAD_AXE, TILE_WPN_BROAD_AXE},
    {WPN_BATTLEAXE, TILE_WPN_BATTLEAXE},
    {WPN_EXECUTIONERS_AXE, TILE_WPN_EXECUTIONERS_AXE},
    {WPN_SPEAR, TILE_WPN_SPEAR},
    {WPN_TRIDENT, TILE_WPN_TRIDENT},
    {WPN_HALBERD, TILE_WPN_HALBERD},
    {WPN_GLAIVE, TILE_WPN_GLAIVE},
    {WPN_BARDICHE, TILE_WPN_BARDICHE},
    {WPN_BLOWGUN, TILE_WPN_BLOWGUN},
    {WPN_HAND_CROSSBOW, TILE_WPN_HAND_CROSSBOW},
    {WPN_CROSSBOW, TILE_WPN_CROSSBOW},
    {WPN_BOW, TILE_WPN_BOW},
    {WPN_LONGBOW, TILE_WPN_LONGBOW},
    {WPN_ANKUS, TILE_WPN_ANKUS},
    {WPN_DEMON_WHIP, TILE_WPN_DEMON_WHIP},
    {WPN_GIANT_CLUB, TILE_WPN_GIANT_CLUB},
    {WPN_GIANT_SPIKED_CLUB, TILE_WPN_GIANT_SPIKED_CLUB},
    {WPN_KNIFE, TILE_WPN_KNIFE},
    {WPN_KATANA, TILE_WPN_KATANA},
    {WPN_DEMON_BLADE, TILE_WPN_DEMON_BLADE},
    {WPN_DOUBLE_SWORD, TILE_WPN_DOUBLE_SWORD},
    {WPN_TRIPLE_SWORD, TILE_WPN_TRIPLE_SWORD},
    {WPN_DEMON_TRIDENT, TILE_WPN_DEMON_TRIDENT},
    {WPN_SCYTHE, TILE_WPN_SCYTHE},
    {WPN_QUARTERSTAFF, TILE_WPN_QUARTERSTAFF},
    {WPN_LAJATANG, TILE_WPN_LAJATANG},
    {WPN_SLING, TILE_WPN_SLING},
    {WPN_BLESSED_FALCHION, TILE_WPN_FALCHION},
    {WPN_BLESSED_LONG_SWORD, TILE_WPN_LONG_SWORD},
    {WPN_BLESSED_SCIMITAR, TILE_WPN_SCIMITAR},
    {WPN_BLESSED_GREAT_SWORD, TILE_WPN_GREAT_SWORD},
    {WPN_BLESSED_KATANA, TILE_WPN_KATANA},
    {WPN_BLESSED_EUDEMON_BLADE, TILE_WPN_BLESSED_BLADE},
    {WPN_BLESSED_DOUBLE_SWORD, TILE_WPN_DOUBLE_SWORD},
    {WPN_BLESSED_TRIPLE_SWORD, TILE_WPN_TRIPLE_SWORD},
};

// The racial makes that have a picture of their own.
struct racial_tile
{
    int kind;
    // A single racial flag, compared for equality with the item's flags after masking with
    // ISFLAG_RACIAL_MASK.
    uint32_t make;
    int tile;
};

// Only the exceptions are listed. A make without a row falls back to the plain kind: an orcish
// glaive has its own picture, an elven one shows TILE_WPN_GLAIVE. A new racial picture needs just
// one more row, in any place.
static const racial_tile racial_weapon_tiles[] = {
    {WPN_DAGGER, ISFLAG_ORCISH, TILE_WPN_DAGGER_ORC},
    {WPN_DAGGER, ISFLAG_ELVEN, TILE_WPN_DAGGER_ELF},
    {WPN_SHORT_SWORD, ISFLAG_ORCISH, TILE_WPN_SHORT_SWORD_ORC},
    {WPN_SHORT_SWORD, ISFLAG_ELVEN, TILE_WPN_SHORT_SWORD_ELF},
    {WPN_LONG_SWORD, ISFLAG_ORCISH, TILE_WPN_LONG_SWORD_ORC},
    {WPN_GREAT_SWORD, ISFLAG_ORCISH, TILE_WPN_GREAT_SWORD_ORC},
    {WPN_GLAIVE, ISFLAG_ORCISH, TILE_WPN_GLAIVE_ORC},
};

static const racial_tile racial_armour_tiles[] = {
    {ARM_LEATHER_ARMOUR, ISFLAG_ORCISH, TILE_ARM_LEATHER_ARMOUR_ORC},
    {ARM_LEATHER_ARMOUR, ISFLAG_ELVEN, TILE_ARM_LEATHER_ARMOUR_ELF},
    {ARM_RING_MAIL, ISFLAG_ORCISH, TILE_ARM_RING_MAIL_ORC},
    {ARM_RING_MAIL, ISFLAG_ELVEN, TILE_ARM_RING_MAIL_ELF},
    {ARM_RING_MAIL, ISFLAG_DWARVEN, TILE_ARM_RING_MAIL_DWA},
    {ARM_SCALE_MAIL, ISFLAG_ELVEN, TILE_ARM_SCALE_MAIL_ELF},
    {ARM_CHAIN_MAIL, ISFLAG_ELVEN, TILE_ARM_CHAIN_MAIL_ELF},
    {ARM_CHAIN_MAIL, ISFLAG_ORCISH, TILE_ARM_CHAIN_MAIL_ORC},
    {ARM_PLATE_MAIL, ISFLAG_ORCISH, TILE_ARM_PLATE_MAIL_ORC},
};

// Every armour kind; sub type 18 is the animal skin.
static const kind_tile armour_tiles[NUM_ARMOURS] = {
    {ARM_ROBE, TILE_ARM_ROBE},
    {ARM_LEATHER_ARMOUR, TILE_ARM_LEATHER_ARMOUR},
    {ARM_RING_MAIL, TILE_ARM_RING_MAIL},
    {ARM_SCALE_MAIL, TILE_ARM_SCALE_MAIL},
    {ARM_CHAIN_MAIL, TILE_ARM_CHAIN_MAIL},
    {ARM_SPLINT_MAIL, TILE_ARM_SPLINT_MAIL},
    {ARM_BANDED_MAIL, TILE_ARM_BANDED_MAIL},
    {ARM_PLATE_MAIL, TILE_ARM_PLATE_MAIL},
    {ARM_CLOAK, TILE_ARM_CLOAK},
    {ARM_CAP, TILE_THELM_CAP},
    {ARM_WIZARD_HAT, TILE_THELM_WIZARD_HAT},
    {ARM_HELMET, TILE_THELM_HELM},
    {ARM_GLOVES, TILE_ARM_GLOVES},
    {ARM_BOOTS, TILE_ARM_BOOTS},
    {ARM_BUCKLER, TILE_ARM_BUCKLER},
    {ARM_SHIELD, TILE_ARM_SHIELD},
    {ARM_LARGE_SHIELD, TILE_ARM_LARGE_SHIELD},
    {ARM_CRYSTAL_PLATE_MAIL, TILE_ARM_CRYSTAL_PLATE_MAIL},
    {ARM_ANIMAL_SKIN, TILE_ARM_ANIMAL_SKIN},
    {ARM_TROLL_HIDE, TILE_ARM_TROLL_HIDE},
    {ARM_TROLL_LEATHER_ARMOUR, TILE_ARM_TROLL_LEATHER_ARMOUR},
    {ARM_DRAGON_HIDE, TILE_ARM_DRAGON_HIDE},
    {ARM_DRAGON_ARMOUR, TILE_ARM_DRAGON_ARMOUR},
    {ARM_ICE_DRAGON_HIDE, TILE_ARM_ICE_DRAGON_HIDE},
    {ARM_ICE_DRAGON_ARMOUR, TILE_ARM_ICE_DRAGON_ARMOUR},
    {ARM_STEAM_DRAGON_HIDE, TILE_ARM_STEAM_DRAGON_HIDE},
    {ARM_STEAM_DRAGON_ARMOUR, TILE_ARM_STEAM_DRAGON_ARMOUR},
    {ARM_MOTTLED_DRAGON_HIDE, TILE_ARM_MOTTLED_DRAGON_HIDE},
    {ARM_MOTTLED_DRAGON_ARMOUR, TILE_ARM_MOTTLED_DRAGON_ARMOUR},
    {ARM_STORM_DRAGON_HIDE, TILE_ARM_STORM_DRAGON_HIDE},
    {ARM_STORM_DRAGON_ARMOUR, TILE_ARM_STORM_DRAGON_ARMOUR},
    {ARM_GOLD_DRAGON_HIDE, TILE_ARM_GOLD_DRAGON_HIDE},
    {ARM_GOLD_DRAGON_ARMOUR, TILE_ARM_GOLD_DRAGON_ARMOUR},
    {ARM_SWAMP_DRAGON_HIDE, TILE_ARM_SWAMP_DRAGON_HIDE},
    {ARM_SWAMP_DRAGON_ARMOUR, TILE_ARM_SWAMP_DRAGON_ARMOUR},
    {ARM_CENTAUR_BARDING, TILE_ARM_CENTAUR_BARDING},
    {ARM_NAGA_BARDING, TILE_ARM_NAGA_BARDING},
};

// Looks for a picture of the item's racial make first and falls back to the plain row of its kind.
// N is deduced from the table passed in, so the bounds check follows the table's length by itself.
template <size_t N>
static int _kind_or_racial_tile(const item_record& item, const kind_tile (&kinds)[N],
                                const racial_tile* racial, size_t racial_count)
{
    // This must come before the table is indexed at the end; a sub type past the last row gives
    // TILE_ERROR, which the callers pass on unchanged.
    if (item.sub_type >= N)
        return TILE_ERROR;
    // Masking drops the other flags, such as ISFLAG_TYPE_KNOWN, which would otherwise spoil the
    // comparison. An item without a racial make leaves 0 here and gets the plain tile.
    const uint32_t make = item.flags & ISFLAG_RACIAL_MASK;
    for (size_t i = 0; i < racial_count; ++i)
        if (racial[i].kind == item.sub_type && racial[i].make == make)
            return racial[i].tile;
    // The row is taken by position and its kind column is not read, so a row out of order would
    // silently show the wrong weapon or armour.
    return kinds[item.sub_type].tile;
}

// Artefacts with a fixed picture are settled first and return without a cosmetic variant. The
// rest, random artefacts included, go through the kind and racial tables, and the tile found there
// is then adjusted by apply_cosmetic_variant.
static int _weapon_tile(const item_record& item)
{
    if (is_fixed_artefact(item))
    {
        const int index = item.special - SPWPN_START_FIXEDARTS;
        // Specials run from 181 to 194, so a special of 183 gives index 2, the Scythe of Curses.
        // The lower test matters as well, since a smaller special makes the index negative.
        if (index < 0 || index >= NUM_FIXED_ARTEFACTS)
            return TILE_ERROR;
        return fixed_artefact_tiles[index];
    }
    if (is_unrandom_artefact(item))
        return _unrandart_item_tile(item);
    const int tile = _kind_or_racial_tile(item, weapon_tiles, racial_weapon_tiles,
                                          std::size(racial_weapon_tiles));
    // TILE_ERROR is returned as it is, so that the variant step receives real weapon tiles only.
    return tile == TILE_ERROR ? tile : apply_cosmetic_variant(item, tile);
}

// Works like _weapon_tile but has no fixed artefacts to look for: the predefined artefacts first,
// then the kind or its racial make, then the cosmetic variant.
static int _armour_tile(const item_record& item)
{
    if (is_unrandom_artefact(item))
        return _unrandart_item_tile(item);
    const int tile = _kind_or_racial_tile(item, armour_tiles, racial_armour_tiles,
                                          std::size(racial_armour_tiles));
    return tile == TILE_ERROR ? tile : apply_cosmetic_variant(item, tile);
}

// ---------------------------------------------------------------------------
// Missiles.

static int _missile_tile(const item_record& item)
{
    // Only darts and needles have a poisoned picture. For the other missiles, and for any other
    // brand, the plain picture is shown.
    const bool poisoned = item.special == SPMSL_POISONED;
    switch (item.sub_type)
    {
    case MI_DART:
        return poisoned ? TILE_MI_DART_P : TILE_MI_DART;
    case MI_NEEDLE:
        return poisoned ? TILE_MI_NEEDLE_P : TILE_MI_NEEDLE;
    case MI_ARROW:
        return TILE_MI_ARROW;
    case MI_BOLT:
        return TILE_MI_BOLT;
    case MI_JAVELIN:
        return TILE_MI_JAVELIN;
    case MI_STONE:
        return TILE_MI_STONE;
    case MI_LARGE_ROCK:
        return TILE_MI_LARGE_ROCK;
    case MI_SLING_BULLET:
        return TILE_MI_SLING_BULLET;
    case MI_THROWING_NET:
        return TILE_MI_THROWING_NET;
    default:
        return TILE_ERROR;
    }
}

// ---------------------------------------------------------------------------
// Wands, food, scrolls, jewellery, potions, books, staves.

static int _wand_tile(const item_record& item)
{
    // A known wand is TILE_WAND_FLAME plus its sub type, in the order the static assertion guards;
    // the limit keeps a sub type beyond the run from reaching the tiles after it.
    if (_kind_known(item))
        return item.sub_type < NUM_WANDS ? TILE_WAND_FLAME + item.sub_type : TILE_ERROR;
    // An unknown wand shows one of 12 looks taken from its special: 25 gives look 1. The sub type
    // plays no part, so the picture does not reveal the kind.
    return TILE_WAND_OFFSET + _mod(item.special, 12);
}

static int _food_tile(const item_record& item)
{
    // Chunks come first because they are the one food whose picture depends on the item's state.
    // They are drawn from two tiles named directly, not by adding the sub type to the run.
    if (item.sub_type == FOOD_CHUNK)
        return food_is_rotten(item) ? TILE_FOOD_CHUNK_ROTTEN : TILE_FOOD_CHUNK;
    // Food is not checked for being known: its sub type is always shown. The kinds below
    // FOOD_CHUNK use the run from TILE_FOOD_MEAT_RATION, and those above it have no tile.
    if (item.sub_type < FOOD_CHUNK)
        return TILE_FOOD_MEAT_RATION + item.sub_type;
    return TILE_ERROR;
}

static int _scroll_tile(const item_record& item)
{
    // All unknown scrolls share one picture; unlike wands and potions they have no look of their
    // own here.
    if (!_kind_known(item))
        return TILE_SCROLL;
    return item.sub_type < NUM_SCROLLS ? TILE_SCR_IDENTIFY + item.sub_type : TILE_ERROR;
}

// A random artefact ring or amulet shows its colour (1..15); colour 0, which
// no artefact gets, shows the first picture.
static int _jewellery_colour_tile(int base, int colour)
{
    // The colours count from 1 and the variants from 0, so colour 1 shows variant 0 and colour 15
    // variant 14. A colour beyond the variants of the base gives TILE_ERROR through _variant.
    return _variant(base, colour >= 1 ? colour - 1 : 0);
}

// Rings and amulets are split by sub type, as each has its own runs. In both halves artefacts are
// tested before the kind, so an identified random artefact keeps its colour picture instead of
// showing the plain tile of its kind.
static int _jewellery_tile(const item_record& item)
{
    if (item.sub_type > LAST_RING) // an amulet
    {
        if (is_unrandom_artefact(item))
            return _unrandart_item_tile(item);
        if (is_random_artefact(item))
            return _jewellery_colour_tile(TILE_AMU_RANDOM_OFFSET, item.colour);
        if (_kind_known(item))
        {
            // The lower test catches sub types between the last ring and the first amulet, for
            // which the subtraction below would be negative and point before the run.
            if (item.sub_type < AMU_RAGE || item.sub_type > LAST_AMULET)
                return TILE_ERROR;
            return TILE_AMU_RAGE + (item.sub_type - AMU_RAGE);
        }
        return TILE_AMU_NORMAL_OFFSET + _mod(item.special, 13);
    }
    if (is_random_artefact(item))
        return _jewellery_colour_tile(TILE_RING_RANDOM_OFFSET, item.colour);
    // No limit is needed here: sub types above LAST_RING were handled in the amulet branch, and
    // the assertion on the ring tiles ties LAST_RING to the end of this run.
    if (_kind_known(item))
        return TILE_RING_REGENERATION + item.sub_type;
    return TILE_RING_NORMAL_OFFSET + _mod(item.special, 13);
}

static int _potion_tile(const item_record& item)
{
    if (_kind_known(item))
        return item.sub_type < NUM_POTIONS ? TILE_POT_HEALING + item.sub_type : TILE_ERROR;
    // A potion's look comes from its plus value, not from special as for wands and jewellery. The
    // remainder keeps it within 14 tiles: a plus of 15 shows look 1.
    return TILE_POTION_OFFSET + _mod(item.plus, 14);
}

// A book's special holds its binding (the last digit) and a picture of that
// binding (the tens).
static int _book_tile(const item_record& item)
{
    // Random artefact books skip the binding and use the whole special to choose among their
    // variants. Dividing by the atlas count keeps the result inside the run, whatever the special
    // is.
    if (is_random_artefact(item))
        return TILE_BOOK_RANDART_OFFSET
               + _mod(item.special, main_tile_variant_count(TILE_BOOK_RANDART_OFFSET));
    // A special of 23 means binding 3 and picture 2, so the third metal cover. A picture number
    // beyond the covers of that binding gives TILE_ERROR.
    switch (_mod(item.special, 10))
    {
    case 2:
        return _variant(TILE_BOOK_LEATHER_OFFSET, item.special / 10);
    case 3:
        return _variant(TILE_BOOK_METAL_OFFSET, item.special / 10);
    case 4:
        return TILE_BOOK_PAPYRUS;
    // The other last digits mean a paper cover, and this case picks the picture by the item's
    // colour, not by the tens of its special.
    default:
        return _variant(TILE_BOOK_PAPER_OFFSET, item.colour);
    }
}

// Staves and rods share one base type and one run of sub types, with the rods from STAFF_FIRST_ROD
// up. They have separate tiles both when known and when unknown, so a rod can be told from a staff
// before it is identified.
static int _staff_tile(const item_record& item)
{
    const bool rod = item_is_rod(item);
    if (_kind_known(item))
    {
        // Rod tiles count from the first rod, so STAFF_FIRST_ROD itself shows TILE_ROD_SMITING.
        if (rod)
            return item.sub_type <= LAST_ROD ? TILE_ROD_SMITING + (item.sub_type - STAFF_FIRST_ROD)
                                             : TILE_ERROR;
        return item.sub_type <= LAST_STAFF ? TILE_STAFF_WIZARDRY + item.sub_type : TILE_ERROR;
    }
    // The division truncates toward zero.
    const int look = _mod(item.special / 4, 10);
    // Four neighbouring specials share a look: 8 to 11 all give look 2, and 40 starts again at
    // look 0. A special of -5 divides to -1 and becomes look 9.
    return (rod ? TILE_ROD_OFFSET : TILE_STAFF_OFFSET) + look;
}

// ---------------------------------------------------------------------------
// Miscellany.

// The miscellaneous items by sub type 0..11.
static const int misc_tiles[FIRST_DECK] = {
    TILE_MISC_BOTTLED_EFREET,
    TILE_MISC_CRYSTAL_BALL_OF_SEEING,
    TILE_MISC_AIR_ELEMENTAL_FAN,
    TILE_MISC_LAMP_OF_FIRE,
    TILE_MISC_STONE_OF_EARTH_ELEMENTALS,
    TILE_MISC_LANTERN_OF_SHADOWS,
    TILE_MISC_HORN_OF_GERYON,
    TILE_MISC_BOX_OF_BEASTS,
    TILE_MISC_CRYSTAL_BALL_OF_ENERGY,
    TILE_MISC_EMPTY_EBONY_CASKET,
    TILE_MISC_CRYSTAL_BALL_OF_FIXATION,
    TILE_MISC_DISC_OF_STORMS,
};

// The runes by their kind (the plus value); any other kind is Zot's.
static const kind_tile rune_tiles[] = {
    {15, TILE_MISC_RUNE_DIS},      {16, TILE_MISC_RUNE_GEHENNA},     {17, TILE_MISC_RUNE_COCYTUS},
    {18, TILE_MISC_RUNE_TARTARUS}, {60, TILE_MISC_RUNE_MNOLEG},      {61, TILE_MISC_RUNE_LOM_LOBON},
    {62, TILE_MISC_RUNE_DAVERUV},  {63, TILE_MISC_RUNE_GLOORX_VLOQ},
};

static int _misc_tile(const item_record& item)
{
    if (item.sub_type < FIRST_DECK)
        return misc_tiles[item.sub_type];
    // The sub types below FIRST_DECK have already returned, so this single test is enough to pick
    // out the decks.
    if (item.sub_type <= LAST_DECK)
    {
        // The back shows the rarity; the face only once this deck is known.
        const int back = item.special == DECK_RARITY_RARE        ? TILE_MISC_DECK_RARE
                         : item.special == DECK_RARITY_LEGENDARY ? TILE_MISC_DECK_LEGENDARY
                                                                 : TILE_MISC_DECK;
        // Each back must be followed in the atlas by its faces in deck order: the first deck is
        // back + 1, the next back + 2. Only the item's own flag is asked, not _kind_known, so
        // knowing the kind from the player's table does not turn a deck face up.
        return (item.flags & ISFLAG_TYPE_KNOWN) ? back + (item.sub_type - (FIRST_DECK - 1)) : back;
    }
    if (item.sub_type == MISC_RUNE_OF_ZOT)
    {
        // A plus of 16 finds the rune of Gehenna. The table is searched because the kinds are not
        // consecutive: they jump from 18 to 60.
        for (const kind_tile& rune : rune_tiles)
            if (rune.kind == item.plus)
                return rune.tile;
        return TILE_MISC_RUNE_OF_ZOT;
    }
    return TILE_ERROR;
}

// ---------------------------------------------------------------------------
// Corpses.

// The corpse pictures by monster type: the species with a picture of their
// own, then the types that share one.
static const kind_tile corpse_tiles[] = {
    {MONS_GIANT_ANT, TILE_CORPSE_GIANT_ANT},
    {MONS_GIANT_BAT, TILE_CORPSE_GIANT_BAT},
    {MONS_CENTAUR, TILE_CORPSE_CENTAUR},
    {MONS_ETTIN, TILE_CORPSE_ETTIN},
    {MONS_GOBLIN, TILE_CORPSE_GOBLIN},
    {MONS_HOUND, TILE_CORPSE_HOUND},
    {MONS_JACKAL, TILE_CORPSE_JACKAL},
    {MONS_KILLER_BEE, TILE_CORPSE_KILLER_BEE},
    {MONS_KILLER_BEE_LARVA, TILE_CORPSE_KILLER_BEE_LARVA},
    {MONS_MANTICORE, TILE_CORPSE_MANTICORE},
    {MONS_NECROPHAGE, TILE_CORPSE_NECROPHAGE},
    {MONS_ORC, TILE_CORPSE_ORC},
    {MONS_RAT, TILE_CORPSE_RAT},
    {MONS_SCORPION, TILE_CORPSE_SCORPION},
    {MONS_UGLY_THING, TILE_CORPSE_UGLY_THING},
    {MONS_WORM, TILE_CORPSE_WORM},
    {MONS_YELLOW_WASP, TILE_CORPSE_YELLOW_WASP},
    {MONS_GIANT_BEETLE, TILE_CORPSE_GIANT_BEETLE},
    {MONS_CYCLOPS, TILE_CORPSE_CYCLOPS},
    {MONS_DRAGON, TILE_CORPSE_DRAGON},
    {MONS_TWO_HEADED_OGRE, TILE_CORPSE_TWO_HEADED_OGRE},
    {MONS_HOBGOBLIN, TILE_CORPSE_HOBGOBLIN},
    {MONS_KOBOLD, TILE_CORPSE_KOBOLD},
    {MONS_OGRE, TILE_CORPSE_OGRE},
    {MONS_QUEEN_BEE, TILE_CORPSE_QUEEN_BEE},
    {MONS_SNAKE, TILE_CORPSE_SNAKE},
    {MONS_TROLL, TILE_CORPSE_TROLL},
    {MONS_YAK, TILE_CORPSE_YAK},
    {MONS_WYVERN, TILE_CORPSE_WYVERN},
    {MONS_BIG_KOBOLD, TILE_CORPSE_BIG_KOBOLD},
    {MONS_GIANT_EYEBALL, TILE_CORPSE_GIANT_EYEBALL},
    {MONS_WOLF_SPIDER, TILE_CORPSE_WOLF_SPIDER},
    {MONS_EYE_OF_DRAINING, TILE_CORPSE_EYE_OF_DRAINING},
    {MONS_BUTTERFLY, TILE_CORPSE_BUTTERFLY},
    {MONS_BRAIN_WORM, TILE_CORPSE_BRAIN_WORM},
    {MONS_GIANT_ORANGE_BRAIN, TILE_CORPSE_GIANT_ORANGE_BRAIN},
    {MONS_BOULDER_BEETLE, TILE_CORPSE_BOULDER_BEETLE},
    {MONS_MINOTAUR, TILE_CORPSE_MINOTAUR},
    {MONS_ICE_DRAGON, TILE_CORPSE_ICE_DRAGON},
    {MONS_GREAT_ORB_OF_EYES, TILE_CORPSE_GREAT_ORB_OF_EYES},
    {MONS_GLOWING_SHAPESHIFTER, TILE_CORPSE_GLOWING_SHAPESHIFTER},
    {MONS_SHAPESHIFTER, TILE_CORPSE_SHAPESHIFTER},
    {MONS_GIANT_MITE, TILE_CORPSE_GIANT_MITE},
    {MONS_STEAM_DRAGON, TILE_CORPSE_STEAM_DRAGON},
    {MONS_VERY_UGLY_THING, TILE_CORPSE_VERY_UGLY_THING},
    {MONS_HIPPOGRIFF, TILE_CORPSE_HIPPOGRIFF},
    {MONS_GRIFFON, TILE_CORPSE_GRIFFON},
    {MONS_HYDRA, TILE_CORPSE_HYDRA},
    {MONS_HUMAN, TILE_CORPSE_HUMAN},
    {MONS_GNOLL, TILE_CORPSE_GNOLL},
    {MONS_MOTTLED_DRAGON, TILE_CORPSE_MOTTLED_DRAGON},
    {MONS_BROWN_SNAKE, TILE_CORPSE_BROWN_SNAKE},
    {MONS_GIANT_LIZARD, TILE_CORPSE_GIANT_LIZARD},
    {MONS_STORM_DRAGON, TILE_CORPSE_STORM_DRAGON},
    {MONS_YAKTAUR, TILE_CORPSE_YAKTAUR},
    {MONS_DEATH_YAK, TILE_CORPSE_DEATH_YAK},
    {MONS_ROCK_TROLL, TILE_CORPSE_ROCK_TROLL},
    {MONS_STONE_GIANT, TILE_CORPSE_STONE_GIANT},
    {MONS_BUMBLEBEE, TILE_CORPSE_BUMBLEBEE},
    {MONS_REDBACK, TILE_CORPSE_REDBACK},
    {MONS_SPINY_WORM, TILE_CORPSE_SPINY_WORM},
    {MONS_TITAN, TILE_CORPSE_TITAN},
    {MONS_GOLDEN_DRAGON, TILE_CORPSE_GOLDEN_DRAGON},
    {MONS_ELF, TILE_CORPSE_ELF},
    {MONS_LINDWURM, TILE_CORPSE_LINDWURM},
    {MONS_ELEPHANT_SLUG, TILE_CORPSE_ELEPHANT_SLUG},
    {MONS_WAR_DOG, TILE_CORPSE_WAR_DOG},
    {MONS_GREY_RAT, TILE_CORPSE_GREY_RAT},
    {MONS_GREEN_RAT, TILE_CORPSE_GREEN_RAT},
    {MONS_ORANGE_RAT, TILE_CORPSE_ORANGE_RAT},
    {MONS_BLACK_SNAKE, TILE_CORPSE_BLACK_SNAKE},
    {MONS_SHEEP, TILE_CORPSE_SHEEP},
    {MONS_GHOUL, TILE_CORPSE_GHOUL},
    {MONS_HOG, TILE_CORPSE_HOG},
    {MONS_GIANT_MOSQUITO, TILE_CORPSE_GIANT_MOSQUITO},
    {MONS_GIANT_CENTIPEDE, TILE_CORPSE_GIANT_CENTIPEDE},
    {MONS_IRON_TROLL, TILE_CORPSE_IRON_TROLL},
    {MONS_NAGA, TILE_CORPSE_NAGA},
    {MONS_FIRE_GIANT, TILE_CORPSE_FIRE_GIANT},
    {MONS_FROST_GIANT, TILE_CORPSE_FROST_GIANT},
    {MONS_FIREDRAKE, TILE_CORPSE_FIREDRAKE},
    {MONS_SHADOW_DRAGON, TILE_CORPSE_SHADOW_DRAGON},
    {MONS_YELLOW_SNAKE, TILE_CORPSE_YELLOW_SNAKE},
    {MONS_GREY_SNAKE, TILE_CORPSE_GREY_SNAKE},
    {MONS_DEEP_TROLL, TILE_CORPSE_DEEP_TROLL},
    {MONS_GIANT_BLOWFLY, TILE_CORPSE_GIANT_BLOWFLY},
    {MONS_RED_WASP, TILE_CORPSE_RED_WASP},
    {MONS_SWAMP_DRAGON, TILE_CORPSE_SWAMP_DRAGON},
    {MONS_SWAMP_DRAKE, TILE_CORPSE_SWAMP_DRAKE},
    {MONS_DEATH_DRAKE, TILE_CORPSE_DEATH_DRAKE},
    {MONS_SOLDIER_ANT, TILE_CORPSE_SOLDIER_ANT},
    {MONS_HILL_GIANT, TILE_CORPSE_HILL_GIANT},
    {MONS_QUEEN_ANT, TILE_CORPSE_QUEEN_ANT},
    {MONS_ANT_LARVA, TILE_CORPSE_ANT_LARVA},
    {MONS_GIANT_FROG, TILE_CORPSE_GIANT_FROG},
    {MONS_GIANT_BROWN_FROG, TILE_CORPSE_GIANT_BROWN_FROG},
    {MONS_SPINY_FROG, TILE_CORPSE_SPINY_FROG},
    {MONS_BLINK_FROG, TILE_CORPSE_BLINK_FROG},
    {MONS_GIANT_COCKROACH, TILE_CORPSE_GIANT_COCKROACH},
    {MONS_SMALL_SNAKE, TILE_CORPSE_SMALL_SNAKE},
    {MONS_WOLF, TILE_CORPSE_WOLF},
    {MONS_WARG, TILE_CORPSE_WARG},
    {MONS_BEAR, TILE_CORPSE_BEAR},
    {MONS_GRIZZLY_BEAR, TILE_CORPSE_GRIZZLY_BEAR},
    {MONS_POLAR_BEAR, TILE_CORPSE_POLAR_BEAR},
    {MONS_BLACK_BEAR, TILE_CORPSE_BLACK_BEAR},
    {MONS_MERMAID, TILE_CORPSE_MERMAID},
    {MONS_GIANT_AMOEBA, TILE_CORPSE_GIANT_AMOEBA},
    {MONS_GIANT_SLUG, TILE_CORPSE_GIANT_SLUG},
    {MONS_GIANT_SNAIL, TILE_CORPSE_GIANT_SNAIL},
    {MONS_BORING_BEETLE, TILE_CORPSE_BORING_BEETLE},
    {MONS_QUOKKA, TILE_CORPSE_QUOKKA},
    {MONS_TRAPDOOR_SPIDER, TILE_CORPSE_TRAPDOOR_SPIDER},
    {MONS_QUICKSILVER_DRAGON, TILE_CORPSE_QUICKSILVER_DRAGON},
    {MONS_IRON_DRAGON, TILE_CORPSE_IRON_DRAGON},
    {MONS_GIANT_NEWT, TILE_CORPSE_GIANT_NEWT},
    {MONS_GIANT_GECKO, TILE_CORPSE_GIANT_GECKO},
    {MONS_GIANT_IGUANA, TILE_CORPSE_GIANT_IGUANA},
    {MONS_GILA_MONSTER, TILE_CORPSE_GILA_MONSTER},
    {MONS_KOMODO_DRAGON, TILE_CORPSE_KOMODO_DRAGON},
    {MONS_SWAMP_WORM, TILE_CORPSE_SWAMP_WORM},
    // Shared pictures.
    {MONS_ORC_WARRIOR, TILE_CORPSE_ORC},
    {MONS_ORC_WIZARD, TILE_CORPSE_ORC},
    {MONS_ORC_KNIGHT, TILE_CORPSE_ORC},
    {MONS_ORC_SORCERER, TILE_CORPSE_ORC},
    {MONS_ORC_PRIEST, TILE_CORPSE_ORC},
    {MONS_ORC_HIGH_PRIEST, TILE_CORPSE_ORC},
    {MONS_ORC_WARLORD, TILE_CORPSE_ORC},
    {MONS_GUARDIAN_NAGA, TILE_CORPSE_NAGA},
    {MONS_NAGA_MAGE, TILE_CORPSE_NAGA},
    {MONS_NAGA_WARRIOR, TILE_CORPSE_NAGA},
    {MONS_GREATER_NAGA, TILE_CORPSE_NAGA},
    {MONS_KOBOLD_DEMONOLOGIST, TILE_CORPSE_KOBOLD},
    {MONS_HELL_KNIGHT, TILE_CORPSE_HUMAN},
    {MONS_NECROMANCER, TILE_CORPSE_HUMAN},
    {MONS_WIZARD, TILE_CORPSE_HUMAN},
    {MONS_DEEP_ELF_SOLDIER, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_FIGHTER, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_KNIGHT, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_MAGE, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_SUMMONER, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_CONJURER, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_PRIEST, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_HIGH_PRIEST, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_DEMONOLOGIST, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_ANNIHILATOR, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_SORCERER, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_DEATH_MAGE, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_BLADEMASTER, TILE_CORPSE_ELF},
    {MONS_DEEP_ELF_MASTER_ARCHER, TILE_CORPSE_ELF},
    {MONS_MERFOLK, TILE_CORPSE_MERFOLK_FIGHTER},
    {MONS_POLYPHEMUS, TILE_CORPSE_CYCLOPS},
    {MONS_CENTAUR_WARRIOR, TILE_CORPSE_CENTAUR},
    {MONS_YAKTAUR_CAPTAIN, TILE_CORPSE_YAKTAUR},
    {MONS_BLACK_DRACONIAN, TILE_CORPSE_DRACONIAN_BLACK},
    {MONS_MOTTLED_DRACONIAN, TILE_CORPSE_DRACONIAN_MOTTLED},
    {MONS_YELLOW_DRACONIAN, TILE_CORPSE_DRACONIAN_YELLOW},
    {MONS_GREEN_DRACONIAN, TILE_CORPSE_DRACONIAN_GREEN},
    {MONS_PURPLE_DRACONIAN, TILE_CORPSE_DRACONIAN_PURPLE},
    {MONS_RED_DRACONIAN, TILE_CORPSE_DRACONIAN_RED},
    {MONS_WHITE_DRACONIAN, TILE_CORPSE_DRACONIAN_WHITE},
    {MONS_PALE_DRACONIAN, TILE_CORPSE_DRACONIAN_PALE},
    // The plain draconian and every job draconian.
    {MONS_DRACONIAN, TILE_CORPSE_DRACONIAN_BROWN},
    {MONS_DRACONIAN_CALLER, TILE_CORPSE_DRACONIAN_BROWN},
    {MONS_DRACONIAN_MONK, TILE_CORPSE_DRACONIAN_BROWN},
    {MONS_DRACONIAN_ZEALOT, TILE_CORPSE_DRACONIAN_BROWN},
    {MONS_DRACONIAN_SHIFTER, TILE_CORPSE_DRACONIAN_BROWN},
    {MONS_DRACONIAN_ANNIHILATOR, TILE_CORPSE_DRACONIAN_BROWN},
    {MONS_DRACONIAN_KNIGHT, TILE_CORPSE_DRACONIAN_BROWN},
    {MONS_DRACONIAN_SCORCHER, TILE_CORPSE_DRACONIAN_BROWN},
};

static int _corpse_tile(const item_record& item)
{
    // All skeletons look alike, whatever the monster was, so this is decided before the monster
    // type is looked at.
    if (item.sub_type == CORPSE_SKELETON)
        return TILE_FOOD_BONE;
    // For a corpse the plus value holds the monster type. The first matching row wins, so a type
    // should be listed once. A monster that can leave a corpse needs a row here, or its corpse
    // shows TILE_ERROR.
    for (const kind_tile& row : corpse_tiles)
        if (row.kind == item.plus)
            return row.tile;
    return TILE_ERROR;
}

// ---------------------------------------------------------------------------

int item_tile(const item_record& item)
{
    // Orbs and gold have one picture each and are answered on the spot; the record's other fields,
    // such as the amount of gold, make no difference. A new base type shows TILE_ERROR until it
    // gets a case here.
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return _weapon_tile(item);
    case OBJ_MISSILES:
        return _missile_tile(item);
    case OBJ_ARMOUR:
        return _armour_tile(item);
    case OBJ_WANDS:
        return _wand_tile(item);
    case OBJ_FOOD:
        return _food_tile(item);
    case OBJ_SCROLLS:
        return _scroll_tile(item);
    case OBJ_JEWELLERY:
        return _jewellery_tile(item);
    case OBJ_POTIONS:
        return _potion_tile(item);
    case OBJ_BOOKS:
        return _book_tile(item);
    case OBJ_STAVES:
        return _staff_tile(item);
    case OBJ_ORBS:
        return TILE_ORB;
    case OBJ_MISCELLANY:
        return _misc_tile(item);
    case OBJ_CORPSES:
        return _corpse_tile(item);
    case OBJ_GOLD:
        return TILE_GOLD;
    default:
        return TILE_ERROR;
    }
}

// ---------------------------------------------------------------------------
// Things in flight.

// 0 north, 2 east, 4 south, 6 west, the odd numbers the corners between.
static int _flight_direction(int dx, int dy)
{
    const int ax = std::abs(dx), ay = std::abs(dy);
    // A step counts as straight when the smaller part is under two fifths of the larger, about 22
    // degrees, which splits the circle into eight nearly equal sectors. Whole numbers avoid
    // rounding: (3, 1) compares 5 with 6 and is east, (2, 1) compares 5 with 4 and goes on to the
    // corners.
    if (5 * ay < 2 * ax)
        return dx <= 0 ? 6 : 2;
    if (5 * ax < 2 * ay)
        return dy <= 0 ? 0 : 4;
    // Here both parts are of similar size. Rows grow downwards, so a positive dy is south: (2, 1)
    // gives 3, the south-east. No movement at all, (0, 0), fails both tests above and ends as 7.
    if (dx <= 0)
        return dy <= 0 ? 7 : 5;
    return dy <= 0 ? 1 : 3;
}

// Picks the picture of a thrown or fired item from its direction of travel. The directional
// missiles need eight tiles in a row, clockwise from north, as _flight_direction numbers them.
// Poisoned darts and needles fly with the same pictures as plain ones.
int missile_flight_tile(const item_record& item, int dx, int dy)
{
    // Other things that are thrown have no flight pictures and keep the tile they show as items.
    if (item.base_type != OBJ_MISSILES)
        return item_tile(item);
    const int d = _flight_direction(dx, dy);
    switch (item.sub_type)
    {
    case MI_DART:
        return TILE_MI_DART0 + d;
    case MI_NEEDLE:
        return TILE_MI_NEEDLE0 + d;
    case MI_ARROW:
        return TILE_MI_ARROW0 + d;
    case MI_BOLT:
        return TILE_MI_BOLT0 + d;
    case MI_JAVELIN:
        return TILE_MI_JAVELIN0 + d;
    case MI_THROWING_NET:
        return TILE_MI_THROWING_NET0 + d;
    // Round things look the same from every side.
    case MI_STONE:
        return TILE_MI_STONE0;
    case MI_LARGE_ROCK:
        return TILE_MI_LARGE_ROCK0;
    case MI_SLING_BULLET:
        return TILE_MI_SLING_BULLET0;
    default:
        // The cases above cover every missile kind that _missile_tile draws, so what arrives here
        // comes back as TILE_ERROR.
        return item_tile(item);
    }
}

// Folds any colour onto eight bolt tiles, TILE_SYM_BOLT_OFS + 0 to + 7. The steps depend on their
// order: element colours are resolved first, then bright colours are folded onto dark ones, and
// only then is the tile computed.
int bolt_tile(int colour)
{
    // Element colours (and the floor and rock colours) become the console
    // colour they show as now; anything still outside the console colours
    // is drawn light grey.
    if (colour > WHITE)
        colour = resolve_element_colour(colour);
    // Checked a second time because the resolved colour may still be out of range. Setting it to 0
    // sends it to the light grey branch below.
    if (colour > WHITE)
        colour = 0;
    // Bright colours share the tile of their dark partner: 12 becomes 4 and shows tile + 3. Colour
    // 8 is not folded and keeps a tile of its own, + 7.
    if (colour > 8)
        colour -= 8;
    // Catches 0 and negative colours, which would give a tile before the run in the last line.
    // Offset 6 is the tile that colour 7 gets, and 15 too once it is folded.
    if (colour <= 0)
        return TILE_SYM_BOLT_OFS + 6;
    return TILE_SYM_BOLT_OFS + colour - 1;
}

// Beams go through the same colour rules as bare colours, so a beam with an element colour is
// resolved anew on each call and its tile may change between calls.
int beam_bolt_tile(const beam& bolt) { return bolt_tile(bolt.colour); }
