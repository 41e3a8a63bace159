#include "frontend/tiledoll-equip.h"

#include <algorithm>
#include <iterator>

#include "foundation/defines.h"
#include "foundation/version.h"
#include "frontend/tiledoll.h"
#include "frontend/tilepick.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/species_job.h"

REVISION("$Rev: 10521 $");

// ---------------------------------------------------------------------------
// Job outfits.

const int job_outfit_parts[JOB_OUTFIT_PARTS] = {
    TILEP_PART_CAPE,     TILEP_PART_FOOTWEAR, TILEP_PART_LEGWEAR, TILEP_PART_TORSO,
    TILEP_PART_HANDWEAR, TILEP_PART_WEAPON,   TILEP_PART_OFFHAND, TILEP_PART_HEADGEAR,
};

// What the job wears where it shows its own equipment.
static constexpr int EQ__ = DOLL_SHOW_EQUIPMENT;

// Columns: job, gender, then cape, footwear, legwear, torso, handwear,
// weapon, off-hand, headgear.
const job_doll_outfit job_doll_outfits[] = {
    {0, -1, {EQ__, EQ__, TILEP_LEGWEAR_METAL_SILVER, EQ__, EQ__, EQ__, EQ__, EQ__}}, // Fighter
    {1,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_GANDALF_G, EQ__, TILEP_WEAPON_GANDALF,
      TILEP_OFFHAND_BOOK_CYAN_DIM, TILEP_HEADGEAR_GANDALF}}, // Wizard
    {2,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_WHITE, TILEP_HANDWEAR_GLOVE_WHITE,
      EQ__, EQ__, EQ__}}, // Priest
    {3,
     -1,
     {TILEP_CAPE_LBROWN, TILEP_FOOTWEAR_MIDDLE_BROWN2, TILEP_LEGWEAR_PANTS_SHORT_GRAY,
      TILEP_TORSO_LEATHER_JACKET, TILEP_HANDWEAR_GLOVE_WRIST_PURPLE, TILEP_WEAPON_SWORD_THIEF, EQ__,
      TILEP_HEADGEAR_HOOD_YBROWN}}, // Thief
    {4,
     TILEP_GENDER_FEMALE,
     {EQ__, TILEP_FOOTWEAR_LONG_RED, TILEP_LEGWEAR_BIKINI_RED, TILEP_TORSO_BIKINI_RED, EQ__, EQ__,
      TILEP_OFFHAND_SHIELD_ROUND2, EQ__}}, // Gladiator
    {4,
     TILEP_GENDER_MALE,
     {EQ__, TILEP_FOOTWEAR_MIDDLE_GRAY, TILEP_LEGWEAR_BELT_GRAY, TILEP_TORSO_BELT1, EQ__, EQ__,
      TILEP_OFFHAND_SHIELD_ROUND2, EQ__}}, // Gladiator
    {5,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_BLACK, EQ__,
      TILEP_WEAPON_STAFF_SKULL, TILEP_OFFHAND_BOOK_BLACK, EQ__}}, // Necromancer
    {6,
     -1,
     {TILEP_CAPE_BLUE, TILEP_FOOTWEAR_MIDDLE_GRAY, TILEP_LEGWEAR_PANTS_BROWN,
      TILEP_TORSO_ROBE_WHITE, TILEP_HANDWEAR_GLOVE_GRAY, EQ__, EQ__,
      TILEP_HEADGEAR_HELM_OFS}}, // Paladin
    {7,
     -1,
     {TILEP_CAPE_BLACK, TILEP_FOOTWEAR_SHORT_BROWN2, TILEP_LEGWEAR_PANTS_BLACK,
      TILEP_TORSO_SHIRT_BLACK3, TILEP_HANDWEAR_GLOVE_BLACK, TILEP_WEAPON_SWORD_THIEF, EQ__,
      TILEP_HEADGEAR_MASK_NINJA_BLACK}}, // Assassin
    {8,
     -1,
     {EQ__, EQ__, TILEP_LEGWEAR_BELT_REDBROWN, TILEP_TORSO_ANIMAL_SKIN, EQ__, EQ__, EQ__,
      EQ__}}, // Berserker
    {9,
     -1,
     {EQ__, TILEP_FOOTWEAR_MIDDLE_BROWN, TILEP_LEGWEAR_PANTS_BROWN, TILEP_TORSO_LEATHER_ARMOUR2,
      TILEP_HANDWEAR_GLOVE_BROWN, TILEP_WEAPON_BOW, EQ__, EQ__}}, // Hunter
    {10,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_MAGENTA, EQ__,
      TILEP_WEAPON_STAFF_MAGE2, TILEP_OFFHAND_BOOK_RED_DIM, TILEP_HEADGEAR_GANDALF}}, // Conjurer
    {11,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_YELLOW, EQ__,
      TILEP_WEAPON_STAFF_MAGE, TILEP_OFFHAND_BOOK_BLUE_DIM, TILEP_HEADGEAR_GANDALF}}, // Enchanter
    {12,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_RED, EQ__, TILEP_WEAPON_GANDALF,
      TILEP_OFFHAND_BOOK_RED_DIM, EQ__}}, // Fire Elementalist
    {13,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_BLUE, EQ__, TILEP_WEAPON_GANDALF,
      TILEP_OFFHAND_BOOK_BLUE_DIM, EQ__}}, // Ice Elementalist
    {14,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_BROWN, EQ__,
      TILEP_WEAPON_STAFF_RING_BLUE, TILEP_OFFHAND_BOOK_YELLOW_DIM,
      TILEP_HEADGEAR_GANDALF}}, // Summoner
    {15,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_CYAN, EQ__, TILEP_WEAPON_GANDALF,
      TILEP_OFFHAND_BOOK_CYAN_DIM, EQ__}}, // Air Elementalist
    {16,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_YELLOW, EQ__, TILEP_WEAPON_GANDALF,
      TILEP_OFFHAND_BOOK_YELLOW_DIM, EQ__}}, // Earth Elementalist
    {17,
     -1,
     {TILEP_CAPE_BLUE, TILEP_FOOTWEAR_MIDDLE_GRAY, TILEP_LEGWEAR_SKIRT_OFS,
      TILEP_TORSO_SHIRT_WHITE3, TILEP_HANDWEAR_GLOVE_GRAY, EQ__, EQ__,
      TILEP_HEADGEAR_HELM_OFS}}, // Crusader
    {18,
     -1,
     {TILEP_CAPE_YELLOW, EQ__, TILEP_LEGWEAR_METAL_GRAY, TILEP_TORSO_SHIRT_BLACK3,
      TILEP_HANDWEAR_GLOVE_BLACK, EQ__, TILEP_OFFHAND_BOOK_BLACK,
      TILEP_HEADGEAR_FHELM_OFS}}, // Death Knight
    {19,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_GREEN, EQ__, TILEP_WEAPON_GANDALF,
      TILEP_OFFHAND_BOOK_GREEN_DIM, EQ__}}, // Venom Mage
    {20,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, TILEP_LEGWEAR_METAL_GRAY, TILEP_TORSO_BELT1, EQ__, EQ__,
      EQ__, TILEP_HEADGEAR_FHELM_PLUME}}, // Chaos Knight
    {21,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_RAINBOW, EQ__,
      TILEP_WEAPON_STAFF_RUBY, TILEP_OFFHAND_BOOK_MAGENTA_DIM, EQ__}}, // Transmuter
    {22,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_WHITE, TILEP_HANDWEAR_GLOVE_WHITE,
      TILEP_WEAPON_DAGGER, EQ__, TILEP_HEADGEAR_FHELM_HEALER}}, // Healer
    {23,
     -1,
     {EQ__, TILEP_FOOTWEAR_SHORT_BROWN, TILEP_LEGWEAR_PANTS_BROWN, TILEP_TORSO_ROBE_BLACK_GOLD,
      EQ__, EQ__, TILEP_OFFHAND_BOOK_RED_DIM, EQ__}}, // Reaver
    {24,
     -1,
     {TILEP_CAPE_GREEN, TILEP_FOOTWEAR_MIDDLE_BROWN2, TILEP_LEGWEAR_PANTS_SHORT_GRAY,
      TILEP_TORSO_LEATHER_JACKET, TILEP_HANDWEAR_GLOVE_WRIST_PURPLE, TILEP_WEAPON_SWORD_THIEF,
      TILEP_OFFHAND_BOOK_GREEN_DIM, TILEP_HEADGEAR_HOOD_GREEN}},                  // Stalker
    {25, -1, {EQ__, EQ__, EQ__, TILEP_TORSO_MONK_BLACK, EQ__, EQ__, EQ__, EQ__}}, // Monk
    {26,
     -1,
     {TILEP_CAPE_RED, TILEP_FOOTWEAR_SHORT_BROWN, EQ__, TILEP_TORSO_ROBE_BROWN, EQ__,
      TILEP_WEAPON_SARUMAN, TILEP_OFFHAND_BOOK_WHITE, TILEP_HEADGEAR_GANDALF}}, // Warper
    {27,
     -1,
     {EQ__, TILEP_FOOTWEAR_MIDDLE_BROWN3, TILEP_LEGWEAR_PANTS_SHORT_BROWN, TILEP_TORSO_SHIRT_HAWAII,
      EQ__, EQ__, EQ__, EQ__}}, // Wanderer
    {28,
     -1,
     {EQ__, EQ__, TILEP_LEGWEAR_PANTS_BLACK, TILEP_TORSO_LEATHER_ARMOUR3, EQ__,
      TILEP_WEAPON_SCEPTRE, EQ__, EQ__}}, // Artificer
};

// One row a job, two for the gladiator.
static_assert(std::size(job_doll_outfits) == JOB_OUTFIT_ROWS && JOB_OUTFIT_ROWS == NUM_JOBS + 1,
              "one outfit for every job");

void apply_job_doll_defaults(int job, int gender, doll_record& doll)
{
    for (const job_doll_outfit& row : job_doll_outfits)
    {
        if (row.job != job || (row.gender != -1 && row.gender != gender))
            continue;
        for (int i = 0; i < JOB_OUTFIT_PARTS; ++i)
            doll[job_outfit_parts[i]] = row.tiles[i];
        return;
    }
    for (int part : job_outfit_parts)
        doll[part] = DOLL_SHOW_EQUIPMENT;
}

// ---------------------------------------------------------------------------
// Shared lookups.

template <size_t N> static int row_tile(const doll_tile_row (&rows)[N], int key)
{
    for (const doll_tile_row& row : rows)
        if (row.key == key)
            return row.tile;
    return 0;
}

// The tile of a listed unrandart, or 0 for any other item.
template <size_t N> static int unrand_tile(const doll_tile_row (&rows)[N], const item_record& item)
{
    if (!is_unrandom_artefact(item))
        return 0;
    return row_tile(rows, find_unrandart_index(item));
}

static int colour_tile(const int (&tiles)[DOLL_COLOURS], int colour)
{
    return colour >= 0 && colour < DOLL_COLOURS ? tiles[colour] : 0;
}

static bool wears(equipment_type slot) { return you.equip[slot] != -1; }

// ---------------------------------------------------------------------------
// Weapons and things held.

// 181 to 194.
const int fixed_artefact_doll_tiles[DOLL_FIXED_ARTEFACTS] = {
    TILEP_WEAPON_SINGING_SWORD,       // Singing Sword
    TILEP_WEAPON_AXE_VEZU,            // Wrath of Vezu
    TILEP_WEAPON_FINISHER,            // Scythe of Curses
    TILEP_WEAPON_MACE_OF_VARIABILITY, // Mace of Variability
    TILEP_WEAPON_GLAIVE_OF_PRUNE,     // Glaive of Prune
    TILEP_WEAPON_MACE_RUBY,           // Sceptre of Torment
    TILEP_WEAPON_REDODEVIVA,          // Sword of Redodeviva
    TILEP_WEAPON_SWORD_OF_POWER,      // Sword of Power
    TILEP_WEAPON_DUVADI,              // Staff of Duvadi
    TILEP_WEAPON_VAMPIRES_TOOTH,      // Vampire's Tooth
    TILEP_WEAPON_VEDAV_MU,            // Staff of Vedav Mu
    TILEP_WEAPON_SWORD_TWIST,         // Sword of Daveruv
    TILEP_WEAPON_DAVAROZO,            // Staff of Davarozo
    TILEP_WEAPON_ZERAZAVE,            // Sceptre of Zerazave
};
static constexpr int FIRST_FIXED_ARTEFACT = 181;

// Rows of the unrandart table.
const doll_tile_row unrand_weapon_doll_tiles[DOLL_UNRAND_WEAPON_ROWS] = {
    {1, TILEP_WEAPON_BLOODBANE},
    {3, TILEP_WEAPON_FLAMING_DEATH},
    {7, TILEP_WEAPON_MACE_OF_BRILLIANCE},
    {11, TILEP_WEAPON_LEECH},
    {14, TILEP_WEAPON_CHILLY_DEATH},
    {16, TILEP_WEAPON_MORG},
    {17, TILEP_WEAPON_FINISHER},
    {18, TILEP_WEAPON_PUNK},
    {19, TILEP_WEAPON_KRISHNA},
    {21, TILEP_WEAPON_GIANT_CLUB_SLANT},
    {23, TILEP_WEAPON_GLAIVE_OF_THE_GUARD},
    {24, TILEP_WEAPON_JIHAD},
    {27, TILEP_WEAPON_FIERY_DEVIL},
    {30, TILEP_WEAPON_DOOM_KNIGHT},
    {34, TILEP_WEAPON_EOS},
    {38, TILEP_WEAPON_VOODOO},
    {39, TILEP_WEAPON_TRIDENT_OCTOPUS_KING},
    {41, TILEP_WEAPON_ARGA},
    {42, TILEP_WEAPON_ELEMENTAL_STAFF},
    {43, TILEP_WEAPON_SNIPER},
    {44, TILEP_WEAPON_GREAT_BOW},
    {46, TILEP_WEAPON_PLUTONIUM_SWORD},
    {47, TILEP_WEAPON_UNDEADHUNTER},
    {52, TILEP_WEAPON_BLOWGUN_ASSASSIN},
    {53, TILEP_WEAPON_WYRMBANE},
    {54, TILEP_WEAPON_SPRIGGANS_KNIFE},
    {57, TILEP_WEAPON_SERPENT_SCOURGE},
    {58, TILEP_WEAPON_KNIFE_OF_ACCURACY},
};

// By weapon sub type.
const int weapon_doll_tiles[] = {
    TILEP_WEAPON_WHIP,                   // 0 whip
    TILEP_WEAPON_CLUB_SLANT,             // 1 club
    TILEP_WEAPON_HAMMER,                 // 2 hammer
    TILEP_WEAPON_MACE,                   // 3 mace
    TILEP_WEAPON_FRAIL,                  // 4 flail
    TILEP_WEAPON_MORNINGSTAR,            // 5 morningstar
    TILEP_WEAPON_SPIKED_FRAIL,           // 6 spiked flail
    TILEP_WEAPON_EVENINGSTAR,            // 7 eveningstar
    TILEP_WEAPON_GREAT_FRAIL,            // 8 dire flail
    TILEP_WEAPON_GREAT_MACE,             // 9 great mace
    TILEP_WEAPON_DAGGER_SLANT,           // 10 dagger
    TILEP_WEAPON_DAGGER,                 // 11 quick blade
    TILEP_WEAPON_SHORT_SWORD_SLANT,      // 12 short sword
    TILEP_WEAPON_SABRE,                  // 13 sabre
    TILEP_WEAPON_FALCHION,               // 14 falchion
    TILEP_WEAPON_LONG_SWORD_SLANT,       // 15 long sword
    TILEP_WEAPON_SCIMITAR,               // 16 scimitar
    TILEP_WEAPON_GREAT_SWORD_SLANT,      // 17 great sword
    TILEP_WEAPON_HAND_AXE,               // 18 hand axe
    TILEP_WEAPON_WAR_AXE,                // 19 war axe
    TILEP_WEAPON_BROAD_AXE,              // 20 broad axe
    TILEP_WEAPON_BATTLEAXE,              // 21 battleaxe
    TILEP_WEAPON_EXECUTIONERS_AXE,       // 22 executioner's axe
    TILEP_WEAPON_SPEAR,                  // 23 spear
    TILEP_WEAPON_TRIDENT2,               // 24 trident
    TILEP_WEAPON_HALBERD,                // 25 halberd
    TILEP_WEAPON_GLAIVE,                 // 26 glaive
    TILEP_WEAPON_GLAIVE3,                // 27 bardiche
    TILEP_WEAPON_BLOWGUN,                // 28 blowgun
    TILEP_WEAPON_CROSSBOW,               // 29 hand crossbow
    TILEP_WEAPON_CROSSBOW,               // 30 crossbow
    TILEP_WEAPON_BOW2,                   // 31 bow
    TILEP_WEAPON_BOW3,                   // 32 longbow
    TILEP_WEAPON_MACE,                   // 33 ankus
    TILEP_WEAPON_BLACK_WHIP,             // 34 demon whip
    TILEP_WEAPON_GIANT_CLUB_PLAIN,       // 35 giant club
    TILEP_WEAPON_GIANT_CLUB_SPIKE_SLANT, // 36 giant spiked club
    TILEP_WEAPON_DAGGER_SLANT,           // 37 knife
    TILEP_WEAPON_KATANA_SLANT,           // 38 katana
    TILEP_WEAPON_SWORD_BLACK,            // 39 demon blade
    TILEP_WEAPON_DOUBLE_SWORD,           // 40 double sword
    TILEP_WEAPON_TRIPLE_SWORD,           // 41 triple sword
    TILEP_WEAPON_DEMON_TRIDENT,          // 42 demon trident
    TILEP_WEAPON_SCYTHE,                 // 43 scythe
    TILEP_WEAPON_QUARTERSTAFF1,          // 44 quarterstaff
    TILEP_WEAPON_DIRE_LAJATANG,          // 45 lajatang
    TILEP_WEAPON_SLING,                  // 46 sling
    TILEP_WEAPON_FALCHION,               // 47 blessed falchion
    TILEP_WEAPON_LONG_SWORD_SLANT,       // 48 blessed long sword
    TILEP_WEAPON_SCIMITAR,               // 49 blessed scimitar
    TILEP_WEAPON_GREAT_SWORD_SLANT,      // 50 blessed great sword
    TILEP_WEAPON_KATANA_SLANT,           // 51 blessed katana
    TILEP_WEAPON_BLESSED_BLADE,          // 52 blessed eudemon blade
    TILEP_WEAPON_DOUBLE_SWORD,           // 53 blessed double sword
    TILEP_WEAPON_TRIPLE_SWORD,           // 54 blessed triple sword
};

static_assert(std::size(weapon_doll_tiles) == DOLL_WEAPON_SUBTYPES
                  && DOLL_WEAPON_SUBTYPES == NUM_WEAPONS,
              "one tile for every weapon kind");

// By miscellany sub type.
const doll_tile_row misc_doll_tiles[DOLL_MISC_ROWS] = {
    {0, TILEP_WEAPON_BOTTLE},       // bottled efreet
    {1, TILEP_WEAPON_CRYSTAL},      // crystal ball of seeing
    {2, TILEP_WEAPON_FAN},          // air elemental fan
    {3, TILEP_WEAPON_LANTERN},      // lamp of fire
    {4, TILEP_WEAPON_STONE},        // stone of earth elementals
    {5, TILEP_WEAPON_BONE_LANTERN}, // lantern of shadows
    {6, TILEP_WEAPON_HORN},         // horn of Geryon
    {7, TILEP_WEAPON_BOX},          // box of beasts
    {8, TILEP_WEAPON_CRYSTAL},      // crystal ball of energy
    {9, TILEP_WEAPON_BOX},          // empty ebony casket
    {10, TILEP_WEAPON_CRYSTAL},     // crystal ball of fixation
    {11, TILEP_WEAPON_DISC},        // disc of storms
    {12, TILEP_WEAPON_DECK},        // the nine decks
    {13, TILEP_WEAPON_DECK},        {14, TILEP_WEAPON_DECK}, {15, TILEP_WEAPON_DECK},
    {16, TILEP_WEAPON_DECK},        {17, TILEP_WEAPON_DECK}, {18, TILEP_WEAPON_DECK},
    {19, TILEP_WEAPON_DECK},        {20, TILEP_WEAPON_DECK},
};

// Staves and rods come in ten looks each, chosen by their appearance number.
static constexpr int STAFF_LOOKS = 10;

int weapon_doll_tile(const item_record& item)
{
    if (item.base_type == OBJ_STAVES)
    {
        const int k = (item.special / 4) % STAFF_LOOKS;
        return (item_is_rod(item) ? TILEP_WEAPON_ROD_BROWN : TILEP_WEAPON_STAFF_LARGE) + k;
    }
    if (item.base_type == OBJ_MISCELLANY)
        return row_tile(misc_doll_tiles, item.sub_type);
    if (item.base_type != OBJ_WEAPONS)
        return 0;

    // Fixed artefacts and listed unrandarts have their own tiles; the others
    // look like their kind.
    if (is_fixed_artefact(item) && item.special >= FIRST_FIXED_ARTEFACT
        && item.special < FIRST_FIXED_ARTEFACT + DOLL_FIXED_ARTEFACTS)
    {
        return fixed_artefact_doll_tiles[item.special - FIRST_FIXED_ARTEFACT];
    }
    if (const int tile = unrand_tile(unrand_weapon_doll_tiles, item))
        return tile;
    return item.sub_type < DOLL_WEAPON_SUBTYPES ? weapon_doll_tiles[item.sub_type] : 0;
}

// ---------------------------------------------------------------------------
// Body armour.

const doll_tile_row unrand_torso_doll_tiles[DOLL_UNRAND_TORSO_ROWS] = {
    {6, TILEP_TORSO_ROBE_WHITE_BLUE},   // robe of Augmentation
    {13, TILEP_TORSO_ROBE_MISFORTUNE},  // robe of Misfortune
    {25, TILEP_TORSO_LEARS_CHAIN_MAIL}, // Lear's chain mail
    {26, TILEP_TORSO_ZHOR},             // skin of Zhor
    {28, TILEP_TORSO_LEATHER_RED},      // salamander hide armour
    {32, TILEP_TORSO_ROBE_RED2},        // robe of Folly
    {37, TILEP_TORSO_MAXWELL},          // Maxwell's patent armour
    {45, TILEP_TORSO_ROBE_OF_NIGHT},    // robe of Night
};

// By the robe's colour, in console colour order.
const int robe_doll_tiles[DOLL_COLOURS] = {
    TILEP_TORSO_ROBE_BLACK_RED,   TILEP_TORSO_ROBE_BLUE,       TILEP_TORSO_ROBE_GREEN,
    TILEP_TORSO_ROBE_WHITE_GREEN, TILEP_TORSO_ROBE_RED,        TILEP_TORSO_ROBE_MAGENTA,
    TILEP_TORSO_ROBE_BROWN,       TILEP_TORSO_ROBE_GRAY2,      TILEP_TORSO_GANDALF_G,
    TILEP_TORSO_ROBE_BLUE_WHITE,  TILEP_TORSO_ROBE_BLUE_GREEN, TILEP_TORSO_ROBE_CYAN,
    TILEP_TORSO_ROBE_RED_GOLD,    TILEP_TORSO_ROBE_RED3,       TILEP_TORSO_ROBE_YELLOW,
    TILEP_TORSO_ROBE_WHITE,
};

// By armour sub type, robes aside; the cloak, headgear, gloves, boots,
// shields and bardings are no body armour.
const doll_tile_row body_armour_doll_tiles[DOLL_BODY_ARMOUR_ROWS] = {
    {ARM_LEATHER_ARMOUR, TILEP_TORSO_LEATHER_ARMOUR3},
    {ARM_RING_MAIL, TILEP_TORSO_RINGMAIL},
    {ARM_SCALE_MAIL, TILEP_TORSO_SCALEMAIL},
    {ARM_CHAIN_MAIL, TILEP_TORSO_CHAINMAIL},
    {ARM_SPLINT_MAIL, TILEP_TORSO_BANDED},
    {ARM_BANDED_MAIL, TILEP_TORSO_BANDED},
    {ARM_PLATE_MAIL, TILEP_TORSO_PLATE_BLACK},
    {ARM_CRYSTAL_PLATE_MAIL, TILEP_TORSO_CRYSTAL_PLATE},
    {ARM_ANIMAL_SKIN, TILEP_TORSO_ANIMAL_SKIN},
    {ARM_TROLL_HIDE, TILEP_TORSO_TROLL_HIDE},
    {ARM_TROLL_LEATHER_ARMOUR, TILEP_TORSO_TROLL_HIDE},
    {ARM_DRAGON_HIDE, TILEP_TORSO_DRAGONSC_GREEN},
    {ARM_DRAGON_ARMOUR, TILEP_TORSO_DRAGONARM_GREEN},
    {ARM_ICE_DRAGON_HIDE, TILEP_TORSO_DRAGONSC_CYAN},
    {ARM_ICE_DRAGON_ARMOUR, TILEP_TORSO_DRAGONARM_CYAN},
    {ARM_STEAM_DRAGON_HIDE, TILEP_TORSO_DRAGONSC_WHITE},
    {ARM_STEAM_DRAGON_ARMOUR, TILEP_TORSO_DRAGONARM_WHITE},
    {ARM_MOTTLED_DRAGON_HIDE, TILEP_TORSO_DRAGONSC_MAGENTA},
    {ARM_MOTTLED_DRAGON_ARMOUR, TILEP_TORSO_DRAGONARM_MAGENTA},
    {ARM_STORM_DRAGON_HIDE, TILEP_TORSO_DRAGONSC_BLUE},
    {ARM_STORM_DRAGON_ARMOUR, TILEP_TORSO_DRAGONARM_BLUE},
    {ARM_GOLD_DRAGON_HIDE, TILEP_TORSO_DRAGONSC_GOLD},
    {ARM_GOLD_DRAGON_ARMOUR, TILEP_TORSO_DRAGONARM_GOLD},
    {ARM_SWAMP_DRAGON_HIDE, TILEP_TORSO_DRAGONSC_BROWN},
    {ARM_SWAMP_DRAGON_ARMOUR, TILEP_TORSO_DRAGONARM_BROWN},
};

int body_armour_doll_tile(const item_record& item)
{
    if (item.base_type != OBJ_ARMOUR)
        return 0;
    if (const int tile = unrand_tile(unrand_torso_doll_tiles, item))
        return tile;
    if (item.sub_type == ARM_ROBE)
        return colour_tile(robe_doll_tiles, item.colour);
    return row_tile(body_armour_doll_tiles, item.sub_type);
}

// ---------------------------------------------------------------------------
// Shields and cloaks.

const doll_tile_row unrand_shield_doll_tiles[DOLL_UNRAND_SHIELD_ROWS] = {
    {9, TILEP_OFFHAND_BULLSEYE},
    {4, TILEP_OFFHAND_SHIELD_OF_IGNORANCE},
    {31, TILEP_OFFHAND_SHIELD_OF_RESISTANCE},
};

const doll_tile_row shield_doll_tiles[DOLL_SHIELD_ROWS] = {
    {ARM_BUCKLER, TILEP_OFFHAND_SHIELD_ROUND_SMALL},
    {ARM_SHIELD, TILEP_OFFHAND_SHIELD_KNIGHT_BLUE},
    {ARM_LARGE_SHIELD, TILEP_OFFHAND_SHIELD_LONG_RED},
};

int shield_doll_tile(const item_record& item)
{
    if (!wears(EQ_SHIELD) || item.base_type != OBJ_ARMOUR)
        return 0;
    if (const int tile = unrand_tile(unrand_shield_doll_tiles, item))
        return tile;
    return row_tile(shield_doll_tiles, item.sub_type);
}

// By the cloak's colour; black cloaks are drawn blue, dark grey ones black.
const int cloak_doll_tiles[DOLL_COLOURS] = {
    TILEP_CAPE_BLUE,    // black
    TILEP_CAPE_BLUE,    // blue
    TILEP_CAPE_GREEN,   // green
    TILEP_CAPE_CYAN,    // cyan
    TILEP_CAPE_RED,     // red
    TILEP_CAPE_MAGENTA, // magenta
    TILEP_CAPE_LBROWN,  // brown
    TILEP_CAPE_GRAY,    // light grey
    TILEP_CAPE_BLACK,   // dark grey
    TILEP_CAPE_BLUE,    // light blue
    TILEP_CAPE_GREEN,   // light green
    TILEP_CAPE_CYAN,    // light cyan
    TILEP_CAPE_RED,     // light red
    TILEP_CAPE_MAGENTA, // light magenta
    TILEP_CAPE_YELLOW,  // yellow
    TILEP_CAPE_WHITE,   // white
};

int cloak_doll_tile(const item_record& item)
{
    if (!wears(EQ_CLOAK) || item.base_type != OBJ_ARMOUR || item.sub_type != ARM_CLOAK)
        return 0;
    return colour_tile(cloak_doll_tiles, item.colour);
}

// ---------------------------------------------------------------------------
// Headgear.

const doll_tile_row unrand_helmet_doll_tiles[DOLL_UNRAND_HELMET_ROWS] = {
    {10, TILEP_HEADGEAR_DYROVEPREVA},    // crown of Dyrovepreva
    {40, TILEP_HEADGEAR_ART_DRAGONHELM}, // mask of the Dragon
    {49, TILEP_HEADGEAR_TURBAN_PURPLE},  // hat of the Alchemist
};

const int cap_doll_tiles[DOLL_COLOURS] = {
    TILEP_HEADGEAR_FEATHER_BLUE,   // black
    TILEP_HEADGEAR_FEATHER_BLUE,   // blue
    TILEP_HEADGEAR_FEATHER_GREEN,  // green
    TILEP_HEADGEAR_FEATHER_GREEN,  // cyan
    TILEP_HEADGEAR_FEATHER_RED,    // red
    TILEP_HEADGEAR_FEATHER_RED,    // magenta
    TILEP_HEADGEAR_FEATHER_YELLOW, // brown
    TILEP_HEADGEAR_FEATHER_WHITE,  // light grey
    TILEP_HEADGEAR_FEATHER_WHITE,  // dark grey
    TILEP_HEADGEAR_FEATHER_BLUE,   // light blue
    TILEP_HEADGEAR_FEATHER_GREEN,  // light green
    TILEP_HEADGEAR_FEATHER_GREEN,  // light cyan
    TILEP_HEADGEAR_FEATHER_RED,    // light red
    TILEP_HEADGEAR_FEATHER_RED,    // light magenta
    TILEP_HEADGEAR_FEATHER_YELLOW, // yellow
    TILEP_HEADGEAR_FEATHER_WHITE,  // white
};

const int wizard_hat_doll_tiles[DOLL_COLOURS] = {
    TILEP_HEADGEAR_WIZARD_BLACKRED,  // black
    TILEP_HEADGEAR_WIZARD_BLUE,      // blue
    TILEP_HEADGEAR_WIZARD_DARKGREEN, // green
    TILEP_HEADGEAR_WIZARD_PURPLE,    // cyan
    TILEP_HEADGEAR_WIZARD_RED,       // red
    TILEP_HEADGEAR_WIZARD_BLACKRED,  // magenta
    TILEP_HEADGEAR_WIZARD_BROWN,     // brown
    TILEP_HEADGEAR_WIZARD_WHITE,     // light grey
    TILEP_HEADGEAR_WIZARD_WHITE,     // dark grey
    TILEP_HEADGEAR_WIZARD_BLUE,      // light blue
    TILEP_HEADGEAR_WIZARD_DARKGREEN, // light green
    TILEP_HEADGEAR_WIZARD_BLUEGREEN, // light cyan
    TILEP_HEADGEAR_WIZARD_RED,       // light red
    TILEP_HEADGEAR_WIZARD_BLACKRED,  // light magenta
    TILEP_HEADGEAR_WIZARD_BLACKGOLD, // yellow
    TILEP_HEADGEAR_WIZARD_WHITE,     // white
};

// Rows by description; columns by look: plain, shiny, runed, glowing, random
// artefact.
const int helmet_doll_tiles[DOLL_HELMET_DESCS][DOLL_LOOKS] = {
    // 0 plain
    {TILEP_HEADGEAR_CHAIN, TILEP_HEADGEAR_HELM_GIMLI, TILEP_HEADGEAR_HELM_OFS,
     TILEP_HEADGEAR_FHELM_GRAY2, TILEP_HEADGEAR_FHELM_BLACK},
    // 1 winged
    {TILEP_HEADGEAR_YELLOW_WING, TILEP_HEADGEAR_YELLOW_WING, TILEP_HEADGEAR_YELLOW_WING,
     TILEP_HEADGEAR_YELLOW_WING, TILEP_HEADGEAR_YELLOW_WING},
    // 2 horned
    {TILEP_HEADGEAR_FHELM_HORN2, TILEP_HEADGEAR_BLUE_HORN_GOLD, TILEP_HEADGEAR_FHELM_HORN_GRAY,
     TILEP_HEADGEAR_FHELM_HORN_YELLOW, TILEP_HEADGEAR_FHELM_OFS},
    // 3 crested
    {TILEP_HEADGEAR_FHELM_ISILDUR, TILEP_HEADGEAR_FHELM_ISILDUR, TILEP_HEADGEAR_FHELM_ISILDUR,
     TILEP_HEADGEAR_FHELM_ISILDUR, TILEP_HEADGEAR_FHELM_ISILDUR},
    // 4 plumed
    {TILEP_HEADGEAR_FHELM_PLUME, TILEP_HEADGEAR_FHELM_PLUME, TILEP_HEADGEAR_FHELM_PLUME,
     TILEP_HEADGEAR_FHELM_PLUME, TILEP_HEADGEAR_FHELM_PLUME},
    // 5 spiked
    {TILEP_HEADGEAR_FHELM_EVIL, TILEP_HEADGEAR_FHELM_EVIL, TILEP_HEADGEAR_FHELM_EVIL,
     TILEP_HEADGEAR_FHELM_EVIL, TILEP_HEADGEAR_FHELM_EVIL},
    // 6 visored
    {TILEP_HEADGEAR_FHELM_GRAY3, TILEP_HEADGEAR_FHELM_GRAY3, TILEP_HEADGEAR_FHELM_GRAY3,
     TILEP_HEADGEAR_FHELM_GRAY3, TILEP_HEADGEAR_FHELM_GRAY3},
    // 7 golden
    {TILEP_HEADGEAR_FULL_GOLD, TILEP_HEADGEAR_FULL_GOLD, TILEP_HEADGEAR_FULL_GOLD,
     TILEP_HEADGEAR_FULL_GOLD, TILEP_HEADGEAR_FULL_GOLD},
};

int helmet_doll_tile(const item_record& item)
{
    if (!wears(EQ_HELMET) || item.base_type != OBJ_ARMOUR)
        return 0;
    if (const int tile = unrand_tile(unrand_helmet_doll_tiles, item))
        return tile;
    switch (item.sub_type)
    {
    case ARM_CAP:
        return colour_tile(cap_doll_tiles, item.colour);
    case ARM_WIZARD_HAT:
        return colour_tile(wizard_hat_doll_tiles, item.colour);
    case ARM_HELMET:
    {
        const int desc = get_helmet_desc(item);
        const int look = armour_look(item);
        if (desc < 0 || desc >= DOLL_HELMET_DESCS || look < 0 || look >= DOLL_LOOKS)
            return 0;
        return helmet_doll_tiles[desc][look];
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Gloves and boots.

const doll_tile_row unrand_glove_doll_tiles[DOLL_UNRAND_GLOVE_ROWS] = {
    {29, TILEP_HANDWEAR_GLOVE_BLACK}, // gauntlets of War
    {50, TILEP_HANDWEAR_GLOVE_WHITE}, // Fencer's gloves
};

const doll_look_row glove_doll_looks[2] = {
    {LIGHTBLUE, TILEP_HANDWEAR_GLOVE_BLUE, TILEP_HANDWEAR_GLOVE_BROWN},  // plain
    {BROWN, TILEP_HANDWEAR_GLOVE_GRAYFIST, TILEP_HANDWEAR_GLOVE_CHUNLI}, // any look
};

const doll_look_row boot_doll_looks[3] = {
    {-1, 0, TILEP_FOOTWEAR_MIDDLE_BROWN3},                      // plain
    {BLUE, TILEP_FOOTWEAR_MESH_BLUE, TILEP_FOOTWEAR_MESH_RED},  // shiny or runed
    {BROWN, TILEP_FOOTWEAR_LONG_RED, TILEP_FOOTWEAR_BLUE_GOLD}, // glowing or artefact
};

const doll_tile_row barding_doll_tiles[2] = {
    {ARM_CENTAUR_BARDING, TILEP_FOOTWEAR_CENTAUR_BARDING},
    {ARM_NAGA_BARDING, TILEP_FOOTWEAR_NAGA_BARDING},
};

// The unrandart boots of the Assassin.
static constexpr int ASSASSIN_BOOTS_ROW = 22;

static int look_tile(const doll_look_row& row, int colour)
{
    return colour == row.colour ? row.colour_tile : row.other_tile;
}

int gloves_doll_tile(const item_record& item)
{
    if (!wears(EQ_GLOVES) || item.base_type != OBJ_ARMOUR || item.sub_type != ARM_GLOVES)
        return 0;
    if (const int tile = unrand_tile(unrand_glove_doll_tiles, item))
        return tile;
    return look_tile(glove_doll_looks[armour_look(item) == 0 ? 0 : 1], item.colour);
}

int boots_doll_tile(const item_record& item)
{
    if (!wears(EQ_BOOTS) || item.base_type != OBJ_ARMOUR)
        return 0;
    const int look = armour_look(item);
    if (item.sub_type == ARM_NAGA_BARDING || item.sub_type == ARM_CENTAUR_BARDING)
        return row_tile(barding_doll_tiles, item.sub_type) + std::min(look, 3);
    if (item.sub_type != ARM_BOOTS)
        return 0;
    if (is_unrandom_artefact(item) && find_unrandart_index(item) == ASSASSIN_BOOTS_ROW)
        return TILEP_FOOTWEAR_MIDDLE_GRAY;
    const int row = look == 0 ? 0 : look <= 2 ? 1 : 2;
    return look_tile(boot_doll_looks[row], item.colour);
}
