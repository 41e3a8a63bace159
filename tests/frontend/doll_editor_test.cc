// The doll editor run with queued keys: its prompts, each choice, and the
// doll file it leaves in the save directory.
#include "frontend/doll_editor.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "doll_file_fixture.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "frontend/tiledoll-equip.h"
#include "frontend/tilereg-doll.h"
#include "player/species_job.h"
#include "view/view.h"

namespace
{
// The prompt's opening while no stored doll is current, so saving is on offer; the tests append
// the question mark and the current choice.
const std::string choices_with_save = "Pick (d)efault doll for job, use (e)quipment settings, "
                                      "roll a (r)andom doll, or (s)ave current doll";
// Whole files are compared, so this must match byte for byte what the editor writes between the
// NUM line and the doll lines.
const std::string legend = "#Legend:\n#***:equipment/123:index/000:none\n"
                           "#Shadow/Gender/Cloak/Boots/Legs/Body/Gloves/Weapon/Shield/Hair/"
                           "Beard/Helmet\n#--:Sex:Clk:Bts:Leg:Bdy:Glv:Wpn:Shd:Hai:Brd:Hlm\n";

// Each test queues its keys, runs the editor to its end, then checks the prompts, the messages and
// the doll file.
class DollEditorTest : public DollFileTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it resets the player and sets the gender to -1, which would undo
        // the job and gender chosen below.
        DollFileTest::SetUp();
        options.show_more_prompt = false;
        you.job = JOB_FIGHTER;
        player_doll_gender = TILEP_GENDER_MALE;
        // Prompts are not kept in the history: the newest line of the
        // message window is taken at every key the editor reads.
        key_wait_observer = [this]
        {
            std::string newest;
            // Rows run from top to bottom, so the last one with text wins and empty rows below it
            // are passed over.
            for (int line = 0; line < yorel_view.msg_size.y; ++line)
                if (!message_window_line(line).empty())
                    newest = message_window_line(line);
            prompts.push_back(newest);
        };
    }
    void TearDown() override
    {
        // The observer holds this fixture's address; left set, a key wait after the test would
        // write into a destroyed object.
        key_wait_observer = nullptr;
        DollFileTest::TearDown();
    }

    // The keys must include the one that leaves the editor. The empty buffer afterwards shows that
    // no key was left unread.
    static void run(const std::string& keys)
    {
        for (char c : keys)
            add_key_to_buffer(static_cast<unsigned char>(c));
        doll_editor();
        EXPECT_EQ(key_buffer_size(), 0);
    }

    std::vector<std::string> on_channel(int channel)
    {
        std::vector<std::string> out;
        for (const auto& m : messages())
            if (m.first == channel)
                out.push_back(m.second);
        return out;
    }

    std::vector<std::string> prompts;

    std::string path() const { return dir.path + "dolls.txt"; }

    // The doll expected in every slot that nothing was saved to: parts that follow the equipment,
    // then the human male defaults laid over them.
    static doll_record equipment_doll()
    {
        doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
        apply_species_doll_defaults(SP_HUMAN, TILEP_GENDER_MALE, 1, doll);
        return doll;
    }

    // Gives the same doll line count times, as it stands in the file for consecutive slots.
    static std::string lines_of(const doll_record& doll, int count)
    {
        char line[DOLL_LINE_LENGTH + 1];
        format_doll_line(line, doll);
        std::string out;
        for (int i = 0; i < count; ++i)
            out += std::string(line) + "\n";
        return out;
    }
};
} // namespace

TEST_F(DollEditorTest, WithoutAFileLeavingAtOnceWritesNothing)
{
    run("\x1b");
    EXPECT_EQ(prompts, std::vector<std::string>{choices_with_save + "? (Current: equipment)"});
    EXPECT_FALSE(file_exists(path()));
}

TEST_F(DollEditorTest, TheDefaultDollIsChosenAndTheFileCreated)
{
    run("dq");
    doll_record expected = equipment_doll();
    apply_job_doll_defaults(JOB_FIGHTER, TILEP_GENDER_MALE, expected);
    EXPECT_EQ(current_player_doll, expected);
    EXPECT_EQ(player_doll_gender, TILEP_GENDER_MALE);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], choices_with_save + "? (Current: default)");
    // The choice is kept as a mode only: the slots hold plain equipment dolls, not the fighter's
    // default doll.
    EXPECT_EQ(file_text(path()),
              "MODE=DEFAULT\nNUM=00\n" + legend + lines_of(equipment_doll(), NUM_MAX_DOLLS));
}

TEST_F(DollEditorTest, AStoredDollIsOfferedLoadedAndRemembered)
{
    doll_record stored = equipment_doll();
    stored[TILEP_PART_TORSO] = TILEP_TORSO_ROBE_WHITE;
    // Slots 0 and 1, then the robe in slot 2, then slots 3 to 9: 2 + 1 + 7 = 10 lines. NUM names
    // slot 3, so loading slot 2 changes both the doll and the number.
    const std::string file = "MODE=LOADING\nNUM=03\n" + legend + lines_of(equipment_doll(), 2)
                             + lines_of(stored, 1) + lines_of(equipment_doll(), 7);
    write_file(file);

    // Leaving at once keeps the file as it is.
    run("\x1b");
    EXPECT_EQ(prompts,
              std::vector<std::string>{"Pick (d)efault doll for job, use (e)quipment settings, "
                                       "roll a (r)andom doll, or load doll (0-9) from file? "
                                       "(Current: doll 3)"});
    EXPECT_EQ(file_text(path()), file);

    // Loading doll 2, then 'e' and back to 2: only the number changes.
    prompts.clear();
    run("2e2\x1b");
    EXPECT_EQ(current_player_doll[TILEP_PART_TORSO], TILEP_TORSO_ROBE_WHITE);
    // One prompt comes before each of the four keys: prompts[1] follows the first '2', prompts[2]
    // follows the 'e'.
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[1], "Pick (d)efault doll for job, use (e)quipment settings, roll a "
                          "(r)andom doll, or load doll (0-9) from file? (Current: doll 2)");
    // Off the stored doll, saving is offered again, and the brackets keep the number of the doll
    // last loaded.
    EXPECT_EQ(prompts[2], "Pick (d)efault doll for job, use (e)quipment settings, roll a "
                          "(r)andom doll, load doll (0-9) from file, or (s)ave current doll? "
                          "(Current: equipment [doll 2])");
    std::string changed = file;
    changed.replace(changed.find("NUM=03"), 6, "NUM=02");
    EXPECT_EQ(file_text(path()), changed);
}

TEST_F(DollEditorTest, ARandomDollIsNotRememberedUnlessSaved)
{
    // A fixed seed makes the roll the same in every run.
    seed_random(5);
    run("r\x1b");
    EXPECT_NE(current_player_doll[TILEP_PART_TORSO], DOLL_SHOW_EQUIPMENT);
    EXPECT_NE(current_player_doll[TILEP_PART_WEAPON], DOLL_SHOW_EQUIPMENT);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], choices_with_save + "? (Current: random)");
    EXPECT_FALSE(file_exists(path()));

    // Saved to slot 4: the slot holds it and the file names it.
    run("rs4\x1b");
    // Taken after the run, since 'r' rolls a new doll here and saving may still change its parts.
    const doll_record saved = current_player_doll;
    EXPECT_EQ(on_channel(MSGCH_PLAIN), std::vector<std::string>{"Doll saved to slot 4."});
    const std::string text = file_text(path());
    // A random doll has no mode of its own in the file, which says EQUIP. The 20 characters are 11
    // for the mode line, 7 for the number line and the legend's first 2.
    EXPECT_EQ(text.substr(0, 20), "MODE=EQUIP\nNUM=04\n#L");
    doll_record dolls[NUM_MAX_DOLLS];
    doll_mode mode = DOLL_MODE_LOADING;
    // Starts at a value that is no slot, so the 4 below must come from the file.
    int number = -1;
    ASSERT_TRUE(read_dolls_file("dolls.txt", dolls, NUM_MAX_DOLLS, mode, number));
    EXPECT_EQ(number, 4);
    EXPECT_EQ(dolls[4][TILEP_PART_TORSO], saved[TILEP_PART_TORSO]);
    EXPECT_EQ(dolls[4][TILEP_PART_WEAPON], saved[TILEP_PART_WEAPON]);
    // Saving fixed the worn parts: nothing shows the equipment any more.
    for (int p = TILEP_PART_CAPE; p <= TILEP_PART_HEADGEAR; ++p)
        EXPECT_NE(saved[p], DOLL_SHOW_EQUIPMENT) << p;
}

TEST_F(DollEditorTest, ASlotThatIsNoDigitSavesNothing)
{
    // The 'x' answers the slot question and the editor returns to its main prompt, where Escape
    // leaves: three keys, three prompts.
    run("sx\x1b");
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[1], "Save current doll to what slot? (0-9)");
    EXPECT_EQ(on_channel(MSGCH_PLAIN), std::vector<std::string>{"Doll not saved."});
    EXPECT_FALSE(file_exists(path()));
}

TEST_F(DollEditorTest, AFileThatCannotBeWrittenIsReported)
{
    temp_directory elsewhere("yorel-target");
    const std::string target = elsewhere.path + "victim";
    FILE* f = fopen(target.c_str(), "w");
    fputs("keep\n", f);
    fclose(f);
    // The doll file's name is now a link to a file in another directory; the editor must report an
    // error rather than write through it.
    ASSERT_EQ(symlink(target.c_str(), path().c_str()), 0);

    run("d\x1b");
    EXPECT_EQ(on_channel(MSGCH_ERROR),
              std::vector<std::string>{"Could not write into file '" + path() + "'."});
    EXPECT_EQ(file_text(target), "keep\n");
    struct stat st;
    // lstat looks at the link itself; stat would follow it to the target and the check for a link
    // would fail.
    ASSERT_EQ(lstat(path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
