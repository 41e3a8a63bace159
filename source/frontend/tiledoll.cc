#include "frontend/tiledoll.h"

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tiledoll-equip.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-doll.h"
#include "magic/spells3.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species.h"
#include "player/transform.h"

REVISION("$Rev: 10521 $");

doll_record current_player_doll;
int player_doll_gender = -1;

const int doll_draw_order[TILEP_PART_MAX] = {
    TILEP_PART_SHADOW,    TILEP_PART_AURA,       TILEP_PART_EFFECT,   TILEP_PART_DRACOWINGS,
    TILEP_PART_CAPE,      TILEP_PART_SPECIES,    TILEP_PART_FOOTWEAR, TILEP_PART_LEGWEAR,
    TILEP_PART_TORSO,     TILEP_PART_HANDWEAR,   TILEP_PART_WEAPON,   TILEP_PART_OFFHAND,
    TILEP_PART_HAIRSTYLE, TILEP_PART_FACIALHAIR, TILEP_PART_HEADGEAR, TILEP_PART_DRACOHEAD,
};

bool doll_record::operator==(const doll_record& other) const
{
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        if (parts[p] != other.parts[p])
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// The species figures.

// The female figure of each species by species number; species 0 and every
// number past the table are human. No species is drawn as a gnome or an ogre
// mage, and the draconians (13..22) are coloured by draconian_colour_index.
static const int species_figures[] = {
    TILEP_SPECIES_HUMAN,      // 0: none
    TILEP_SPECIES_HUMAN,      // 1 Human
    TILEP_SPECIES_ELF,        // 2 High Elf
    TILEP_SPECIES_DEEP_ELF,   // 3 Deep Elf
    TILEP_SPECIES_ELF,        // 4 Sludge Elf
    TILEP_SPECIES_DWARF,      // 5 Mountain Dwarf
    TILEP_SPECIES_HALFLING,   // 6 Halfling
    TILEP_SPECIES_ORC,        // 7 Hill Orc
    TILEP_SPECIES_KOBOLD,     // 8 Kobold
    TILEP_SPECIES_MUMMY,      // 9 Mummy
    TILEP_SPECIES_NAGA,       // 10 Naga
    TILEP_SPECIES_OGRE,       // 11 Ogre
    TILEP_SPECIES_TROLL,      // 12 Troll
    TILEP_SPECIES_DRACONIAN,  // 13 Red Draconian
    TILEP_SPECIES_DRACONIAN,  // 14 White Draconian
    TILEP_SPECIES_DRACONIAN,  // 15 Green Draconian
    TILEP_SPECIES_DRACONIAN,  // 16 Yellow Draconian
    TILEP_SPECIES_DRACONIAN,  // 17 Grey Draconian
    TILEP_SPECIES_DRACONIAN,  // 18 Black Draconian
    TILEP_SPECIES_DRACONIAN,  // 19 Purple Draconian
    TILEP_SPECIES_DRACONIAN,  // 20 Mottled Draconian
    TILEP_SPECIES_DRACONIAN,  // 21 Pale Draconian
    TILEP_SPECIES_DRACONIAN,  // 22 Draconian
    TILEP_SPECIES_CENTAUR,    // 23 Centaur
    TILEP_SPECIES_DEMIGOD,    // 24 Demigod
    TILEP_SPECIES_SPRIGGAN,   // 25 Spriggan
    TILEP_SPECIES_MINOTAUR,   // 26 Minotaur
    TILEP_SPECIES_DEMONSPAWN, // 27 Demonspawn
    TILEP_SPECIES_GHOUL,      // 28 Ghoul
    TILEP_SPECIES_KENKU,      // 29 Kenku
    TILEP_SPECIES_MERFOLK,    // 30 Merfolk
    TILEP_SPECIES_VAMPIRE,    // 31 Vampire
    TILEP_SPECIES_DEEP_DWARF, // 32 Deep Dwarf
    TILEP_SPECIES_ELF,        // 33: the elf without a kind ("El")
};
static_assert(sizeof(species_figures) / sizeof(species_figures[0]) == 34,
              "one figure for species 0..33");

// The colour index of each coloured draconian, from its species number 13
// (red) to 21 (pale); the plain draconian and the young stay 0. The index
// orders figures, wings and heads alike: plain, black, gold, grey, green,
// mottled, pale, purple, red, white.
static const int draconian_colours[] = {
    8, // 13 Red
    9, // 14 White
    4, // 15 Green
    2, // 16 Yellow
    3, // 17 Grey
    1, // 18 Black
    7, // 19 Purple
    5, // 20 Mottled
    6, // 21 Pale
};

// The level from which a draconian shows its colour.
static constexpr int DRACONIAN_COLOUR_LEVEL = 7;

int draconian_colour_index(int species, int experience_level)
{
    if (experience_level < DRACONIAN_COLOUR_LEVEL)
        return 0;
    if (species_is_coloured_draconian(species))
        return draconian_colours[species - SP_RED_DRACONIAN];
    return 0;
}

int species_doll_base(int species, int experience_level)
{
    if (species_is_draconian(species))
        return TILEP_SPECIES_DRACONIAN + 2 * draconian_colour_index(species, experience_level);
    if (species < 0 || species >= static_cast<int>(sizeof(species_figures) / sizeof(int)))
        return TILEP_SPECIES_HUMAN;
    return species_figures[species];
}

// Hair and beard by species: every species not listed has short (male) or
// long (female) black hair and no beard. A hair or beard of 0 is none.
struct species_hair_row
{
    int species;
    int male_hair, male_beard;
    int female_hair, female_beard;
};

// 34 ("HD") is a dwarf without a kind of its own.
static const species_hair_row species_hair[] = {
    {SP_HIGH_ELF, TILEP_HAIRSTYLE_ELF_YELLOW, 0, TILEP_HAIRSTYLE_ELF_YELLOW, 0},
    {SP_SLUDGE_ELF, TILEP_HAIRSTYLE_ELF_YELLOW, 0, TILEP_HAIRSTYLE_ELF_YELLOW, 0},
    {33, TILEP_HAIRSTYLE_ELF_YELLOW, 0, TILEP_HAIRSTYLE_ELF_YELLOW, 0},
    {SP_DEEP_ELF, TILEP_HAIRSTYLE_ELF_WHITE, 0, TILEP_HAIRSTYLE_ELF_WHITE, 0},
    {SP_MOUNTAIN_DWARF, TILEP_HAIRSTYLE_SHORT_RED, TILEP_FACIALHAIR_LONG_RED,
     TILEP_HAIRSTYLE_LONG_RED, TILEP_FACIALHAIR_SHORT_RED},
    {34, TILEP_HAIRSTYLE_SHORT_RED, TILEP_FACIALHAIR_LONG_RED, TILEP_HAIRSTYLE_LONG_RED,
     TILEP_FACIALHAIR_SHORT_RED},
    {SP_DEEP_DWARF, TILEP_HAIRSTYLE_SHORT_WHITE, TILEP_FACIALHAIR_LONG_WHITE,
     TILEP_HAIRSTYLE_FEM_WHITE, TILEP_FACIALHAIR_SHORT_WHITE},
    {SP_VAMPIRE, TILEP_HAIRSTYLE_ARAGORN, 0, TILEP_HAIRSTYLE_ARWEN, 0},
    {SP_HILL_ORC, 0, 0, 0, 0},
    {SP_KOBOLD, 0, 0, 0, 0},
    {SP_MUMMY, 0, 0, 0, 0},
    {SP_TROLL, 0, 0, 0, 0},
    {SP_MINOTAUR, 0, 0, 0, 0},
    {SP_DEMONSPAWN, 0, 0, 0, 0},
    {SP_GHOUL, 0, 0, 0, 0},
};

int doll_gender(const doll_record& doll)
{
    if (doll[TILEP_PART_SPECIES] == 0)
        return TILEP_GENDER_FEMALE;
    return (doll[TILEP_PART_SPECIES] - tilep_part_first[TILEP_PART_SPECIES]) % 2;
}

void apply_species_doll_defaults(int species, int gender, int experience_level, doll_record& doll)
{
    if (gender == -1)
        gender = doll_gender(doll);
    ASSERT(gender == TILEP_GENDER_MALE || gender == TILEP_GENDER_FEMALE);

    const bool male = gender == TILEP_GENDER_MALE;
    int figure = species_doll_base(species, experience_level) + gender;
    int hair = male ? TILEP_HAIRSTYLE_SHORT_BLACK : TILEP_HAIRSTYLE_LONG_BLACK;
    int beard = 0;

    for (const species_hair_row& row : species_hair)
    {
        if (row.species != species)
            continue;
        hair = male ? row.male_hair : row.female_hair;
        beard = male ? row.male_beard : row.female_beard;
        break;
    }

    if (species_is_draconian(species))
    {
        // Draconians have one figure for both genders.
        const int c = draconian_colour_index(species, experience_level);
        hair = 0;
        figure = TILEP_SPECIES_DRACONIAN + 2 * c;
        doll[TILEP_PART_DRACOHEAD] = TILEP_DRACOHEAD_BROWN + c;
        if (player_mutation_degree(MUT_BIG_WINGS) > 0)
            doll[TILEP_PART_DRACOWINGS] = TILEP_DRACOWINGS_BROWN + c;
    }
    else if (species == SP_MERFOLK)
    {
        // The tail is chosen once, when the doll is built.
        figure = player_in_water() ? TILEP_SPECIES_MERFOLK_WATER : TILEP_SPECIES_MERFOLK;
    }

    doll[TILEP_PART_SPECIES] = figure;
    // A species with hair keeps a hair tile the doll already names; a
    // hairless one loses it.
    if (hair == 0 || doll[TILEP_PART_HAIRSTYLE] == DOLL_SHOW_EQUIPMENT)
        doll[TILEP_PART_HAIRSTYLE] = hair;
    if (beard == 0 || doll[TILEP_PART_FACIALHAIR] == DOLL_SHOW_EQUIPMENT)
        doll[TILEP_PART_FACIALHAIR] = beard;
    doll[TILEP_PART_SHADOW] = TILEP_SHADOW_SHADOW;
}

void randomise_doll_part(doll_record& doll, int part)
{
    ASSERT(part >= 0 && part < TILEP_PART_MAX);
    doll[part] = tilep_part_first[part] + random2(tilep_part_count[part]);
}

// ---------------------------------------------------------------------------
// The parts that show what is worn.

static const item_record* worn_item(equipment_type slot)
{
    const int index = you.equip[slot];
    if (index < 0 || index >= ENDOFPACK)
        return nullptr;
    return &you.inv[index];
}

static int horns_tile(int degree)
{
    switch (degree)
    {
    case 1:
        return TILEP_HEADGEAR_HORNS1;
    case 2:
        return TILEP_HEADGEAR_HORNS2;
    case 3:
        return TILEP_HEADGEAR_HORNS3;
    default:
        return 0;
    }
}

// Claws show from this strength on.
static constexpr int DOLL_CLAWS_LEVEL = 3;

void fill_doll_from_equipment(doll_record& doll)
{
    const bool blade_hands = you.attribute[ATTR_CURRENT_FORM] == TRAN_BLADE_HANDS;
    const auto shows = [&doll](int part) { return doll[part] == DOLL_SHOW_EQUIPMENT; };

    if (shows(TILEP_PART_WEAPON))
    {
        const item_record* item = worn_item(EQ_WEAPON);
        doll[TILEP_PART_WEAPON] = blade_hands ? TILEP_WEAPON_BLADEHAND
                                  : item      ? weapon_doll_tile(*item)
                                              : 0;
    }
    if (shows(TILEP_PART_OFFHAND))
    {
        const item_record* item = worn_item(EQ_SHIELD);
        doll[TILEP_PART_OFFHAND] = blade_hands ? TILEP_OFFHAND_BLADEHAND
                                   : item      ? shield_doll_tile(*item)
                                               : 0;
    }
    if (shows(TILEP_PART_TORSO))
    {
        const item_record* item = worn_item(EQ_BODY_ARMOUR);
        doll[TILEP_PART_TORSO] = item ? body_armour_doll_tile(*item) : 0;
    }
    if (shows(TILEP_PART_CAPE))
    {
        const item_record* item = worn_item(EQ_CLOAK);
        doll[TILEP_PART_CAPE] = item ? cloak_doll_tile(*item) : 0;
    }
    if (shows(TILEP_PART_HEADGEAR))
    {
        const item_record* item = worn_item(EQ_HELMET);
        doll[TILEP_PART_HEADGEAR] =
            item ? helmet_doll_tile(*item) : horns_tile(player_mutation_degree(MUT_HORNS));
    }
    if (shows(TILEP_PART_FOOTWEAR))
    {
        const item_record* item = worn_item(EQ_BOOTS);
        doll[TILEP_PART_FOOTWEAR] = item                                 ? boots_doll_tile(*item)
                                    : player_mutation_degree(MUT_HOOVES) ? TILEP_FOOTWEAR_HOOVES
                                                                         : 0;
    }
    if (shows(TILEP_PART_HANDWEAR))
    {
        const item_record* item = worn_item(EQ_GLOVES);
        doll[TILEP_PART_HANDWEAR] = item ? gloves_doll_tile(*item)
                                    : player_claws_level(you, false) >= DOLL_CLAWS_LEVEL
                                        ? TILEP_HANDWEAR_CLAWS
                                        : 0;
    }
    // Leg wear comes only from an outfit or a stored doll; the draconian parts
    // only from the species.
    for (int part : {TILEP_PART_LEGWEAR, TILEP_PART_DRACOWINGS, TILEP_PART_DRACOHEAD})
        if (shows(part))
            doll[part] = 0;
}

// ---------------------------------------------------------------------------
// Visibility and drawing.

static bool figure_is(const doll_record& doll, int female_tile)
{
    const int figure = doll[TILEP_PART_SPECIES];
    return figure == female_tile || figure == female_tile + 1;
}

void doll_part_flags(const doll_record& doll, int flags[TILEP_PART_MAX])
{
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        flags[p] = DOLL_DRAW_WHOLE;

    // Helmets hide the hair; full helms, hoods and the mask the beard too.
    // Hats, caps, turbans, horns and the open helm hide nothing.
    const int headgear = doll[TILEP_PART_HEADGEAR];
    if (headgear >= TILEP_HEADGEAR_HELM_RED)
        flags[TILEP_PART_HAIRSTYLE] = DOLL_DRAW_NONE;
    if (headgear >= TILEP_HEADGEAR_FHELM_BLACK)
        flags[TILEP_PART_FACIALHAIR] = DOLL_DRAW_NONE;

    if (figure_is(doll, TILEP_SPECIES_NAGA))
    {
        flags[TILEP_PART_LEGWEAR] = DOLL_DRAW_NONE;
        flags[TILEP_PART_FOOTWEAR] = DOLL_DRAW_NONE;
        flags[TILEP_PART_TORSO] = DOLL_DRAW_CUT_NAGA;
    }
    else if (figure_is(doll, TILEP_SPECIES_CENTAUR))
    {
        flags[TILEP_PART_LEGWEAR] = DOLL_DRAW_NONE;
        flags[TILEP_PART_FOOTWEAR] = DOLL_DRAW_NONE;
        flags[TILEP_PART_TORSO] = DOLL_DRAW_CUT_CENTAUR;
    }
    else if (figure_is(doll, TILEP_SPECIES_MERFOLK_WATER))
    {
        flags[TILEP_PART_FOOTWEAR] = DOLL_DRAW_NONE;
        flags[TILEP_PART_LEGWEAR] = DOLL_DRAW_NONE;
        flags[TILEP_PART_SHADOW] = DOLL_DRAW_NONE;
    }
    else if (doll[TILEP_PART_SPECIES] >= TILEP_SPECIES_DRACONIAN
             && doll[TILEP_PART_SPECIES] <= TILEP_SPECIES_DRACONIAN_WHITE + 1)
    {
        flags[TILEP_PART_HEADGEAR] = DOLL_DRAW_NONE;
        flags[TILEP_PART_HAIRSTYLE] = DOLL_DRAW_NONE;
    }
}

void draw_doll(DungeonRegion& view, const doll_record& doll, int x, int y)
{
    int flags[TILEP_PART_MAX];
    doll_part_flags(doll, flags);

    for (int p : doll_draw_order)
    {
        if (doll[p] == 0 || flags[p] == DOLL_DRAW_NONE)
            continue;
        const bool cut = flags[p] == DOLL_DRAW_CUT_CENTAUR || flags[p] == DOLL_DRAW_CUT_NAGA;
        view.m_player_quads.add_cell_tile(doll[p], x, y, 0, 0, true, cut ? DOLL_CUT_ROWS : 32);
    }
}

void draw_player_doll(DungeonRegion& view, int x, int y)
{
    // The worn items, the form and the conditions are read afresh at every
    // draw, so changes show at the next redraw; the doll itself stays.
    doll_record doll = current_player_doll;
    doll[TILEP_PART_AURA] = inside_halo(you.pos()) ? TILEP_AURA_TSO : 0;
    doll[TILEP_PART_EFFECT] = you.duration[DUR_LIQUID_FLAMES] ? TILEP_EFFECT_STICKY_FLAME : 0;
    fill_doll_from_equipment(doll);
    draw_doll(view, doll, x, y);
}

void load_player_doll()
{
    const int level = you.experience_level;
    doll_record doll;
    for (int p = 0; p < TILEP_PART_MAX; ++p)
        doll[p] = DOLL_SHOW_EQUIPMENT;
    doll[TILEP_PART_SPECIES] = species_doll_base(you.species, level);

    doll_mode mode = DOLL_MODE_LOADING;
    int number = 0;
    read_dolls_file("dolls.txt", &doll, 1, mode, number);

    if (player_doll_gender == -1)
        player_doll_gender = coinflip() ? TILEP_GENDER_MALE : TILEP_GENDER_FEMALE;

    apply_species_doll_defaults(you.species, player_doll_gender, level, doll);
    current_player_doll = doll;
}
