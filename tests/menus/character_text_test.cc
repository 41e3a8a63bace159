// The character text helpers: the title line at several screen widths, the
// resistance marks and colour tags, the slot names and the expiry mark.
#include <ctime>
#include <iterator>

#include "character_fixture.h"
#include "menus/character_text.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_job.h"

namespace
{
// Compares what the character text helpers return with exact strings, mainly through local tables
// walked by a loop that prints the failing input. The fixture empties the global `you`, then gives
// it a fixed name and class; a test changes further fields or the screen size and asks for the
// text afterwards, since the helpers read that global state when called. The marks test passes its
// levels as arguments, so it does without the fixture.
struct CharacterText : CharacterTest
{
    void SetUp() override
    {
        // Comes first because it resets the player, which would wipe the name and class set below.
        CharacterTest::SetUp();
        snprintf(you.your_name, sizeof(you.your_name), "%s", "Ana");
        snprintf(you.class_name, sizeof(you.class_name), "%s", "Fighter");
        // With -1 the expected title lines of the width test carry no turns or time; the time test
        // sets its own value.
        you.real_time = -1;
    }
};
} // namespace

TEST_F(CharacterText, TitleLineShrinksToTheScreen)
{
    const std::string title = " the " + title_of_player() + " ";
    const std::string full = std::string("(Human Fighter)");
    const std::string abbreviated =
        std::string("(") + species_abbreviation(SP_HUMAN) + job_abbreviation(you.job) + ")";
    // The 3 is the length of "Ana". The full form in brackets takes 15 characters and the
    // abbreviated one 6, which is where the 9 in the table comes from.
    const int full_length = static_cast<int>(3 + title.size() + full.size());
    const int short_length = static_cast<int>(3 + title.size() + abbreviated.size());
    // The text may take at most width - 1 characters and is padded to exactly that. At full_length
    // + 5 it gets 4 blanks, at full_length + 1 none, and at full_length it no longer fits and is
    // abbreviated. Name and abbreviation together are the last resort: 9 characters stay whole
    // even at width 9.
    const struct
    {
        int width;
        std::string line;
    } cases[] = {
        // Room to spare: padded to one short of the width.
        {full_length + 5, "Ana" + title + full + std::string(4, ' ')},
        {full_length + 1, "Ana" + title + full},
        // The length reaching the width abbreviates first...
        {full_length,
         "Ana" + title + abbreviated + std::string(full_length - short_length - 1, ' ')},
        // ...and then drops the title.
        {short_length, "Ana" + abbreviated + std::string(short_length - 9 - 1, ' ')},
        {10, "Ana" + abbreviated},
        {9, "Ana" + abbreviated},
    };
    for (const auto& c : cases)
    {
        set_screen_size(c.width, 25);
        // The colour tags and the line end are put around the padded text and don't count towards
        // the width.
        EXPECT_EQ("<yellow>" + c.line + "</yellow>\n", character_title_line()) << c.width;
    }
}

TEST_F(CharacterText, TitleLineTimeAndEscapedName)
{
    // A "<" in the name is doubled in the output, so the name can't open a colour tag.
    snprintf(you.your_name, sizeof(you.your_name), "%s", "<red>x");
    you.num_turns = 5;
    you.real_time = 100;
    // The session starts now, so the time is the 100 stored seconds plus the moments the test
    // takes: 00:01:40. The check below leaves out the last digit, which gives a slow run up to
    // nine seconds.
    you.play_start_time = static_cast<int32_t>(time(nullptr));
    set_screen_size(200, 25);
    const std::string line = character_title_line();
    EXPECT_EQ(0u, line.find("<yellow><<red>x the ")) << line;
    EXPECT_NE(std::string::npos, line.find(" Turns: 5, Time: 00:01:4")) << line;
    EXPECT_EQ("</yellow>\n", line.substr(line.size() - 10));
}

TEST(CharacterMarks, PipsAndColourTags)
{
    // Both directions stop at three pips. Beyond the maximum the colour falls back to light grey,
    // as for 0, except that a maximum of 1 still colours levels 2 and 3 green. The light shades
    // appear only with maximum 3, from level 2 or -2 on.
    const struct
    {
        int level;
        const char* pips;
        const char* tag3; // maximum 3
        const char* tag1; // maximum 1
    } cases[] = {
        {4, "+ + +", "<lightgrey>", "<lightgrey>"},  {3, "+ + +", "<lightgreen>", "<green>"},
        {2, "+ + .", "<lightgreen>", "<green>"},     {1, "+ . .", "<green>", "<green>"},
        {0, ". . .", "<lightgrey>", "<lightgrey>"},  {-1, "x . .", "<red>", "<red>"},
        {-2, "x x .", "<lightred>", "<red>"},        {-3, "x x x", "<lightred>", "<red>"},
        {-4, "x x x", "<lightgrey>", "<lightgrey>"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.pips, resist_pips(c.level)) << c.level;
        EXPECT_EQ(c.tag3, level_colour_tag(c.level, 3)) << c.level;
        EXPECT_EQ(c.tag1, level_colour_tag(c.level, 1)) << c.level;
        // The single pip tells only above zero from the rest: a negative level gets the dot, not
        // an "x".
        EXPECT_EQ(c.level > 0 ? "+  " : ".  ", level_pip(c.level)) << c.level;
    }
}

TEST_F(CharacterText, SlotNamesAndLookup)
{
    const char* const names[] = {"Weapon", "Cloak",  "Helmet", "Gloves", "Boots",
                                 "Shield", "Armour", "Ring",   "Ring",   "Amulet"};
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_STREQ(names[slot], equipment_slot_name(slot)) << slot;
    // 101 also names a ring, while its neighbour 100 and the end value NUM_EQUIP give an empty
    // string, not a null pointer.
    EXPECT_STREQ("Ring", equipment_slot_name(101));
    EXPECT_STREQ("", equipment_slot_name(NUM_EQUIP));
    EXPECT_STREQ("", equipment_slot_name(100));
    for (const species_type sp : {SP_NAGA, SP_CENTAUR})
    {
        you.species = sp;
        EXPECT_STREQ("Barding", equipment_slot_name(EQ_BOOTS));
    }

    // Case is ignored but the whole name must match, so a trailing blank fails. Both ring slots
    // are shown as "Ring", so the lookup wants the side as well. The species is still the centaur
    // of the loop above, yet "barding" finds no slot.
    const struct
    {
        const char* name;
        int slot;
    } lookups[] = {
        {"weapon", 0}, {"CLOAK", 1},    {"Left Ring", 7}, {"right ring", 8}, {"aMuLeT", 9},
        {"ring", -1},  {"barding", -1}, {"", -1},         {"weapon ", -1},
    };
    for (const auto& l : lookups)
        EXPECT_EQ(l.slot, equipment_slot_by_name(l.name)) << l.name;
}

TEST_F(CharacterText, ExpiringMarkAndBoundedFormat)
{
    // A duration of 0 is not running and gets no mark, though it lies below the threshold; the
    // threshold value itself does get one.
    EXPECT_EQ("hasted", with_expiring_mark(DUR_HASTE, "hasted"));
    you.duration[DUR_HASTE] = 30;
    EXPECT_EQ("hasted", with_expiring_mark(DUR_HASTE, "hasted"));
    you.duration[DUR_HASTE] = duration_expiry_threshold(DUR_HASTE);
    EXPECT_EQ("hasted (expiring)", with_expiring_mark(DUR_HASTE, "hasted"));

    // The size counts the terminating null, so 5 leaves four characters, and 0 gives an empty
    // string.
    EXPECT_EQ("abcd", bounded_stringf(5, "%s", "abcdefgh"));
    EXPECT_EQ("", bounded_stringf(0, "%s", "abc"));
}
