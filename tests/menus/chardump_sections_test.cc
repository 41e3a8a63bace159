// The sentence sections of the character dump, for living and dead fixture
// characters: tenses, the hunger words, forms, gold, religion, burden, the
// notes, the messages and the sections whose subject is absent.
#include "menus/chardump_sections.h"

#include <gtest/gtest.h>

#include <string>

#include "message_fixture.h"
#include "config/options.h"
#include "foundation/message.h"
#include "menus/chardump.h"
#include "menus/chardump_places.h"
#include "menus/mutation_screen.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/transform.h"
#include "player_rules/player_move.h"
#include "chronicle/kills.h"
#include "chronicle/notes.h"
#include "chronicle/score_entry.h"
#include "religion/god_texts.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
// Runs the sentence sections of the dump one at a time and compares their exact text for a living
// and a finished character. A test changes fields of `you` between calls, often starting from the
// state in which the section is empty. `section` turns a single flag into everything that marks a
// dead character. Where a sentence comes from another helper, the expected text calls that helper
// too, so the test fixes its place and line ends and not its wording.
class DumpSections : public MessageWindowTest
{
protected:
    // The journal and the options are global, and several tests here change them, so they are put
    // back for whatever runs next.
    void TearDown() override
    {
        journal_notes.clear();
        set_default_options(options);
    }

    // The section's text for a living character, or for a finished game.
    std::string section(dump_section_fn fn, bool dead = false) const
    {
        std::string text;
        // Death shows in two fields, the flag and the score entry. They are set together, so that
        // a section which looks at either one gets the same answer.
        dump_params par{text, "", false, dead, dead ? &entry : nullptr};
        fn(par);
        return text;
    }

    // Default-built and passed by pointer, so it has to live as long as the call; as a member it
    // lasts for the whole test.
    score_entry entry;
};
} // namespace

TEST_F(DumpSections, HungerWordsByNutrition)
{
    // The rows sit on both sides of the limits. 1000 is still "bloodless" and 1001 is the next
    // word; 2600 is still "hungry" and 2601 is not. At the top the limit belongs to the higher
    // word: 10999 is "very full", 11000 "completely stuffed". The vampire has words of its own for
    // the same numbers.
    const struct
    {
        int species, nutrition;
        const char* word;
    } cases[] = {
        {SP_VAMPIRE, 1000, "bloodless"},
        {SP_VAMPIRE, 1001, "near bloodless"},
        {SP_VAMPIRE, 2066, "very thirsty"},
        {SP_VAMPIRE, 11000, "almost alive"},
        {SP_HUMAN, 2600, "hungry"},
        {SP_HUMAN, 2601, "not hungry"},
        {SP_HUMAN, 7000, "full"},
        {SP_HUMAN, 10999, "very full"},
        {SP_HUMAN, 11000, "completely stuffed"},
    };
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        you.nutrition = c.nutrition;
        // The word follows the nutrition even before the state is updated.
        you.hunger_state = HUNGER_SATIATED;
        EXPECT_EQ(c.word, hunger_level_name()) << c.nutrition;
    }
    you.species = SP_HUMAN;
    you.nutrition = 2000;
    EXPECT_EQ("You are very hungry.\n\n", section(dump_hunger));
    EXPECT_EQ("You were very hungry.\n\n", section(dump_hunger, true));
}

TEST_F(DumpSections, FormsBurdenAndLocation)
{
    EXPECT_EQ("", section(dump_transform));
    // The same form reads differently by species: the vampire's bat gets "vampire" in front, the
    // human's does not.
    you.species = SP_VAMPIRE;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    EXPECT_EQ("You are in vampire bat-form.\n\n", section(dump_transform));
    you.species = SP_HUMAN;
    EXPECT_EQ("You were in bat-form.\n\n", section(dump_transform, true));
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BLADE_HANDS;
    EXPECT_EQ("Your hands were blades.\n\n", section(dump_transform, true));
    you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
    EXPECT_EQ("You are a fearsome dragon!\n\n", section(dump_transform));
    // A form number that has no sentence still leaves the two line ends of the section.
    you.attribute[ATTR_CURRENT_FORM] = 12;
    EXPECT_EQ("\n\n", section(dump_transform));

    // An unburdened character gets no line. The burden sentence ends in one line end, not two like
    // the form sentences.
    EXPECT_EQ("", section(dump_burden));
    you.burden_state = BURDEN_BURDENED;
    EXPECT_EQ("You are encumbered.\n", section(dump_burden));
    you.burden_state = BURDEN_OVERLOADED;
    EXPECT_EQ("You were overloaded with stuff.\n", section(dump_burden, true));

    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
    // Levels count from 0, so 2 is shown as level 3 in the past-tense sentence. A level of -1 lies
    // above the first one and reads as an escape.
    you.your_level = 2;
    EXPECT_EQ("You are " + current_place_name_with_preposition() + ".\n", section(dump_location));
    EXPECT_EQ(0u, section(dump_location, true).find("You were on level 3"));
    you.your_level = -1;
    EXPECT_EQ("You escaped.\n", section(dump_location, true));
}

TEST_F(DumpSections, ReligionLines)
{
    // Without a god the section is empty.
    EXPECT_EQ("", section(dump_religion));
    you.religion = GOD_ZIN;
    you.piety = 50;
    EXPECT_EQ("You worship Zin.\n" + piety_description() + "\n", section(dump_religion));
    // A god with penance outstanding gets the penance line in place of the piety line, not in
    // addition to it.
    you.penance[GOD_ZIN] = 10;
    EXPECT_EQ("You worshipped Zin.\nZin was demanding penance.\n", section(dump_religion, true));

    // The chaos god's worshippers get its favour, never the penance line.
    you.religion = GOD_XOM;
    you.penance[GOD_XOM] = 10;
    EXPECT_EQ("You worship Xom.\nYou are " + describe_xom_favour(false) + "\n",
              section(dump_religion));
}

TEST_F(DumpSections, GoldLines)
{
    // No gold found means no section. Each spending line depends on its own amount, so the next
    // check, with nothing spent, expects just the first sentence and the closing empty line.
    EXPECT_EQ("", section(dump_gold));
    you.attribute[ATTR_GOLD_FOUND] = 120;
    EXPECT_EQ("You have collected 120 gold pieces.\n\n", section(dump_gold));
    you.attribute[ATTR_PURCHASES] = 30;
    you.attribute[ATTR_DONATIONS] = 5;
    you.attribute[ATTR_MISC_SPENDING] = 7;
    EXPECT_EQ("You collected 120 gold pieces.\n"
              "You spent 30 gold pieces at shops.\n"
              "You donated 5 gold pieces.\n"
              "You used 7 gold pieces for miscellaneous purposes.\n\n",
              section(dump_gold, true));
}

TEST_F(DumpSections, NotesMessagesAndEmptySubjects)
{
    // An empty journal leaves out the heading and the table rule too.
    EXPECT_EQ("", section(dump_notes));
    journal_note note = make_journal_note(NOTE_USER, 0, 0, "hello", "");
    note.turn = 42;
    journal_notes.push_back(note);
    EXPECT_EQ("\nNotes\nTurn   | Place   | Note\n" + std::string(62, '-') + "\n"
                  + describe_note(note) + "\n\n",
              section(dump_notes));
    // The turn is right-aligned in six columns, here four blanks and "42", under the heading "Turn
    // |".
    EXPECT_EQ(0u, describe_note(note).find("    42 | "));

    // A journal filled by a script is cut in the dump, with a count of what
    // was left out.
    journal_notes.clear();
    journal_note big = make_journal_note(NOTE_MESSAGE, 0, 0, std::string(4000, 'y'), "");
    // 600 notes of 4000 letters make 2.4 million characters, more than twice the 1 MiB that the
    // dump gives to notes.
    for (int i = 0; i < 600; ++i)
        journal_notes.push_back(big);
    const std::string cut = section(dump_notes);
    // 1 MiB is 1048576, so this bound leaves some 50000 characters for the heading and the closing
    // count.
    EXPECT_LT(cut.size(), 1100000u);
    // Whole notes that fit into 1 MiB, each with one line end added. Integer division drops the
    // note that would be cut in the middle, and the rest of the 600 must be the number in the
    // message.
    const size_t shown = (1024 * 1024) / (describe_note(big).size() + 1);
    EXPECT_NE(std::string::npos,
              cut.find("(" + std::to_string(600 - shown) + " more notes are not shown)\n"))
        << cut.substr(cut.size() - 200);
    journal_notes.clear();

    // A count of 0 drops the heading as well.
    options.dump_message_count = 0;
    EXPECT_EQ("", section(dump_messages));
    // Two of the three messages are kept, the newest ones, and they are shown oldest first.
    options.dump_message_count = 2;
    mpr("first");
    mpr("second");
    mpr("third");
    // Flushed before the dump, so that the last message is sure to be in the history.
    flush_pending_message();
    EXPECT_EQ("Message History\n\nsecond\nthird\n\n", section(dump_messages));

    // No score entry, no mutation, no kill: nothing at all.
    EXPECT_EQ("", section(dump_hiscore));
    EXPECT_EQ("", section(dump_mutations));
    *you.kills = kill_records();
    EXPECT_EQ("", section(dump_kills));
}

TEST_F(DumpSections, MiscGathersTheShortSections)
{
    you.nutrition = 6000;
    you.attribute[ATTR_GOLD_FOUND] = 3;
    // Built from the single sections, so their order in this sum is the order that `dump_misc`
    // must keep. Sections that are empty for this character add nothing.
    std::string expected = section(dump_location) + section(dump_religion) + section(dump_burden)
                           + section(dump_hunger) + section(dump_transform) + section(dump_visits)
                           + section(dump_gold);
    EXPECT_EQ(expected, section(dump_misc));
    // Guards against a comparison of two empty texts: at least the hunger sentence must be there.
    EXPECT_NE(std::string::npos, expected.find("You are not hungry.\n\n"));
}

TEST_F(DumpSections, ProducedTextsAreTrimmedAndEnded)
{
    // The view is empty of monsters in the fixture.
    EXPECT_EQ("There are no monsters in sight!\n\n", section(dump_monlist));
    EXPECT_EQ("There were no monsters in sight!\n\n", section(dump_monlist, true));

    const std::string hiscore = section(dump_hiscore, true);
    // Stops here on a short text, because the checks below index as far as three characters from
    // the end.
    ASSERT_GT(hiscore.size(), 2u);
    EXPECT_NE(' ', hiscore[0]) << hiscore;
    EXPECT_EQ("\n\n", hiscore.substr(hiscore.size() - 2)) << hiscore;
    // Together with the line above this means exactly two line ends: those of the produced text
    // itself were trimmed first.
    EXPECT_NE('\n', hiscore[hiscore.size() - 3]) << hiscore;

    // The overview loses its colour mark-up.
    const std::string overview = section(dump_overview);
    EXPECT_EQ(std::string::npos, overview.find('<')) << overview;
    EXPECT_EQ("\n\n", overview.substr(overview.size() - 2));
    EXPECT_EQ(0u, overview.find("Overview of the Dungeon")) << overview;

    // A mutation brings the mutation screen's lines, as plain text.
    you.mutations[MUT_TELEPORT] = 1;
    const std::string mutations = section(dump_mutations);
    // The expected text goes through the same conversion to plain text, and the section adds one
    // line end before and two after it.
    EXPECT_EQ("\n" + formatted_plain_text(mutation_screen_text()) + "\n\n", mutations);
    EXPECT_NE(std::string::npos, mutations.find(describe_mutation(MUT_TELEPORT, 1, false)))
        << mutations;
    EXPECT_EQ(std::string::npos, mutations.find('<')) << mutations;
}
