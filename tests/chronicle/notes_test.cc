// The notes journal: the stamps, which notes are kept under the note
// options, the texts and columns of the notes, the note command, the ".nts"
// file and the lines of the notes screen.
#include "chronicle/notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/view_geometry.h"
#include "magic/spl-util.h"
#include "menus/notes_screen.h"
#include "message_fixture.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
class NotesJournal : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        yorel_view.msg_size.y = 20;
        journal_notes.clear();
        set_notes_active(true);
    }
    void TearDown() override
    {
        journal_notes.clear();
        set_default_options(options);
        yorel_state.startup_errors.clear();
    }

    // Records the note and says whether the journal took it.
    static bool taken(const journal_note& note, bool force = false)
    {
        const size_t before = journal_notes.size();
        record_journal_note(note, force);
        return journal_notes.size() > before;
    }

    static journal_note at_place(int type, uint16_t place, int turn = 0)
    {
        journal_note note = make_journal_note(type, 0, 0, "", "");
        note.packed_place = place;
        note.turn = turn;
        return note;
    }
};

std::vector<unsigned char> saved_bytes()
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    save_notes(th);
    return bytes;
}

// The file as the save writes it: through a block that keeps its room, and
// so the bytes, of what was written into it before.
std::vector<unsigned char> saved_bytes_through_a_used_block()
{
    tag_buffer block;
    std::fill_n(block.extend(4096), 4096, 0xEE);
    block.clear();
    tag_writer th(&block);
    save_notes(th);
    return std::vector<unsigned char>(block.data(), block.data() + block.size());
}

uint16_t branch_place(int branch, int depth) { return static_cast<uint16_t>(branch << 8 | depth); }
uint16_t area_place(int level_type) { return static_cast<uint16_t>(level_type << 8 | 255); }
} // namespace

TEST_F(NotesJournal, NotesAreStampedWithTurnPlaceAndVaultName)
{
    you.num_turns = 321;
    you.branch = BRANCH_LAIR;
    you.your_level = branch_absolute_depth(BRANCH_LAIR, 3);
    you.level_type = LEVEL_DUNGEON;
    you.level_type_name_abbrev = "Bazaar";
    const journal_note plain = make_journal_note(NOTE_USER, 1, 2, "hello", "there");
    EXPECT_EQ(321, plain.turn);
    EXPECT_EQ(current_packed_place(), plain.packed_place);
    EXPECT_EQ("", plain.place_text);
    EXPECT_EQ("hello", plain.name);
    EXPECT_EQ("there", plain.desc);

    you.level_type = LEVEL_PORTAL_VAULT;
    const journal_note vault = make_journal_note(NOTE_USER, 0, 0, "x", "");
    EXPECT_EQ("Bazaar", vault.place_text);
    // The vault's name stays in the place column after the level is left.
    you.level_type = LEVEL_DUNGEON;
    EXPECT_EQ("| Bazaar  | ", describe_note(vault, false, true, false));
    const std::string lair = describe_note(plain, false, true, false);
    EXPECT_EQ("| " + short_place_name(plain.packed_place), lair.substr(0, lair.find(' ', 2)));
    EXPECT_EQ(12u, lair.size()) << "padded to seven characters";
    EXPECT_EQ("   321 ", describe_note(plain, true, false, false));
}

TEST_F(NotesJournal, SwitchAndForce)
{
    set_notes_active(false);
    EXPECT_FALSE(taken(make_journal_note(NOTE_USER, 0, 0, "a", "")));
    EXPECT_FALSE(taken(make_journal_note(NOTE_DEATH, 0, 0, "a", ""), true));
    set_notes_active(true);
    EXPECT_FALSE(taken(make_journal_note(NOTE_MAX_HP, 40, 0, "", "")));
    EXPECT_TRUE(taken(make_journal_note(NOTE_MAX_HP, 40, 0, "", ""), true));
    for (const int always : {NOTE_XP_LEVEL, NOTE_WORSHIP, NOTE_GET_ITEM, NOTE_USER, NOTE_DEATH,
                             NOTE_FOUND_FEATURE, NOTE_GAIN_MUTATION, NOTE_DONATE_GOLD})
    {
        EXPECT_TRUE(taken(make_journal_note(always, 1, 1, "x", ""))) << always;
        EXPECT_TRUE(taken(make_journal_note(always, 1, 1, "x", ""))) << "again " << always;
    }
    for (const int never : {NOTE_MP, NOTE_MAX_MP})
        EXPECT_FALSE(taken(make_journal_note(never, 1, 1, "", ""))) << never;

    options.note_xom_effects = false;
    EXPECT_FALSE(taken(make_journal_note(NOTE_XOM, 0, -1, "a joke", "")));
    EXPECT_TRUE(taken(make_journal_note(NOTE_XOM, 0, -1, "a joke", ""), true));
    options.note_xom_effects = true;
    EXPECT_TRUE(taken(make_journal_note(NOTE_XOM, 0, -1, "a joke", "")));
}

TEST_F(NotesJournal, LowHitPointNotes)
{
    options.note_hp_percent = 5;
    EXPECT_FALSE(taken(make_journal_note(NOTE_HP, 6, 100, "", "")));
    journal_note hp = make_journal_note(NOTE_HP, 5, 100, "an orc", "");
    hp.turn = 10;
    EXPECT_TRUE(taken(hp));
    hp.first = 0;
    EXPECT_FALSE(taken(hp)) << "no note at 0 hit points";

    // Three turns later: at least half the earlier points is a repeat, less
    // than half is noted.
    hp.turn = 13;
    hp.first = 3;
    EXPECT_FALSE(taken(hp));
    hp.first = 2;
    EXPECT_TRUE(taken(hp));
    // Past four turns nothing older counts.
    hp.turn = 30;
    hp.first = 5;
    EXPECT_TRUE(taken(hp));

    options.note_hp_percent = 0;
    journal_notes.clear();
    EXPECT_FALSE(taken(hp));
}

TEST_F(NotesJournal, LevelsEnteredByBranchAndArea)
{
    const int lair = BRANCH_LAIR;
    const struct
    {
        uint16_t place;
        bool first_time;
        bool again;
    } cases[] = {
        {branch_place(BRANCH_MAIN_DUNGEON, 5), true, false},
        {branch_place(BRANCH_MAIN_DUNGEON, 10), true, false},
        {branch_place(BRANCH_MAIN_DUNGEON, 4), false, false},
        {branch_place(lair, 1), true, false},
        {branch_place(lair, 2), false, false},
        {branch_place(lair, branches[lair].depth), true, false},
        {area_place(LEVEL_ABYSS), true, false},
        {area_place(LEVEL_PANDEMONIUM), true, false},
        {area_place(LEVEL_LABYRINTH), true, true},
        {area_place(LEVEL_PORTAL_VAULT), true, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.first_time, taken(at_place(NOTE_ENTER_LEVEL, c.place))) << c.place;
        EXPECT_EQ(c.again, taken(at_place(NOTE_ENTER_LEVEL, c.place))) << c.place;
    }
}

TEST_F(NotesJournal, SpellsSkillsAndGodPowers)
{
    int level3 = SPELL_NO_SPELL, level4 = SPELL_NO_SPELL, level3b = SPELL_NO_SPELL;
    for (int spell = 1; spell < NUM_SPELLS; ++spell)
    {
        if (!is_valid_spell(spell))
            continue;
        if (spell_level_of(spell) == 3)
            (level3 == SPELL_NO_SPELL ? level3 : level3b) = spell;
        if (spell_level_of(spell) == 4 && level4 == SPELL_NO_SPELL)
            level4 = spell;
    }
    ASSERT_NE(SPELL_NO_SPELL, level3b);
    ASSERT_NE(SPELL_NO_SPELL, level4);
    options.note_all_spells = false;
    EXPECT_TRUE(taken(make_journal_note(NOTE_LEARN_SPELL, level3, 0, "", "")));
    EXPECT_FALSE(taken(make_journal_note(NOTE_LEARN_SPELL, level3b, 0, "", "")));
    EXPECT_TRUE(taken(make_journal_note(NOTE_LEARN_SPELL, level4, 0, "", "")));
    options.note_all_spells = true;
    EXPECT_TRUE(taken(make_journal_note(NOTE_LEARN_SPELL, level3b, 0, "", "")));

    // Skills: only while strictly the highest, unless an option asks.
    options.note_skill_max = true;
    options.note_all_skill_levels = false;
    options.note_skill_levels.clear();
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
        you.skills[sk] = 0;
    you.skills[SK_FIGHTING] = 5;
    you.skills[SK_DODGING] = 4;
    EXPECT_TRUE(taken(make_journal_note(NOTE_SKILL_LEVEL, SK_FIGHTING, 5, "", "")));
    EXPECT_TRUE(taken(make_journal_note(NOTE_SKILL_LEVEL, SK_FIGHTING, 5, "", "")))
        << "no duplicate check";
    you.skills[SK_DODGING] = 5;
    EXPECT_FALSE(taken(make_journal_note(NOTE_SKILL_LEVEL, SK_FIGHTING, 5, "", ""))) << "a tie";
    options.note_skill_levels = {5};
    EXPECT_TRUE(taken(make_journal_note(NOTE_SKILL_LEVEL, SK_FIGHTING, 5, "", "")));
    options.note_skill_levels.clear();
    options.note_skill_max = false;
    you.skills[SK_DODGING] = 0;
    EXPECT_FALSE(taken(make_journal_note(NOTE_SKILL_LEVEL, SK_FIGHTING, 5, "", "")));
    options.note_all_skill_levels = true;
    EXPECT_TRUE(taken(make_journal_note(NOTE_SKILL_LEVEL, SK_DODGING, 1, "", "")));

    // God powers: one note per power, none for a power without a text.
    EXPECT_EQ(-1, god_power_ordinal(GOD_ZIN, 2));
    EXPECT_EQ(2, god_power_ordinal(GOD_ZIN, 4));
    EXPECT_EQ(1, god_power_ordinal(GOD_ZADAVIZ, 4));
    EXPECT_FALSE(taken(make_journal_note(NOTE_GOD_POWER, GOD_ZIN, 2, "", "")));
    EXPECT_TRUE(taken(make_journal_note(NOTE_GOD_POWER, GOD_ZIN, 4, "", "")));
    EXPECT_FALSE(taken(make_journal_note(NOTE_GOD_POWER, GOD_ZIN, 4, "", "")));
    EXPECT_TRUE(taken(make_journal_note(NOTE_GOD_POWER, GOD_ZIN, 0, "", "")));
}

TEST_F(NotesJournal, UnknownKindsAreTakenWithAWarningOnceSeen)
{
    EXPECT_TRUE(taken(make_journal_note(40, 0, 0, "", "")));
    flush_pending_message();
    EXPECT_EQ("", window_text());
    EXPECT_TRUE(taken(make_journal_note(40, 0, 0, "", "")));
    flush_pending_message();
    EXPECT_EQ("Buggy note passed: unknown note type", window_text());
    EXPECT_EQ("Buggy note description: unknown note type",
              describe_note(journal_notes[0], false, false, true));
}

TEST_F(NotesJournal, TextsOfTheKinds)
{
    options.user_note_prefix = ">> ";
    const struct
    {
        int type, first, second;
        const char* name;
        const char* desc;
        std::string text;
    } cases[] = {
        {NOTE_HP, 7, 40, "an orc", "", "HP: 7/40 [an orc]"},
        {NOTE_MAX_HP, 50, 0, "", "", "Reached 50 max hit points"},
        {NOTE_MP, 3, 9, "", "", "Mana: 3/9"},
        {NOTE_MAX_MP, 9, 0, "", "", "Reached 9 max mana"},
        {NOTE_XP_LEVEL, 4, 0, "HP: 20/20 MP: 3/3", "", "Reached XP level 4. HP: 20/20 MP: 3/3"},
        {NOTE_ENTER_LEVEL, 0, 0, "", "Entered a bazaar.", "Entered a bazaar."},
        {NOTE_GOD_GIFT, GOD_ZIN, 0, "", "", "Received a gift from Zin"},
        {NOTE_GOD_POWER, GOD_ZIN, 4, "", "", "Acquired Zin's third power"},
        {NOTE_GOD_POWER, GOD_ZIN, 2, "", "", "Acquired Zin's [unknown ordinal (too small)] power"},
        {NOTE_IDENTIFY, 0, 0, "a wand", "", "Identified a wand"},
        {NOTE_IDENTIFY, 0, 0, "a wand", "found on D:2", "Identified a wand (found on D:2)"},
        {NOTE_GET_ITEM, 0, 0, "a rune", "", "Got a rune"},
        {NOTE_SKILL_LEVEL, SK_FIGHTING, 6, "", "", "Reached skill 6 in Fighting"},
        {NOTE_NOTICE_MONSTER, MONS_OGRE, 0, "an ogre", "", "Noticed an ogre"},
        {NOTE_NOTICE_MONSTER, MONS_PANDEMONIUM_LORD, 0, "Zog", "",
         "Noticed Zog the pandemonium lord"},
        {NOTE_DEFEAT_MONSTER, MONS_OGRE, 0, "an ogre", "", "Defeated an ogre"},
        {NOTE_DEFEAT_MONSTER, MONS_OGRE, 1, "Hob", "", "Hob (ally) was defeated"},
        {NOTE_MONSTER_CHANGED, 0, 0, "a rat", "a frog", "a rat changed into a frog"},
        {NOTE_USER, 0, 0, "remember <this>", "", ">> remember <this>"},
        {NOTE_MESSAGE, 0, 0, "Entered wizard mode.", "", "Entered wizard mode."},
        {NOTE_LEAVE_GOD, GOD_ZIN, 0, "", "", "Fell from the grace of Zin"},
        {NOTE_PENANCE, GOD_ZIN, 0, "", "", "Was placed under penance by Zin"},
        {NOTE_FORGIVEN, GOD_ZIN, 0, "", "", "Was forgiven by Zin"},
        {NOTE_DEATH, 0, 10, "Slain by an orc", "", "Slain by an orc"},
        {NOTE_BUY_ITEM, 1, 0, "a dart", "", "Bought a dart for 1 gold piece"},
        {NOTE_BUY_ITEM, 2, 0, "a dart", "", "Bought a dart for 2 gold pieces"},
        {NOTE_DONATE_GOLD, 1, 0, "", "", "Donated 1 gold piece to Zin"},
        {NOTE_DONATE_GOLD, 30, 0, "", "", "Donated 30 gold pieces to Zin"},
        {NOTE_FOUND_FEATURE, 0, 0, "a labyrinth entrance", "", "Found a labyrinth entrance"},
        {NOTE_XOM, 100, 3, "a joke", "", "XOM: a joke"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text,
                  describe_note(make_journal_note(c.type, c.first, c.second, c.name, c.desc), false,
                                false, true));

    const journal_note entered = at_place(NOTE_ENTER_LEVEL, branch_place(BRANCH_LAIR, 2));
    EXPECT_EQ("Entered " + place_name(entered.packed_place, true, true),
              describe_note(entered, false, false, true));
    EXPECT_EQ(
        "Became a worshipper of " + god_display_name(GOD_ZIN, true),
        describe_note(make_journal_note(NOTE_WORSHIP, GOD_ZIN, 0, "", ""), false, false, true));
    const std::string spell = describe_note(
        make_journal_note(NOTE_LEARN_SPELL, SPELL_MAGIC_DART, 0, "", ""), false, false, true);
    EXPECT_EQ(std::string("Learned a level 1 spell: ") + spell_name_of(SPELL_MAGIC_DART), spell);
    EXPECT_EQ(0u,
              describe_note(make_journal_note(NOTE_GAIN_MUTATION, 3, 0, "", ""), false, false, true)
                  .find("Gained mutation: "));
}

TEST_F(NotesJournal, TheNoteCommandAsksAndKeepsTheLine)
{
    options.user_note_prefix = "";
    const auto type = [](const std::string& keys)
    {
        reset_key_buffer();
        for (const char key : keys)
            add_key_to_buffer(static_cast<unsigned char>(key));
    };
    type("found the key\r");
    make_user_note();
    ASSERT_EQ(1u, journal_notes.size());
    EXPECT_EQ(NOTE_USER, journal_notes[0].type);
    EXPECT_EQ("found the key", journal_notes[0].name);
    flush_pending_message();
    EXPECT_EQ(0u, window_text().find("Enter note: "));

    type("\r");
    make_user_note();
    type("half\x1b");
    make_user_note();
    EXPECT_EQ(1u, journal_notes.size()) << "an empty or cancelled line adds nothing";
}

TEST_F(NotesJournal, NotesFileRoundTripsByteForByte)
{
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0x03, 0xea, 0, 0, 0, 0}), saved_bytes());

    journal_note note = make_journal_note(NOTE_ENTER_LEVEL, -5, 70000, "name", "desc");
    note.turn = 0x01020304;
    note.packed_place = 0x0aff;
    note.place_text = "Vault";
    journal_notes.push_back(note);
    journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, std::string("a\0b", 3), ""));
    const std::vector<unsigned char> bytes = saved_bytes();
    // The first record's fields in their file order: type, turn, place,
    // first, second, name, place text, desc.
    const std::vector<unsigned char> first_record = {
        0,   0,    0,    5,   1,   2, 3, 4,   0x0a, 0xff, 0xff, 0xff, 0xff, 0xfb, 0,
        1,   0x11, 0x70, 0,   0,   0, 4, 'n', 'a',  'm',  'e',  0,    0,    0,    5,
        'V', 'a',  'u',  'l', 't', 0, 0, 0,   4,    'd',  'e',  's',  'c'};
    ASSERT_GT(bytes.size(), 8 + first_record.size());
    EXPECT_EQ(2, bytes[7]);
    // The whole file: the head, then each record's 18 bytes of numbers and
    // its three texts after their lengths, nothing after the last; the
    // save's own block writer writes the same bytes.
    EXPECT_EQ(8 + first_record.size() + 18 + 3 * 4 + 3, bytes.size());
    EXPECT_EQ(bytes, saved_bytes_through_a_used_block());
    EXPECT_EQ(first_record,
              std::vector<unsigned char>(
                  bytes.begin() + 8, bytes.begin() + 8 + static_cast<long>(first_record.size())));

    temp_directory dir;
    const std::string path = dir.path + "game.nts";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    journal_notes.clear();
    EXPECT_TRUE(load_notes_file(path));
    ASSERT_EQ(2u, journal_notes.size());
    EXPECT_EQ("Vault", journal_notes[0].place_text);
    EXPECT_EQ(70000, journal_notes[0].second);
    EXPECT_EQ(std::string("a\0b", 3), journal_notes[1].name);
    EXPECT_EQ(bytes, saved_bytes());
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

// A restore's notes follow those taken before it, read from the bytes in
// memory or from a file alike; a copy of the journal and a journal cut short
// keep every text whole.
TEST_F(NotesJournal, ReadNotesFollowTheJournalsOwnAndCopiesAndCutsKeepTheirTexts)
{
    journal_notes.push_back(make_journal_note(NOTE_USER, 1, 0, "first name", ""));
    journal_note vault = make_journal_note(NOTE_ENTER_LEVEL, 2, 0, "", "a long description here");
    vault.place_text = "Bazaar";
    journal_notes.push_back(vault);
    const std::vector<unsigned char> bytes = saved_bytes();
    temp_directory dir;
    const std::string path = dir.path + "game.nts";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));

    const auto expect_journal = [&](const char* how)
    {
        ASSERT_EQ(5u, journal_notes.size()) << how;
        EXPECT_EQ("taken before", journal_notes[0].name) << how;
        for (size_t i : {1u, 3u})
        {
            EXPECT_EQ(1, journal_notes[i].first) << how;
            EXPECT_EQ("first name", journal_notes[i].name) << how;
            EXPECT_EQ("", journal_notes[i].desc) << how;
            EXPECT_EQ(2, journal_notes[i + 1].first) << how;
            EXPECT_EQ("Bazaar", journal_notes[i + 1].place_text) << how;
            EXPECT_EQ("a long description here", journal_notes[i + 1].desc) << how;
        }
    };
    // Twice over, from memory and from the file.
    for (const bool from_file : {false, true})
    {
        journal_notes.clear();
        journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, "taken before", ""));
        for (int read = 0; read < 2; ++read)
        {
            if (from_file)
            {
                FILE* file = fopen(path.c_str(), "rb");
                ASSERT_TRUE(file);
                tag_reader th(file);
                load_notes(th);
                fclose(file);
            }
            else
            {
                tag_reader th(&bytes);
                load_notes(th);
            }
        }
        expect_journal(from_file ? "from the file" : "from memory");
    }

    const journal_store copy = journal_notes;
    journal_notes.resize(2);
    journal_notes.push_back(make_journal_note(NOTE_USER, 9, 0, "after the cut", ""));
    ASSERT_EQ(3u, journal_notes.size());
    EXPECT_EQ("first name", journal_notes[1].name);
    EXPECT_EQ("after the cut", journal_notes.back().name);
    journal_notes = copy;
    expect_journal("copied back");
}

// A journal longer than the reader takes (64 MiB) is written as the oldest
// notes that fit, so that the next start reads it instead of refusing it;
// the reader keeps the oldest of them that fit the journal's memory bound.
TEST_F(NotesJournal, AJournalPastTheReadersBoundSavesItsOldestNotesThatFit)
{
    const size_t reader_bound = 64u << 20;
    const std::string text(1u << 20, 'x');
    for (int turn = 0; turn < 70; ++turn)
    {
        journal_note note = make_journal_note(NOTE_USER, 0, 0, "", "");
        note.turn = turn;
        note.desc = text;
        journal_notes.push_back(note);
    }
    std::vector<unsigned char> bytes = saved_bytes();
    EXPECT_LE(bytes.size(), reader_bound);
    temp_directory dir;
    const std::string path = dir.path + "game.nts";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    bytes.clear();
    bytes.shrink_to_fit();
    journal_notes.clear();
    EXPECT_TRUE(load_notes_file(path));
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    // Eight bytes of head, then 32 bytes and the text a note: 63 fit the
    // file; of those, the memory bound keeps the oldest.
    journal_note one = make_journal_note(NOTE_USER, 0, 0, "", "");
    one.desc = text;
    const size_t kept = MAX_NOTES_MEMORY_BYTES / journal_note_memory_bytes(one);
    ASSERT_LT(kept, 63u);
    ASSERT_EQ(kept, journal_notes.size());
    for (size_t turn = 0; turn < kept; ++turn)
        EXPECT_EQ(static_cast<int>(turn), journal_notes[turn].turn);
    EXPECT_EQ(text, journal_notes.back().desc);
    EXPECT_LE(journal_memory_bytes(), MAX_NOTES_MEMORY_BYTES);
}

TEST_F(NotesJournal, TheJournalHoldsNoMoreThanItsFileTakes)
{
    // A script that adds large notes without end: the notes past the
    // journal's bounds (its memory's, here reached before its file's) are
    // dropped as they come, and everything kept is saved.
    journal_note big = make_journal_note(NOTE_MESSAGE, 0, 0, std::string(1u << 20, 'x'), "");
    int taken_count = 0;
    for (int i = 0; i < 70; ++i)
        taken_count += taken(big, true) ? 1 : 0;
    EXPECT_EQ(static_cast<int>(MAX_NOTES_MEMORY_BYTES / journal_note_memory_bytes(big)),
              taken_count);
    EXPECT_LE(journal_memory_bytes(), MAX_NOTES_MEMORY_BYTES);
    EXPECT_LE(saved_bytes().size(), MAX_NOTES_FILE_BYTES);
    // What room is left still takes a small note.
    EXPECT_TRUE(taken(make_journal_note(NOTE_USER, 0, 0, "small", ""), true));
    // The journal's memory is what its notes take, each counted once.
    uintmax_t each = 0;
    for (const note_view note : journal_notes)
        each += journal_note_memory_bytes(note);
    EXPECT_EQ(each, journal_memory_bytes());
    // A journal changed by other means is counted afresh.
    journal_notes.clear();
    EXPECT_TRUE(taken(big, true));
}

TEST_F(NotesJournal, DamagedAndOtherVersionFiles)
{
    journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, "kept", ""));
    journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, "second", ""));
    const std::vector<unsigned char> good = saved_bytes();
    journal_notes.clear();

    temp_directory dir;
    const auto load = [&](const std::vector<unsigned char>& content)
    {
        const std::string path = dir.path + "game.nts";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<long>(content.size()));
        yorel_state.startup_errors.clear();
        journal_notes.clear();
        return load_notes_file(path);
    };

    // Cut anywhere inside: nothing is kept, and the player is warned.
    for (size_t cut = 1; cut < good.size(); cut += 7)
    {
        EXPECT_FALSE(load(std::vector<unsigned char>(good.begin(), good.begin() + cut))) << cut;
        EXPECT_TRUE(journal_notes.empty()) << cut;
        EXPECT_EQ(1u, yorel_state.startup_errors.size()) << cut;
    }
    // A count or a length past the end allocates nothing.
    std::vector<unsigned char> counted = good;
    counted[4] = 0x7f;
    EXPECT_FALSE(load(counted));
    std::vector<unsigned char> long_name = good;
    long_name[8 + 18] = 0x7f;
    EXPECT_FALSE(load(long_name));
    EXPECT_TRUE(journal_notes.empty());

    // Another version reads nothing more, quietly.
    std::vector<unsigned char> old = good;
    old[3] = 0xe9;
    EXPECT_TRUE(load(old));
    EXPECT_TRUE(journal_notes.empty());
    EXPECT_TRUE(yorel_state.startup_errors.empty());
    // A missing file is no damage.
    yorel_state.startup_errors.clear();
    EXPECT_TRUE(load_notes_file(dir.path + "none.nts"));
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

// The three ways a journal is read (the bytes in memory, found in place; a
// stream, one number at a time; the side file, whose bytes the journal
// keeps) take the same notes from a file and from every cut of it, after
// the notes taken before, or refuse it alike and leave the journal as it
// was.
TEST_F(NotesJournal, EveryReaderTakesTheSameNotesFromEveryCut)
{
    journal_note vault = make_journal_note(NOTE_ENTER_LEVEL, 3, -4, "", "into the vault");
    vault.place_text = "Ziggurat";
    vault.turn = 77;
    vault.packed_place = 0x0aff;
    journal_notes.push_back(vault);
    journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, std::string(300, 'n'), ""));
    journal_notes.push_back(make_journal_note(NOTE_GET_ITEM, 1, 2, "a rune", "d"));
    // Notes with no texts at all, and with a description alone.
    journal_notes.push_back(make_journal_note(NOTE_ENTER_LEVEL, 0, 0, "", ""));
    journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, "", "described"));
    const std::vector<unsigned char> good = saved_bytes();
    temp_directory dir;
    const std::string path = dir.path + "game.nts";

    enum class reader
    {
        memory,
        stream,
        side_file
    };
    // The journal's file after the read, and whether the read took the bytes.
    const auto read_with = [&](reader how, const std::vector<unsigned char>& content)
    {
        journal_notes.clear();
        journal_notes.push_back(make_journal_note(NOTE_USER, 5, 0, "taken before", ""));
        bool ok = true;
        if (how == reader::memory)
        {
            tag_reader th(&content);
            load_notes(th);
            ok = !th.damaged();
        }
        else if (how == reader::stream)
        {
            FILE* file = file_with(content);
            tag_reader th(file);
            load_notes(th);
            ok = !th.damaged();
            fclose(file);
        }
        else
        {
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(content.data()),
                       static_cast<long>(content.size()));
            ok = load_notes_file(path);
        }
        return std::make_pair(ok, saved_bytes());
    };

    for (size_t cut = 0; cut <= good.size(); ++cut)
    {
        const std::vector<unsigned char> content(good.begin(), good.begin() + cut);
        const auto in_memory = read_with(reader::memory, content);
        EXPECT_EQ(cut == good.size(), in_memory.first) << cut;
        EXPECT_EQ(in_memory, read_with(reader::stream, content)) << cut;
        EXPECT_EQ(in_memory, read_with(reader::side_file, content)) << cut;
    }
    // Read whole, the notes follow the one taken before, as they were.
    const auto whole = read_with(reader::side_file, good);
    ASSERT_EQ(6u, journal_notes.size());
    EXPECT_EQ("taken before", journal_notes[0].name);
    EXPECT_EQ("Ziggurat", journal_notes[1].place_text);
    EXPECT_EQ("into the vault", journal_notes[1].desc);
    EXPECT_EQ(77, journal_notes[1].turn);
    EXPECT_EQ(-4, journal_notes[1].second);
    EXPECT_EQ(std::string(300, 'n'), journal_notes[2].name);
    EXPECT_EQ("d", journal_notes[3].desc);
    EXPECT_EQ("", journal_notes[4].name);
    EXPECT_EQ("described", journal_notes[5].desc);
}

// A restore into an emptied journal reads the file over the journal's old
// room and keeps the file's bytes: it holds the file's notes alone, bytes
// after the last note are no note, and later notes follow the read ones.
TEST_F(NotesJournal, AJournalReadIntoOldRoomHoldsTheFilesNotesAlone)
{
    journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, "short", ""));
    const std::vector<unsigned char> file = saved_bytes();
    temp_directory dir;
    const std::string path = dir.path + "game.nts";
    std::vector<unsigned char> with_tail = file;
    with_tail.insert(with_tail.end(), {0, 0, 0, 9, 'x', 'y'});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(with_tail.data()),
               static_cast<long>(with_tail.size()));

    // Room far larger than the file, full of other notes.
    journal_notes.clear();
    for (int i = 0; i < 200; ++i)
        journal_notes.push_back(make_journal_note(NOTE_MESSAGE, i, 0, "an older note", "o"));
    journal_notes.clear();
    ASSERT_TRUE(load_notes_file(path));
    ASSERT_EQ(1u, journal_notes.size());
    EXPECT_EQ("short", journal_notes[0].name);
    EXPECT_EQ(file, saved_bytes());

    journal_notes.push_back(make_journal_note(NOTE_USER, 0, 0, "later", ""));
    ASSERT_EQ(2u, journal_notes.size());
    EXPECT_EQ("short", journal_notes[0].name);
    EXPECT_EQ("later", journal_notes[1].name);
    journal_notes.resize(1);
    EXPECT_EQ(file, saved_bytes());
}

// A note of the journal taken again, its texts in the journal's own
// buffer, keeps them whole while the buffer grows under it.
TEST_F(NotesJournal, ANoteOfTheJournalTakenAgainKeepsItsTexts)
{
    journal_note note = make_journal_note(NOTE_IDENTIFY, 0, 0, std::string(500, 'a'), "desc");
    note.place_text = "Lab";
    journal_notes.push_back(note);
    for (int i = 0; i < 12; ++i)
        journal_notes.push_back(journal_notes.back());
    ASSERT_EQ(13u, journal_notes.size());
    for (const note_view kept : journal_notes)
    {
        EXPECT_EQ(std::string(500, 'a'), kept.name);
        EXPECT_EQ("Lab", kept.place_text);
        EXPECT_EQ("desc", kept.desc);
    }
}

TEST_F(NotesJournal, ScreenLinesWrapUnderTheNoteColumn)
{
    journal_note note = make_journal_note(NOTE_USER, 0, 0, "one two three four five six", "");
    note.turn = 12;
    note.place_text = "Here";
    journal_notes.push_back(note);
    note.name = "a <b> c";
    journal_notes.push_back(note);
    const std::string prefix = "    12 | Here    | ";
    std::vector<std::string> lines;
    ASSERT_TRUE(notes_screen_lines(static_cast<int>(prefix.size()) + 1 + 11, lines));
    const std::vector<std::string> expected = {
        prefix + "one two",
        std::string(prefix.size() - 2, ' ') + "| three four",
        std::string(prefix.size() - 2, ' ') + "| five six",
        prefix + "a <b> c",
    };
    EXPECT_EQ(expected, lines);
    EXPECT_FALSE(notes_screen_lines(static_cast<int>(prefix.size()) + 1, lines));
    EXPECT_TRUE(lines.empty());
}
