// Named artefact books, the spell counts of staves and the books the player
// has had.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/store.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "religion/religion.h"

// Checks how books and staves are read as items: when a book counts as named, which spells an item
// answers slot by slot, what having a book marks on the player, and who may read it or learn from
// it. Items are built by hand, and a spell_list property takes the place of the fixed table row of
// the item's sub type. Many tests write the global player directly, so they clear the fields they
// look at first; the tests on SpellbookPlayerTest also get a reset player before and after. The
// death tests match the text of the failed assertion, so rewording an assertion breaks them.
TEST(SpellBooks, OnlyAnArtefactBookWithTrueIsNamedIsNamed)
{
    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;
    book.props["is_named"].get_bool() = true;
    EXPECT_FALSE(book_is_named(book)); // not an artefact

    book.flags |= ISFLAG_RANDOM_ARTEFACT;
    // The flag and the property are both needed: the property alone failed above, and the flag
    // with a false property fails below.
    EXPECT_TRUE(book_is_named(book));
    book.props["is_named"].get_bool() = false;
    EXPECT_FALSE(book_is_named(book));
    // With the flag still set, a missing property has to read as false.
    book.props.erase("is_named");
    EXPECT_FALSE(book_is_named(book));
}

TEST(SpellBooksDeathTest, AsksOnlyAboutBooks)
{
    item_record wand;
    wand.base_type = OBJ_WANDS;
    wand.quantity = 1;
    EXPECT_DEATH(book_is_named(wand), "book.base_type == OBJ_BOOKS");
}

// The -1 sets "not a staff at all" apart from 0, which a staff without spells such as
// STAFF_WIZARDRY gives further down.
TEST(SpellBooks, StaffSpellCountIsMinusOneForOtherClasses)
{
    item_record potion;
    potion.base_type = OBJ_POTIONS;
    potion.quantity = 1;
    EXPECT_EQ(count_staff_spells(potion, false), -1);
}

TEST(SpellBooks, HavingABookMarksItsTypeAndARandomLevelBooksLevel)
{
    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;

    // The variants of one book count as one.
    const struct
    {
        int type;
        // The full set of flags expected, not just a few of them: having type 2 must set 0, 1 and
        // 2, and nothing from 3 upwards.
        std::vector<int> marked;
    } cases[] = {{0, {0, 1, 2}}, {2, {0, 1, 2}}, {4, {3, 4}}, {20, {20}}, {44, {44}}};
    for (const auto& c : cases)
    {
        // Flags pile up across calls, so without this the marks of one case would fail the next.
        you.books_seen.init(false);
        book.sub_type = c.type;
        mark_had_book(book);
        for (int b = 0; b < NUM_BOOKS; ++b)
            EXPECT_EQ(you.books_seen[b],
                      std::find(c.marked.begin(), c.marked.end(), b) != c.marked.end())
                << c.type << " " << b;
    }

    // The manual and the tome of destruction leave everything alone.
    you.books_seen.init(false);
    // Both types are marked before the flags are looked at, so a flag set by either one shows.
    for (int type : {48, 49})
    {
        book.sub_type = type;
        mark_had_book(book);
    }
    for (int b = 0; b < NUM_BOOKS; ++b)
        EXPECT_FALSE(you.books_seen[b]);

    // A random level book marks its level only when acquired or given by
    // Zor Uzod; its spell list stands for a fixed type.
    item_record random_book = book;
    // The copy still carries sub type 49 from the loop above, so the type has to be set again;
    // plus holds the book's level here.
    random_book.sub_type = 45;
    random_book.plus = 3;
    // The list needs exactly SPELLBOOK_SIZE entries, because book_spells asserts on its size.
    // Zeros read as empty slots.
    StoreVector& list = random_book.props["spell_list"].new_vector(SV_LONG);
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
        list.push_back(YorelStoreValue(static_cast<int32_t>(0)));
    const struct
    {
        // A god's gift is written as the negated god number, so -GOD_ZIN is a gift too, but from a
        // god whose books do not count.
        int orig_monnum;
        bool marked;
    } origins[] = {
        {ORIGIN_ACQUIREMENT, true}, {-GOD_ZOR_UZOD, true}, {-GOD_ZIN, false}, {0, false}};
    for (const auto& o : origins)
    {
        // The attribute gathers one bit for each level, so a bit left from an earlier origin would
        // hide a missing mark.
        you.attribute[ATTR_RANDOM_BOOK_LEVELS] = 0;
        random_book.orig_monnum = o.orig_monnum;
        random_book.orig_place = 1;
        mark_had_book(random_book);
        // Level 3 sets bit 3, so the attribute becomes 8; the other origins leave it at 0.
        EXPECT_EQ(you.attribute[ATTR_RANDOM_BOOK_LEVELS], o.marked ? 1 << 3 : 0) << o.orig_monnum;
    }
    // There is no fixture here to reset the player, so the attribute is put back by hand.
    you.attribute[ATTR_RANDOM_BOOK_LEVELS] = 0;
}

TEST(SpellBooksDeathTest, HadBookChecksItsTypes)
{
    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;
    book.sub_type = 45;
    // One above the highest level allowed, 9.
    book.plus = 10;
    EXPECT_DEATH(mark_had_book(book), "level > 0 && level <= 9");
    // Type 45 lies past the fixed books, so it may go through mark_had_book with an item but not
    // straight to the call by type.
    EXPECT_DEATH(mark_had_book_type(45), "booktype >= 0 && booktype <= MAX_FIXED_BOOK");
    book.base_type = OBJ_WEAPONS;
    // The book still has sub type 45 and level 10, so this message also shows that the class is
    // checked before the level.
    EXPECT_DEATH(mark_had_book(book), "book.base_type == OBJ_BOOKS");
}

namespace
{
// Builds a single item with no flags or properties set here. The sub type is narrowed to a byte,
// so it must lie in 0 to 255.
item_record make(item_class_type cls, int sub)
{
    item_record item;
    item.base_type = cls;
    item.sub_type = static_cast<uint8_t>(sub);
    item.quantity = 1;
    return item;
}

// A random book of the eight spells (0 for an empty slot).
item_record random_book(int sub, const std::vector<int32_t>& spells)
{
    item_record book = make(OBJ_BOOKS, sub);
    // The list gets just as many entries as it is given, with no padding to eight; the two-entry
    // list of the death test below relies on that.
    StoreVector& list = book.props["spell_list"].new_vector(SV_LONG);
    for (int32_t spell : spells)
        list.push_back(YorelStoreValue(spell));
    return book;
}

// This is the sub type that make takes. The row is a different number, so book_spell_at has to be
// asked for 59 and not for 22.
constexpr int ROD_OF_STRIKING = 22; // row 59
} // namespace

TEST(SpellbookTable, EveryRowHoldsItsSpellsFirstLowestLevelFirst)
{
    int spells = 0;
    for (int row = 0; row < NUMBER_SPELLBOOKS; ++row)
    {
        bool ended = false;
        int last_level = 0;
        for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
        {
            const spell_type spell = book_spell_at(row, slot);
            if (spell == SPELL_NO_SPELL)
            {
                // The scan goes on after an empty slot instead of stopping, so that a spell behind
                // a gap is caught by the check on ended.
                ended = true;
                continue;
            }
            ++spells;
            EXPECT_FALSE(ended) << "row " << row << " slot " << slot;
            EXPECT_TRUE(is_valid_spell(spell)) << row;
            // Equal levels may follow each other; a drop does not pass. A row with levels 1, 3, 2
            // would fail at its third slot.
            EXPECT_GE(spell_level_of(spell), last_level) << "row " << row << " slot " << slot;
            last_level = spell_level_of(spell);
        }
        // The random books, Card Effects, the manuals and the tome are empty.
        if (row >= 45 && row <= 49)
            EXPECT_EQ(book_spell_at(row, 0), SPELL_NO_SPELL) << row;
        else
            EXPECT_NE(book_spell_at(row, 0), SPELL_NO_SPELL) << row;
    }
    // The total catches a spell added or lost at the end of a row, which the checks of order and
    // gaps would let through.
    EXPECT_EQ(spells, 303);

    // A few telling rows, end to end.
    const spell_type necronomicon[8] = {SPELL_SYMBOL_OF_TORMENT, SPELL_CONTROL_UNDEAD,
                                        SPELL_SUMMON_WRAITHS,    SPELL_DEATHS_DOOR,
                                        SPELL_NECROMUTATION,     SPELL_DEATH_CHANNEL};
    // Four spells are named and the other four entries are zero, the empty slot, so the comparison
    // also fixes where the row ends.
    const spell_type venom_rod[8] = {SPELL_CURE_POISON, SPELL_VENOM_BOLT, SPELL_POISON_ARROW,
                                     SPELL_POISONOUS_CLOUD};
    const spell_type sky[8] = {SPELL_SUMMON_ELEMENTAL, SPELL_INSULATION,
                               SPELL_AIRSTRIKE,        SPELL_FLIGHT,
                               SPELL_SILENCE,          SPELL_LIGHTNING_BOLT,
                               SPELL_DEFLECT_MISSILES, SPELL_CONJURE_BALL_LIGHTNING};
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
    {
        EXPECT_EQ(book_spell_at(44, slot), necronomicon[slot]) << slot;
        // Rows past the books belong to rods and are reached here by row number, without building
        // an item.
        EXPECT_EQ(book_spell_at(60, slot), venom_rod[slot]) << slot;
        EXPECT_EQ(book_spell_at(26, slot), sky[slot]) << slot;
    }
}

TEST(SpellbookTable, BooksAndRodsAnswerTheirSpells)
{
    item_record rod = make(OBJ_STAVES, ROD_OF_STRIKING);
    ASSERT_TRUE(item_is_rod(rod));
    EXPECT_EQ(book_spells(rod, 0), SPELL_STRIKING);
    for (int slot = 1; slot < SPELLBOOK_SIZE; ++slot)
        EXPECT_FALSE(book_has_spell_at(rod, slot)) << slot;

    // The identification state is shared by all items of the type, so it is saved here and put
    // back below. Only EXPECT checks stand in between; an ASSERT would leave the test before the
    // state is restored.
    const item_type_id_state was = get_type_id_state(OBJ_STAVES, ROD_OF_STRIKING);
    set_type_id_state(OBJ_STAVES, ROD_OF_STRIKING, IDSTATE_UNKNOWN, true);
    EXPECT_EQ(count_staff_spells(rod, false), 1);
    // An unidentified rod gives 0, not -1: it is still a staff, but its spells are not to be told.
    EXPECT_EQ(count_staff_spells(rod, true), 0); // not identified
    set_type_id_state(OBJ_STAVES, ROD_OF_STRIKING, IDSTATE_KNOWN, true);
    EXPECT_EQ(count_staff_spells(rod, true), 1);
    set_type_id_state(OBJ_STAVES, ROD_OF_STRIKING, was, true);

    EXPECT_EQ(count_staff_spells(make(OBJ_STAVES, STAFF_WIZARDRY), false), 0);
    EXPECT_EQ(count_staff_spells(make(OBJ_WEAPONS, 0), false), -1);
    EXPECT_EQ(count_staff_spells(make(OBJ_STAVES, 13), false), 1); // the rod of smiting
    EXPECT_EQ(count_staff_spells(make(OBJ_STAVES, 14), false), 4); // of summoning

    // A spell list wins over the sub type's row.
    const item_record book = random_book(0, {SPELL_FIREBALL, SPELL_BLINK, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(book_spells(book, 0), SPELL_FIREBALL);
    EXPECT_EQ(book_spells(book, 1), SPELL_BLINK);
    // Row 0 has Throw Flame in this slot, as the last line shows, so falling back to the row for
    // an empty list entry would fail here.
    EXPECT_FALSE(book_has_spell_at(book, 2));
    EXPECT_EQ(book_spells(make(OBJ_BOOKS, 0), 2), SPELL_THROW_FLAME);
}

TEST(SpellbookTableDeathTest, BadQueriesFailTheirAssertions)
{
    EXPECT_DEATH(book_spell_at(-1, 0), "sbook_type >= 0");
    // The pattern is a regular expression, so the brackets of the assertion text are escaped.
    // NUMBER_SPELLBOOKS itself is the first row out of range.
    EXPECT_DEATH(book_spell_at(NUMBER_SPELLBOOKS, 0),
                 "sbook_type < static_cast<int>\\(NUMBER_SPELLBOOKS\\)");
    EXPECT_DEATH(book_spells(make(OBJ_WANDS, 0), 0),
                 "book.base_type == OBJ_BOOKS \\|\\| book.base_type == OBJ_STAVES");
    const item_record short_list = random_book(45, {SPELL_BLINK, 0});
    // Slot 0 does hold a spell, yet the query dies: the size of the whole list is checked, not
    // just the slot asked for.
    EXPECT_DEATH(book_spells(short_list, 0), "spells.size\\(\\) == SPELLBOOK_SIZE");
}

TEST(SpellbookTable, SpellRarityIsTheRarestOrdinaryBookHoldingIt)
{
    // Has to run before the first query, as the pass that checks the rows also works out the
    // rarities.
    check_book_spells();
    const struct
    {
        // The smallest number among the ordinary books wins: Bolt of Iron stands in books of 6 and
        // 10 and answers 6. A spell in no ordinary book answers -1.
        int spell, rarity;
    } cases[] = {
        {SPELL_MAGIC_DART, 1},      // books 0..4
        {SPELL_FIREBALL, 3},        // Conjurations, Tempests, Wizardry
        {SPELL_SUMMON_WRAITHS, 18}, // Summonings; the Necronomicon does not count
        {SPELL_FIRE_STORM, -1},     // only in Annihilations
        {SPELL_SMITING, -1},        // only on a rod
        {SPELL_SUMMON_SWARM, -1},   // only on a rod
        {SPELL_PARALYSE, -1},       // in no book
        {SPELL_BOLT_OF_IRON, 6},    // Power 6 beats the Earth's 10
    };
    for (const auto& c : cases)
        EXPECT_EQ(spell_rarity(c.spell), c.rarity) << spell_name_of(c.spell);
}

TEST(SpellbookTableDeathTest, AFixedBookWithAMonsterOrTestingSpellStopsStartUp)
{
    unsigned char rarity[NUM_SPELLS];
    // The bad spell sits in the second row behind a valid one, so the check must get past the
    // first row and the first slot to find it.
    static const spell_type monster_spell[2][SPELLBOOK_SIZE] = {
        {SPELL_MAGIC_DART},
        {SPELL_BLINK, SPELL_PARALYSE},
    };
    // The program is expected to leave with exit code 1, unlike the failed assertions above. The
    // book named in the message comes from the row number, here 1.
    EXPECT_EXIT(check_spellbook_rows(monster_spell, 2, rarity), testing::ExitedWithCode(1),
                "Spellbook 'book of Minor Magic \\[frost\\]' contains invalid spell 'Paralyse'");
    static const spell_type testing_spell[1][SPELLBOOK_SIZE] = {{SPELL_DEBUGGING_RAY}};
    EXPECT_EXIT(check_spellbook_rows(testing_spell, 1, rarity), testing::ExitedWithCode(1),
                "contains invalid spell 'Debugging Ray'");

    // Rows past the ordinary books are not checked.
    static spell_type great_books[44][SPELLBOOK_SIZE] = {};
    great_books[42][0] = SPELL_PARALYSE;
    // Runs in the test's own process and not in a child, so a wrong refusal would end the whole
    // test program.
    check_spellbook_rows(great_books, 44, rarity);
    // The array was never initialised here, so the 255 was written by the call; it stands for a
    // spell found in no checked row.
    EXPECT_EQ(rarity[SPELL_PARALYSE], 255);
}

// Resets the global player on both sides of each test, so that neither earlier tests nor these
// leave species, skills, god or spells behind for the next.
class SpellbookPlayerTest : public testing::Test
{
protected:
    void SetUp() override { reset_player(); }
    void TearDown() override { reset_player(); }
};

TEST_F(SpellbookPlayerTest, ReadingABookMarksItsSpellsSeen)
{
    you.spells_seen.init(false);
    mark_had_book(make(OBJ_BOOKS, 10)); // Surveyances
    // Goes through the whole range of spells, so a spell marked without being in the book fails as
    // well as one left out.
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
    {
        const bool in_book = spell == SPELL_DETECT_SECRET_DOORS || spell == SPELL_DETECT_TRAPS
                             || spell == SPELL_DETECT_ITEMS || spell == SPELL_MAGIC_MAPPING;
        EXPECT_EQ(you.spells_seen[spell], in_book) << spell;
    }

    // A random book's own list, and no had-book flag for its sub type.
    you.books_seen.init(false);
    mark_had_book(random_book(46, {SPELL_AGONY, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(you.spells_seen[SPELL_AGONY]);
    // Type 46 is no fixed book, so its spells are marked while the count of book flags stays at 0.
    EXPECT_EQ(std::count(you.books_seen.begin(), you.books_seen.end(), true), 0);
}

TEST_F(SpellbookPlayerTest, TheUndeadStateForbidsSpells)
{
    const struct
    {
        species_type species;
        // Set apart from the species because both matter: a Deep Dwarf is living and is still
        // refused Regeneration, while a Human is not refused for being alive.
        undead_kind state;
        int spell;
        bool forbidden;
    } cases[] = {
        {SP_GHOUL, US_HUNGRY_UNDEAD, SPELL_STONESKIN, true},
        {SP_GHOUL, US_HUNGRY_UNDEAD, SPELL_NECROMUTATION, true},
        {SP_GHOUL, US_HUNGRY_UNDEAD, SPELL_REGENERATION, false},
        {SP_GHOUL, US_HUNGRY_UNDEAD, SPELL_PASSWALL, false},
        {SP_MUMMY, US_FULLY_UNDEAD, SPELL_STONESKIN, true},
        {SP_MUMMY, US_FULLY_UNDEAD, SPELL_REGENERATION, true},
        {SP_MUMMY, US_FULLY_UNDEAD, SPELL_ZIDARURAS_INTOXICATION, true},
        {SP_MUMMY, US_FULLY_UNDEAD, SPELL_MAGIC_DART, false},
        {SP_VAMPIRE, US_SEMI_UNDEAD, SPELL_REGENERATION, false},
        {SP_VAMPIRE, US_SEMI_UNDEAD, SPELL_STONESKIN, false},
        {SP_VAMPIRE, US_SEMI_UNDEAD, SPELL_DEATHS_DOOR, true},
        {SP_VAMPIRE, US_SEMI_UNDEAD, SPELL_NECROMUTATION, true},
        {SP_VAMPIRE, US_SEMI_UNDEAD, SPELL_ZIDARAVES_REVIVIFICATION, true},
        {SP_DEEP_DWARF, US_LIVING, SPELL_REGENERATION, true},
        {SP_DEEP_DWARF, US_LIVING, SPELL_STONESKIN, false},
        {SP_HUMAN, US_LIVING, SPELL_NECROMUTATION, false},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.is_undead = c.state;
        EXPECT_EQ(player_cannot_use_spell(c.spell), c.forbidden)
            << c.species << " " << spell_name_of(c.spell);
    }
}

TEST_F(SpellbookPlayerTest, TheBooksOfGreatPowerAskForAGodOrForSkill)
{
    const struct
    {
        int book;
        god_type god;
        // Skill opens a book at 10 in its own school together with 6 in Spellcasting. Each is
        // needed by itself: 10 with 5 fails, and so does 9 with 27.
        int school_skill, school, spellcasting;
        bool readable;
    } cases[] = {
        {BOOK_NECRONOMICON, GOD_NO_GOD, SK_NECROMANCY, 10, 6, true},
        {BOOK_NECRONOMICON, GOD_ZIN, SK_NECROMANCY, 10, 6, true},
        {BOOK_NECRONOMICON, GOD_NO_GOD, SK_NECROMANCY, 10, 5, false},
        {BOOK_NECRONOMICON, GOD_NO_GOD, SK_NECROMANCY, 9, 27, false},
        {BOOK_NECRONOMICON, GOD_DOVEZIZEZAVIR, SK_NECROMANCY, 0, 0, true},
        {BOOK_NECRONOMICON, GOD_VIRUVOR, SK_NECROMANCY, 0, 0, false},
        {BOOK_DEMONOLOGY, GOD_VIRUVOR, SK_SUMMONINGS, 0, 0, true},
        {BOOK_DEMONOLOGY, GOD_NO_GOD, SK_SUMMONINGS, 10, 6, true},
        {BOOK_DEMONOLOGY, GOD_NO_GOD, SK_CONJURATIONS, 10, 6, false},
        {BOOK_ANNIHILATIONS, GOD_VIRUVOR, SK_CONJURATIONS, 0, 0, true},
        {BOOK_ANNIHILATIONS, GOD_NO_GOD, SK_CONJURATIONS, 10, 6, true},
        {BOOK_ANNIHILATIONS, GOD_DOVEZIZEZAVIR, SK_CONJURATIONS, 0, 0, false},
        {0, GOD_NO_GOD, SK_CONJURATIONS, 0, 0, true},
    };
    for (const auto& c : cases)
    {
        // Clears the school of the row before, which would otherwise still count for a book of
        // that school.
        you.skills.init(0);
        you.skills[c.school_skill] = static_cast<unsigned char>(c.school);
        you.skills[SK_SPELLCASTING] = static_cast<unsigned char>(c.spellcasting);
        you.religion = c.god;
        EXPECT_EQ(player_can_read_book(make(OBJ_BOOKS, c.book)), c.readable)
            << c.book << " god " << c.god;
    }
    // A random book and anything that is not a book are always readable.
    you.skills.init(0);
    you.religion = GOD_NO_GOD;
    // Its sub type is that of the Necronomicon and the player has neither skill nor god, so the
    // spell list alone lifts the demand, even with its slots empty.
    EXPECT_TRUE(player_can_read_book(random_book(BOOK_NECRONOMICON, {0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(player_can_read_book(make(OBJ_WANDS, 0)));
}

TEST_F(SpellbookPlayerTest, ALearnableSpellIsLookedForInSlotOrder)
{
    you.skills.init(0);
    you.skills[SK_SPELLCASTING] = 5; // 2 + 10 - 1 = 11 free levels
    you.experience_level = 2;
    you.spells.init(SPELL_NO_SPELL);

    // Minor Magic opens with Magic Dart (level 1).
    EXPECT_TRUE(book_has_learnable_spell(make(OBJ_BOOKS, 0)));
    // Known already: the next slot (Summon Small Mammals, level 1) is looked at.
    you.spells[0] = SPELL_MAGIC_DART;
    EXPECT_TRUE(book_has_learnable_spell(make(OBJ_BOOKS, 0)));

    // A first unknown spell above the player's level (Fireball, 6) ends the
    // search, even with a learnable spell (Blink, 2) after it.
    EXPECT_FALSE(book_has_learnable_spell(
        random_book(45, {SPELL_MAGIC_DART, SPELL_FIREBALL, SPELL_BLINK, 0, 0, 0, 0, 0})));
    // An empty slot is stepped over and does not end the search: Magic Dart is known, slot 1 is
    // empty, and Blink at level 2 suits a level 2 player.
    EXPECT_TRUE(book_has_learnable_spell(
        random_book(45, {SPELL_MAGIC_DART, 0, SPELL_BLINK, 0, 0, 0, 0, 0})));

    // Manuals, non-books and a player without free levels: never.
    EXPECT_FALSE(book_has_learnable_spell(make(OBJ_BOOKS, BOOK_MANUAL)));
    EXPECT_FALSE(book_has_learnable_spell(make(OBJ_WANDS, 0)));
    you.skills[SK_SPELLCASTING] = 0;
    you.experience_level = 1;
    // Forgets Magic Dart, so that the free levels are 1 + 0 - 1 = 0 and the refusal below cannot
    // come from the spell being known already.
    you.spells[0] = SPELL_NO_SPELL;
    EXPECT_EQ(player_spell_levels(), 0);
    EXPECT_FALSE(book_has_learnable_spell(make(OBJ_BOOKS, 0)));
}
