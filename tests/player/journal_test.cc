// The call through which the records take a journal note: the installed
// answer gets the note while notes are taken, and nothing reaches it while
// they are not; without an answer the call is passed over while notes are
// not taken and stops the program while they are.
#include "player/journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// What the stand-in answer was handed.
std::string heard;

struct recording_journal : journal_interface
{
    void take_note(int type, int first, int second, const std::string& name,
                   const std::string& desc) override
    {
        heard += std::to_string(type) + " " + std::to_string(first) + " " + std::to_string(second)
                 + " [" + name + "] [" + desc + "];";
    }
};

class JournalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = journal.get();
        saved_enabled = notes_enabled;
        heard.clear();
    }
    void TearDown() override
    {
        journal.install(saved);
        notes_enabled = saved_enabled;
    }

    journal_interface* saved = nullptr;
    bool saved_enabled = false;
};

TEST_F(JournalTest, AFilledEntryGetsTheNoteOnlyWhileNotesAreTaken)
{
    recording_journal recorder;
    journal.install(&recorder);

    notes_enabled = false;
    take_journal_note(NOTE_MAX_HP, 30);
    EXPECT_EQ(heard, "");

    notes_enabled = true;
    take_journal_note(NOTE_MP, 4, 9);
    take_journal_note(NOTE_GET_ITEM, 0, 0, "a rune", "found in a vault");
    {
        const notes_paused paused;
        take_journal_note(NOTE_MAX_MP, 12);
    }
    EXPECT_EQ(heard, "2 4 9 [] [];13 0 0 [a rune] [found in a vault];");
    EXPECT_TRUE(notes_active());
}

TEST_F(JournalTest, AnEmptyEntryIsHarmlessWhileNotesAreNotTaken)
{
    journal.install(nullptr);
    set_notes_active(false);
    take_journal_note(NOTE_IDENTIFY, 0, 0, "a wand", "");
    EXPECT_FALSE(notes_active());
}

using JournalDeathTest = JournalTest;

TEST_F(JournalDeathTest, AnEmptyEntryWhileNotesAreTakenStopsTheProgramNamingIt)
{
    journal.install(nullptr);
    set_notes_active(true);
    EXPECT_EXIT(take_journal_note(NOTE_MAX_HP, 30), KilledBySignal(SIGABRT),
                HasSubstr("journal was used before start-up installed it"));
}
} // namespace
