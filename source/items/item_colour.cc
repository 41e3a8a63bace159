// Item colours: the colour each new item shows, under the plain and the
// classic schemes, and the per-game appearance numbers of the kinds whose
// look is shuffled for every game.
#include "items/item_colour.h"

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/skills2.h"

// Gives an item its display colour and, for wands, scrolls, jewellery, potions and staves, copies
// this game's shuffled look from `you` into the item. Everything enters through item_colour, which
// branches on the item class and passes to a helper that picks the colour from the sub-type, the
// look number or the species. Weapons, missiles and armour follow one of two schemes, chosen by
// the classic_item_colours option. Many picks are random, so colouring the same item twice may
// give different results. The class, sub-type and any species or rune kind in `plus` must be set
// beforehand.
REVISION("$Rev: 9637 $");

namespace
{
// Rows of the per-game appearance table.
enum appearance_row
{
    // The values are row indexes into you.item_appearance, so changing one would read another
    // kind's looks. Scrolls take two rows, 2 and 4, which are not neighbours.
    APPEAR_WANDS = 0,
    APPEAR_POTIONS = 1,
    APPEAR_SCROLL_FIRST = 2,
    APPEAR_JEWELLERY = 3,
    APPEAR_SCROLL_SECOND = 4,
    APPEAR_STAVES = 5
};

// There is no range check: the sub-type must be valid for the row's item class.
int appearance(int row, int sub_type) { return you.item_appearance[row][sub_type]; }

// The -1 closes the list of candidates and is not a colour to be picked.
int random_bright_colour() { return choose_among(YELLOW, LIGHTGREEN, LIGHTRED, LIGHTMAGENTA, -1); }

// A random artefact colours like a plain item only when its name shows
// the plain item's runes.
bool coloured_as_plain(const item_record& item)
{
    if (!is_random_artefact(item))
        return true;
    std::string name = item_name(item, DESC_PLAIN, false, false, true, false, 0);
    lowercase(name);
    // The words "heavily runed" contain "runed" as well, so the second search is needed to keep
    // those artefacts out.
    return name.find(" runed ") != std::string::npos && name.find(" heavily ") == std::string::npos;
}

int species_colour(int species)
{
    // Chunks and corpses of a black monster show as light red. Armour made from hides calls
    // monster_colour directly and does not get this replacement.
    const int col = monster_colour(species);
    return col == BLACK ? LIGHTRED : col;
}

int weapon_colour(const item_record& item)
{
    // Tested before the option, so demonic weapons draw from the uncommon colours under both
    // schemes.
    if (is_demonic_weapon(item))
        return random_uncommon_colour();
    const bool dwarven = get_item_race_flags(item) == ISFLAG_DWARVEN;
    if (!options.classic_item_colours)
    {
        // Only the plain scheme sets artefacts apart by their look; the classic branch below
        // colours them by weapon type.
        if (!coloured_as_plain(item))
            return random_bright_colour();
        // Ranged weapons must be caught before the switch on melee skill. They are told apart by
        // the skill they fire with, so all those using bows share one colour.
        if (is_range_weapon(item))
        {
            switch (range_skill(item))
            {
            case SK_BOWS:
                return BLUE;
            case SK_SLINGS:
                return BROWN;
            case SK_CROSSBOWS:
                return LIGHTBLUE;
            case SK_DARTS:
                return WHITE;
            default:
                return MAGENTA;
            }
        }
        switch (weapon_skill(item))
        {
        case SK_SHORT_BLADES:
            return CYAN;
        case SK_LONG_BLADES:
            return LIGHTCYAN;
        case SK_AXES:
            return DARKGREY;
        case SK_MACES_FLAILS:
            return LIGHTGREY;
        case SK_POLEARMS:
            return RED;
        case SK_STAVES:
            return GREEN;
        default:
            return random_plain_colour();
        }
    }
    // The classic scheme makes all ranged weapons brown, whatever their skill, and goes by exact
    // weapon type for the rest. Dwarven make matters just for types without a case of their own.
    if (is_range_weapon(item))
        return BROWN;
    switch (item.sub_type)
    {
    case WPN_WHIP:
    case WPN_CLUB:
    case WPN_ANKUS:
    case WPN_GIANT_CLUB:
    case WPN_GIANT_SPIKED_CLUB:
    case WPN_QUARTERSTAFF:
        return BROWN;
    case WPN_QUICK_BLADE:
        return LIGHTBLUE;
    case WPN_EXECUTIONERS_AXE:
        return RED;
    default:
        return dwarven ? CYAN : LIGHTCYAN;
    }
}

int missile_colour(const item_record& item)
{
    if (!options.classic_item_colours)
    {
        switch (item.sub_type)
        {
        case MI_DART:
            return CYAN;
        case MI_NEEDLE:
            return WHITE;
        case MI_ARROW:
            return BLUE;
        case MI_BOLT:
            return LIGHTBLUE;
        case MI_JAVELIN:
            return RED;
        case MI_THROWING_NET:
            return DARKGREY;
        default:
            return BROWN; // stones, large rocks and sling bullets
        }
    }
    // Darts, bolts and javelins have no case in the classic scheme and reach the default, where
    // dwarven ones turn cyan and others light cyan.
    switch (item.sub_type)
    {
    case MI_NEEDLE:
        return WHITE;
    case MI_ARROW:
    case MI_STONE:
    case MI_LARGE_ROCK:
        return BROWN;
    case MI_SLING_BULLET:
        return BLUE;
    case MI_THROWING_NET:
        return DARKGREY;
    default:
        return get_item_race_flags(item) == ISFLAG_DWARVEN ? CYAN : LIGHTCYAN;
    }
}

// The monster a hide, or the armour made from it, takes its colour from;
// -1 for other armour.
int hide_species(int type)
{
    // A hide and the armour made from it share a case, so both give the same monster. The -1 tells
    // armour_colour to go on to its ordinary rules.
    switch (type)
    {
    case ARM_TROLL_HIDE:
    case ARM_TROLL_LEATHER_ARMOUR:
        return MONS_TROLL;
    case ARM_DRAGON_HIDE:
    case ARM_DRAGON_ARMOUR:
        return MONS_DRAGON;
    case ARM_ICE_DRAGON_HIDE:
    case ARM_ICE_DRAGON_ARMOUR:
        return MONS_ICE_DRAGON;
    case ARM_STEAM_DRAGON_HIDE:
    case ARM_STEAM_DRAGON_ARMOUR:
        return MONS_STEAM_DRAGON;
    case ARM_MOTTLED_DRAGON_HIDE:
    case ARM_MOTTLED_DRAGON_ARMOUR:
        return MONS_MOTTLED_DRAGON;
    case ARM_STORM_DRAGON_HIDE:
    case ARM_STORM_DRAGON_ARMOUR:
        return MONS_STORM_DRAGON;
    case ARM_GOLD_DRAGON_HIDE:
    case ARM_GOLD_DRAGON_ARMOUR:
        return MONS_GOLDEN_DRAGON;
    case ARM_SWAMP_DRAGON_HIDE:
    case ARM_SWAMP_DRAGON_ARMOUR:
        return MONS_SWAMP_DRAGON;
    default:
        return -1;
    }
}

int armour_colour(const item_record& item)
{
    // Comes before the option and the artefact test, so hides and their armours look like their
    // monster in either scheme, random artefacts included.
    const int species = hide_species(item.sub_type);
    if (species != -1)
        return monster_colour(species);
    if (!options.classic_item_colours)
    {
        if (!coloured_as_plain(item))
            return random_bright_colour();
        switch (item.sub_type)
        {
        case ARM_ROBE:
            return RED;
        case ARM_LEATHER_ARMOUR:
            return BROWN;
        case ARM_CLOAK:
        case ARM_CRYSTAL_PLATE_MAIL:
            return WHITE;
        case ARM_CAP:
        case ARM_WIZARD_HAT:
            return MAGENTA;
        case ARM_HELMET:
            return DARKGREY;
        case ARM_GLOVES:
            return LIGHTBLUE;
        case ARM_BOOTS:
            return BLUE;
        case ARM_BUCKLER:
        case ARM_SHIELD:
        case ARM_LARGE_SHIELD:
            return CYAN;
        case ARM_ANIMAL_SKIN:
            return LIGHTGREY;
        case ARM_CENTAUR_BARDING:
        case ARM_NAGA_BARDING:
            return GREEN;
        default:
            return LIGHTCYAN;
        }
    }
    // Dyeable types return here with a random plain colour, so a case for one of them in the
    // switch below would never be reached.
    if (armour_takes_dye(item.sub_type))
        return random_plain_colour();
    switch (item.sub_type)
    {
    case ARM_LEATHER_ARMOUR:
    case ARM_GLOVES:
    case ARM_BOOTS:
    case ARM_ANIMAL_SKIN:
        return BROWN;
    case ARM_HELMET:
        return LIGHTCYAN;
    case ARM_CRYSTAL_PLATE_MAIL:
        return LIGHTGREY;
    default:
        return get_item_race_flags(item) == ISFLAG_DWARVEN ? CYAN : LIGHTCYAN;
    }
}

int wand_colour(int special)
{
    int col;
    // The look number packs two parts: the remainder by 12 picks the base colour and the quotient
    // may override it at the end. For 17 the remainder is 5, giving yellow, and the quotient 1
    // changes nothing.
    switch (special % 12)
    {
    case 0:
        col = CYAN;
        break;
    case 1:
    case 5:
        col = YELLOW;
        break;
    case 3:
    case 4:
    case 7:
        col = BROWN;
        break;
    case 6:
        col = WHITE;
        break;
    case 11:
        // The draw is made even when the last line then replaces it, as happens for 119, where the
        // remainder is 11 and the quotient 9.
        col = random_plain_colour();
        break;
    default:
        col = LIGHTGREY;
        break;
    }
    // Looks 108 to 119 have the quotient 9 and come out dark grey whatever the remainder chose:
    // 109 would otherwise be yellow.
    return special / 12 == 9 ? DARKGREY : col;
}

int food_colour(const item_record& item)
{
    switch (item.sub_type)
    {
    case FOOD_PEAR:
        return LIGHTGREEN;
    case FOOD_APPLE:
        // The toss happens at colouring time and the result is stored, so an apple keeps its
        // colour until it is coloured again.
        return coinflip() ? RED : GREEN;
    case FOOD_CHOKO:
    case FOOD_SNOZZCUMBER:
        return GREEN;
    case FOOD_HONEYCOMB:
    case FOOD_ROYAL_JELLY:
    case FOOD_PIZZA:
    case FOOD_BANANA:
    case FOOD_LEMON:
    case FOOD_CHEESE:
        return YELLOW;
    case FOOD_APRICOT:
    case FOOD_ORANGE:
        return LIGHTRED;
    case FOOD_STRAWBERRY:
        return RED;
    case FOOD_GRAPE:
        return coinflip() ? MAGENTA : GREEN;
    case FOOD_CHUNK:
        // For a chunk, `plus` holds the monster species it was cut from.
        return species_colour(item.plus);
    default:
        return BROWN;
    }
}

int jewellery_colour(const item_record& item)
{
    // The remainder by 13 indexes the tables below, so `special` must already hold a look number
    // that is not negative.
    const int m = item.special % 13;
    int col = LIGHTGREY;
    // Rings and amulets read the same look differently: 29 leaves remainder 3, which is cyan for a
    // ring and green for an amulet.
    if (item.sub_type < AMU_FIRST_AMULET)
    {
        static const int ring[13] = {BROWN, LIGHTGREY, YELLOW, CYAN,  CYAN,      BROWN, YELLOW,
                                     BROWN, LIGHTGREY, WHITE,  WHITE, LIGHTGREY, GREEN};
        col = ring[m];
    }
    else
    {
        static const int amulet[13] = {WHITE, LIGHTBLUE, YELLOW, GREEN,     RED,   BROWN, YELLOW,
                                       BROWN, RED,       WHITE,  LIGHTGREY, WHITE, GREEN};
        col = amulet[m];
    }
    // The quotient 5 covers looks 65 to 77 and overrides the table. For 70 the remainder 5 gives
    // brown, but 70 / 13 is 5, so the result is dark grey.
    return item.special / 13 == 5 ? DARKGREY : col;
}

int potion_colour(int look)
{
    static const int by_word[14] = {LIGHTGREY, BLUE, DARKGREY, WHITE, CYAN,  MAGENTA,      LIGHTRED,
                                    BLUE,      RED,  YELLOW,   GREEN, BROWN, LIGHTMAGENTA, WHITE};
    // Only the remainder counts here: look 30 gives row 2, dark grey. Rows 1 and 7 are both blue
    // and rows 3 and 13 both white, so a colour does not single out one look.
    return by_word[look % 14];
}

int book_colour(int special)
{
    // The last decimal digit decides: 23 ends in 3 and is cyan. Digits without a case draw a
    // random plain colour.
    switch (special % 10)
    {
    case 2:
        return one_chance_in(3) ? BROWN : DARKGREY;
    case 3:
        return CYAN;
    case 4:
        return LIGHTGREY;
    default:
        return random_plain_colour();
    }
}

int rune_colour(int kind)
{
    // The results are ETC_ values rather than plain colours such as RED. A kind without a case
    // still gets one, through the default.
    switch (kind)
    {
    case 3:
        return ETC_ELVEN;
    case 5:
        return ETC_DECAY;
    case 6:
        return ETC_WATER;
    case 7:
        return ETC_SLIME;
    case 8:
        return ETC_POISON;
    case 10:
        return ETC_SILVER;
    case 13:
        return ETC_GOLD;
    case 15:
        return ETC_IRON;
    case 17:
        return ETC_ICE;
    case 18:
        return ETC_BONE;
    case RUNE_DEMONIC:
        // One of fourteen values is drawn when the rune is coloured, so two demonic runes may
        // differ. The abyssal rune below instead stores ETC_RANDOM itself, with no draw here.
        return choose_among(ETC_EARTH, ETC_ELECTRICITY, ETC_ENCHANT, ETC_HEAL, ETC_BLOOD, ETC_DEATH,
                            ETC_UNHOLY, ETC_VIRUVOR, ETC_BEOGH, ETC_CRYSTAL, ETC_SMOKE, ETC_DWARVEN,
                            ETC_ORCISH, ETC_GILA, -1);
    case RUNE_ABYSSAL:
        return ETC_RANDOM;
    case 60: // glowing
        return ETC_MUTAGENIC;
    case 61: // magical
        return ETC_MAGIC;
    case 62: // fiery
        return ETC_FIRE;
    default: // obsidian, dark and any kind without a colour of its own
        return ETC_DARK;
    }
}

int misc_colour(const item_record& item)
{
    switch (item.sub_type)
    {
    case 0: // bottled efreet
    case 4: // stone of earth elementals
        return BROWN;
    case 3:
        return YELLOW; // lamp of fire
    case 7:            // box of beasts
    case 9:            // empty ebony casket
        return DARKGREY;
    case MISC_CRYSTAL_BALL_OF_SEEING:
    case MISC_CRYSTAL_BALL_OF_ENERGY:
    case MISC_CRYSTAL_BALL_OF_FIXATION:
    case 2: // air elemental fan
    case 5: // lantern of shadows
    case MISC_HORN_OF_GERYON:
    case 11: // disc of storms
        return LIGHTGREY;
    case MISC_RUNE_OF_ZOT:
        // A rune's `plus` holds its kind, which must be set before the rune is coloured.
        return rune_colour(item.plus);
    default:
        return random_plain_colour();
    }
}
} // namespace

bool armour_takes_dye(int sub_type)
{
    // The classic branch of armour_colour relies on this list: a type added here takes a random
    // plain colour there instead of its fixed one. Hides and their armours are settled before the
    // list is consulted.
    switch (sub_type)
    {
    case ARM_ROBE:
    case ARM_CLOAK:
    case ARM_CAP:
    case ARM_WIZARD_HAT:
    case ARM_CENTAUR_BARDING:
    case ARM_NAGA_BARDING:
        return true;
    default:
        return false;
    }
}

void item_colour(item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        // Returning without a write leaves these artefacts the colour they already have, so it has
        // to be set elsewhere.
        if (is_unrandom_artefact(item) || is_fixed_artefact(item))
            return;
        item.colour = static_cast<uint8_t>(weapon_colour(item));
        // One random artefact in five has the colour just chosen replaced by a random plain one,
        // under both schemes. The same draw follows for armour, where it can even replace a
        // dragon's colour.
        if (is_random_artefact(item) && one_chance_in(5))
            item.colour = static_cast<uint8_t>(random_plain_colour());
        break;
    case OBJ_MISSILES:
        item.colour = static_cast<uint8_t>(missile_colour(item));
        break;
    case OBJ_ARMOUR:
        if (is_unrandom_artefact(item))
            return;
        item.colour = static_cast<uint8_t>(armour_colour(item));
        if (is_random_artefact(item) && one_chance_in(5))
            item.colour = static_cast<uint8_t>(random_plain_colour());
        break;
    case OBJ_WANDS:
        // The look must be stored first, because the colour is worked out from it.
        item.special = appearance(APPEAR_WANDS, item.sub_type);
        item.colour = static_cast<uint8_t>(wand_colour(item.special));
        break;
    case OBJ_FOOD:
        item.colour = static_cast<uint8_t>(food_colour(item));
        break;
    case OBJ_SCROLLS:
        item.colour = LIGHTGREY;
        // Two look numbers are kept for a scroll, one in `special` and one in `plus`. Neither
        // affects the colour, which is the same for all scrolls.
        item.special = appearance(APPEAR_SCROLL_FIRST, item.sub_type);
        item.plus = static_cast<int16_t>(appearance(APPEAR_SCROLL_SECOND, item.sub_type));
        break;
    case OBJ_JEWELLERY:
        if (is_unrandom_artefact(item))
            return;
        // Leaves before the look is copied, so the `special` of a random artefact is not
        // overwritten.
        if (is_random_artefact(item))
        {
            item.colour = static_cast<uint8_t>(random_plain_colour());
            return;
        }
        // Must precede the colour call, since jewellery_colour reads `special` from the item
        // itself.
        item.special = appearance(APPEAR_JEWELLERY, item.sub_type);
        item.colour = static_cast<uint8_t>(jewellery_colour(item));
        break;
    case OBJ_POTIONS:
        // Potions keep their look in `plus`, unlike wands, jewellery and staves, which use
        // `special`.
        item.plus = static_cast<int16_t>(appearance(APPEAR_POTIONS, item.sub_type));
        item.colour = static_cast<uint8_t>(potion_colour(item.plus));
        break;
    case OBJ_BOOKS:
        // Books take no look from the appearance table; `special` is read as it stands and must be
        // set by whoever made the item.
        item.colour = static_cast<uint8_t>(book_colour(item.special));
        break;
    case OBJ_STAVES:
        item.colour = BROWN;
        item.special = appearance(APPEAR_STAVES, item.sub_type);
        break;
    case OBJ_ORBS:
        item.colour = ETC_MUTAGENIC;
        break;
    case OBJ_MISCELLANY:
        // Decks keep the colour they came with. Without this return they could fall to the random
        // default in misc_colour.
        if (is_deck(item))
            return;
        item.colour = static_cast<uint8_t>(misc_colour(item));
        break;
    case OBJ_CORPSES:
        // A corpse carries its monster species in `plus`, as a chunk does, and so gets the same
        // colour rule.
        item.colour = static_cast<uint8_t>(species_colour(item.plus));
        break;
    case OBJ_GOLD:
        item.colour = YELLOW;
        break;
    // Classes without a case keep their present colour and look numbers.
    default:
        break;
    }
}
