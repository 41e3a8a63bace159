/*
 * Finds out what a database key names by trying a god, then a monster, then an item or spell, and
 * adds to the key's database text what that subject calls for. describe_key gathers title, text,
 * quotation and footer in one record and prints it, but a monster is handed to its own screen and
 * the gathered text is dropped. Item statistics and spell locations are worked out on a real item
 * record, so a slot of the level's item array is borrowed for them and released before the screen
 * is shown.
 */
#include "help/describe_key.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/join_strings.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe_armour.h"
#include "help/describe_item_text.h"
#include "help/describe_monster.h"
#include "help/describe_print.h"
#include "help/describe_weapons.h"
#include "items/identify.h"
#include "items/item_name_search.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemname.h"
#include "items/items.h"
#include "items/spellbooks.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "religion/god_texts.h"
#include "textdb/database.h"
#include "world/env.h"

REVISION("$Rev: 10800 $");

// Rods are the staff kinds 13 to 23; the spell table has eight slots.
constexpr int FIRST_ROD = 13;
constexpr int LAST_ROD = 23;
constexpr int BOOK_SLOTS = 8;
constexpr int FIXED_BOOKS = 45;
// The one missile kind that gets no note about ammunition loss.
constexpr int THROWING_NET = 8;
// The item names that the wizard lookup takes.
constexpr size_t MAX_ITEM_NAME = 79;

void spell_unavailable_note(std::string& description, const std::string& name)
{
    // The lookup takes the exact name, which is why append_spell_location passes the found spell's
    // own name and not the text it searched for.
    const spell_type spell = spell_by_name(name, false);
    if (spell == SPELL_NO_SPELL)
        return;
    const unsigned flags = spell_flags_of(spell);
    // The first flag that matches decides, so a spell both in development and kept for monsters
    // gets only the development note.
    if (flags & SPFLAG_IN_DEVELOPMENT)
        description += "$This spell is still being developed, and is only available via the &Z "
                       "wizard command.";
    else if (flags & SPFLAG_TESTING)
        description += "$This is a testing spell, only available via the &Z wizard command.";
    else if (flags & SPFLAG_MONSTER_ONLY)
        description += "$This is a monster-only spell, only available via the &Z wizard command.";
    else if (flags & SPFLAG_CARD_EFFECT)
        description += "$This is a card-effect spell, unavailable in ordinary spellbooks.";
    else
        description += "$Odd, this spell can't be found anywhere.  Please file a bug report.";

    // The card-effect flag is left out of this mask: such a spell's entry isn't treated as out of
    // place outside wizard mode.
    if (!you.wizard && (flags & (SPFLAG_IN_DEVELOPMENT | SPFLAG_TESTING | SPFLAG_MONSTER_ONLY)))
        description += "$$You aren't in wizard mode, so you shouldn't be seeing this entry.  "
                       "Please file a bug report.";
}

// One entry per line.
static std::string one_per_line(const std::vector<std::string>& names)
{
    // The break stands between the names only; none follows the last one.
    return join_string_list(names.begin(), names.end(), "$", "$");
}

// When no spell is found it returns before touching the text or the scratch item, and
// append_item_statistics relies on that to list the spells of the book it has just found there. On
// success the scratch item is left as the last rod kind tried.
bool append_spell_location(std::string& description, item_record& scratch, const std::string& name)
{
    const spell_type spell = spell_by_name(name, true);
    if (spell == SPELL_NO_SPELL)
        return false;

    std::vector<std::string> schools;
    for (int bit = 0; bit < 13; ++bit)
        if (spell_has_school(spell, 1 << bit))
            schools.push_back(school_name(1 << bit));
    description += "$Type:       ";
    description += schools.empty() ? std::string("None")
                                   : join_string_list(schools.begin(), schools.end(), "/", "/");
    description += "$Level:      " + std::to_string(spell_level_of(spell));

    // Set once for all the names below; after this only the class and the kind of the record
    // change from one book or rod to the next.
    set_item_ident_flags(scratch, 15);
    scratch.base_type = OBJ_BOOKS;
    std::vector<std::string> books;
    for (int book = 0; book < FIXED_BOOKS; ++book)
        for (int slot = 0; slot < BOOK_SLOTS; ++slot)
            if (book_spell_at(book, slot) == spell)
            {
                scratch.sub_type = static_cast<uint8_t>(book);
                books.push_back(item_name(scratch, DESC_PLAIN));
            }

    scratch.base_type = OBJ_STAVES;
    std::vector<std::string> rods;
    for (int rod = FIRST_ROD; rod <= LAST_ROD; ++rod)
    {
        scratch.sub_type = static_cast<uint8_t>(rod);
        // A book's kind is itself the number of its spell list, but a rod's list has to be looked
        // up from the record, so sub_type must be set first.
        const int list = item_spellbook_index(scratch);
        for (int slot = 0; slot < BOOK_SLOTS; ++slot)
            if (book_spell_at(list, slot) == spell)
                rods.push_back(item_name(scratch, DESC_PLAIN));
    }

    // The rods' heading depends on whether books came before it. Two books and one rod give
    // "following books:" and then "... and the following rod:"; without books the rods get a full
    // sentence of their own.
    if (!books.empty())
    {
        description += "$$This spell can be found in the following book";
        description += books.size() > 1 ? "s:$" : ":$";
        description += one_per_line(books);
        if (!rods.empty())
        {
            description += "$$... and the following rod";
            description += rods.size() > 1 ? "s:$" : ":$";
            description += one_per_line(rods);
        }
    }
    else if (!rods.empty())
    {
        description += "$$This spell can be found in the following rod";
        description += rods.size() > 1 ? "s:$" : ":$";
        description += one_per_line(rods);
    }
    else
    {
        // Nothing holds it (card effects; in wizard mode the spells still
        // being developed, tested or kept for monsters): say why instead of
        // an empty location heading.
        spell_unavailable_note(description, spell_name_of(spell));
    }
    return true;
}

// The god part: the text, the powers, what the god likes and dislikes.
static bool describe_god_key(const std::string& key, std::string& text, std::string& suffix)
{
    const god_type god = find_god_by_name(key, true);
    // Leaves text and suffix as they were, so describe_key can go on to the monster and item
    // parts.
    if (god == GOD_NO_GOD)
        return false;
    if (god_is_good(god))
        suffix = "$$" + god_display_name(god, false)
                 + " won't accept worship from undead or evil beings.";
    const std::string powers = god_powers_description(god);
    if (!powers.empty())
        text += "\n" + powers;
    text += "\n" + god_likes_text(god, false);
    const std::string dislikes = god_dislikes_text(god);
    if (!dislikes.empty())
        text += "\n\n" + dislikes;
    return true;
}

// The monster part: the full monster screen, which waits by itself.
static bool describe_monster_key(const std::string& key)
{
    std::string name = key;
    const int type = monster_type_by_name(name, true);
    // These kinds count as no monster here, and their keys go on to the item part with the
    // database text.
    if (type == MONS_PROGRAM_BUG || type == MONS_PLAYER_GHOST || type == MONS_PLAYER_GHOST + 1)
        return false;
    // A local record that is never placed on the level; only the fields set below are filled in
    // for the screen.
    monsters mon;
    mon.type = type;
    mon.base_monster =
        mons_type_is_draconian(type) && type >= 313 && type <= 320 ? type : MONS_PROGRAM_BUG;
    // Forcing the monster to be seen keeps a mimic from being described as the item it pretends to
    // be.
    describe_monster_screen(mon, true);
    return true;
}

// The item and spell part, on a scratch record of the level's items.
static void append_item_statistics(const std::string& key, const std::string& kind_word,
                                   std::string& text)
{
    // Without a free slot the statistics are simply left out and the database text still appears.
    // Once a slot is taken, every path must reach the release at the end, so don't add a return in
    // between.
    const int slot = get_item_slot(50);
    if (slot == NON_ITEM)
        return;
    item_record& scratch = mitm[slot];
    if (kind_word == "item" || kind_word == "spell")
    {
        const std::string name = key.substr(0, MAX_ITEM_NAME);
        // The classes are tried in turn and the first that knows the name wins. The searches write
        // into scratch, so each statistics call must directly follow the search that succeeded.
        if (find_item_kind_by_name(scratch, name, OBJ_WEAPONS))
        {
            append_attack_stats(text, scratch);
            text += "$";
        }
        else if (find_item_kind_by_name(scratch, name, OBJ_ARMOUR))
        {
            append_defence_stats(text, scratch);
            text += "$";
        }
        else if (find_item_kind_by_name(scratch, name, OBJ_MISSILES))
        {
            if (scratch.sub_type != THROWING_NET)
            {
                append_ammo_loss_note(text);
                text += "$";
            }
        }
        else if (kind_word == "item" && !find_item_kind_by_name(scratch, name, OBJ_BOOKS)
                 && !find_item_kind_by_name(scratch, name, OBJ_STAVES))
        {
            // Reached by an item that is no weapon, armour, missile, book or staff. The note adds
            // nothing unless the key is also the exact name of a spell.
            spell_unavailable_note(text, key);
        }
        else if (!append_spell_location(text, scratch, key))
            book_spell_list_text(text, scratch);
    }
    // The record may hold a failed attempt's class with no link anywhere.
    destroy_item(slot, true);
    // Comes after destroy_item and also runs for kind words that never used the record, as the
    // slot is taken before the word is looked at.
    reset_item_slot(slot);
}

bool describe_key(std::string key, const std::string& kind_word, std::string& footer)
{
    description_parts record;
    const std::string quote = lookup_quote(key);
    // An ability that shares its name with a spell has its own entry under
    // the name followed by "ability", as the ability screen asks it.
    std::string text = kind_word == "ability" ? lookup_long_description(key + "ability") : "";
    if (text.empty())
        text = lookup_long_description(key);
    // A screen that reports no width counts as 80 columns, and a wider one is held to 80. The
    // footer is wrapped one short of that: at 79 on a screen of 120 columns, at 59 on one of 60.
    const int columns = screen_columns() > 0 ? screen_columns() : 80;
    const int width = std::min(80, columns);

    // The key alone decides whether this is a god or a monster; kind_word matters only for
    // abilities, items and spells.
    if (!describe_god_key(key, text, record.suffix))
    {
        // The monster screen has already been shown and has waited, so the footer is left
        // unwrapped and the record unused.
        if (describe_monster_key(key))
            return false;
        append_item_statistics(key, kind_word, text);
    }

    record.body << text;
    record.title = key;
    // An empty key has no first letter to change. The cast to unsigned char is needed because
    // toupper is undefined for negative values, which a plain char may hold.
    if (!record.title.empty())
        record.title[0] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(record.title[0])));
    // Wraps the caller's string itself, so it must come before the copy into the record.
    linebreak_tagged_string(footer, width - 1);
    record.footer = footer;
    record.quote = quote;
    show_description(record);
    return true;
}
