// Random spellbooks: the weighted draw, the order of a random book, level
// and theme books completely random and tailored to the player and the
// giving god, their owners and titles from the shipped name database, the
// cases where no book can be made, and Roxanne's book.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "foundation/runtime_rand.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "items/artefact_names.h"
#include "items/god_spells.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "magic/spl-book-random.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "test_items.h"
#include "text_db_fixture.h"
#include "textdb/database.h"

namespace
{
// Reads the slots in order and passes over the empty ones, so a gap in the list does not show in
// the result. expect_well_formed looks for gaps itself.
std::vector<spell_type> spells_of(const item_record& book)
{
    std::vector<spell_type> spells;
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
        if (book_spells(book, slot) != SPELL_NO_SPELL)
            spells.push_back(book_spells(book, slot));
    return spells;
}

// The length test must come first: the sizes are unsigned, and for a text shorter than the ending
// the subtraction would wrap round to a huge position.
bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size()
           && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string name_of(const item_record& book) { return book.props[RANDART_NAME_KEY].get_string(); }

// A book the dungeon makes (no god, not acquired), a gift or an acquired one.
item_record book_from(int giver)
{
    item_record book = make_item(OBJ_BOOKS, 0);
    // A giver of 0 leaves the book without an origin, the dungeon's case. Otherwise the number is
    // a god or AQ_SCROLL, and the tests tell the two apart with giver < AQ_SCROLL.
    if (giver != 0)
        origin_set_gift(book, giver);
    return book;
}

// Counts the spells that could go in a book before any limit of eight slots, so callers can
// compare the result with SPELLBOOK_SIZE. The call needs g and u as arguments, but their values
// are dropped here.
int candidates(int level, int disc1, int disc2, int god, bool tailored)
{
    std::vector<spell_type> list;
    int g = 0, u = 0;
    collect_book_spells(list, level, disc1, disc2, god, tailored, g, u, false);
    return static_cast<int>(list.size());
}

// The tests work on the global player, which the makers consult for tailored books. Each test
// therefore starts from the same reset player, the shipped name database and fixed seeds, and may
// then change species, skills or level freely.
class RandomBooks : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        // The reset has to come before the fields below are set, or it would undo them.
        reset_player();
        std::strcpy(you.your_name, "Ilse");
        you.species = SP_HUMAN;
        you.experience_level = 27;
        databases.open_shipped();
        // Both generators start from fixed seeds, so the tests that count outcomes over many books
        // meet the same draws on every run.
        seed_random(152);
        seed_runtime_rand(152);
    }
    // Species, undead state and skills changed by a test live in the global player and would
    // otherwise carry over into later tests.
    void TearDown() override { reset_player(); }

    // Every slot after the first empty one is empty, the spells are in the
    // book order, and the list has its fixed size.
    static void expect_well_formed(const item_record& book)
    {
        // A failed ASSERT leaves just this helper, not the test that called it. It keeps the reads
        // of the list below from running on a book without one.
        ASSERT_TRUE(book.props.exists("spell_list"));
        const StoreVector& list = book.props["spell_list"].get_vector();
        EXPECT_EQ(list.size(), SPELLBOOK_SIZE);
        // Set at the first empty slot and never cleared. With spells in slots 0 and 1 and nothing
        // from slot 2 on, it turns true at 2, and a spell in any later slot fails.
        bool ended = false;
        for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
        {
            const spell_type spell = book_spells(book, slot);
            if (spell == SPELL_NO_SPELL)
                ended = true;
            else
                EXPECT_FALSE(ended) << "a spell after an empty slot";
            if (slot > 0)
            {
                // Asks that no slot sorts before its predecessor, which also holds for two empty
                // slots or an empty one after a spell. RandomBookOrder checks those comparisons on
                // their own.
                EXPECT_FALSE(spell_sorts_before(spell, book_spells(book, slot - 1))) << slot;
            }
        }
        EXPECT_NE(book_spells(book, 0), SPELL_NO_SPELL);
        const std::string name = name_of(book);
        EXPECT_FALSE(name.empty());
        // An '@' left in the title would be a placeholder that was not filled in, such as
        // "@level@".
        EXPECT_EQ(name.find('@'), std::string::npos) << name;
        EXPECT_EQ(name.find("__NONE"), std::string::npos) << name;
    }

    text_db_sandbox databases;
};

TEST(WeightedChoice, DrawsForEveryEntryInProportion)
{
    // {0, 0, 5}: the zero entries take no number (a total below 2), the
    // last one takes one.
    const int last_only[] = {0, 0, 5};
    seed_random(3);
    EXPECT_EQ(choose_random_weighted(last_only, last_only + 3), 2);
    // The number drawn after the choice is kept, then the same seed is replayed with one number
    // thrown away. Equal values show that the choice used up exactly one number.
    const uint32_t next = random_u32();
    seed_random(3);
    random_u32();
    EXPECT_EQ(random_u32(), next);

    const int even[] = {1, 1};
    int second = 0;
    for (int i = 0; i < 4000; ++i)
        second += choose_random_weighted(even, even + 2);
    EXPECT_NEAR(second, 2000, 150);
}

TEST(WeightedChoiceDeathTest, NeedsEntriesAndWeight)
{
    const int zero[] = {0, 0};
    // The expected texts are matched against what the dying process prints, here the failed
    // conditions themselves. Renaming beg, end or times_set in the function means changing them
    // here too.
    EXPECT_DEATH(choose_random_weighted(zero, zero), "beg < end");
    EXPECT_DEATH(choose_random_weighted(zero, zero + 2), "times_set > 0");
}

TEST(RandomBookOrder, LevelThenSchoolThenName)
{
    EXPECT_TRUE(spell_sorts_before(SPELL_MAGIC_DART, SPELL_THROW_FLAME)); // level 1 before 2
    EXPECT_FALSE(spell_sorts_before(SPELL_THROW_FLAME, SPELL_MAGIC_DART));
    // An empty slot sorts after a spell, which is what gathers the empty slots at the end of a
    // book. Two empty slots are not before each other, as a strict order requires.
    EXPECT_TRUE(spell_sorts_before(SPELL_MAGIC_DART, SPELL_NO_SPELL));
    EXPECT_FALSE(spell_sorts_before(SPELL_NO_SPELL, SPELL_MAGIC_DART));
    EXPECT_FALSE(spell_sorts_before(SPELL_NO_SPELL, SPELL_NO_SPELL));

    // Two spells of one level: by the name of the lowest school when their
    // schools differ, by their own names when they are the same.
    std::vector<spell_type> by_level[10];
    // The array has room for levels 0 to 9, so a spell of a higher level would need a longer one.
    // Numbers in the range that are no valid spell are passed over before their level is asked
    // for.
    for (int s = 1; s < NUM_SPELLS; ++s)
        if (is_valid_spell(s))
            by_level[spell_level_of(s)].push_back(static_cast<spell_type>(s));
    int compared_schools = 0, compared_names = 0;
    for (const spell_type a : by_level[2])
        for (const spell_type b : by_level[2])
        {
            const int sa = spell_schools_of(a), sb = spell_schools_of(b);
            // A spell without a school has no lowest school bit, so there would be no school name
            // to compare.
            if (a == b || !sa || !sb)
                continue;
            if (sa == sb)
            {
                EXPECT_EQ(spell_sorts_before(a, b),
                          std::strcmp(spell_name_of(a), spell_name_of(b)) < 0);
                ++compared_names;
            }
            else if ((sa & -sa) != (sb & -sb))
            {
                EXPECT_EQ(spell_sorts_before(a, b),
                          std::strcmp(school_name(sa & -sa), school_name(sb & -sb)) < 0)
                    << spell_name_of(a) << " / " << spell_name_of(b);
                ++compared_schools;
            }
        }
    // Without these counts the test would pass even if the loops had found no pair to compare.
    EXPECT_GT(compared_schools, 0);
    EXPECT_GT(compared_names, 0);
}

TEST(ThemeBookSchools, TheBookIsNamedAfterTheSchoolsItsSpellsShare)
{
    const spell_type N = SPELL_NO_SPELL;
    const struct
    {
        spell_type chosen[SPELLBOOK_SIZE];
        int incl;
        int disc1, disc2;
        spell_type kept[SPELLBOOK_SIZE];
    } cases[] = {
        // Five Conjuration, four Fire, two Air: Conjuration and Fire; the
        // Air-only spell goes and the later ones move up, the Conjuration and
        // Air spell stays.
        {{SPELL_SHOCK, SPELL_THROW_FLAME, SPELL_CONJURE_FLAME, SPELL_AIRSTRIKE, SPELL_STICKY_FLAME,
          SPELL_FIREBALL, N, N},
         0,
         SPTYP_CONJURATION,
         SPTYP_FIRE,
         {SPELL_SHOCK, SPELL_THROW_FLAME, SPELL_CONJURE_FLAME, SPELL_STICKY_FLAME, SPELL_FIREBALL,
          N, N, N}},
        // The included spell stays whatever its school.
        {{SPELL_SHOCK, SPELL_THROW_FLAME, SPELL_CONJURE_FLAME, SPELL_AIRSTRIKE, SPELL_STICKY_FLAME,
          SPELL_FIREBALL, N, N},
         SPELL_AIRSTRIKE,
         SPTYP_CONJURATION,
         SPTYP_FIRE,
         {SPELL_SHOCK, SPELL_THROW_FLAME, SPELL_CONJURE_FLAME, SPELL_AIRSTRIKE, SPELL_STICKY_FLAME,
          SPELL_FIREBALL, N, N}},
        // A second school of one spell makes a one-school book.
        {{SPELL_MAGIC_DART, SPELL_SHOCK, SPELL_THROW_FLAME, N, N, N, N, N},
         0,
         SPTYP_CONJURATION,
         SPTYP_CONJURATION,
         {SPELL_MAGIC_DART, SPELL_SHOCK, SPELL_THROW_FLAME, N, N, N, N, N}},
    };
    for (const auto& c : cases)
    {
        spell_type chosen[SPELLBOOK_SIZE];
        // The function removes spells and moves the rest up in the array it is given, so it gets a
        // copy and the table stays as written.
        std::copy(c.chosen, c.chosen + SPELLBOOK_SIZE, chosen);
        // The starting schools differ from the expected ones in every case, so the checks fail if
        // the function leaves either as it was.
        int disc1 = SPTYP_FIRE, disc2 = SPTYP_AIR;
        // In the last case Conjuration counts three spells, Fire one and Air one. No second school
        // has more than one spell, so both results become Conjuration, and all three spells stay
        // because they share it.
        settle_theme_schools(chosen, c.incl, disc1, disc2);
        EXPECT_EQ(disc1, c.disc1);
        EXPECT_EQ(disc2, c.disc2);
        // All eight slots are compared, so the places freed at the end by a removed spell must be
        // empty too.
        for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
            EXPECT_EQ(chosen[slot], c.kept[slot]) << slot;
    }
}

TEST_F(RandomBooks, LevelBooksOfEveryLevel)
{
    for (int level = 1; level <= 9; ++level)
    {
        item_record book = book_from(0);
        ASSERT_TRUE(make_level_randart_book(book, level)) << level;
        expect_well_formed(book);
        EXPECT_EQ(book.sub_type, BOOK_RANDART_LEVEL);
        EXPECT_EQ(book.plus, level);
        const std::vector<spell_type> spells = spells_of(book);
        // A level with fewer candidates than slots gives a shorter book: five candidates make five
        // spells, while twelve would make eight.
        EXPECT_EQ(static_cast<int>(spells.size()),
                  std::min(SPELLBOOK_SIZE, candidates(level, 0, 0, 0, false)));
        for (const spell_type spell : spells)
            EXPECT_EQ(spell_level_of(spell), level) << spell_name_of(spell);
        // A set drops duplicates, so equal sizes mean that no spell is in the book twice.
        EXPECT_EQ(std::set<spell_type>(spells.begin(), spells.end()).size(), spells.size());
        EXPECT_TRUE(book_is_named(book));
    }
}

TEST_F(RandomBooks, TailoredLevelBooksAvoidWhatThePlayerAndTheGodCannotUse)
{
    // A Mummy cannot use some spells; the Shining One hates others.
    you.species = SP_MUMMY;
    // Species and undead state are separate fields, and a mummy needs both set.
    you.is_undead = US_FULLY_UNDEAD;
    const struct
    {
        int giver;
    } givers[] = {{AQ_SCROLL}, {GOD_SHINING_ONE}, {GOD_VEDIREDI}};
    int books = 0;
    for (const auto& g : givers)
        for (int level = 1; level <= 9; ++level)
        {
            item_record book = book_from(g.giver);
            // No book is an allowed outcome here, since a giver may have too few usable spells at
            // a level. The count after the loops keeps this from hiding a general failure: more
            // than 20 of the 27 attempts must succeed.
            if (!make_level_randart_book(book, level, 3))
                continue;
            ++books;
            expect_well_formed(book);
            for (const spell_type spell : spells_of(book))
            {
                EXPECT_FALSE(player_cannot_use_spell(spell)) << spell_name_of(spell);
                if (g.giver < AQ_SCROLL)
                {
                    EXPECT_FALSE(god_hates_spell(spell, g.giver)) << spell_name_of(spell);
                }
                // Compared with the level stored in the book, not the one asked for, because a
                // god's short book may have gone down a level.
                EXPECT_EQ(spell_level_of(spell), book.plus);
            }
            // A god's name stands first; an acquired book may have none.
            if (g.giver < AQ_SCROLL)
            {
                // rfind with position 0 can match at the very start alone, so this is a test for a
                // prefix.
                EXPECT_EQ(name_of(book).rfind(god_display_name(g.giver) + "'s ", 0), 0u)
                    << name_of(book);
            }
        }
    EXPECT_GT(books, 20);

    // At experience level 1 a tailored book is of level 1.
    you.experience_level = 1;
    for (int n = 0; n < 10; ++n)
    {
        item_record book = book_from(AQ_SCROLL);
        // No level is passed, so the function picks one itself, and experience level 1 leaves it
        // just level 1.
        ASSERT_TRUE(make_level_randart_book(book));
        EXPECT_EQ(book.plus, 1);
    }
}

TEST_F(RandomBooks, AGodsShortLevelBookGoesDownALevel)
{
    // Find a level whose candidates for the god are fewer than eight.
    int short_level = 0;
    // The search stops above level 1 because the book needs a lower level to go down to. The level
    // found has at least one candidate but fewer than eight.
    for (int level = 9; level >= 2 && !short_level; --level)
        if (candidates(level, 0, 0, GOD_SHINING_ONE, true) < SPELLBOOK_SIZE
            && candidates(level, 0, 0, GOD_SHINING_ONE, true) > 0)
        {
            short_level = level;
        }
    ASSERT_NE(short_level, 0);

    item_record book = book_from(GOD_SHINING_ONE);
    // Asking for all eight spells is what makes the level too short; a smaller number might be met
    // without going down.
    ASSERT_TRUE(make_level_randart_book(book, short_level, SPELLBOOK_SIZE));
    expect_well_formed(book);
    EXPECT_LT(book.plus, short_level);
    EXPECT_EQ(static_cast<int>(spells_of(book).size()), SPELLBOOK_SIZE);
    for (const spell_type spell : spells_of(book))
        EXPECT_EQ(spell_level_of(spell), book.plus);

    // A title naming the circle names the level the book was made at.
    int circles = 0;
    for (int n = 0; n < 200; ++n)
    {
        item_record again = book_from(GOD_SHINING_ONE);
        ASSERT_TRUE(make_level_randart_book(again, short_level, SPELLBOOK_SIZE));
        const std::string name = name_of(again);
        if (name.find("Circle of ") == std::string::npos)
            continue;
        ++circles;
        const char* const words[] = {"One", "Two",   "Three", "Four", "Five",
                                     "Six", "Seven", "Eight", "Nine"};
        // Levels 1 to 9 map to indexes 0 to 8, so a book made at level 3 must say "Three". Naming
        // the level asked for would be wrong, as the book has gone below it.
        EXPECT_NE(name.find(std::string("Circle of ") + words[again.plus - 1]), std::string::npos)
            << name;
    }
    EXPECT_GT(circles, 0);

    // Xom's book is completely random and takes what there is.
    item_record xom_book = book_from(GOD_XOM);
    EXPECT_TRUE(make_level_randart_book(xom_book, 9, SPELLBOOK_SIZE));
    EXPECT_EQ(xom_book.plus, 9);

    // Vediredi, who dislikes Conjuration and battle spells, has fewer than
    // eight level 1 spells to give: below level 1 there is no book.
    ASSERT_LT(candidates(1, 0, 0, GOD_VEDIREDI, true), SPELLBOOK_SIZE);
    item_record gift = book_from(GOD_VEDIREDI);
    EXPECT_FALSE(make_level_randart_book(gift, 1, SPELLBOOK_SIZE));
    // A refused book must not be left half made: the item is still not an artefact.
    EXPECT_FALSE(is_random_artefact(gift));
}

TEST_F(RandomBooks, LevelTitlesFromTheShippedNames)
{
    // Owners' titles lose their leading article; "@level@" is filled in.
    int owned = 0, unowned = 0;
    for (int n = 0; n < 300; ++n)
    {
        item_record book = book_from(n % 3 ? 0 : AQ_SCROLL);
        // The owner changes with n modulo 5 and the origin with n modulo 3, so books with and
        // without a given owner come both acquired and from the dungeon.
        ASSERT_TRUE(make_level_randart_book(book, 1 + n % 9, -1, n % 5 ? "" : "Ilse"));
        const std::string name = name_of(book);
        expect_well_formed(book);
        const size_t owner_end = name.find("'s ");
        if (n % 5 == 0)
        {
            EXPECT_EQ(name.rfind("Ilse's ", 0), 0u) << name;
            // "Ilse's " is seven characters long, so the title proper starts at index 7. An
            // article left there would read "Ilse's The ...".
            const std::string title = name.substr(7);
            EXPECT_NE(title.rfind("The ", 0), 0u) << name;
            EXPECT_NE(title.rfind("A ", 0), 0u) << name;
            EXPECT_NE(title.rfind("An ", 0), 0u) << name;
            ++owned;
        }
        else if (owner_end == std::string::npos)
            ++unowned;
    }
    // A given owner is passed for n = 0, 5, ... 295, which is 60 of the 300 books. Of the other
    // 240, more than 50 must carry no "'s " at all.
    EXPECT_EQ(owned, 60);
    EXPECT_GT(unowned, 50);
}

TEST_F(RandomBooks, AnOwnerNameIsNeverAFormat)
{
    item_record book = book_from(AQ_SCROLL);
    // If the owner's name were used as a format string, its conversions would look for arguments
    // that were never passed. The title must show them letter for letter.
    ASSERT_TRUE(make_level_randart_book(book, 2, 4, "%s%n%d"));
    EXPECT_EQ(name_of(book).rfind("%s%n%d's ", 0), 0u) << name_of(book);
}

TEST_F(RandomBooks, EmptyNameDatabaseGivesTheFallbackTitle)
{
    // The shipped databases opened by SetUp are closed first, so that the names come from the
    // empty sandbox.
    close_text_databases();
    text_db_sandbox empty;
    empty.open({});
    int fallback = 0;
    for (int n = 0; n < 40; ++n)
    {
        item_record book = book_from(0);
        ASSERT_TRUE(make_level_randart_book(book, 3, 4));
        const std::string name = name_of(book);
        EXPECT_FALSE(name.empty());
        if (name == "Book")
            ++fallback;
        else
            EXPECT_TRUE(ends_with(name, "'s Book") || ends_with(name, "s' Book")) << name;
    }
    EXPECT_GT(fallback, 0);
}

TEST_F(RandomBooks, ThemeBooksOfOneAndTwoSchools)
{
    const struct
    {
        int disc1, disc2, giver;
    } cases[] = {
        {SPTYP_FIRE, 0, 0},
        {SPTYP_FIRE, SPTYP_AIR, 0},
        {SPTYP_NECROMANCY, SPTYP_SUMMONING, AQ_SCROLL},
        {SPTYP_CONJURATION, 0, AQ_SCROLL},
        {SPTYP_ICE, SPTYP_TRANSLOCATION, GOD_XOM},
        {0, 0, 0},
        {0, 0, AQ_SCROLL},
        {0, 0, GOD_SHINING_ONE},
    };
    for (const auto& c : cases)
        for (int n = 0; n < 15; ++n)
        {
            item_record book = book_from(c.giver);
            // The last two arguments are the most spells and the highest sum of their levels, both
            // checked below. Where both schools are 0 the function has to choose them itself.
            ASSERT_TRUE(make_theme_randart_book(book, c.disc1, c.disc2, 6, 30))
                << c.disc1 << " " << c.disc2;
            expect_well_formed(book);
            EXPECT_EQ(book.sub_type, BOOK_RANDART_THEME);
            const int disc1 = book.plus, disc2 = book.plus2;
            // Each field holds a single school bit. A book of one school has the same bit in both
            // fields, not 0 in the second.
            EXPECT_EQ(count_bits(disc1), 1);
            EXPECT_EQ(count_bits(disc2), 1);
            int levels = 0;
            for (const spell_type spell : spells_of(book))
            {
                // One of the two schools is enough: the settling test above keeps a Conjuration
                // and Air spell in a book of Conjuration and Fire.
                EXPECT_TRUE(spell_has_school(spell, disc1 | disc2)) << spell_name_of(spell);
                levels += spell_level_of(spell);
                if (c.giver == GOD_SHINING_ONE)
                {
                    EXPECT_FALSE(god_hates_spell(spell, GOD_SHINING_ONE));
                }
            }
            EXPECT_LE(levels, 30);
            EXPECT_LE(spells_of(book).size(), 6u);
            // The name carries the owner's possessive exactly when named.
            const std::string name = name_of(book);
            // An equality checks both directions: a named book without a possessive fails, and so
            // does a possessive in a book that does not count as named.
            EXPECT_EQ(book_is_named(book), name.find("'s ") != std::string::npos
                                               || name.find("s' ") != std::string::npos)
                << name;
        }
}

TEST_F(RandomBooks, ThemeBooksWithoutCandidatesFailCleanly)
{
    // The Shining One's gift on Necromancy alone: no spell is left.
    item_record gift = book_from(GOD_SHINING_ONE);
    EXPECT_FALSE(make_theme_randart_book(gift, SPTYP_NECROMANCY, 0, 5, 20));
    EXPECT_FALSE(is_random_artefact(gift));

    // A god's gift on a school whose candidates are all above the level
    // total allowed.
    int god = 0, school = 0;
    // Searches for a pair instead of fixing one, so the test follows the spell data. Finding a
    // school ends both loops, since school then is no longer 0.
    for (int g = 1; g < NUM_GODS && !school; ++g)
        for (int bit = 0; bit <= 11 && !school; ++bit)
        {
            std::vector<spell_type> list;
            int gd = 0, ud = 0;
            collect_theme_spells(list, 1 << bit, 1 << bit, g, true, gd, ud, false);
            bool low = false;
            for (const spell_type spell : list)
                low = low || spell_level_of(spell) == 1;
            // The list must hold something, or the refusal would merely repeat the case above.
            // With no level 1 spell in it, nothing fits under the level total of 1 passed below.
            if (!list.empty() && !low)
            {
                god = g;
                school = 1 << bit;
            }
        }
    ASSERT_NE(school, 0);
    item_record book = book_from(god);
    EXPECT_FALSE(make_theme_randart_book(book, school, 0, 5, 1));
    EXPECT_FALSE(is_random_artefact(book));
}

TEST_F(RandomBooks, RoxannesBook)
{
    for (int n = 0; n < 20; ++n)
    {
        item_record book = make_item(OBJ_BOOKS, 4);
        ASSERT_TRUE(make_roxanne_book(book));
        expect_well_formed(book);
        const std::vector<spell_type> spells = spells_of(book);
        EXPECT_NE(std::find(spells.begin(), spells.end(), SPELL_STATUE_FORM), spells.end());
        EXPECT_LE(spells.size(), 5u);
        int levels = 0;
        for (const spell_type spell : spells)
            if (spell != SPELL_STATUE_FORM)
                levels += spell_level_of(spell);
        EXPECT_LE(levels, 19);
        EXPECT_EQ(name_of(book).rfind("Roxanne's ", 0), 0u) << name_of(book);
        EXPECT_TRUE(book_is_named(book));
    }
}

TEST_F(RandomBooks, ThemeSchoolsFollowTheSkills)
{
    // A tailored choice weighs schools by skill: a fire mage mostly gets
    // fire.
    you.skills[SK_FIRE_MAGIC] = 20;
    int fire = 0;
    for (int n = 0; n < 200; ++n)
    {
        int disc1 = 0, disc2 = 0;
        ASSERT_TRUE(choose_theme_schools(false, GOD_NO_GOD, disc1, disc2));
        EXPECT_FALSE(schools_conflict(disc1, disc2));
        // Each draw adds 0, 1 or 2, so 200 draws give at most 400. A sum above 300 can be reached
        // only if both schools are Fire in more than half of the draws.
        fire += (disc1 == SPTYP_FIRE) + (disc2 == SPTYP_FIRE);
    }
    EXPECT_GT(fire, 300);

    // A god never gets a school it dislikes.
    for (int n = 0; n < 100; ++n)
    {
        int disc1 = 0, disc2 = 0;
        ASSERT_TRUE(choose_theme_schools(true, GOD_VEDIREDI, disc1, disc2));
        // Both schools are tested in one mask, so the second choice is checked as well as the
        // first.
        EXPECT_FALSE(god_dislikes_spell_discipline(disc1 | disc2, GOD_VEDIREDI));
    }
}
} // namespace
