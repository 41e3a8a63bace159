/*
 * Composes the name or the unidentified look of an artefact. artefact_name takes fixed and
 * unrandom artefacts from their tables; for random ones it builds a database key, seeds the
 * generator from the item and composes under that seed, so the text need not be saved to come out
 * again. Every random draw on that path is therefore part of the result: adding, dropping or
 * reordering one changes the names of items already in play. Strings kept in the item's props take
 * precedence, but only for callers of stored_artefact_name.
 */
#include "items/artefact_names.h"

#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/artefact_assert.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "items/randname.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_words.h"
#include "textdb/database.h"
#include "world/place.h"

REVISION("$Rev: 10441 $");

// A database name longer than this is drawn again.
static constexpr size_t MAX_DATABASE_NAME_LENGTH = 25;
static constexpr int MAX_NAME_DRAWS = 100;
// Draws of a god for "@god_name@"; the chaos god takes any gift, so the
// bound is never reached in practice.
static constexpr int MAX_GOD_DRAWS = 1000;

// These words double as database keys, so rewording one makes its lookups miss. Names share one
// "jewellery" key, while looks are drawn apart for rings and amulets.
std::string artefact_kind_word(const item_record& item, bool appearance)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return "weapon";
    case OBJ_ARMOUR:
        return "armour";
    case OBJ_JEWELLERY:
        if (!appearance)
            return "jewellery";
        return jewellery_is_amulet(item) ? "amulet" : "ring";
    case OBJ_BOOKS:
        return "book";
    default:
        return "artefact";
    }
}

// The result of the origin check is ignored: god stays 0 unless the call writes to it.
static int gift_god(const item_record& item)
{
    int god = 0;
    origin_is_god_gift(item, &god);
    return god;
}

// ---------------------------------------------------------------------------
// Placeholders.

static std::string random_branch_name()
{
    if (one_chance_in(5))
    {
        // The doubled cases are weights out of 8: the Abyss comes up in 1/5 * 2/8 = 1/20 of calls,
        // the Labyrinth in 1/40.
        switch (random2(8))
        {
        case 0:
        case 1:
            return "the Abyss";
        case 2:
        case 3:
            return "Pandemonium";
        case 4:
        case 5:
            return "the Realm of Zot";
        case 6:
            return "the Labyrinth";
        default:
            return "the Portal Chambers";
        }
    }
    return place_name(get_packed_place(random2(18), 1, 0), true, false);
}

static int random_gift_god(const item_record& item)
{
    int god = GOD_XOM;
    for (int i = 0; i < MAX_GOD_DRAWS; ++i)
    {
        // Gives 1 to NUM_GODS - 1, so 0 is never offered.
        god = random2(NUM_GODS - 1) + 1;
        if (artefact_gift_acceptable(god, item, true))
            return god;
    }
    return GOD_XOM;
}

// Replacements run in a fixed order because earlier ones may insert placeholders that later ones
// fill. Each placeholder is drawn once per call, so repeats of it in a text get the same words.
std::string replace_artefact_name_placeholders(std::string text, const item_record& item)
{
    const int god = gift_god(item);

    const bool death = text.find("@player_death@") != std::string::npos;
    const bool doom = text.find("@player_doom@") != std::string::npos;
    if (death || doom)
    {
        if (god_judges(god))
        {
            // A god's short name draws nothing; the one draw is the esteem.
            const std::string esteem = lookup_random_name("divine_esteem");
            // The whole text is replaced, not just the placeholder, so anything else the entry
            // said is lost.
            text = "of " + god_display_name(god, false) + "'s " + esteem;
        }
        else
        {
            // The inserted "@player_name@" is filled in further down, so this must stay ahead of
            // that step. The killer word is joined without a blank; any separator has to come from
            // its entry.
            if (death)
                text = replace_all(text, "@player_death@",
                                   "@player_name@" + lookup_random_name("killer_name"));
            if (doom)
                text = replace_all(text, "@player_doom@",
                                   "@player_name@'s " + lookup_random_name("death_or_doom"));
        }
    }

    text = replace_all(text, "@player_name@", you.your_name);
    text =
        replace_all(text, "@player_species@", species_display_name(you.species, 1, false, false));

    if (text.find("@branch_name@") != std::string::npos)
    {
        const std::string branch = random_branch_name();
        if (!branch.empty())
            text = replace_all(text, "@branch_name@", branch);
    }

    // The coin is flipped even when the text has no "@xom_name@". Moving it under a condition
    // would shift every later draw made under the item's seed.
    const std::string xom = god_display_name(GOD_XOM, coinflip());
    text = replace_all(text, "@xom_name@", xom);

    if (text.find("@god_name@") != std::string::npos)
    {
        // A gift names its giver without a draw; other items get a random god that would accept
        // them.
        const int named = god != GOD_NO_GOD ? god : random_gift_god(item);
        text = replace_all(text, "@god_name@", god_display_name(named, false));
    }

    // Runs last so that it also catches inserted names: "Boris's" becomes "Boris'".
    return replace_all(text, "s's", "s'");
}

// ---------------------------------------------------------------------------
// Composing.

static std::string compose_appearance(const item_record& item, const std::string& key)
{
    std::string text = lookup_random_name(key, " appearance");
    if (text.empty())
        text = lookup_random_name("general appearance");
    if (text.empty())
        text = "non-descript";
    return text + " " + item_base_name(item);
}

static std::string compose_name(const item_record& item, const std::string& key, int god)
{
    // Books match neither branch, so they take no draw here and always get a made-up word.
    bool use_database = false;
    if (item.base_type == OBJ_WEAPONS || item.base_type == OBJ_ARMOUR)
        use_database = coinflip();
    else if (item.base_type == OBJ_JEWELLERY)
        use_database = one_chance_in(5);

    std::string result = item_base_name(item);
    if (!use_database)
    {
        const std::string word = make_random_name(random_u32(), false);
        if (one_chance_in(3))
            return result + " of " + word;
        return result + " \"" + word + "\"";
    }

    result += " ";
    std::string text;
    // The limit is checked after placeholders are filled and leaves out the base name: 25
    // characters pass, 26 are drawn again. If all the draws are too long, the last is used anyway.
    // An empty text passes at once and ends as "of Bugginess".
    for (int i = 0; i < MAX_NAME_DRAWS; ++i)
    {
        text = lookup_random_name(key);
        if (text.empty() && god != GOD_NO_GOD)
            text = lookup_random_name(god_display_name(god, false));
        if (text.empty())
            text = lookup_random_name(artefact_kind_word(item, false));
        text = replace_artefact_name_placeholders(text, item);
        if (text.length() <= MAX_DATABASE_NAME_LENGTH)
            break;
    }
    return result + (text.empty() ? "of Bugginess" : text);
}

std::string artefact_name(const item_record& item, bool appearance)
{
    ARTEFACT_ASSERT(is_artefact(item), "is_artefact(item)");
    ARTEFACT_ASSERT(item.base_type == OBJ_WEAPONS || item.base_type == OBJ_ARMOUR
                        || item.base_type == OBJ_JEWELLERY || item.base_type == OBJ_BOOKS,
                    "item.base_type == OBJ_WEAPONS || item.base_type == OBJ_ARMOUR || "
                    "item.base_type == OBJ_JEWELLERY || item.base_type == OBJ_BOOKS");
    const bool identified = type_is_identified(item);

    // For table artefacts identification alone picks between name and look; `appearance` matters
    // only for random ones.
    if (is_fixed_artefact(item))
    {
        const fixed_artefact_entry* row = fixed_artefact_row(item.special);
        if (!row)
            return identified ? "Unnamed Artefact" : "buggy fixedart";
        return identified ? row->name : row->unid_name;
    }
    if (is_unrandom_artefact(item))
    {
        const unrandart_entry& row = unrandart_row_of_item(item);
        return identified ? row.name : row.unid_name;
    }

    const int god = gift_god(item);
    std::string key;
    // A gift's key puts the god before the kind, as in "<god> weapon". If that finds nothing,
    // compose_name tries the god alone, then the kind alone.
    if (!appearance && god >= 1 && god < NUM_GODS)
        key = god_display_name(god, false) + " ";
    key += artefact_kind_word(item, appearance);

    // Saving and restoring keeps naming from disturbing the game's own random sequence. A return
    // added between the two would leave the generator running on the item's seed.
    save_rng_state();
    seed_random(artefact_seed(item));
    const std::string result =
        appearance ? compose_appearance(item, key) : compose_name(item, key, god);
    restore_rng_state();
    return result;
}

// Nothing is written back, so an item without a stored string is composed anew on each call.
std::string stored_artefact_name(const item_record& item)
{
    ARTEFACT_ASSERT(is_artefact(item), "is_artefact( item )");
    const char* key = type_is_identified(item) ? RANDART_NAME_KEY : RANDART_APPEAR_KEY;
    if (item.props.exists(key))
        return item.props[key].get_string();
    return artefact_name(item, false);
}

// artefact_name never reads this string; it shows through stored_artefact_name once the type is
// identified.
void artefact_set_name(item_record& item, const std::string& name)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    ARTEFACT_ASSERT(!name.empty(), "!name.empty()");
    item.props[RANDART_NAME_KEY] = name;
}

void artefact_set_appearance(item_record& item, const std::string& appear)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    ARTEFACT_ASSERT(!appear.empty(), "!appear.empty()");
    item.props[RANDART_APPEAR_KEY] = appear;
}
