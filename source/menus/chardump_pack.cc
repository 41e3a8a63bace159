/*
 * Appends the pack, the skills and the spells to the text in dump_params, each read from the
 * global player state. dump_inventory checks and counts the pack, then walks it again for each
 * class it found and hands the items to dump_pack_item, which asks dump_item_origin_shown about
 * the origin and sends descriptions through wrap_description_text. dump_spells has spell_row lay
 * out one line per spell. The score entry in dump_params selects the past or present tense for
 * skills and spells; the pack's wording stays the same.
 */
#include "menus/chardump_pack.h"

#include <cctype>
#include <string>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "help/describe_armour.h"
#include "help/describe_item_text.h"
#include "item_rules/item_value.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "menus/chardump.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"

REVISION("$Rev: 10534 $");

// ---------------------------------------------------------------------------
// The pack

// The heading of each item class, by class number; null where no class is.
static const char* const class_headings[] = {
    "Hand weapons", "Missiles",       "Armour",        "Magical devices", "Comestibles",
    nullptr,        "Scrolls",        "Jewellery",     "Potions",         nullptr,
    "Books",        "Magical staves", "Orbs of Power", "Miscellaneous",   "Carrion",
};
constexpr int NUM_HEADED_CLASSES = sizeof(class_headings) / sizeof(class_headings[0]);
static_assert(NUM_HEADED_CLASSES == OBJ_CORPSES + 1, "one heading per class up to corpses");

bool dump_item_origin_shown(const item_record& item, int shown_price)
{
    const int bits = options.dump_item_origins;
    // With every bit set no property is looked at, so even a plain weapon, which no single bit
    // covers, passes.
    if (bits == DUMP_ORIGIN_ALL)
        return true;
    if ((bits & DUMP_ORIGIN_ARTEFACTS) && (is_random_artefact(item) || is_fixed_artefact(item))
        && has_ident_flags(item, ISFLAG_PROPERTIES_KNOWN))
        return true;
    // Under this option identified armour is settled both ways: without an ego the answer is false
    // and the price below is not looked at. The weapon test works alike, while items not yet
    // identified go on to the later tests.
    if ((bits & DUMP_ORIGIN_EGO_ARMOUR) && item.base_type == OBJ_ARMOUR && type_is_identified(item))
        return get_armour_ego_type(item) != 0;
    if ((bits & DUMP_ORIGIN_EGO_WEAPONS) && item.base_type == OBJ_WEAPONS
        && type_is_identified(item))
        return weapon_brand_of(item) != 0;
    if ((bits & DUMP_ORIGIN_JEWELLERY) && item.base_type == OBJ_JEWELLERY)
        return true;
    if ((bits & DUMP_ORIGIN_RUNES) && item.base_type == OBJ_MISCELLANY
        && item.sub_type == MISC_RUNE_OF_ZOT)
        return true;
    if ((bits & DUMP_ORIGIN_RODS) && item.base_type == OBJ_STAVES && item_is_rod(item))
        return true;
    if ((bits & DUMP_ORIGIN_STAVES) && item.base_type == OBJ_STAVES && !item_is_rod(item))
        return true;
    if ((bits & DUMP_ORIGIN_BOOKS) && item.base_type == OBJ_BOOKS)
        return true;

    if (options.dump_item_origin_price == -1)
        return false;
    const int value = shown_price >= 0 ? shown_price : shop_price_of(item, false);
    return value >= options.dump_item_origin_price;
}

// One item of the pack: its name, price and origin, then its description
// (known artefacts, and books when asked for) or the end of its line.
static void dump_pack_item(dump_params& par, const item_record& item)
{
    par.text += " ";
    par.text += item_name(item, DESC_INVENTORY_EQUIP);

    // -1 tells dump_item_origin_shown that no price was printed. A printed price is handed on, so
    // the origin limit is compared with the very figure the reader sees.
    int shown_price = -1;
    if (par.show_prices)
    {
        shown_price = shop_price_of(item, true);
        par.text += " (" + std::to_string(shown_price) + " gold)";
    }

    if (origin_describable(item) && dump_item_origin_shown(item, shown_price))
        par.text += "\n   (" + origin_desc(item) + ")";

    if (item_properties_known(item, false)
        || (item.base_type == OBJ_BOOKS && options.dump_book_spells))
        par.text += wrap_description_text(item_description_text(item, false, true, false));
    else
        par.text += "\n";
}

void dump_inventory(dump_params& par)
{
    int total = 0;
    int per_class[NUM_HEADED_CLASSES] = {};
    // The whole pack is checked before any heading is written: a class below 0, past the table or
    // without a heading is a fatal error. The counts are of slots, so a stack adds one.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item))
            continue;
        if (item.base_type < 0 || item.base_type >= NUM_HEADED_CLASSES
            || !class_headings[item.base_type])
            fatal_internal_error("Bad item class");
        ++per_class[item.base_type];
        ++total;
    }

    if (total == 0)
        par.text += "You aren't carrying anything.\n";
    else
    {
        par.text += "Inventory:\n\n";
        for (int cls = 0; cls < NUM_HEADED_CLASSES; ++cls)
        {
            // Passing over empty classes also passes over the null headings, since an item of such
            // a class is fatal in the loop above.
            if (per_class[cls] == 0)
                continue;
            par.text += class_headings[cls];
            par.text += "\n";
            for (int slot = 0; slot < ENDOFPACK; ++slot)
                if (is_valid_item(you.inv[slot]) && you.inv[slot].base_type == cls)
                    dump_pack_item(par, you.inv[slot]);
        }
    }
    par.text += "\n\n";
}

std::string wrap_description_text(const std::string& text)
{
    const std::string new_line = "\n   ";
    const auto is_blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };

    std::string out = "   ";
    // The length of the current output line, its indent of three included; each break sets it back
    // to 3.
    size_t column = 3;
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '$')
        {
            out += new_line;
            column = 3;
            // A run of "$" makes a single break, so "$$" leaves no empty line.
            while (i < text.size() && text[i] == '$')
                ++i;
        }
        else if (is_blank(c))
        {
            // A blank at the end of a line becomes the line break.
            if (column >= 79)
            {
                out += new_line;
                column = 3;
            }
            else if (column > 0)
            {
                out += c;
                ++column;
            }
            ++i;
        }
        else
        {
            // Gathering stops once the word would pass column 78, with i left on the rest. At
            // column 70 a word of 20 letters yields 9, which go to a new line and bring column to
            // 12; the next round adds the other 11 straight after them, so the word stays whole.
            std::string word;
            while (i < text.size() && word.size() + column <= 78 && !is_blank(text[i])
                   && text[i] != '$')
                word += text[i++];
            // A word that does not fit goes to the next line; one longer
            // than a line is taken in pieces.
            if (word.size() + column > 78)
            {
                // Resetting column also keeps the loop moving. After a piece of 76 letters column
                // is 79, so the next round gathers nothing and comes here just to start a new
                // line.
                out += new_line;
                column = 3;
            }
            out += word;
            column += word.size();
        }
    }
    return out + "\n";
}

// ---------------------------------------------------------------------------
// Skills and spells

void dump_skills(dump_params& par)
{
    par.text += par.se ? " You had " : " You have ";
    par.text += std::to_string(you.exp_pool) + " experience left.\n\n   Skills:\n";
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
        const int level = you.skills[sk];
        if (level == 0)
            continue;
        // The top level wins over training: a skill at MAX_SKILL_LEVEL gets the star even while it
        // is being trained.
        const char* marker =
            level == MAX_SKILL_LEVEL ? " * " : (you.skill_training[sk] ? " + " : " - ");
        par.text += marker;
        par.text += "Level " + std::to_string(level) + " " + skill_label(sk) + "\n";
    }
    par.text += "\n\n";
}

// The spell schools in the order the spell table lists them; the random
// school is never listed.
static const int dump_school_order[] = {
    SPTYP_HOLY,      SPTYP_POISON,        SPTYP_FIRE,        SPTYP_ICE,        SPTYP_EARTH,
    SPTYP_AIR,       SPTYP_CONJURATION,   SPTYP_ENCHANTMENT, SPTYP_DIVINATION, SPTYP_TRANSLOCATION,
    SPTYP_SUMMONING, SPTYP_TRANSMUTATION, SPTYP_NECROMANCY,
};

// Blanks while the row is at most `limit` characters long; a longer row
// gets none and the next column follows at once.
static void pad_to(std::string& row, size_t limit)
{
    while (row.size() <= limit)
        row += ' ';
}

static std::string spell_row(int letter, int spell)
{
    std::string row;
    row += static_cast<char>(letter);
    row += " - ";
    row += spell_name_of(spell);
    // The letter and " - " take 4 of the 24 characters, so a spell name keeps at most its first
    // 20.
    if (row.size() > 24)
        row.resize(24);
    // pad_to fills to one more than its limit, so the schools start at offset 26, below "Type" in
    // the heading that dump_spells writes; 40 and 55 likewise put power and success at 41 and 56.
    // A changed limit needs the same change in that heading.
    pad_to(row, 25);

    bool first = true;
    for (int school : dump_school_order)
        if (spell_has_school(spell, school))
        {
            if (!first)
                row += "/";
            row += school_short_name(school);
            first = false;
        }
    pad_to(row, 40);

    row += spell_power_bars(spell);
    pad_to(row, 55);
    row += spell_success_word(spell_failure_rate(spell));
    pad_to(row, 67);
    return row + std::to_string(spell_level_of(spell)) + "\n";
}

void dump_spells(dump_params& par)
{
    const bool finished = par.se != nullptr;
    const int levels = player_spell_levels();
    if (levels == 1)
        par.text += std::string("You ") + (finished ? "had" : "have") + " one spell level left.";
    else if (levels == 0)
        par.text +=
            std::string("You ") + (finished ? "couldn't" : "cannot") + " memorise any spells.";
    else
        par.text +=
            (finished ? "You had " : "You have ") + std::to_string(levels) + " spell levels left.";
    par.text += "\n";

    if (you.spell_count == 0)
    {
        par.text += std::string("You ") + (finished ? "didn't" : "don't") + " know any spells.\n\n";
        return;
    }
    par.text += std::string("You ") + (finished ? "knew" : "know") + " the following spells:\n\n";
    par.text += " Your Spells              Type           Power          Success   Level\n";
    // Goes through the 52 letters rather than the spells, so the rows come out in letter order and
    // an unused letter leaves no gap.
    for (int index = 0; index < 52; ++index)
    {
        const int letter = index_to_letter(index);
        const int spell = spell_for_letter(letter);
        if (spell != SPELL_NO_SPELL)
            par.text += spell_row(letter, spell);
    }
    par.text += "\n\n";
}
