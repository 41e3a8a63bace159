// The doll file: doll lines parsed and formatted, the file read in each mode,
// and the safe write into the save directory.
#include "frontend/tilereg-doll.h"

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "doll_file_fixture.h"
#include "foundation/message.h"
#include "frontend/tiledoll-equip.h"
#include "temp_files.h"

namespace
{
const char* const spec_line = "001:001:***:***:000:003:***:***:***:***:000:***";

} // namespace

TEST_F(DollFileTest, ALineSetsOnlyItsStoredParts)
{
    doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
    doll[TILEP_PART_AURA] = 5; // not stored: untouched
    parse_doll_line(spec_line, doll);
    EXPECT_EQ(doll[TILEP_PART_SPECIES], TILEP_SPECIES_HUMAN + 1);
    EXPECT_EQ(doll[TILEP_PART_SHADOW], tilep_part_first[TILEP_PART_SHADOW]);
    EXPECT_EQ(doll[TILEP_PART_LEGWEAR], 0);
    EXPECT_EQ(doll[TILEP_PART_TORSO], TILEP_TORSO_ROBE_WHITE);
    EXPECT_EQ(doll[TILEP_PART_FACIALHAIR], 0);
    for (int p : {TILEP_PART_CAPE, TILEP_PART_FOOTWEAR, TILEP_PART_HANDWEAR, TILEP_PART_WEAPON,
                  TILEP_PART_OFFHAND, TILEP_PART_HAIRSTYLE, TILEP_PART_HEADGEAR})
        EXPECT_EQ(doll[p], DOLL_SHOW_EQUIPMENT) << p;
    EXPECT_EQ(doll[TILEP_PART_AURA], 5);
}

TEST_F(DollFileTest, FieldValuesOutOfRange)
{
    const struct
    {
        const char* line;
        int part;
        int expected;
    } cases[] = {
        // Above the part's count: the part's first tile, not the last.
        {"001:001:***:***:***:***:***:999", TILEP_PART_WEAPON, TILEP_WEAPON_BLOODBANE},
        // A short line: the missing fields are empty parts.
        {"001:001:***", TILEP_PART_HEADGEAR, 0},
        {"001:001:***", TILEP_PART_CAPE, DOLL_SHOW_EQUIPMENT},
        {"001", TILEP_PART_TORSO, 0},
        // A negative field lands before the atlas and shows the equipment.
        {"-900:000", TILEP_PART_SHADOW, DOLL_SHOW_EQUIPMENT},
        // Any negative field: never a tile of an earlier part.
        {"000:000:000:000:000:-01", TILEP_PART_TORSO, DOLL_SHOW_EQUIPMENT},
        // Four characters a field, then one is skipped as the separator.
        {"000:000:000:000:000:00021", TILEP_PART_TORSO, tilep_part_first[TILEP_PART_TORSO] + 1},
        // A field with no digits reads as 0.
        {"abc:000", TILEP_PART_SHADOW, 0},
        // Leading white space and a sign are allowed.
        {"+01:000", TILEP_PART_SHADOW, tilep_part_first[TILEP_PART_SHADOW]},
        // A negative gender keeps to this species' two figures.
        {"000:-01", TILEP_PART_SPECIES, TILEP_SPECIES_HUMAN + 1},
        {"000:-02", TILEP_PART_SPECIES, TILEP_SPECIES_HUMAN},
        {"000:007", TILEP_PART_SPECIES, TILEP_SPECIES_HUMAN + 1},
        {"000:***", TILEP_PART_SPECIES, TILEP_SPECIES_HUMAN},
    };
    for (const auto& c : cases)
    {
        doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
        parse_doll_line(c.line, doll);
        EXPECT_EQ(doll[c.part], c.expected) << c.line;
    }

    // Far past the line's length nothing more is read.
    doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
    parse_doll_line(std::string(60, ':') + "001", doll);
    EXPECT_EQ(doll[TILEP_PART_HEADGEAR], 0);
}

TEST_F(DollFileTest, FormattedDollsReadBack)
{
    doll_record doll;
    doll[TILEP_PART_SPECIES] = TILEP_SPECIES_HUMAN + 1;
    doll[TILEP_PART_SHADOW] = TILEP_SHADOW_SHADOW;
    doll[TILEP_PART_CAPE] = DOLL_SHOW_EQUIPMENT;
    doll[TILEP_PART_TORSO] = TILEP_TORSO_ROBE_WHITE;
    doll[TILEP_PART_WEAPON] =
        tilep_part_first[TILEP_PART_WEAPON] + tilep_part_count[TILEP_PART_WEAPON] - 1;
    doll[TILEP_PART_HAIRSTYLE] = TILEP_HAIRSTYLE_SHORT_BLACK;
    doll[TILEP_PART_AURA] = 7; // not stored

    char line[DOLL_LINE_LENGTH + 1];
    memset(line, 'x', sizeof(line));
    format_doll_line(line, doll);
    EXPECT_EQ(strlen(line), static_cast<size_t>(DOLL_LINE_LENGTH));
    EXPECT_EQ(std::string(line).substr(0, 24), "001:001:***:000:000:003:");

    // "***" leaves a part as it was; the parts not stored are never set.
    doll_record back = all_parts(DOLL_SHOW_EQUIPMENT);
    parse_doll_line(line, back);
    for (int p = 0; p < TILEP_PART_MAX; ++p)
    {
        const bool stored = p != TILEP_PART_AURA && p != TILEP_PART_EFFECT
                            && p != TILEP_PART_DRACOWINGS && p != TILEP_PART_DRACOHEAD;
        EXPECT_EQ(back[p], stored ? doll[p] : DOLL_SHOW_EQUIPMENT) << p;
    }

    // A tile outside its own part is written as none; female is "000".
    doll[TILEP_PART_SPECIES] = TILEP_SPECIES_HUMAN;
    doll[TILEP_PART_CAPE] = TILEP_WEAPON_BLOODBANE;
    format_doll_line(line, doll);
    EXPECT_EQ(std::string(line).substr(0, 12), "001:000:000:");
}

TEST_F(DollFileTest, StartUpLoadsTheDollTheFileNames)
{
    write_file(std::string("MODE=LOADING\nNUM=01\n#Legend:\n") + "000:000\n" + spec_line + "\n");
    load_player_doll();
    EXPECT_EQ(player_doll_gender, TILEP_GENDER_MALE);
    EXPECT_EQ(current_player_doll[TILEP_PART_SPECIES], TILEP_SPECIES_HUMAN + 1);
    EXPECT_EQ(current_player_doll[TILEP_PART_TORSO], TILEP_TORSO_ROBE_WHITE);
    EXPECT_EQ(current_player_doll[TILEP_PART_LEGWEAR], 0);
    EXPECT_EQ(current_player_doll[TILEP_PART_SHADOW], TILEP_SHADOW_SHADOW);
    EXPECT_EQ(current_player_doll[TILEP_PART_HAIRSTYLE], TILEP_HAIRSTYLE_SHORT_BLACK);
    EXPECT_EQ(current_player_doll[TILEP_PART_CAPE], DOLL_SHOW_EQUIPMENT);
    EXPECT_TRUE(messages().empty());
}

TEST_F(DollFileTest, EachModeOfTheFile)
{
    you.job = JOB_FIGHTER;
    doll_record job_doll = all_parts(DOLL_SHOW_EQUIPMENT);
    apply_job_doll_defaults(JOB_FIGHTER, TILEP_GENDER_FEMALE, job_doll);

    const struct
    {
        const char* head;
        doll_mode mode;
        int number;
    } cases[] = {
        {"MODE=DEFAULT NUM=02", DOLL_MODE_DEFAULT, 2},
        {"MODE=EQUIP NUM=12", DOLL_MODE_EQUIP, 0}, // out of range: doll 0
        {"MODE=LOADING NUM=03", DOLL_MODE_LOADING, 3},
        {"MODE=whatever NUM=04", DOLL_MODE_LOADING, 4},
        {"MODE=EQUIP nonumber", DOLL_MODE_EQUIP, 7}, // the caller's number stays
    };
    for (const auto& c : cases)
    {
        write_file(std::string(c.head) + "\n");
        doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
        doll_mode mode = DOLL_MODE_LOADING;
        int number = 7;
        player_doll_gender = TILEP_GENDER_FEMALE;
        EXPECT_TRUE(read_dolls_file("dolls.txt", &doll, 1, mode, number));
        EXPECT_EQ(mode, c.mode) << c.head;
        EXPECT_EQ(number, c.number) << c.head;
        if (c.mode == DOLL_MODE_DEFAULT)
            EXPECT_EQ(doll, job_doll);
        else
            EXPECT_EQ(doll, all_parts(DOLL_SHOW_EQUIPMENT)) << c.head;
    }
}

TEST_F(DollFileTest, AMissingDollIsAWarning)
{
    write_file("MODE=LOADING\nNUM=05\n#x\n" + std::string(spec_line) + "\n");
    doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
    doll_mode mode = DOLL_MODE_LOADING;
    int number = 0;
    EXPECT_TRUE(read_dolls_file("dolls.txt", &doll, 1, mode, number));
    EXPECT_EQ(doll, all_parts(DOLL_SHOW_EQUIPMENT));
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, MSGCH_WARN);
    EXPECT_EQ(shown[0].second, "Doll 5 could not be found in '" + dir.path + "dolls.txt'.");
}

TEST_F(DollFileTest, AllDollsAreReadPastCommentsAndLongTokens)
{
    write_file("MODE=EQUIP NUM=01 #a " + std::string(1024, 'x') + " " + std::string(spec_line)
               + " #b 000:000:002\n");
    doll_record dolls[NUM_MAX_DOLLS];
    for (doll_record& d : dolls)
        d = all_parts(DOLL_SHOW_EQUIPMENT);
    doll_mode mode = DOLL_MODE_LOADING;
    int number = -1;
    EXPECT_TRUE(read_dolls_file("dolls.txt", dolls, NUM_MAX_DOLLS, mode, number));
    EXPECT_EQ(mode, DOLL_MODE_EQUIP);
    EXPECT_EQ(number, 1);
    // The 1024-character token is skipped whole.
    EXPECT_EQ(dolls[0][TILEP_PART_TORSO], TILEP_TORSO_ROBE_WHITE);
    EXPECT_EQ(dolls[1][TILEP_PART_CAPE], tilep_part_first[TILEP_PART_CAPE] + 1);
    EXPECT_EQ(dolls[2], all_parts(DOLL_SHOW_EQUIPMENT));

    // A token of exactly 1023 characters is a doll line (all fields past
    // the first read as nothing).
    write_file("MODE=EQUIP NUM=01 001" + std::string(1020, ':') + "\n");
    dolls[0] = all_parts(DOLL_SHOW_EQUIPMENT);
    EXPECT_TRUE(read_dolls_file("dolls.txt", dolls, NUM_MAX_DOLLS, mode, number));
    EXPECT_EQ(dolls[0][TILEP_PART_TORSO], 0);
}

TEST_F(DollFileTest, FifosEndlessStreamsAndHugeFilesEndTheRead)
{
    const std::string path = dir.path + "dolls.txt";
    doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
    doll_mode mode = DOLL_MODE_LOADING;
    int number = 0;

    // A FIFO would block the open, a link to an endless device never end:
    // neither is opened.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(read_dolls_file("dolls.txt", &doll, 1, mode, number));
    EXPECT_EQ(mode, DOLL_MODE_EQUIP);
    unlink(path.c_str());
    ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
    mode = DOLL_MODE_LOADING;
    EXPECT_FALSE(read_dolls_file("dolls.txt", &doll, 1, mode, number));
    unlink(path.c_str());

    // Only the first 64 KiB are read: a doll line behind a long run of
    // skipped tokens is never reached.
    std::string text = "MODE=EQUIP NUM=00";
    while (text.size() < 64 * 1024)
        text += " " + std::string(DOLL_TOKEN_MAX + 1, 'x');
    write_file(text + " " + spec_line + "\n");
    doll_record dolls[NUM_MAX_DOLLS];
    for (doll_record& d : dolls)
        d = all_parts(DOLL_SHOW_EQUIPMENT);
    EXPECT_TRUE(read_dolls_file("dolls.txt", dolls, NUM_MAX_DOLLS, mode, number));
    EXPECT_EQ(dolls[0], all_parts(DOLL_SHOW_EQUIPMENT));
}

TEST_F(DollFileTest, WhereTheFileIsLookedFor)
{
    // No file at all: the equipment doll.
    doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
    doll_mode mode = DOLL_MODE_LOADING;
    int number = 0;
    EXPECT_FALSE(read_dolls_file("dolls.txt", &doll, 1, mode, number));
    EXPECT_EQ(mode, DOLL_MODE_EQUIP);
    EXPECT_EQ(doll_file_read_path("dolls.txt"), "");

    // A file in the current directory is never read.
    temp_directory cwd("yorel-cwd");
    char old_cwd[4096];
    ASSERT_NE(getcwd(old_cwd, sizeof(old_cwd)), nullptr);
    ASSERT_EQ(chdir(cwd.path.c_str()), 0);
    FILE* f = fopen("dolls.txt", "w");
    fputs("MODE=DEFAULT NUM=01\n", f);
    fclose(f);
    const std::string found = doll_file_read_path("dolls.txt");
    ASSERT_EQ(chdir(old_cwd), 0);
    EXPECT_EQ(found, "");

    write_file("MODE=EQUIP\n");
    EXPECT_EQ(doll_file_read_path("dolls.txt"), dir.path + "dolls.txt");
    EXPECT_EQ(doll_file_write_path("dolls.txt"), dir.path + "dolls.txt");
}

TEST_F(DollFileTest, TheWriteReplacesTheFileButNeverFollowsALink)
{
    const std::string path = dir.path + "dolls.txt";
    EXPECT_TRUE(write_doll_file_safely(path, "one\n"));
    EXPECT_TRUE(write_doll_file_safely(path, "two\n"));
    EXPECT_EQ(file_text(path), "two\n");
    EXPECT_FALSE(file_exists(path + ".tmp"));

    temp_directory elsewhere("yorel-target");
    const std::string target = elsewhere.path + "victim";
    FILE* f = fopen(target.c_str(), "w");
    fputs("keep\n", f);
    fclose(f);
    unlink(path.c_str());
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    EXPECT_FALSE(write_doll_file_safely(path, "three\n"));
    EXPECT_EQ(file_text(target), "keep\n");
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // A directory that cannot be written to: refused, nothing made.
    EXPECT_FALSE(write_doll_file_safely(dir.path + "no/such/dir/dolls.txt", "x"));
}

TEST_F(DollFileTest, TheWholeFileFormat)
{
    doll_record dolls[2];
    dolls[1][TILEP_PART_SPECIES] = TILEP_SPECIES_HUMAN + 1;
    EXPECT_EQ(format_dolls_file(DOLL_MODE_LOADING, -1, dolls, 2),
              "MODE=LOADING\nNUM=00\n#Legend:\n#***:equipment/123:index/000:none\n"
              "#Shadow/Gender/Cloak/Boots/Legs/Body/Gloves/Weapon/Shield/Hair/Beard/Helmet\n"
              "#--:Sex:Clk:Bts:Leg:Bdy:Glv:Wpn:Shd:Hai:Brd:Hlm\n"
              "000:000:000:000:000:000:000:000:000:000:000:000\n"
              "000:001:000:000:000:000:000:000:000:000:000:000\n");
    EXPECT_EQ(format_dolls_file(DOLL_MODE_EQUIP, 3, dolls, 0),
              std::string("MODE=EQUIP\nNUM=03\n")
                  + "#Legend:\n#***:equipment/123:index/000:none\n"
                    "#Shadow/Gender/Cloak/Boots/Legs/Body/Gloves/Weapon/Shield/Hair/Beard/Helmet\n"
                    "#--:Sex:Clk:Bts:Leg:Bdy:Glv:Wpn:Shd:Hai:Brd:Hlm\n");
    EXPECT_EQ(format_dolls_file(DOLL_MODE_DEFAULT, 9, dolls, 0).substr(0, 21),
              "MODE=DEFAULT\nNUM=09\n#");
}
