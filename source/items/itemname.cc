// The name of an item at a description level: the body wrapped with its
// article or count, pack letter, equipment suffix, "tried" note and
// inscription.
#include "items/itemname.h"
#include "foundation/string_utils.h"
#include "items/item_choice.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/spellbooks.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/quiver.h"

// Builds a full name around the body that item_name_base returns. item_name fetches the body
// first, puts the pack letter and the article or count before it, and then adds the equipment
// words, the "tried" note and the inscription. Along the way it may change the description level
// for loose items, books, short forms and corpses, and each later step reads the level as the
// earlier ones left it, so their order decides the result. The equipment words come from comparing
// the item's pack slot with the player's equipment and quiver.
REVISION("$Rev: 10470 $");

// Orbs, and once known the horn of Geryon and artefacts, are one of a kind:
// "the", never a count.
static bool item_is_unique_thing(const item_record& item, bool ident)
{
    if (item.base_type == OBJ_ORBS)
        return true;
    // Until its type is known, such an item takes an ordinary article and count, so the wording
    // does not give away that it is unique.
    if (!ident && !type_is_identified(item))
        return false;
    // Sub type 6 is the row of the horn in misc_table, so the number and that row must change
    // together.
    return (item.base_type == OBJ_MISCELLANY && item.sub_type == 6) || is_artefact(item);
}

// A named corpse is "the" corpse of that monster, unless it is only shaped
// like it.
static name_detail_level corpse_article_level(const item_record& item, name_detail_level descrip)
{
    if (item.base_type != OBJ_CORPSES || !corpse_has_name(item) || descrip >= DESC_BASE_NAME)
        return descrip;
    // corpse_name_body puts a "shaped" text before the noun instead of after " of ", so the whole
    // still reads as one corpse among many and keeps its own article.
    if (get_corpse_name(item).find("shaped ") != std::string::npos)
        return descrip;
    switch (descrip)
    {
    case DESC_NOCAP_A:
    case DESC_NOCAP_YOUR:
    case DESC_NOCAP_ITS:
    case DESC_INVENTORY_EQUIP:
    case DESC_INVENTORY:
        return DESC_NOCAP_THE;
    case DESC_CAP_A:
    case DESC_CAP_YOUR:
        return DESC_CAP_THE;
    default:
        return descrip;
    }
}

static const char* equipment_suffix(const item_record& item)
{
    // An equipped item always has a pack slot; the text names the item's own
    // field, as the item record's naming code has always reported it.
    if (item.link == -1)
        assertion_failed("this->link != -1", __FILE__, __LINE__);
    const int quivered = quiver_next_item(you.quiver, nullptr);
    // Tested before the slots, since a melded item still fills its slot and would otherwise be
    // called worn. The wielded and the quivered item skip this test.
    if (!item_usable_in_form(item) && item.link != you.equip[EQ_WEAPON] && item.link != quivered)
        return " (melded)";
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
    {
        if (you.equip[eq] != item.link)
            continue;
        switch (eq)
        {
        case EQ_WEAPON:
            return item.base_type == OBJ_WEAPONS || item_is_staff(item) ? " (weapon)"
                                                                        : " (in hand)";
        case EQ_LEFT_RING:
            return " (left hand)";
        case EQ_RIGHT_RING:
            return " (right hand)";
        case EQ_AMULET:
            return " (around neck)";
        default:
            return " (worn)";
        }
    }
    // Reached only when no equipment slot holds the item, so a wielded item that is also quivered
    // is reported as wielded.
    if (item.link == quivered)
        return " (quivered)";
    return "";
}

// The article of a level: one item takes "a"/"an" at the indefinite and
// inventory levels, several items only the definite and possessive words.
static const char* article_text(name_detail_level descrip, bool several, bool vowel)
{
    switch (descrip)
    {
    case DESC_CAP_THE:
        return "The ";
    case DESC_NOCAP_THE:
        return "the ";
    case DESC_CAP_YOUR:
        return "Your ";
    case DESC_NOCAP_YOUR:
        return "your ";
    case DESC_NOCAP_ITS:
        return "its ";
    case DESC_CAP_A:
        if (several)
            return "";
        return vowel ? "An " : "A ";
    case DESC_NOCAP_A:
    case DESC_INVENTORY_EQUIP:
    case DESC_INVENTORY:
        if (several)
            return "";
        return vowel ? "an " : "a ";
    // Levels without an article end here, among them DESC_PLAIN, which item_name uses to drop the
    // article.
    default:
        return "";
    }
}

// The default also covers states in which nothing was tried, so the caller checks type_was_tried
// first.
static const char* tried_note(const item_record& item)
{
    switch (item_type_ident_state(item))
    {
    case IDSTATE_TRIED_BY_MONSTER:
        return "tried by monster";
    case IDSTATE_TRIED_ON_ITEM:
        return "tried on item";
    default:
        return "tried";
    }
}

std::string item_name(const item_record& item, name_detail_level descrip, bool terse, bool ident,
                      bool with_inscription, bool quantity_in_words, uint32_t ignore_flags)
{
    // Arena messages carry no curse, enchantment or appearance words.
    if (yorel_state.arena)
        ignore_flags |= ISFLAG_CURSE_KNOWN | ISFLAG_PLUSES_KNOWN | ISFLAG_COSMETIC_MASK;

    if (descrip == DESC_EMPTY)
        return "";

    // The body is made from the level the caller asked for, before the steps below change it. Its
    // first letter then chooses between "a" and "an".
    const std::string body = item_name_base(item, descrip, terse, ident, ignore_flags);
    const bool vowel = !body.empty() && is_vowel(body[0]);
    std::string name;

    // Only an item in the pack has a letter: slot text reads like "a - ", or "a) " in the short
    // form. Anything else falls back to "A" or "An" and, no longer being at an inventory level,
    // gets no equipment words.
    if (descrip == DESC_INVENTORY_EQUIP || descrip == DESC_INVENTORY)
    {
        if (is_in_pack(item))
        {
            name += index_to_letter(item.link);
            name += terse ? ") " : " - ";
        }
        else
            descrip = DESC_CAP_A;
    }

    const bool type_known = ident || type_is_identified(item);
    if (item.base_type == OBJ_BOOKS && type_known && book_is_named(item)
        && descrip != DESC_DATABASE_NAME)
    {
        descrip = DESC_PLAIN;
    }
    // Besides the article, this drops the equipment words, because DESC_INVENTORY_EQUIP is gone by
    // the time they are tested. A count is still written.
    if (terse && descrip != DESC_DATABASE_NAME)
        descrip = DESC_PLAIN;
    descrip = corpse_article_level(item, descrip);

    if (item_is_unique_thing(item, ident))
    {
        if (descrip < DESC_BASE_NAME && descrip != DESC_PLAIN)
        {
            const bool capital =
                descrip == DESC_CAP_THE || descrip == DESC_CAP_A || descrip == DESC_CAP_YOUR;
            name += capital ? "The " : "the ";
        }
    }
    else
    {
        const bool several = item.quantity > 1;
        name += article_text(descrip, several, vowel);
        // With three items, DESC_NOCAP_THE gives "the 3 " and DESC_NOCAP_A gives "3 ", as
        // article_text returns nothing for several.
        if (several && descrip != DESC_BASE_NAME && descrip != DESC_KIND_NAME
            && descrip != DESC_DATABASE_NAME)
        {
            name +=
                quantity_in_words ? number_in_words(item.quantity) : std::to_string(item.quantity);
            name += ' ';
        }
    }

    name += body;

    bool equipped = false;
    if (descrip == DESC_INVENTORY_EQUIP && item_is_equipped(item, true))
    {
        equipped = true;
        name += equipment_suffix(item);
    }

    if (descrip != DESC_BASE_NAME)
    {
        // Being equipped counts only where the suffix was written above. An item that was tried
        // and is inscribed "keep" ends in " {tried, keep}"; with the inscription turned off it
        // ends in " {tried}".
        const bool tried = !ident && !equipped && type_was_tried(item);
        if (with_inscription && !item.inscription.empty())
        {
            name += " {";
            if (tried)
                name += std::string(tried_note(item)) + ", ";
            name += item.inscription + "}";
        }
        else if (tried)
            name += std::string(" {") + tried_note(item) + "}";
    }
    return name;
}

std::string item_name_with_quantity(const item_record& item, int quantity,
                                    name_detail_level descrip, bool terse)
{
    item_record copy = item;
    // The quantity has to fit in 16 bits. The copy keeps the slot and flags, so letter and
    // equipment words come out as for the real stack, while a quantity of 1 brings back "a" or
    // "an".
    copy.quantity = static_cast<int16_t>(quantity);
    return item_name(copy, descrip, terse, false, true, false, 0);
}

bool item_name_less(const item_record& a, const item_record& b)
{
    // Both names are built afresh for each comparison, without inscriptions, so a player's notes
    // do not affect the order.
    const std::string na = item_name(a, DESC_PLAIN, false, false, false, false, 0);
    const std::string nb = item_name(b, DESC_PLAIN, false, false, false, false, 0);
    // Comparing as unsigned char puts bytes above 127 after ASCII whether or not plain char is
    // signed. Equal names give false both ways, as a sort requires.
    return std::lexicographical_compare(
        na.begin(), na.end(), nb.begin(), nb.end(),
        [](char x, char y)
        { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}
