#include "help/describe_item_text.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/join_strings.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe.h"
#include "help/describe_armour.h"
#include "help/describe_print.h"
#include "help/describe_weapons.h"
#include "items/decks.h"
#include "items/god_items.h"
#include "items/identify.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "items/randart_unrand.h"
#include "magic/spl-book.h"
#include "monsters/mon-util.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "textdb/database.h"

REVISION("$Rev: 10190 $");

namespace
{
// The kinds of corpse flesh that get a sentence of their own.
constexpr int CORPSE_CONTAMINATED = 2;
constexpr int CORPSE_POISONOUS = 3;
constexpr int CORPSE_ROTTING = 4;
constexpr int CORPSE_MUTAGENIC = 5;

// Of all food only this kind counts as flesh: it gets the flesh remarks and has them joined to its
// database text.
constexpr int FOOD_CHUNK_KIND = 21;
constexpr int CORPSE_SKELETON_KIND = 1;
// A monster at least this clever is a person to Zin.
constexpr int CLEVER_MIND = 3;
// The most charges a rod is said to hold after magical recharging.
constexpr int ROD_CHARGE_LIMIT = 16;
constexpr const char* ROD_CHARGE_LIMIT_TEXT = "17";
// Each school is one bit, so the spell table tests the masks 1 << 0 to 1 << 12.
constexpr int NUM_SPELL_SCHOOLS = 13;

std::string fallback_name(const item_record& item)
{
    // The terse name carries no article of its own; a stack's begins with
    // its count, which takes none. It names the kind: the inscription is
    // the title's, and the body reads "$" as a line break.
    const std::string name = item_name(item, DESC_CAP_A, true, false, false);
    // A stack of 3 keeps its count as the first word and takes no article; a single item goes
    // through article_a.
    return item.quantity > 1 ? uppercase_first(name) : article_a(name, false);
}

// The database entry of an item (with its quotation when there is room for
// both), the error text of an identified kind without one, or the item's
// name with its article.
std::string database_text(const item_record& item, bool noquote, bool& fallback)
{
    // Cleared first, because two of the three returns below leave it untouched.
    fallback = false;
    const std::string key = item_name(item, DESC_DATABASE_NAME, true, false, false);
    std::string desc = lookup_long_description(key);
    if (!noquote && !is_known_artefact(item))
    {
        // Entry and quotation must fit the screen together: on 24 rows an entry of 15 lines takes
        // a quotation of 9, but not one of 10.
        const std::string quote = lookup_quote(key);
        if (!quote.empty()
            && count_description_lines(desc, screen_columns())
                       + count_description_lines(quote, screen_columns())
                   <= screen_rows())
        {
            // A kind may have a quotation and no entry. The quotation then stands as the whole
            // text, with no break before it, and neither the error text nor the fallback is
            // reached.
            if (!desc.empty())
                desc += "$";
            desc += quote;
        }
    }
    if (!desc.empty())
        return desc;
    if (type_is_identified(item))
        return "[ERROR: no desc for item name '" + key + "']$";
    // Tells join_to_class_paragraph that the closing ".$" was added here and is not the ending of
    // a database text.
    fallback = true;
    return fallback_name(item) + ".$";
}

// A wand's, missile's or chunk's class paragraph continues the last line of
// the database part: the ending that part really has goes (the fallback's
// full stop and line break, a text's final line end) and one blank joins
// them, so no visible character is lost.
void join_to_class_paragraph(std::string& text, bool fallback)
{
    // Only one ending is removed, since the branches exclude each other. A fallback "A wand.$"
    // becomes "A wand" and then gets the blank; a database text ending in "$" loses just that
    // sign.
    if (fallback && text.size() >= 2 && text.compare(text.size() - 2, 2, ".$") == 0)
        text.erase(text.size() - 2);
    else if (!text.empty() && text.back() == '\n')
    {
        // A line end of "\r\n" goes as a whole, so no stray "\r" is left before the blank.
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    else if (!text.empty() && text.back() == '$')
        text.pop_back();
    text += " ";
}

// Corpses are absent although flesh_paragraph serves them too: their remarks follow whatever
// ending the database text has.
bool joins_class_paragraph(const item_record& item)
{
    return item.base_type == OBJ_WANDS || item.base_type == OBJ_MISSILES
           || (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK_KIND);
}

std::string wand_paragraph(const item_record& item)
{
    std::string text;
    const bool pluses_known = (item.flags & ISFLAG_PLUSES_KNOWN) != 0;
    if (type_is_identified(item))
    {
        // For a charge value of 5 the limit is 15. A wand with plus 15 and known pluses is called
        // fully charged; with plus 14, or with unknown pluses, only the limit is told, so the text
        // doesn't give away a count the player hasn't learnt.
        const int max_charges = 3 * wand_charge_value(item.sub_type);
        if (item.plus >= max_charges && pluses_known)
            text += "$It is fully charged.";
        else
            text += "$It can have at most " + std::to_string(max_charges) + " charges.";
    }
    // A plus2 of -1 reports the wand as empty even while its pluses are unknown. This line can
    // follow the one about the limit, as the two tests are independent.
    if ((pluses_known && item.plus == 0) || item.plus2 == -1)
        text += "$Unfortunately, it has no charges left.";
    return text + "$";
}

// Returns nothing for skeletons and for food other than chunks. Otherwise the text starts without
// a "$", because for chunks it continues the database text's last line, and it ends with one.
std::string flesh_paragraph(const item_record& item)
{
    if ((item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_SKELETON_KIND)
        || (item.base_type == OBJ_FOOD && item.sub_type != FOOD_CHUNK_KIND))
        return "";

    // Degree 3 is the turning point: such a player finds rotten flesh appealing and is told
    // neither that fresh flesh is unpleasant nor that contaminated flesh may sicken. Degrees 1 and
    // 2 still get those remarks and lose only the outright refusal of rotten flesh.
    const int saprovore = player_mutation_degree(MUT_SAPROVOROUS);
    std::string text;
    if (food_is_rotten(item))
    {
        if (saprovore == 3)
            text += "It looks nice and ripe.";
        else
        {
            text += "In fact, it is rotting away before your eyes.";
            if (you.is_undead == US_LIVING && saprovore == 0)
                text += " Eating it is completely out of the question!";
        }
    }
    else if (saprovore <= 2)
        text += "It looks rather unpleasant.";

    // For flesh, plus holds the monster kind it came from; the sickness remarks and the god's
    // objection both depend on it.
    const int type = item.plus;
    switch (mons_type_corpse_kind(type))
    {
    case CORPSE_CONTAMINATED:
        if (saprovore <= 2)
            text += "$$Meat like this may occasionally cause sickness.";
        break;
    case CORPSE_POISONOUS:
        // Told to every player, unlike the rotting and mutation warnings, which a ghoul doesn't
        // get.
        text += "$$This meat is poisonous.";
        break;
    case CORPSE_ROTTING:
        if (you.species != SP_GHOUL)
            text += "$$Eating this meat will cause rotting.";
        break;
    case CORPSE_MUTAGENIC:
        if (you.species != SP_GHOUL)
            text += "$$Eating this meat will cause random mutations.";
        break;
    default:
        break;
    }

    // Two separate grounds lead to one sentence: flesh of the player's own kind under a god who
    // hates cannibalism, or flesh of any clever monster under Zin. When both hold it is still
    // written once.
    if ((god_hates_cannibalism(you.religion) && monster_is_player_kind(type, false))
        || (you.religion == GOD_ZIN && mons_type_intelligence(type) >= CLEVER_MIND))
    {
        text += "$$" + god_display_name(you.religion) + " disapproves of eating such meat.";
    }
    return text + "$";
}

std::string rod_paragraph(const item_record& item)
{
    std::string text = "$It uses its own mana reservoir for casting spells, and recharges "
                       "automatically by channeling mana from its wielder.";
    if (item.flags & ISFLAG_PLUSES_KNOWN)
    {
        // plus2 counts hundredths of a charge, and the division drops the rest: 1250 reads as 12.
        const int capacity = item.plus2 / 100;
        if (capacity <= ROD_CHARGE_LIMIT)
            text += "$It can currently hold " + std::to_string(capacity)
                    + " charges. It can be magically recharged to contain up to "
                    + ROD_CHARGE_LIMIT_TEXT + " charges.";
        else
            text += "$It is fully charged.";
    }
    else
        text += std::string("$It can have at most ") + ROD_CHARGE_LIMIT_TEXT + " charges.";
    return text;
}

std::string spell_list_only(const item_record& item)
{
    // book_spell_list_text appends, so it is given an empty string; an item without a spell list
    // leaves it empty.
    std::string table;
    book_spell_list_text(table, item);
    return table;
}

// The cards' names joined for one line of the deck's lists.
std::string card_names(const std::vector<int>& cards)
{
    std::vector<std::string> names;
    for (int card : cards)
        names.push_back(card_name(card));
    // Both separators are the same comma, so the last name gets no "and". The order is the
    // caller's.
    return join_string_list(names.begin(), names.end(), ", ", ", ");
}
} // namespace

// The item's name as its description's title.
static std::string description_title(const item_record& item)
{
    // The last argument differs from the names used in the body: here the inscription is wanted.
    return item_name(item, DESC_INVENTORY_EQUIP, false, false, true);
}

// All of the description that follows the title.
static std::string text_after_title(const item_record& item, bool verbose, bool dump, bool noquote)
{
    if (dump)
        noquote = true;
    std::ostringstream description;

    if (is_unrandom_artefact(item))
    {
        const std::string look = unrandart_description(1, item);
        if (!look.empty())
            description << "$$" << look << "$";
    }

    // An identified fixed artefact skips this part altogether. An unidentified one shows only its
    // name in the verbose form, so the database isn't asked about it. In the short form weapons,
    // armour and books have no database text either and go straight to their class text.
    if (!(is_fixed_artefact(item) && type_is_identified(item)))
    {
        if (verbose && is_fixed_artefact(item))
            description << "$$" << fallback_name(item) << ".$";
        else if (verbose
                 || (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_ARMOUR
                     && item.base_type != OBJ_BOOKS))
        {
            description << "$$";
            if (dump)
                description << "[" << item_name(item, DESC_DATABASE_NAME, true, false, false)
                            << "]";
            else
            {
                bool fallback = false;
                std::string text = database_text(item, noquote, fallback);
                if (joins_class_paragraph(item))
                    join_to_class_paragraph(text, fallback);
                description << text;
            }
        }
    }

    // Decides whether the weight line below gets one break or two. It stays true for classes that
    // never call write_class_text, such as scrolls, so their weight is set off by "$$"; only an
    // empty text handed to the lambda reduces that to a single "$".
    bool class_text = true;
    auto write_class_text = [&](const std::string& text)
    {
        if (text.empty())
            class_text = false;
        else
            description << text;
    };

    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        write_class_text(weapon_description(item, verbose));
        break;
    case OBJ_MISSILES:
        description << missile_description(item);
        break;
    case OBJ_ARMOUR:
        write_class_text(armour_description(item, verbose));
        break;
    case OBJ_JEWELLERY:
        write_class_text(jewellery_description(item, verbose));
        break;
    case OBJ_WANDS:
        description << wand_paragraph(item);
        break;
    case OBJ_FOOD:
    case OBJ_CORPSES:
        description << flesh_paragraph(item);
        break;
    case OBJ_BOOKS:
        // Tested before anything else, so a book beyond the player shows this sentence instead of
        // its spells. For a readable book the verbose form adds nothing here, and the short form
        // adds the table if the option asks for it or the book is a random artefact.
        if (!player_can_read_book(item))
            description << "$This book is beyond your current level of understanding.";
        else if (!verbose && (options.dump_book_spells || is_random_artefact(item)))
            write_class_text(spell_list_only(item));
        break;
    case OBJ_STAVES:
        // Rods and ordinary staves share one class and part here. A rod's charges belong to the
        // verbose form and its spell table to the short one, so the two never appear together.
        if (item_is_rod(item))
        {
            if (verbose)
                description << rod_paragraph(item);
            else if (options.dump_book_spells)
                write_class_text(spell_list_only(item));
        }
        else
        {
            // The staff's fighting figures, written as they stand: they are
            // not those of the weapon table.
            description << "$Damage rating: 7    Accuracy rating: +6    Attack delay: 120%"
                        << "$$It falls into the 'staves' category.";
        }
        break;
    case OBJ_MISCELLANY:
        if (is_deck(item))
            description << deck_description(item);
        break;
    case OBJ_SCROLLS:
    case OBJ_POTIONS:
    case OBJ_ORBS:
    case OBJ_GOLD:
        break;
    // The empty cases above keep classes without a text of their own away from this error. A new
    // item class needs a case too, even an empty one.
    default:
        fatal_internal_error("Bad item class");
    }

    if (verbose)
    {
        // Closes the class text's last line, so that the "$" of the next statement leaves an empty
        // line before the weight.
        if (class_text)
            description << "$";
        description << "$It";
        if (item_known_cursed(item))
            description << " has a curse placed upon it, and it";
        // The mass is in tenths: 125 is written as 12.5.
        const int mass = item_mass(item);
        description << " weighs around " << mass / 10 << "." << mass % 10 << " aum. ";
        if (item_properties_known(item, false))
        {
            if (item.base_type == OBJ_WEAPONS || item.base_type == OBJ_ARMOUR)
                description << "$$This ancient artefact cannot be changed by magic or mundane "
                               "means.";
            else
                description << "$$It is an ancient artefact.";
        }
    }
    else if (item_known_cursed(item))
        description << "$It has a curse placed upon it.";

    // The stronger objection is tested first, so an item that meets both tests gets only that
    // sentence. Both the verbose and the short form carry it.
    if (good_god_hates_evil_item(item))
        description << "$$" << god_display_name(you.religion) << " opposes the use of "
                    << "such an evil item.";
    else if (god_dislikes_item(item))
        description << "$$" << god_display_name(you.religion) << " disapproves of the "
                    << "use of such an item.";

    return description.str();
}

std::string item_description_text(const item_record& item, bool verbose, bool dump, bool noquote)
{
    return (dump ? std::string() : description_title(item))
           + text_after_title(item, verbose, dump, noquote);
}

void item_description_record(const item_record& item, bool verbose, bool noquote,
                             description_parts& record)
{
    // The title stands apart by an empty line, as the "$$" after the name
    // set it apart.
    std::string rest = text_after_title(item, verbose, false, noquote);
    // Only the breaks at the very start go: "$$A blade" and "$A blade" both become "A blade". The
    // longer mark must be tested first, or "$$" would lose only one sign. An empty text matches
    // neither and passes through unchanged.
    if (rest.compare(0, 2, "$$") == 0)
        rest.erase(0, 2);
    else if (rest.compare(0, 1, "$") == 0)
        rest.erase(0, 1);
    record.title = description_title(item);
    // The title replaces what the record held, but the body is appended to, so text already in the
    // record stays in front.
    record.body << rest;
}

// Writes title and text into one stream. A hidden mimic's description comes this way with the
// monster record's body as the stream, so the item's title becomes part of that body.
void write_item_description(const item_record& item, std::ostream& out, bool spell_list_mode)
{
    // The short form is chosen only when the caller asks for spell list mode and the item really
    // has a list; any other item keeps the verbose form even in that mode.
    const bool verbose = !(spell_list_mode && item_has_spell_list(item));
    const bool tutorial_running = options.tutorial.events_left != 0;
    out << item_description_text(item, verbose, false, tutorial_running);
}

void write_item_description(const item_record& item, description_parts& record,
                            bool spell_list_mode)
{
    // Makes the same two choices as the stream overload, so a change to one belongs in both.
    const bool verbose = !(spell_list_mode && item_has_spell_list(item));
    const bool tutorial_running = options.tutorial.events_left != 0;
    item_description_record(item, verbose, tutorial_running, record);
}

void book_spell_list_text(std::string& description, const item_record& item)
{
    if (!item_has_spell_list(item))
        return;
    description += "$$Spells                             Type                      Level$";
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
    {
        const int spell = book_spells(item, slot);
        // An empty slot is passed over and doesn't end the table, so spells after a gap are still
        // listed.
        if (spell == SPELL_NO_SPELL)
            continue;

        std::string name = spell_in_memorised_slots(spell) ? "*" : "";
        name += spell_name_of(spell);
        description += name;
        // The name fills 35 characters and the schools 29, which puts the level after 64. The "*"
        // counts towards the width: "*Fireball" has 9 characters and gets 26 blanks. A longer text
        // isn't cut; it pushes the rest of its line to the right.
        if (name.size() < 35)
            description.append(35 - name.size(), ' ');

        std::string type;
        // Spells in a rod are shown under this one word, whatever schools they belong to.
        if (item.base_type == OBJ_STAVES)
            type = "Evocations";
        else
            for (int school = 0; school < NUM_SPELL_SCHOOLS; ++school)
                if (spell_has_school(spell, 1 << school))
                {
                    // The slash goes before the second and later schools only, so a spell of one
                    // school has none.
                    if (!type.empty())
                        type += "/";
                    type += school_name(1 << school);
                }
        description += type;
        if (type.size() < 29)
            description.append(29 - type.size(), ' ');

        description += std::to_string(spell_level_of(spell)) + "$";
    }
}

// Suits std::sort because equal names compare false both ways; copies of one card end up side by
// side and are each listed.
bool compare_card_names(int a, int b)
{
    return std::string(card_name(a)) < std::string(card_name(b));
}

std::string deck_description(const item_record& deck)
{
    // The leading break is there even for a deck with nothing to list, so the result is never
    // empty.
    std::string text = "$";

    const std::vector<int> drawn = deck_drawn_cards(deck);
    if (!drawn.empty())
        text += "Drawn card(s): " + card_names(drawn) + "$";

    // A deck that has lost its cards has none to list.
    const int count = deck_is_buggy(deck) ? 0 : cards_in_deck(deck);
    // Position 0 is the top card and maps to index -1, position 2 to -3.
    auto card_at = [&](int position, uint8_t& flags)
    { return get_card_and_flags(deck, -1 - position, flags); };

    int listed = 0;
    // Takes the unbroken run of marked cards from the top, whose order the player knows. With
    // marked, marked, plain, marked, seen from the top down, listed ends at 2: the first two are
    // the next cards, the fourth goes to the marked list, the fifth to the seen list, and the
    // third is not mentioned.
    if (count > 0 && top_card_is_marked(deck))
    {
        std::vector<int> next;
        for (; listed < count; ++listed)
        {
            uint8_t flags = 0;
            const int card = card_at(listed, flags);
            if (!(flags & CARD_MARKED))
                break;
            next.push_back(card);
        }
        text += "Next card(s): " + card_names(next) + "$";
    }

    std::vector<int> marked, seen;
    for (int position = 0; position < count; ++position)
    {
        uint8_t flags = 0;
        const int card = card_at(position, flags);
        // The mark takes precedence, so a card both marked and seen is never listed twice. Marked
        // cards before position listed are already among the next cards.
        if (flags & CARD_MARKED)
        {
            if (position >= listed)
                marked.push_back(card);
        }
        else if (flags & CARD_SEEN)
            seen.push_back(card);
    }
    // Sorting by name also keeps these two lists from showing where in the deck the cards lie.
    std::sort(marked.begin(), marked.end(), compare_card_names);
    std::sort(seen.begin(), seen.end(), compare_card_names);
    if (!marked.empty())
        text += "Marked card(s): " + card_names(marked) + "$";
    if (!seen.empty())
        text += "Seen card(s): " + card_names(seen) + "$";
    return text;
}
