// The saved-game chooser's summaries: filled from a player record, shown as
// one line, sorted by experience and then name.
#include "files/save_summary.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/player.h"
#include "religion/religion.h"

namespace
{

// The defaults stand for no god, no wizard mark and zero experience, so a case spells out just the
// values its expected line or place in the order depends on.
save_summary summary_of(const std::string& name, int xl, int species, const std::string& title,
                        int god = 0, bool wizard = false, int experience = 0)
{
    save_summary s;
    s.name = name;
    s.experience_level = xl;
    s.species = species;
    s.class_name = title;
    s.religion = god;
    s.wizard = wizard;
    s.experience = experience;
    return s;
}

TEST(SaveSummary, OneLine)
{
    // The two draconian rows sit on both sides of a boundary: at level 6 the line says
    // "Draconian", at level 7 "Red Draconian". The god's name is taken from god_display_name, so
    // these rows hold whatever its spelling is.
    struct
    {
        save_summary summary;
        std::string line;
    } cases[] = {
        {summary_of("Bob", 1, SP_HUMAN, "Fighter"), "Bob, a level 1 Human Fighter"},
        {summary_of("Ann", 6, SP_RED_DRACONIAN, "Wizard"), "Ann, a level 6 Draconian Wizard"},
        {summary_of("Ann", 7, SP_RED_DRACONIAN, "Wizard"), "Ann, a level 7 Red Draconian Wizard"},
        {summary_of("Kit", 12, SP_HILL_ORC, "Warrior", GOD_BEOGH),
         "Kit, a level 12 Hill Orc Warrior of " + god_display_name(GOD_BEOGH)},
        {summary_of("Zed", 3, SP_MUMMY, "Priest", 0, true), "Zed, a level 3 Mummy Priest (WIZ)"},
        {summary_of("Q", 27, SP_VAMPIRE, "Archmage", GOD_ZIN, true),
         "Q, a level 27 Vampire Archmage of " + god_display_name(GOD_ZIN) + " (WIZ)"},
        // Outside text is shown as it is.
        {summary_of("100%s", 2, SP_KENKU, "Thief"), "100%s, a level 2 Kenku Thief"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, save_game_summary(c.summary));
}

TEST(SaveSummary, SortedByExperienceThenName)
{
    // Three entries share 10 experience and differ only in their names, so they test the second
    // sort key.
    std::vector<save_summary> list = {
        summary_of("Carl", 5, SP_HUMAN, "", 0, false, 900),
        summary_of("Bobby", 1, SP_HUMAN, "", 0, false, 10),
        summary_of("Bob", 1, SP_HUMAN, "", 0, false, 10),
        summary_of("Al", 9, SP_HUMAN, "", 0, false, 5000),
        summary_of("bob", 1, SP_HUMAN, "", 0, false, 10),
        summary_of("Zoe", 1, SP_HUMAN, "", 0, false, 0),
    };
    std::sort(list.begin(), list.end());
    // Experience runs upwards: 0, then the ties at 10, then 900 and 5000. Within the tie "Bob"
    // precedes "Bobby" as its prefix, and "bob" comes last because 'B' (66) is below 'b' (98).
    const char* const order[] = {"Zoe", "Bob", "Bobby", "bob", "Carl", "Al"};
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(order[i], list[i].name) << i;

    // std::sort needs an order in which no element is less than itself.
    const save_summary bob = summary_of("Bob", 1, SP_HUMAN, "", 0, false, 10);
    EXPECT_FALSE(bob < bob);
    // Byte order: a byte above 127 sorts after every letter.
    EXPECT_TRUE(summary_of("Bob", 1, 1, "", 0, false, 1)
                < summary_of("\xc3\x89mile", 1, 1, "", 0, false, 1));
}

TEST(SaveSummary, FilledFromAPlayerRecord)
{
    auto p = std::make_unique<player>();
    std::strcpy(p->your_name, "Bob");
    std::strcpy(p->class_name, "Fighter");
    p->experience = 1234;
    p->experience_level = 6;
    p->species = SP_MOUNTAIN_DWARF;
    p->religion = GOD_ZIN;
    p->wizard = true;

    save_summary filled;
    // The function both fills its first argument and returns a summary, so the loop checks the two
    // results alike.
    const save_summary copy = save_summary_from_player(filled, *p);
    // The cast gives both list elements the same pointer type; without it the list's type could
    // not be deduced.
    for (const save_summary* s : {static_cast<const save_summary*>(&filled), &copy})
    {
        EXPECT_EQ("Bob", s->name);
        EXPECT_EQ("Fighter", s->class_name);
        EXPECT_EQ(1234, s->experience);
        EXPECT_EQ(6, s->experience_level);
        EXPECT_EQ(SP_MOUNTAIN_DWARF, s->species);
        EXPECT_EQ(GOD_ZIN, s->religion);
        EXPECT_TRUE(s->wizard);
    }
}

TEST(SaveSummary, UnterminatedFieldsAreReadToTheirEnd)
{
    auto p = std::make_unique<player>();
    // Filling the whole array leaves no terminating zero, so a reader that looked for one would
    // run on past the field.
    std::memset(p->your_name, 'N', sizeof(p->your_name));
    std::memset(p->class_name, 'T', sizeof(p->class_name));
    save_summary s;
    save_summary_from_player(s, *p);
    // The full width has to survive, with no last character given up for a terminator.
    EXPECT_EQ(std::string(PLAYER_NAME_SIZE, 'N'), s.name);
    EXPECT_EQ(std::string(PLAYER_NAME_SIZE, 'T'), s.class_name);
}

} // namespace
