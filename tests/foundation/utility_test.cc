// The utility routines: stock messages, the yes/no prompts answered with
// queued keys, time texts, element colours and the number routines. (The
// pack letters have their own tests.)
#include <climits>

#include <gtest/gtest.h>

#include "config/colours.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/stuff.h"
#include "foundation/view_geometry.h"
#include "foundation/yesno.h"
#include "frontend/libgui.h"
#include "message_fixture.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "world/env.h"

namespace
{
// A message window tall enough that no "--more--" takes a queued key.
class PromptTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture sets up first, so the height and the option below are laid over
        // whatever it leaves.
        MessageWindowTest::SetUp();
        yorel_view.msg_size.y = 20;
        options.msg_condense_repeats = false;
    }

    // Runs an action with keys queued; the window's lines it left, "|"
    // between them.
    template <typename F> std::string printed(const std::string& keys, F action)
    {
        // Emptying the window and dropping unread keys makes each result depend on this call
        // alone: a key that one action left unread can't answer the next question.
        mesclr(true);
        reset_key_buffer();
        // The loop goes by the string's length, so a zero byte can be queued too. The cast keeps a
        // char above 127 from arriving as a negative key where char is signed.
        for (char key : keys)
            add_key_to_buffer(static_cast<unsigned char>(key));
        action();
        // The flush has to come before the text is read, or a message still held back would be
        // missing from the result.
        flush_pending_message();
        return window_text();
    }
};
} // namespace

TEST_F(PromptTest, StockMessagesByNumber)
{
    // 13 and -1 stand for numbers without a message: they print nothing and don't stop the
    // program.
    const struct
    {
        int id;
        const char* text;
    } cases[] = {
        {1, "Nothing appears to happen."}, {2, "You resist."}, {8, "Okay, then."}, {11, "Huh?"},
        {12, "You are now empty-handed."}, {13, ""},           {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, printed("", [&] { stock_message(c.id); })) << c.id;

    // Message 0 depends on the species, so it is printed once before and once after the player
    // becomes a naga.
    EXPECT_EQ("Something appears at your feet!", printed("", [] { stock_message(0); }));
    you.species = SP_NAGA;
    EXPECT_EQ("Something appears before you!", printed("", [] { stock_message(0); }));
}

TEST_F(PromptTest, YesNoDefaultAnswersAndEasyConfirm)
{
    // At level 1 a lower-case y is enough for a safe question, while one that is not safe still
    // wants the capital.
    options.easy_confirm = 1;
    // Starts as true so that the first expected false must come from the call.
    bool answer = true;
    // Escape becomes the default n, which is upper-cased as the default.
    EXPECT_EQ("Really? ", printed("\033", [&] { answer = yesno("Really?", false, 'n', false); }));
    EXPECT_FALSE(answer);

    printed("y", [&] { answer = yesno("Safe?", true, 0); });
    EXPECT_TRUE(answer);

    // A lower-case y on a question that is not safe is no answer.
    EXPECT_EQ("Sure? |[Y]es or [N]o only, please.|Sure? ",
              printed("yN", [&] { answer = yesno("Sure?", false, 0, false); }));
    EXPECT_FALSE(answer);

    // At level 0 even a safe question refuses the lower-case y: "yY" brings the reminder and a
    // second asking before Y is taken.
    options.easy_confirm = 0;
    EXPECT_EQ("Safe? |[Y]es or [N]o only, please.|Safe? ",
              printed("yY", [&] { answer = yesno("Safe?", true, 0, false); }));
    EXPECT_TRUE(answer);

    options.easy_confirm = 2;
    printed("n", [&] { answer = yesno("Any?", false, 0); });
    EXPECT_FALSE(answer);
    // A null question is replaced by a stock text, and the key is still read and judged.
    EXPECT_EQ("Buggy prompt? ", printed("Y", [] { yesno(nullptr, false, 0, false); }));

    // Clearing after the answer leaves the window empty.
    EXPECT_EQ("", printed("Y", [] { yesno("Gone?", false, 0); }));

    // A question naming an inscribed item shows the inscription as typed.
    EXPECT_EQ("Really wield a dagger {Bo</w>x<3}? ",
              printed("N", [] { yesno("Really wield a dagger {Bo</w>x<3}?", false, 0, false); }));
    // The three-way question keeps the inscription whole as well, and adds its list of choices
    // after it.
    EXPECT_EQ("Go {a<3}? [Y/N/Q] ",
              printed("N", [] { yesnoquit("Go {a<3}?", false, 0, false, false); }));
}

TEST_F(PromptTest, YesNoNoPromptAndKeyMaps)
{
    options.easy_confirm = 0;
    bool answer = false;
    // Without a prompt, x and z are passed over with no reminder, and Y ends the wait. Clearing is
    // off in this call, so the empty window shows that nothing was printed, not that it was wiped.
    EXPECT_EQ("", printed("xzY", [&] { answer = yesno("Q?", false, 0, false, true, true); }));
    EXPECT_TRUE(answer);

    // The key is translated before it is judged: j becomes Y, a capital, which is good enough for
    // an unsafe question at level 0.
    const std::map<int, int> map = {{'j', 'Y'}};
    printed("j", [&] { answer = yesno("Q?", false, 0, true, true, false, &map); });
    EXPECT_TRUE(answer);
}

TEST_F(PromptTest, YesNoQuitChoicesAndAnswers)
{
    // The answers are numbers: 1 for yes, 2 for all, 0 for no and -1 for quit.
    options.easy_confirm = 0;
    int answer = 0;
    EXPECT_EQ("Go? [Y/N/Q] ",
              printed("N", [&] { answer = yesnoquit("Go?", false, 0, false, false); }));
    EXPECT_EQ(0, answer);

    // Both alternative keys are listed after Y, and typing one of them counts as a plain yes.
    EXPECT_EQ("Go? [Y/x/z/N/Q] ",
              printed("x", [&] { answer = yesnoquit("Go?", false, 0, false, false, 'x', 'z'); }));
    EXPECT_EQ(1, answer);

    // A safe question lists its choices in lower case. The two alternatives are the same key here,
    // so it is listed once.
    EXPECT_EQ("Go? [y/x/a/n/q] ",
              printed("A", [&] { answer = yesnoquit("Go?", true, 0, true, false, 'X', 'X'); }));
    EXPECT_EQ(2, answer);

    printed("q", [&] { answer = yesnoquit("Go?", false, 0); });
    EXPECT_EQ(-1, answer);

    // The k is no answer. The reminder names the alternative key in brackets after Yes, and the
    // question is asked again.
    EXPECT_EQ("Go? [Y/x/N/Q] |[Y]es (x), [N]o or [Q]uit only, please.|Go? [Y/x/N/Q] ",
              printed("kY", [&] { answer = yesnoquit("Go?", false, 0, false, false, 'x'); }));
    EXPECT_EQ(1, answer);

    // The blank takes the default, Y, so the answer is 1. Allowing "all" also changes the wording
    // of the reminder.
    EXPECT_EQ("Go? [Y/A/N/Q] |Choose [Y]es, [N]o, [Q]uit, or [A]ll!|Go? [Y/A/N/Q] ",
              printed("k ", [&] { answer = yesnoquit("Go?", false, 'Y', true, false); }));
    EXPECT_EQ(1, answer);
}

TEST_F(PromptTest, YesConfirmOnlyTheWordYes)
{
    // The question is a printf format, and the hint about "yes" is added to it. Case doesn't
    // matter, so YeS confirms.
    bool answer = false;
    // The typed answer stands after the question.
    EXPECT_EQ("Destroy 3 items? (Confirm with \"yes\".) YeS",
              printed("YeS\r", [&] { answer = yes_confirm("Destroy %d items", 3); }));
    EXPECT_TRUE(answer);
    printed("y\r", [&] { answer = yes_confirm("Go"); });
    EXPECT_FALSE(answer);
    // Escape refuses even after the whole word has been typed; only Return hands the line in.
    printed("yes\033", [&] { answer = yes_confirm("Go"); });
    EXPECT_FALSE(answer);
}

TEST_F(PromptTest, PromptGetchLowByteAndASecondReadForZero)
{
    int key = 0;
    // The length is given because a string built from the bare literal would end at the zero byte
    // and queue nothing.
    printed(std::string("\0k", 2), [&] { key = prompt_getch(); });
    EXPECT_EQ('k', key);
    // Queued directly, since a key above 255 wouldn't fit the chars that printed() takes. Of 0x141
    // only the low byte 0x41 comes back.
    add_key_to_buffer(0x141);
    EXPECT_EQ(0x41, prompt_getch());
    EXPECT_EQ(MOUSE_PASSIVE, mouse_mode);
}

TEST(TimeText, ShortAndLongForms)
{
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The terse form drops the word for days, so
    // below a day both forms read alike.
    const struct
    {
        long seconds;
        bool terse;
        const char* text;
    } cases[] = {
        {3725, false, "01:02:05"},           {59, true, "00:00:59"},
        {86400, false, "1 day, 00:00:00"},   {90061, true, "1, 01:01:01"},
        {190800, false, "2 days, 05:00:00"}, {0, false, "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, make_time_string(c.seconds, c.terse)) << c.seconds;
}

TEST(ElementColours, NamesAndResolution)
{
    EXPECT_STREQ("fire", element_colour_name(ETC_FIRE));
    EXPECT_STREQ("random", element_colour_name(70));
    EXPECT_STREQ("", element_colour_name(71));
    // The 128 bit plays no part in the decision: an element colour stays one with it, and a plain
    // colour doesn't become one.
    EXPECT_TRUE(is_element_colour(ETC_FIRE | 128));
    EXPECT_FALSE(is_element_colour(LIGHTRED | 128));

    // The second argument asks for a fixed colour in place of a random draw, which is what allows
    // an exact expectation here.
    EXPECT_EQ(RED, resolve_element_colour(ETC_FIRE, true));
    EXPECT_EQ(LIGHTRED, resolve_element_colour(LIGHTRED));
    EXPECT_EQ(GREEN, resolve_element_colour(100, true)); // unknown: black, shown green
    EXPECT_EQ(WHITE, resolve_element_colour(ETC_JEWEL, true));
    EXPECT_EQ(LIGHTGREY, resolve_element_colour(ETC_STONE, true));

    env.floor_colour = BROWN;
    EXPECT_EQ(BROWN, resolve_element_colour(ETC_FLOOR));
    env.rock_colour = ETC_FIRE; // a floor or rock colour may itself shimmer
    EXPECT_EQ(RED, resolve_element_colour(ETC_ROCK, true));

    // Stone was light grey above; in this branch's dungeon levels it follows the rock colour
    // instead. The loops below need this setting too, or stone would never look at the rock
    // colour.
    you.branch = BRANCH_REALM_OF_ZOT;
    you.level_type = LEVEL_DUNGEON;
    env.rock_colour = MAGENTA;
    EXPECT_EQ(MAGENTA, resolve_element_colour(ETC_STONE, true));
    // A level map may give Zot a shimmering rock colour: the stone walls
    // take that element's colour, and colours that name each other end in
    // a plain one.
    env.rock_colour = ETC_FIRE;
    EXPECT_EQ(RED, resolve_element_colour(ETC_STONE, true));
    env.rock_colour = ETC_STONE;
    EXPECT_EQ(LIGHTGREY, resolve_element_colour(ETC_STONE, true));
    // A longer ring: stone takes the rock colour, rock names floor, and floor names stone again.
    env.rock_colour = ETC_FLOOR;
    env.floor_colour = ETC_STONE;
    EXPECT_EQ(LIGHTGREY, resolve_element_colour(ETC_STONE, true));
    EXPECT_EQ(LIGHTGREY, resolve_element_colour(ETC_FLOOR, true));
    env.rock_colour = ETC_RANDOM;

    // Drawn without the fixed flag, so each colour is tried twenty times. Black must never come
    // out, as it would be invisible.
    for (int c = ETC_FIRE; c <= ETC_RANDOM; ++c)
        for (int draw = 0; draw < 20; ++draw)
        {
            const int r = resolve_element_colour(c);
            EXPECT_TRUE(r > BLACK && r <= WHITE) << c;
        }
}

TEST(RandomPicks, Ranges)
{
    for (int i = 0; i < 500; ++i)
    {
        const int plain = random_plain_colour();
        EXPECT_TRUE(plain >= 1 && plain <= 15);
        const int uncommon = random_uncommon_colour();
        EXPECT_TRUE(uncommon != CYAN && uncommon != BROWN && uncommon != LIGHTCYAN);
        const int rod = random_rod_subtype();
        EXPECT_TRUE(rod >= 13 && rod <= 23);
    }
}

TEST(NumberRoutines, IntegerSqrtAndDiminishingValues)
{
    // The result isn't simply rounded down: 8 gives 3 and 99 gives 10, yet 3 gives 1. Zero and
    // negative numbers come back unchanged.
    const int sqrt_cases[][2] = {{1, 1},
                                 {2, 1},
                                 {3, 1},
                                 {4, 2},
                                 {8, 3},
                                 {9, 3},
                                 {15, 4},
                                 {24, 5},
                                 {0, 0},
                                 {-4, -4},
                                 {99, 10},
                                 {100, 10},
                                 // The first guess sums past INT_MAX unless widened.
                                 {2147395600, 46340},
                                 {INT_MAX, 46340}};
    for (const auto& c : sqrt_cases)
        EXPECT_EQ(c[1], integer_sqrt(c[0])) << c[0];

    // Halving the excess over 20, then 30, then 40 takes 100 to 60, 45 and 42. The last argument
    // is a ceiling, with -1 for none.
    EXPECT_EQ(42, diminishing_value(100, 10, 20, 50, -1));
    EXPECT_EQ(40, diminishing_value(100, 10, 20, 50, 40));
    // 15 lies below the first step of 20, so it comes back untouched, even above the ceiling of 5.
    EXPECT_EQ(15, diminishing_value(15, 10, 20, 50, 5));

    EXPECT_EQ(18, scale_sum_product(1, 3, 0, 5));
    EXPECT_EQ(6, scale_product_quotient(-3, 2, 3, 1));
    EXPECT_EQ(3, scale_product_quotient(1, 2, 3, 1));
}

TEST(PlayerRoutines, SkillBoostStatsAndRedrawBits)
{
    you.skills[SK_FIGHTING] = 2;
    EXPECT_EQ(4, skill_with_low_boost(SK_FIGHTING));
    you.skills[SK_FIGHTING] = 3;
    EXPECT_EQ(6, skill_with_low_boost(SK_FIGHTING));

    you.stat_str = you.stat_str_max = 10;
    // Current and maximum strength move together. Dexterity isn't set beforehand, so the -1 below
    // counts on it starting at 0.
    modify_all_stats(2, 0, -1);
    EXPECT_EQ(12, you.stat_str);
    EXPECT_EQ(12, you.stat_str_max);
    EXPECT_EQ(-1, you.stat_dex);
    EXPECT_TRUE(you.redraw_str);
    // A change of 0 asks for no redraw.
    EXPECT_FALSE(you.redraw_int);
    EXPECT_TRUE(you.redraw_dex);

    // New bits are added to those already waiting: 0x4 and 0x10 make 0x14.
    you.redraw_status_bits = 0x4;
    set_redraw_status(0x10);
    EXPECT_EQ(0x14, you.redraw_status_bits);

    // The scan takes in 74 and 79, the neighbours just outside the traps.
    for (int f = 0; f < 210; ++f)
        EXPECT_EQ(f >= 75 && f <= 78, feature_is_trap(f)) << f;
}

TEST(RedrawScreen, ClearsOnlyOutsideAGame)
{
    // Text has to be on the screen first, or an empty line would prove nothing.
    text_printf("left over");
    redraw_screen();
    EXPECT_EQ("", screen_line_text(1));
}
