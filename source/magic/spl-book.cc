/*
 * Keeps the player's record of spells and books already seen, finds how rare each spell is among
 * the ordinary fixed books, and decides whether the player can use a spell, read a book or learn
 * something from it. The seen marks and the player tests work on the global you. The rarity lookup
 * reads a table filled by one pass over the fixed books, which also ends the program if a book
 * holds a forbidden spell. That pass runs on demand if a lookup comes first.
 */
#include "magic/spl-book.h"

#include "foundation/debug.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/spell_table.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"

REVISION("$Rev: 10470 $");

// In a book of this sub-type, plus holds the spell level, 1 to 9.
constexpr int BOOK_RANDART_LEVEL = 45;

void mark_had_book(const item_record& book)
{
    ASSERT(book.base_type == OBJ_BOOKS);
    // These two sub-types leave before their slots are read as spells, and are never marked as
    // seen.
    if (book.sub_type == BOOK_MANUAL || book.sub_type == BOOK_DESTRUCTION)
        return;

    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
    {
        const spell_type spell = book_spells(book, slot);
        // A list read from a file may hold anything.
        if (spell > SPELL_NO_SPELL && spell < NUM_SPELLS)
            you.spells_seen[spell] = true;
    }

    if (book.sub_type == BOOK_RANDART_LEVEL)
    {
        const int level = book.plus;
        ASSERT(level > 0 && level <= 9);
        int god = GOD_NO_GOD;
        // One bit per level: a level 3 book sets 1 << 3, which is 8, so bit 0 stays unused. The
        // gift test runs only when the book was not acquired, and it fills in god before the
        // comparison reads it.
        if (origin_is_acquirement(book) || (origin_is_god_gift(book, &god) && god == GOD_ZOR_UZOD))
            you.attribute[ATTR_RANDOM_BOOK_LEVELS] |= 1 << level;
    }

    // A book carrying its own list is known by its spells, not its sub-type. The check also keeps
    // such books from the range assertion in mark_had_book_type, which a sub-type above
    // MAX_FIXED_BOOK would fail.
    if (!book.props.exists("spell_list"))
        mark_had_book_type(book.sub_type);
}

void mark_had_book_type(int booktype)
{
    ASSERT(booktype >= 0 && booktype <= MAX_FIXED_BOOK);
    // The variants of one book count as one.
    if (booktype <= 2)
        for (int b = 0; b <= 2; ++b)
            you.books_seen[b] = true;
    else if (booktype <= 4)
        you.books_seen[3] = you.books_seen[4] = true;
    else
        you.books_seen[booktype] = true;
}

// The lowest rarity of an ordinary fixed book holding each spell; 255: none.
static unsigned char spell_rarity_table[NUM_SPELLS];
// Until this is set the static table holds zeros, which would read as rarity 0 rather than as no
// book.
static bool spell_rarity_built = false;

// The books of great power (42..44) are left out of the rarity table.
constexpr int LAST_ORDINARY_BOOK = 41;

// Fills rarity, which must have room for NUM_SPELLS entries, with the minimum over the books: a
// spell in books of rarity 12 and 5 ends at 5. Rows past LAST_ORDINARY_BOOK are neither counted
// nor checked for forbidden flags. The row index doubles as the book's sub-type.
void check_spellbook_rows(const spell_type (*rows)[SPELLBOOK_SIZE], int count,
                          unsigned char* rarity)
{
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
        rarity[spell] = 255;

    for (int book = 0; book < count && book <= LAST_ORDINARY_BOOK; ++book)
        for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
        {
            const spell_type spell = rows[book][slot];
            if (spell == SPELL_NO_SPELL)
                continue;
            if (spell_flags_of(spell) & (SPFLAG_MONSTER_ONLY | SPFLAG_TESTING))
            {
                // A temporary item, built only so that the message can name the book.
                item_record item;
                item.base_type = OBJ_BOOKS;
                item.sub_type = static_cast<uint8_t>(book);
                item.quantity = 1;
                end_program(EXIT_DATA_ERROR, false, "Spellbook '%s' contains invalid spell '%s'",
                            item_name(item, DESC_PLAIN, false, true).c_str(), spell_name_of(spell));
            }
            const int book_rare = book_rarity(book);
            if (book_rare < rarity[spell])
                rarity[spell] = static_cast<unsigned char>(book_rare);
        }
}

void check_book_spells()
{
    check_spellbook_rows(spellbook_table, NUMBER_SPELLBOOKS, spell_rarity_table);
    spell_rarity_built = true;
}

// Gives -1 both for a number outside the spell range and for a spell that no ordinary book holds.
int spell_rarity(int spell)
{
    if (spell < 0 || spell >= NUM_SPELLS)
        return -1;
    // Callers that run before start-up (tests, tools) get the table built.
    if (!spell_rarity_built)
        check_book_spells();
    const int rarity = spell_rarity_table[spell];
    return rarity == 255 ? -1 : rarity;
}

bool spell_in_memorised_slots(int spell)
{
    for (int slot = 0; slot < MAX_KNOWN_SPELLS; ++slot)
        if (you.spells[slot] == spell)
            return true;
    return false;
}

bool player_cannot_use_spell(int spell)
{
    if (you.species == SP_DEEP_DWARF && spell == SPELL_REGENERATION)
        return true;

    // The fully undead case falls into the hungry one, so its own list names only the additional
    // spells. The semi-undead list stands alone and does not include Symbol of Torment or the
    // living blood test.
    switch (you.is_undead)
    {
    case US_FULLY_UNDEAD:
        switch (spell)
        {
        case SPELL_SUMMON_HORRIBLE_THINGS:
        case SPELL_REGENERATION:
        case SPELL_PASSWALL:
        case SPELL_ZIDARURAS_INTOXICATION:
            return true;
        default:
            break;
        }
        // Everything a ghoul may not use is forbidden too.
        [[fallthrough]];
    case US_HUNGRY_UNDEAD:
        switch (spell)
        {
        case SPELL_DEATHS_DOOR:
        case SPELL_ZIDARAVES_REVIVIFICATION:
        case SPELL_NECROMUTATION:
        case SPELL_SYMBOL_OF_TORMENT:
            return true;
        default:
            return spell_needs_living_blood(spell);
        }
    case US_SEMI_UNDEAD:
        return spell == SPELL_ZIDARAVES_REVIVIFICATION || spell == SPELL_DEATHS_DOOR
               || spell == SPELL_NECROMUTATION;
    case US_LIVING:
    default:
        return false;
    }
}

bool player_can_read_book(const item_record& item)
{
    if (item.base_type != OBJ_BOOKS || item.props.exists("spell_list"))
        return true;
    // Both skills are needed: 10 in the school with 5 in Spellcasting is not enough.
    const auto skilled = [](int school_skill)
    { return you.skills[school_skill] >= 10 && you.skills[SK_SPELLCASTING] >= 6; };
    switch (item.sub_type)
    {
    case BOOK_ANNIHILATIONS:
        return you.religion == GOD_VIRUVOR || skilled(SK_CONJURATIONS);
    case BOOK_DEMONOLOGY:
        return you.religion == GOD_VIRUVOR || skilled(SK_SUMMONINGS);
    case BOOK_NECRONOMICON:
        return you.religion == GOD_DOVEZIZEZAVIR || skilled(SK_NECROMANCY);
    default:
        return true;
    }
}

// True at the first spell that is within reach and not yet memorised. Reach means both the
// experience level and the free spell levels: a spell needing 3 levels is out of reach with 2
// free.
bool book_has_learnable_spell(const item_record& item)
{
    if (item.base_type != OBJ_BOOKS || item.sub_type == BOOK_MANUAL
        || item.sub_type == BOOK_DESTRUCTION)
    {
        return false;
    }
    const int free_levels = player_spell_levels();
    if (free_levels == 0)
        return false;

    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
    {
        const spell_type spell = book_spells(item, slot);
        if (spell == SPELL_NO_SPELL)
            continue;
        // The first spell out of reach ends the search.
        if (spell_level_of(spell) > you.experience_level
            || spell_levels_to_memorise(spell) > free_levels)
        {
            return false;
        }
        if (!spell_in_memorised_slots(spell))
            return true;
    }
    return false;
}
