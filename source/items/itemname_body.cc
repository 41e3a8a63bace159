// The name body: the knowledge conditions that every class shares, the
// bodies of weapons, missiles and armour, and the common ending (plural,
// class suffixes and the diagnostic for a body too short to be a name).
#include "items/itemname_body.h"

#include <iterator>

#include "config/options.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/artefact_names.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_body_other.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/actor.h"

// Turns an item into the body of its name. item_name_base first works out one name_knowledge from
// the item, the level and the caller's flags, then picks the writer for the item's class, which
// appends its words to a shared stream. The writers take item and knowledge as const and decide
// only by them, the options and look-ups on the item. Pluralising, the class suffix and the
// diagnostic follow in that order, each working on the text left by the one before.
REVISION("$Rev: 10470 $");

name_knowledge item_name_knowledge(const item_record& item, name_detail_level descrip, bool terse,
                                   bool ident, uint32_t ignore_flags)
{
    name_knowledge k;
    k.terse = terse;
    k.ignore_flags = ignore_flags;
    // `ident` counts as full knowledge here and for curse and pluses below, but a bit in
    // ignore_flags still hides its part even then.
    k.type_known = ident || type_is_identified(item);
    k.database_form = descrip == DESC_DATABASE_NAME;
    // An unidentified item looked up in the database is named by its bare class noun, such as
    // "wand", so the key does not reveal the kind.
    k.base_form = descrip == DESC_BASE_NAME || (k.database_form && !k.type_known);
    k.kind_form = descrip == DESC_KIND_NAME;
    // Base, kind and database names carry no curse, pluses, ego or appearance, and item_name_base
    // leaves them singular.
    k.details_allowed = !k.base_form && !k.kind_form && !k.database_form;
    k.curse_shown = k.details_allowed && !(ignore_flags & ISFLAG_CURSE_KNOWN)
                    && (ident || has_ident_flags(item, ISFLAG_CURSE_KNOWN));
    k.pluses_shown = k.details_allowed && !(ignore_flags & ISFLAG_PLUSES_KNOWN)
                     && (ident || has_ident_flags(item, ISFLAG_PLUSES_KNOWN));
    k.ego_shown = k.details_allowed && !(ignore_flags & ISFLAG_TYPE_KNOWN) && k.type_known;
    // Appearance words stand in for unknown pluses: once the numbers are shown, "glowing" or
    // "runed" is dropped. One bit of the cosmetic mask in ignore_flags is enough to turn them off.
    k.appearance_shown =
        !k.pluses_shown && !terse && k.details_allowed && !(ignore_flags & ISFLAG_COSMETIC_MASK);
    // This does not look at the level, so a writer that uses it must test base_form and
    // database_form itself.
    k.racial_shown = !(ignore_flags & ISFLAG_RACIAL_MASK);
    return k;
}

void weapon_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    // A sub type outside the table leaves the body empty: the diagnostic
    // then names the numbers.
    if (item.sub_type >= NUM_WEAPONS)
        return;

    // The short form leaves the curse for the end of the name, as " (curse)".
    if (k.curse_shown && !k.terse)
    {
        // "uncursed" needs the option and is left out once pluses are shown or the item is a known
        // artefact.
        if (item_cursed(item))
            os << "cursed ";
        else if (options.show_uncursed && !k.pluses_shown && !(is_artefact(item) && k.type_known))
            os << "uncursed ";
    }

    if (k.pluses_shown)
    {
        // The short form merges equal pluses: 2 and 2 give one number, while 2 and 3 give both
        // with a comma, as the long form does in either case.
        if (k.terse && item.plus == item.plus2)
            write_with_sign(os, item.plus2);
        else
        {
            write_with_sign(os, item.plus);
            os << ',';
            write_with_sign(os, item.plus2);
        }
        os << ' ';
    }

    // An artefact weapon keeps its own name even at the base level.
    if (is_artefact(item) && !k.database_form)
    {
        os << stored_artefact_name(item);
        return;
    }

    if (k.appearance_shown)
    {
        // The look is compared whole, not bit by bit, so at most one of the two words is written.
        const uint32_t look = get_item_desc_flags(item);
        if (look == GLOWING_APPEARANCE && !(k.ignore_flags & GLOWING_APPEARANCE))
            os << "glowing ";
        else if (look == RUNED_APPEARANCE && !(k.ignore_flags & RUNED_APPEARANCE))
            os << "runed ";
    }
    if (!k.base_form && !k.database_form && k.racial_shown)
        os << racial_description_string(item, k.terse);
    // This is the one weapon brand written here as a word before the base name; the others are
    // left to weapon_brand_name after it.
    if (k.ego_shown && !k.terse && weapon_brand_of(item) == SPWPN_VAMPIRICISM)
        os << "vampiric ";
    os << item_base_name(item);
    if (k.ego_shown)
        os << weapon_brand_name(item, k.terse);
    if (k.curse_shown && k.terse && item_cursed(item))
        os << " (curse)";
}

void missile_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    // Some brands are adjectives before the name and others a phrase after it, so the brand is
    // read once and goes through two switches. Brand 1 passes the first in silence and adds " of
    // flame" in the second, or " (flame)" in the short form.
    const int brand = get_ammo_brand(item);

    if (k.ego_shown)
    {
        switch (brand)
        {
        case SPMSL_POISONED:
            os << (k.terse ? "poison " : "poisoned ");
            break;
        case SPMSL_CURARE:
            os << (k.terse ? "curare " : "curare-tipped ");
            break;
        case SPMSL_EXPLODING:
            os << (k.terse ? "explode " : "exploding ");
            break;
        case SPMSL_STEEL:
            os << "steel ";
            break;
        case SPMSL_SILVER:
            os << "silver ";
            break;
        default:
            break;
        }
    }
    if (k.pluses_shown)
    {
        write_with_sign(os, item.plus);
        os << ' ';
    }
    // Missiles show their make whatever the racial bits to ignore say.
    if (!k.base_form && !k.database_form)
        os << racial_description_string(item, k.terse);
    os << missile_type_name(item.sub_type);

    // With the kind unknown, no brand is hinted at, not even a bad one.
    if (!k.ego_shown)
        return;
    switch (brand)
    {
    // Brands already written as adjectives, and the normal one, must be listed here or they would
    // reach the default and be called buggy. A new brand needs a case in this switch whichever
    // side its word goes on.
    case SPMSL_NORMAL:
    case SPMSL_POISONED:
    case SPMSL_CURARE:
    case SPMSL_EXPLODING:
    case SPMSL_STEEL:
    case SPMSL_SILVER:
        break;
    case 1:
        os << (k.terse ? " (flame)" : " of flame");
        break;
    case 2:
        os << (k.terse ? " (frost)" : " of frost");
        break;
    case 5:
        os << (k.terse ? " (return)" : " of returning");
        break;
    case 6:
        os << (k.terse ? " (chaos)" : " of chaos");
        break;
    case 7:
        os << (k.terse ? " (penet)" : " of penetration");
        break;
    case 8:
        os << (k.terse ? " (shadow)" : " of shadows");
        break;
    case 9:
        os << (k.terse ? " (disperse)" : " of dispersal");
        break;
    default:
        os << " (buggy)";
        break;
    }
}

// The words carry their own trailing space so that style 0, the plain one, adds nothing at all.
static const char* helmet_style_word(int style)
{
    static const char* const words[] = {"",        "winged ", "horned ",  "crested ",
                                        "plumed ", "spiked ", "visored ", "golden "};
    if (style < 0 || style >= static_cast<int>(sizeof(words) / sizeof(words[0])))
        return "buggy ";
    return words[style];
}

// The long words follow " of "; the short ones stand alone.
static void write_armour_ego(std::ostringstream& os, const item_record& item, int ego, bool terse)
{
    // Rows are found by the ego's own number, so they must stay in the order of the enumeration;
    // the assertion below checks only how many there are. Ego 2 gives " of fire resistance", or "
    // {rF+}" in the short form.
    struct ego_words
    {
        const char* long_form;
        const char* short_form;
    };
    static const ego_words words[] = {
        {"", ""},
        {"running", " {run}"},
        {"fire resistance", " {rF+}"},
        {"cold resistance", " {rC+}"},
        {"poison resistance", " {rPois}"},
        {"see invisible", " {SInv}"},
        {"darkness", " {darkness}"},
        {"strength", " {Str+3}"},
        {"dexterity", " {Dex+3}"},
        {"intelligence", " {Int+3}"},
        {"ponderousness", " {ponderous}"},
        {"levitation", " {Lev}"},
        {"magic resistance", " {MR}"},
        {"protection", " {AC+3}"},
        {"stealth", " {Stlth+}"},
        {"resistance", " {rC+ rF+}"},
        {"positive energy", " {rN+}"},
        {"the Archmagi", " {Archmagi}"},
        {"preservation", " {rCorr, Cons}"},
        {"reflection", " {rflct}"},
    };
    static_assert(std::size(words) == SPARM_REFLECTION + 1, "one row per armour ego");
    // Preset to the words for an ego outside the table, and replaced only when the number is in
    // range. Running on a naga barding has words of its own and is tested first.
    ego_words w = {"bugginess", " {buggy}"};
    if (ego == SPARM_RUNNING && item.sub_type == ARM_NAGA_BARDING)
        w = {"speedy slithering", " {speed}"};
    else if (ego > SPARM_NORMAL && ego <= SPARM_REFLECTION)
        w = words[ego];
    if (terse)
        os << w.short_form;
    else
        os << " of " << w.long_form;
}

void armour_name_body(std::ostringstream& os, const item_record& item, const name_knowledge& k)
{
    // The body stays empty, so item_name_base appends its diagnostic with the numbers.
    if (item.sub_type >= NUM_ARMOURS)
        return;

    // Unlike weapons, artefact armour is not spared the "uncursed".
    if (k.curse_shown && !k.terse)
    {
        if (item_cursed(item))
            os << "cursed ";
        else if (options.show_uncursed && !k.pluses_shown)
            os << "uncursed ";
    }
    if (k.pluses_shown)
    {
        write_with_sign(os, item.plus);
        os << ' ';
    }
    // Written after the pluses and before the artefact test, so it stands at every level and also
    // before an artefact's own name.
    if (item.sub_type == ARM_GLOVES || item.sub_type == ARM_BOOTS)
        os << "pair of ";

    // At the base level armour falls through to its ordinary base name here, where an artefact
    // weapon keeps its own.
    if (is_random_artefact(item) && !k.base_form && !k.database_form)
    {
        os << stored_artefact_name(item);
        return;
    }

    if (k.appearance_shown)
    {
        const uint32_t look = get_item_desc_flags(item);
        if (!(k.ignore_flags & look))
        {
            if (look == GLOWING_APPEARANCE)
                os << "glowing ";
            else if (look == RUNED_APPEARANCE)
                os << "runed ";
            else if (look == SHINY_APPEARANCE)
            {
                // The shiny look is worded by material: cloth-like pieces and helmets that are not
                // plain are embroidered, leather and skins dyed, and the rest stay shiny.
                const int sub = item.sub_type;
                if (sub == ARM_ROBE || sub == ARM_CLOAK || sub == ARM_GLOVES || sub == ARM_BOOTS
                    || (get_armour_slot(item) == EQ_HELMET && !is_plain_helmet(item)))
                    os << "embroidered ";
                else if (sub == ARM_LEATHER_ARMOUR || sub == ARM_ANIMAL_SKIN)
                    os << "dyed ";
                else
                    os << "shiny ";
            }
        }
    }
    // As with missiles, racial_shown is not consulted here.
    if (!k.base_form && !k.database_form)
    {
        os << racial_description_string(item, k.terse);
        if (is_plain_helmet(item))
            os << helmet_style_word(get_helmet_desc(item));
    }
    os << item_base_name(item);

    const int ego = get_armour_ego_type(item);
    // SPARM_NORMAL must be kept out, because write_armour_ego would call it bugginess.
    if (k.ego_shown && ego != SPARM_NORMAL)
        write_armour_ego(os, item, ego, k.terse);
    if (k.curse_shown && k.terse && item_cursed(item))
        os << " (curse)";
}

std::string item_name_base(const item_record& item, name_detail_level descrip, bool terse,
                           bool ident, uint32_t ignore_flags)
{
    const name_knowledge k = item_name_knowledge(item, descrip, terse, ident, ignore_flags);
    std::ostringstream os;

    // The cast lets the switch use plain numbers such as 16 beside the named classes.
    switch (static_cast<int>(item.base_type))
    {
    case OBJ_WEAPONS:
        weapon_name_body(os, item, k);
        break;
    case OBJ_MISSILES:
        missile_name_body(os, item, k);
        break;
    case OBJ_ARMOUR:
        armour_name_body(os, item, k);
        break;
    case OBJ_WANDS:
        wand_name_body(os, item, k);
        break;
    case OBJ_FOOD:
        food_name_body(os, item, k);
        break;
    case OBJ_SCROLLS:
        scroll_name_body(os, item, k);
        break;
    case OBJ_JEWELLERY:
        jewellery_name_body(os, item, k);
        break;
    case OBJ_POTIONS:
        potion_name_body(os, item, k);
        break;
    case OBJ_BOOKS:
        book_name_body(os, item, k);
        break;
    case OBJ_STAVES:
        staff_name_body(os, item, k);
        break;
    case OBJ_ORBS:
        os << "Ziv or Aru";
        break;
    case OBJ_MISCELLANY:
        misc_name_body(os, item, k);
        break;
    case OBJ_CORPSES:
        corpse_name_body(os, item, k);
        break;
    case OBJ_GOLD:
        os << "gold piece";
        break;
    // Writes nothing, so the result is the diagnostic alone, without the "!" of the default case.
    case 16:
        break;
    default:
        os << '!';
        break; // the unused classes 5 and 9, and no class
    }

    std::string body = os.str();
    // A body too short to be a name is not pluralised: the diagnostic below
    // must follow the body as it was written ("!", or nothing).
    if (k.details_allowed && item.quantity > 1 && body.length() >= 3)
        body = pluralise(body, standard_plural_qualifiers);
    // Added after pluralising, so the bracketed text is never taken for the noun.
    body += class_name_suffix(item, k);

    // The suffix counts towards the length. An item of class 5 reaches this as "!" and becomes
    // "!bad item (cl:5,ty:...". An unknown food, whose table word is empty, gets the diagnostic
    // alone.
    if (body.length() < 3)
    {
        body += make_stringf("bad item (cl:%d,ty:%d,pl:%d,pl2:%d,sp:%d,qu:%d)",
                             static_cast<int>(item.base_type), item.sub_type, item.plus, item.plus2,
                             item.special, item.quantity);
    }
    return body;
}
