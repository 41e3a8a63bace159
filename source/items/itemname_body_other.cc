// The name bodies of wands, food, scrolls, jewellery, potions, books, staves
// and rods, miscellany and corpses, with the appearance words under which an
// unidentified kind is known. The words follow from the item's own
// appearance number by division and remainder; signed division puts
// negative numbers under the fallback words.
#include "items/itemname_body_other.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "config/options.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/appearance_words.h"
#include "items/artefact_names.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_body.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randname.h"
#include "monsters/species.h"
#include "player/skills2.h"

// Writes the bodies of the classes that item_name_base does not handle in its own file, then the
// suffix that closes a name. Most writers choose among three wordings: a bare noun at the base
// level, appearance words while the kind is unknown, and the name from a table once it is known.
// The tables are indexed by the item's sub type or by parts of its appearance number, and
// table_word turns an index outside them into a fallback word. class_name_suffix is called last,
// on text that is already pluralised.
REVISION("$Rev: 10470 $");

// The word at index i of a table, or the fallback outside it.
template <size_t N>
static const char* table_word(const char* const (&words)[N], int i, const char* fallback)
{
    // The length comes from the array type, so a longer table needs no change here. A null entry
    // inside the table is returned as it is; only book_title deals with those.
    if (i < 0 || i >= static_cast<int>(N))
        return fallback;
    return words[i];
}

// Appearance words end in a space, and an empty one simply leaves the word out. The sixteen shapes
// cover the numbers 0 to 191 at twelve materials each; 192 / 12 is 16 and gives the fallback.
static const char* const wand_shapes[] = {"",       "jewelled ",  "curved ",  "long ",
                                          "short ", "twisted ",   "crooked ", "forked ",
                                          "shiny ", "blackened ", "tapered ", "glowing ",
                                          "worn ",  "encrusted ", "runed ",   "sharpened "};

// Indexed by the food's sub type, so order matters as well as length.
static const char* const food_names[] = {
    "meat ration", "bread ration",   "pear",    "apple",  "choko",      "honeycomb",  "royal jelly",
    "snozzcumber", "slice of pizza", "apricot", "orange", "banana",     "strawberry", "rambutan",
    "lemon",       "grape",          "sultana", "lychee", "beef jerky", "cheese",     "sausage"};
// Chunks are named apart.
static_assert(std::size(food_names) == FOOD_CHUNK, "one name per food kind before the chunk");

static const char* const scroll_words[] = {"identify",     "teleportation",      "fear",
                                           "noise",        "remove curse",       "detect curse",
                                           "summoning",    "enchant weapon I",   "enchant armour",
                                           "torment",      "random uselessness", "curse weapon",
                                           "curse armour", "immolation",         "blinking",
                                           "paper",        "magic mapping",      "fog",
                                           "acquirement",  "enchant weapon II",  "vorpalise weapon",
                                           "recharging",   "enchant weapon III", "holy word",
                                           "vulnerability"};
// This checks the number of words and not their order: two swapped entries would compile and
// misname both scrolls.
static_assert(std::size(scroll_words) == NUM_SCROLLS, "one word per scroll kind");

// Thirteen shapes, each with thirteen materials, cover 0 to 168. Rings and amulets split the
// number the same way but read different tables.
static const char* const ring_shapes[] = {
    "",       "encrusted ", "glowing ", "tubular ", "runed ",   "blackened ", "scratched ",
    "small ", "large ",     "twisted ", "shiny ",   "notched ", "knobbly "};
static const char* const amulet_shapes[] = {
    "dented ", "square ", "thick ",   "thin ", "runed ",      "blackened ", "glowing ",
    "small ",  "large ",  "twisted ", "tiny ", "triangular ", "lumpy "};
static const char* const ring_names[] = {"ring of regeneration",
                                         "ring of protection",
                                         "ring of protection from fire",
                                         "ring of poison resistance",
                                         "ring of protection from cold",
                                         "ring of strength",
                                         "ring of slaying",
                                         "ring of see invisible",
                                         "ring of invisibility",
                                         "ring of hunger",
                                         "ring of teleportation",
                                         "ring of evasion",
                                         "ring of sustain abilities",
                                         "ring of sustenance",
                                         "ring of dexterity",
                                         "ring of intelligence",
                                         "ring of wizardry",
                                         "ring of magical power",
                                         "ring of levitation",
                                         "ring of life protection",
                                         "ring of protection from magic",
                                         "ring of fire",
                                         "ring of ice",
                                         "ring of teleport control"};
static_assert(std::size(ring_names) == LAST_RING + 1, "one name per ring kind");
static const char* const amulet_names[] = {
    "amulet of rage",           "amulet of resist slowing",    "amulet of clarity",
    "amulet of warding",        "amulet of resist corrosion",  "amulet of the gourmand",
    "amulet of conservation",   "amulet of controlled flight", "amulet of inaccuracy",
    "amulet of resist mutation"};
// Amulet kinds are numbered after the rings, so the table is read at the sub type less
// AMU_FIRST_AMULET.
static_assert(std::size(amulet_names) == LAST_AMULET + 1 - AMU_FIRST_AMULET,
              "one name per amulet kind");

// Fifteen qualities with fourteen colours each cover the numbers 0 to 209.
static const char* const potion_qualities[] = {
    "",       "bubbling ", "fuming ",  "fizzy ",      "viscous ",
    "lumpy ", "smoky ",    "glowing ", "sedimented ", "metallic ",
    "murky ", "gluggy ",   "oily ",    "slimy ",      "emulsified "};
static const char* const potion_words[] = {"healing",
                                           "heal wounds",
                                           "speed",
                                           "might",
                                           "gain strength",
                                           "gain dexterity",
                                           "gain intelligence",
                                           "levitation",
                                           "poison",
                                           "slowing",
                                           "paralysis",
                                           "confusion",
                                           "invisibility",
                                           "porridge",
                                           "degeneration",
                                           "decay",
                                           "water",
                                           "experience",
                                           "magic",
                                           "restore abilities",
                                           "strong poison",
                                           "berserk rage",
                                           "cure mutation",
                                           "mutation",
                                           "resistance",
                                           "blood",
                                           "coagulated blood"};
static_assert(std::size(potion_words) == NUM_POTIONS, "one word per potion kind");

// The empty entries are part of the numbering: they give a book no word for its thickness and must
// not be removed.
static const char* const book_thickness[] = {"",       "chunky ",  "thick ",     "thin ",
                                             "wide ",  "glowing ", "dog-eared ", "oblong ",
                                             "runed ", "",         "",           ""};
// The number is split by 10 but there are only seven bindings, so remainders 5 and 6 add no word
// and 7 to 9 give "buggy ".
static const char* const book_bindings[] = {
    "paperback ", "hardcover ", "leatherbound ", "metal-bound ", "papyrus ", "", ""};
// The null entries are 13, 40 and 44, whose full names book_name_body writes itself. Titles repeat
// at the start; class_name_suffix tells those books apart.
static const char* const book_titles[] = {"Minor Magic",
                                          "Minor Magic",
                                          "Minor Magic",
                                          "Conjurations",
                                          "Conjurations",
                                          "Flames",
                                          "Frost",
                                          "Summonings",
                                          "Fire",
                                          "Ice",
                                          "Surveyances",
                                          "Spatial Translocations",
                                          "Enchantments",
                                          nullptr,
                                          "the Tempests",
                                          "Death",
                                          "Hinderance",
                                          "Changes",
                                          "Transfigurations",
                                          "Practical Magic",
                                          "War Chants",
                                          "Clouds",
                                          "Necromancy",
                                          "Callings",
                                          "Charms",
                                          "Air",
                                          "the Sky",
                                          "Divinations",
                                          "the Warp",
                                          "Envenomations",
                                          "Unlife",
                                          "Control",
                                          "Morphology",
                                          "Tukima",
                                          "Geomancy",
                                          "the Earth",
                                          "Wizardry",
                                          "Power",
                                          "Cantrips",
                                          "Party Tricks",
                                          nullptr,
                                          "Stalking",
                                          "Annihilations",
                                          "Demonology",
                                          nullptr,
                                          "Fixed Level",
                                          "Fixed Theme",
                                          "Card Effects"};
// Manuals and the tome of destruction are named apart.
static_assert(std::size(book_titles) == BOOK_MANUAL, "one title per book kind before the manual");

static const char* const staff_shapes[] = {"crooked ", "knobbly ", "weird ", "gnarled ", "thin ",
                                           "curved ",  "twisted ", "thick ", "long ",    "short "};
static const char* const staff_finishes[] = {"glowing ", "jewelled ", "runed ", "smoking "};
// Entries 15 to 18 share one word, and class_name_suffix tells them apart by the spells it lists.
// No assertion ties this table to the number of kinds, so a kind past its end reads "bugginess".
static const char* const staff_words[] = {
    "wizardry",    "power",       "fire",        "cold",        "poison",      "energy",
    "death",       "conjuration", "enchantment", "summoning",   "air",         "earth",
    "channeling",  "smiting",     "summoning",   "destruction", "destruction", "destruction",
    "destruction", "warding",     "discovery",   "demonology",  "striking",    "venom"};

namespace
{
// `look` is shown until the type is known and `name` afterwards.
struct misc_words
{
    const char* look;
    const char* name;
};
} // namespace
// Indexed by sub type. Several rows share a look on purpose of play: the three crystal balls and
// the two caskets cannot be told apart until identified. Row 6, the horn, is also known by number
// to item_is_unique_thing.
static const misc_words misc_table[] = {
    {"sealed bronze flask", "bottled efreet"},
    {"crystal ball", "crystal ball of seeing"},
    {"gauzy fan", "air elemental fan"},
    {"blazing lamp", "lamp of fire"},
    {"nondescript stone", "stone of earth elementals"},
    {"bone lantern", "lantern of shadows"},
    {"silver horn", "horn of Geryon"},
    {"small ebony casket", "box of beasts"},
    {"crystal ball", "crystal ball of energy"},
    {"small ebony casket", "empty ebony casket"},
    {"crystal ball", "crystal ball of fixation"},
    {"grey disc", "disc of storms"},
    {"deck of cards", "deck of escape"},
    {"deck of cards", "deck of destruction"},
    {"deck of cards", "deck of dungeons"},
    {"deck of cards", "deck of summonings"},
    {"deck of cards", "deck of wonders"},
    {"deck of cards", "deck of punishment"},
    {"deck of cards", "deck of war"},
    {"deck of cards", "deck of changes"},
    {"deck of cards", "deck of defence"},
    {"buggy miscellaneous item", "buggy miscellaneous item"},
    {"buggy miscellaneous item", "buggy miscellaneous item"},
};

// The argument is the rune's `plus`. The numbering has gaps, and a number in one of them reads
// "buggy".
static const char* rune_word(int rune)
{
    switch (rune)
    {
    case 3:
        return "elven";
    case 5:
        return "decaying";
    case 6:
        return "barnacled";
    case 7:
        return "slimy";
    case 8:
        return "serpentine";
    case 10:
        return "silver";
    case 13:
        return "golden";
    case 15:
        return "iron";
    case 16:
        return "obsidian";
    case 17:
        return "icy";
    case 18:
        return "bone";
    case RUNE_DEMONIC:
        return "demonic";
    case RUNE_ABYSSAL:
        return "abyssal";
    case 60:
        return "glowing";
    case 61:
        return "magical";
    case 62:
        return "fiery";
    case 63:
        return "dark";
    default:
        return "buggy";
    }
}

static const char* book_title(int sub_type)
{
    const char* title = table_word(book_titles, sub_type, nullptr);
    // Covers both an index outside the table and a null entry, since writing a null string to a
    // stream is undefined.
    return title ? title : "Bugginess";
}

void wand_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    if (k.base_form)
    {
        os << "wand";
        return;
    }
    if (!k.type_known)
    {
        // Number 30 gives shape 30 / 12 = 2, "curved ", and material 30 % 12 = 6. Both lines must
        // use the same divisor, or different numbers could share one appearance.
        os << table_word(wand_shapes, item.special / 12, "buggily ")
           << appearance_word_at(wand_material_words, item.special % 12, "buggy") << " wand";
    }
    else
        os << "wand of " << wand_type_name(item.sub_type);

    // Known charges replace the notes on use. Without them `plus2` tells what the player has seen:
    // a positive value counts zaps, while -1, -3 and -4 are marks. Zero and other negative values
    // add nothing. The notes do not depend on the kind being known.
    if (k.pluses_shown)
        os << " (" << item.plus << ")";
    else if (!k.database_form)
    {
        if (item.plus2 == -1)
            os << " {empty}";
        else if (item.plus2 == -4)
            os << " {fully recharged}";
        else if (item.plus2 == -3)
            os << " {recharged}";
        else if (item.plus2 > 0)
            os << " {zapped: " << item.plus2 << "}";
    }
}

void food_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    if (item.sub_type != FOOD_CHUNK)
    {
        // A sub type outside the table writes nothing, which makes item_name_base append its
        // diagnostic.
        os << table_word(food_names, item.sub_type, "");
        return;
    }
    // The general forms leave out both the monster and the rot, so all chunks share one name
    // there.
    if (k.base_form || k.database_form)
    {
        os << "chunk of flesh";
        return;
    }
    if (food_is_rotten(item))
        os << "rotting ";
    // For a chunk, `plus` holds the monster type.
    os << "chunk of " << monster_type_name(item.plus, DESC_PLAIN) << " flesh";
}

void scroll_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    os << "scroll";
    // The noun is already written, so the base name is just "scroll".
    if (k.base_form)
        return;
    if (!k.type_known)
        os << " labeled " << scroll_label(item);
    else
        os << " of " << table_word(scroll_words, item.sub_type, "bugginess");
}

void jewellery_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    const bool amulet = jewellery_is_amulet(item);
    // Tested before the artefact name, so at the base level an artefact ring is only "ring".
    if (k.base_form)
    {
        os << (amulet ? "amulet" : "ring");
        return;
    }

    if (k.curse_shown)
    {
        // The curse shows even in the short form, where the name is short.
        if (item_cursed(item))
            os << "cursed ";
        else if (options.show_uncursed && !k.terse && !(is_random_artefact(item) && k.type_known)
                 && (jewellery_plus_count(item) == 0 || !k.pluses_shown)
                 && get_equip_slot(item) == -1)
        {
            os << "uncursed ";
        }
    }

    // Comes after the curse word but before the test of the type, so an unidentified artefact
    // shows its stored name and not a shape and material.
    if (is_random_artefact(item) && !k.database_form)
    {
        os << stored_artefact_name(item);
        return;
    }

    if (!k.type_known)
    {
        // Number 30 gives shape 2 and material 4: a ring starts with "glowing ", an amulet with
        // "thick ". A shape outside the table is left out, while a bad material reads "buggy".
        const int shape = item.special / 13;
        const int material = item.special % 13;
        if (amulet)
            os << table_word(amulet_shapes, shape, "")
               << appearance_word_at(amulet_material_words, material, "buggy") << " amulet";
        else
            os << table_word(ring_shapes, shape, "")
               << appearance_word_at(ring_material_words, material, "buggy") << " ring";
        return;
    }

    // The count is 0 until the kind itself is identified, so `ident` alone
    // brings no numbers out.
    const int plus_count = jewellery_plus_count(item);
    // With a count of 2, pluses 4 and 2 give "+4,+2 " before the name; with a count of 1, `plus2`
    // is not shown. Any other count writes no number.
    if (k.pluses_shown && (plus_count == 1 || plus_count == 2))
    {
        write_with_sign(os, item.plus);
        if (plus_count == 2)
        {
            os << ',';
            write_with_sign(os, item.plus2);
        }
        os << ' ';
    }
    // A sub type below the first amulet gives a negative index, which table_word answers with the
    // fallback.
    if (amulet)
        os << table_word(amulet_names, item.sub_type - AMU_FIRST_AMULET, "buggy jewellery");
    else
        os << table_word(ring_names, item.sub_type, "buggy jewellery");
}

void potion_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    if (k.base_form)
        os << "potion";
    else if (!k.type_known)
    {
        // Potions keep their appearance number in `plus`, not in `special`. Number 31 gives
        // quality 31 / 14 = 2, "fuming ", and colour 31 % 14 = 3.
        os << table_word(potion_qualities, item.plus / 14, "bug-filled ")
           << appearance_word_at(potion_colour_words, item.plus % 14, "bogus") << " potion";
    }
    else
        os << "potion of " << table_word(potion_words, item.sub_type, "bugginess");
}

void book_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    // 48 equals BOOK_MANUAL, as the assertion under book_titles shows, and so lies just past that
    // table.
    const bool manual = item.sub_type == 48;
    // Handled before the ordinary books because the stored name replaces the title whether or not
    // the type is known. The database form skips this and is named by its sub type.
    if (is_random_artefact(item) && !k.database_form)
    {
        if (k.base_form)
            os << (manual ? "manual" : "book");
        else
        {
            os << stored_artefact_name(item);
            // No space is written between the stored name and the noun.
            if (!k.type_known)
                os << "book";
        }
        return;
    }
    if (k.base_form)
    {
        os << (manual ? "manual" : "book");
        return;
    }
    if (!k.type_known)
    {
        // This kind has one fixed look and ignores its appearance number.
        if (item.sub_type == 49)
            os << "ancient heavily glowing book";
        else
        {
            // Number 23 gives "thick metal-bound book". For -3 the division gives 0, an empty
            // word, and the remainder -3 gives "buggy ", so the result is "buggy book".
            os << table_word(book_thickness, item.special / 10, "buggily ")
               << table_word(book_bindings, item.special % 10, "buggy ")
               << (manual ? "manual" : "book");
        }
        return;
    }
    // The numbered cases are the null entries of book_titles and the two kinds past its end;
    // without them these books would be named "book of Bugginess".
    switch (item.sub_type)
    {
    case 48:
        // Leaving out the skill gives all manuals a single database key.
        if (k.database_form)
            os << "manual";
        else
        {
            const char* skill = skill_label(item.plus);
            // The skill comes from `plus`. The test keeps a null label out of the stream, leaving
            // the phrase without a skill.
            os << "manual of " << (skill ? skill : "");
        }
        break;
    case 44:
        os << "Necronomicon";
        break;
    case 49:
        os << "tome of Destruction";
        break;
    case 13:
        os << "Young Poisoner's Handbook";
        break;
    case 40:
        os << "Monster Manual";
        break;
    default:
        os << "book of " << book_title(item.sub_type);
        break;
    }
}

void staff_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    const char* head = item_is_rod(item) ? "rod" : "staff";
    // The base form matters only while the type is unknown: a known staff keeps its full name even
    // at the base level.
    if (!k.type_known)
    {
        if (!k.base_form)
        {
            // Number 13 gives "gnarled jewelled " from 13 / 4 = 3 and 13 % 4 = 1. The ten shapes
            // and four finishes cover 0 to 39.
            os << table_word(staff_shapes, item.special / 4, "buggily ")
               << table_word(staff_finishes, item.special % 4, "buggy ");
        }
        os << head;
    }
    else
        os << head << " of " << table_word(staff_words, item.sub_type, "bugginess");
}

void misc_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    // Runes are told apart by `plus`: 7 gives "slimy rune of Zot". The database form drops the
    // adjective, so all runes share one key.
    if (item.sub_type == MISC_RUNE_OF_ZOT)
    {
        if (!k.database_form)
            os << rune_word(item.plus) << ' ';
        os << "rune of Zot";
        return;
    }

    const bool deck = is_deck(item);
    if (deck)
    {
        if (k.base_form)
        {
            os << "deck of cards";
            return;
        }
        // Checked before rarity and cards are read, so nothing below works on a deck that fails
        // the test.
        if (deck_is_buggy(item))
        {
            os << "BUGGY deck of cards";
            return;
        }
        if (!k.database_form)
        {
            static const char* const rarities[] = {"plain", "ornate", "legendary"};
            // Rarity is visible even on an unidentified deck, which then reads like "ornate deck
            // of cards".
            os << table_word(rarities, deck_rarity(item), "buggy rarity") << ' ';
        }
    }

    const int sub = item.sub_type;
    // Only the type decides between the two columns, so for items other than runes and decks the
    // base level has no shorter form.
    if (sub < static_cast<int>(sizeof(misc_table) / sizeof(misc_table[0])))
        os << (k.type_known ? misc_table[sub].name : misc_table[sub].look);
    else
        os << "very buggy miscellaneous item";

    // What follows is about cards, so other items stop here, as does the database form, whose key
    // must not vary with play.
    if (!deck || k.database_form)
        return;
    const bool marked = top_card_is_marked(item);
    // Returning here avoids an empty pair of braces.
    if (!marked && item.plus2 == 0)
        return;
    os << " {";
    if (marked)
        os << card_name(top_card(item));
    if (marked && item.plus2 != 0)
        os << ", ";
    // The sign of `plus2` chooses the word and the number is printed without it: 2 gives " {drawn:
    // 2}", and -3 under a marked top card gives the card's name followed by ", left: 3".
    if (item.plus2 > 0)
        os << "drawn: ";
    else if (item.plus2 < 0)
        os << "left: ";
    if (item.plus2 != 0)
        os << std::abs(static_cast<int>(item.plus2));
    os << '}';
}

void corpse_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    if (food_is_rotten(item) && !k.database_form)
        os << "rotting ";

    const std::string stored = get_corpse_name(item);
    // The stored name takes one of several places. A text with "shaped " goes before the noun,
    // other names follow it after " of ", and one holding "the " also drops the monster's type. So
    // a plain name gives the type, "corpse of" and the name, and an empty one gives just the type
    // and the noun.
    const bool shaped = stored.find("shaped ") != std::string::npos;
    if (!k.database_form && stored.find("the ") == std::string::npos)
    {
        os << monster_type_name(item.plus, DESC_PLAIN) << ' ';
        if (!stored.empty() && shaped)
            os << stored << ' ';
    }
    // The last choice marks a sub type that is neither a body nor a skeleton.
    os << (item.sub_type == CORPSE_BODY       ? "corpse"
           : item.sub_type == CORPSE_SKELETON ? "skeleton"
                                              : "corpse bug");
    if (!stored.empty() && !shaped)
        os << " of " << stored;
}

std::string class_name_suffix(const item_record& item, const name_knowledge& k)
{
    std::string suffix;
    // The spell lists need a known kind and the long form, and artefacts are left out because
    // their own name says nothing of these tables.
    if (!k.terse && !k.base_form && !k.database_form && k.type_known && !is_random_artefact(item))
    {
        if (item.base_type == OBJ_BOOKS)
        {
            static const char* const lists[] = {" [flame]", " [frost]", " [summ]", " [fire]",
                                                " [ice]"};
            // Only kinds 0 to 4 have an entry, the ones whose titles repeat: kind 1 becomes "book
            // of Minor Magic [frost]". Later books get an empty text.
            suffix += table_word(lists, item.sub_type, "");
        }
        else if (item.base_type == OBJ_STAVES)
        {
            static const char* const lists[] = {" [fire]", " [ice]", " [lightning,iron,fireball]",
                                                " [inacc,magma,cold]"};
            // Shifts kinds 15 to 18 to 0 to 3, so kind 17 shows the lightning list. Lower kinds
            // give a negative index and higher ones run past the table; both add nothing.
            suffix += table_word(lists, item.sub_type - 15, "");
        }
    }
    // Outside the block above, so charges also show in the short form. Both values are held in
    // hundredths and the division drops the rest: 850 and 900 read " (8/9)".
    if (item.base_type == OBJ_STAVES && item_is_rod(item) && k.type_known && k.pluses_shown)
        suffix += make_stringf(" (%d/%d)", item.plus / 100, item.plus2 / 100);
    return suffix;
}
