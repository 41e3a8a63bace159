// The character status lines: each block's condition, words, channel and
// thresholds, the order of the blocks, and the three lines always printed.
#include "player_rules/player_status.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "frontend/libgui.h"
#include "items/itemprop.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "player_rules/player_move.h"
#include "player_state_fixture.h"
#include "world/terrain.h"

namespace
{

// Drives the status printer through the shared player record. Tests change fields of that record,
// then read the printed lines back through status() or special(). The helpers are static so that
// the captureless lambdas in the tables can call them.
class PlayerStatusTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        options.show_more_prompt = false;
        // Wide enough that no status line is broken in two.
        saved_columns = screen_columns();
        // Both sizes are read before set_screen_size() changes them, so that TearDown() can put
        // them back.
        saved_rows = screen_rows();
        set_screen_size(300, 24);
        fresh();
    }
    // Undoes the setup in reverse: the screen first, then the base fixture. It runs after a failed
    // check too, so the wide screen doesn't leak into other tests.
    void TearDown() override
    {
        set_screen_size(saved_columns, saved_rows);
        PlayerStateTest::TearDown();
    }
    int saved_columns = 80;
    int saved_rows = 24;
    // The plain level 1 Human of the fixture again.
    static void fresh()
    {
        // Comes first so that it can't undo the values set below it.
        reset_player_record(you);
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        you.stat_str = you.stat_int = you.stat_dex = 10;
        you.position = coord_def(10, 10);
        // The ground matters to the output: in shallow water the movement line speaks of wading
        // instead.
        grd(you.position) = DNGN_FLOOR;
        you.experience_level = 1;
        you.hunger_state = HUNGER_SATIATED;
        you.duration.init(0);
        you.attribute.init(0);
        you.mutations.init(0);
        you.innate_levels.init(0);
        you.disease = 0;
        you.rotting = 0;
        you.contamination = 0;
        you.burden_state = BURDEN_UNENCUMBERED;
    }
    // Every status line.
    static std::string status()
    {
        // Called for its side effect: it throws away whatever was waiting, so the second call
        // returns only what the status printer wrote. Each line comes back as its channel, a colon
        // and the text.
        messages();
        show_player_status();
        return messages();
    }
    // The lines before the three that are always printed.
    static std::string special()
    {
        std::string all = status();
        // Cuts one line per round from the end. Searching from size - 2 skips the final newline
        // and finds the one before it: "a\nb\n" becomes "a\n". If only one line is left, rfind()
        // gives npos, adding 1 wraps to 0 and the whole line goes.
        for (int i = 0; i < 3; ++i)
            all.erase(all.rfind('\n', all.size() - 2) + 1);
        return all;
    }
    static void vampire(int hunger)
    {
        // Setting the species doesn't touch the undead state, so both are set by hand, as in the
        // mummy and ghoul rows.
        you.species = SP_VAMPIRE;
        you.is_undead = US_SEMI_UNDEAD;
        you.hunger_state = static_cast<uint8_t>(hunger);
    }
};

TEST_F(PlayerStatusTest, AnOrdinaryCharacter)
{
    // Pins the whole output once: a single line for the living, then movement, magic resistance
    // and stealth, which special() cuts off elsewhere.
    EXPECT_EQ(status(), "plain:You are alive.\n"
                        "plain:Your movement speed is average.\n"
                        "plain:You are not resistant to magic.\n"
                        "plain:You feel unstealthy.\n");
}

// Rows on both sides of a limit come in pairs, such as death's door at 10 and 11 or the bargain at
// 15 and 16, where the "Expiring" mark disappears.
TEST_F(PlayerStatusTest, LinesByState)
{
    const struct
    {
        const char* what;
        // Changes the fresh level 1 Human into the state under test, just before the lines are
        // read.
        std::function<void()> set;
        const char* lines;
    } cases[] = {
        {"engorged vampire", [] { vampire(HUNGER_ENGORGED); },
         "plain:You feel almost alive.\n"
         "plain:At your current hunger state you have an extremely fast metabolism and heal "
         "extremely quickly.\n"},
        {"hungry vampire", [] { vampire(HUNGER_HUNGRY); },
         "plain:You are undead.\n"
         "plain:At your current hunger state you resist poison, resist cold, significantly "
         "resist negative energy, have a slow metabolism and heal slowly.\n"},
        {"satiated vampire", [] { vampire(HUNGER_SATIATED); },
         "plain:You are undead.\n"
         "plain:At your current hunger state you resist negative energy.\n"},
        {"mummy",
         []
         {
             you.species = SP_MUMMY;
             you.is_undead = US_FULLY_UNDEAD;
         },
         "plain:You are undead.\n"},
        {"ghoul",
         []
         {
             // A ghoul has a rotting line even with its rot at 0. Once there is some, the next row
             // shows the words used for everyone else.
             you.species = SP_GHOUL;
             you.is_undead = US_HUNGRY_UNDEAD;
         },
         "plain:You are undead.\nplain:Your flesh is rotting faster than usual.\n"},
        {"rotting ghoul",
         []
         {
             you.species = SP_GHOUL;
             you.is_undead = US_HUNGRY_UNDEAD;
             you.rotting = 5;
         },
         "plain:You are undead.\nplain:Your flesh is rotting badly.\n"},
        {"death's door 10", [] { you.duration[DUR_DEATHS_DOOR] = 10; },
         "plain:Expiring: You are standing in death's doorway.\n"},
        {"death's door 11", [] { you.duration[DUR_DEATHS_DOOR] = 11; },
         "plain:You are standing in death's doorway.\n"},
        {"bargain 15", [] { you.duration[DUR_BARGAIN] = 15; },
         "plain:You are alive.\nplain:Expiring: You get a bargain in shops.\n"},
        {"bargain 16", [] { you.duration[DUR_BARGAIN] = 16; },
         "plain:You are alive.\nplain:You get a bargain in shops.\n"},
        {"asleep", [] { you.duration[DUR_SLEEP] = 1; },
         "plain:You are alive.\nplain:You are asleep.\n"},
        {"vampire bat",
         []
         {
             vampire(HUNGER_HUNGRY);
             you.hunger_state = HUNGER_SATIATED;
             set_form(TRAN_BAT);
             // The same 2 turns that mark the human's bat-form below as expiring leave the
             // vampire's line unmarked.
             you.duration[DUR_TRANSFORMATION] = 2;
         },
         "plain:You are undead.\n"
         "plain:At your current hunger state you resist negative energy.\n"
         "plain:You are in vampire bat-form.\n"
         "plain:You are hovering above the floor.\n"},
        {"human bat",
         []
         {
             // No levitation is set: the form alone brings the hovering line.
             set_form(TRAN_BAT);
             you.duration[DUR_TRANSFORMATION] = 2;
         },
         "plain:You are alive.\nplain:Expiring: You are in bat-form.\n"
         "plain:You are hovering above the floor.\n"},
        {"an unknown form has no line",
         []
         {
             set_form(12);
             you.duration[DUR_TRANSFORMATION] = 2;
         },
         "plain:You are alive.\n"},
        {"burdened", [] { you.burden_state = BURDEN_BURDENED; },
         "plain:You are alive.\nplain:You are burdened.\n"},
        {"overloaded", [] { you.burden_state = BURDEN_OVERLOADED; },
         "plain:You are alive.\nplain:You are overloaded with stuff.\n"},
        {"sick", [] { you.disease = 40; },
         "plain:You are alive.\nplain:You are sick.\nplain:You are mildly diseased.\n"},
        {"recuperating",
         []
         {
             you.disease = 41;
             // Disease and regeneration together give one line about recuperating, which replaces
             // both "You are sick" and the line for regenerating.
             you.duration[DUR_REGENERATION] = 20;
         },
         "plain:You are alive.\nplain:recuperating from your illness\n"
         "plain:You are diseased.\n"},
        {"badly diseased", [] { you.disease = 121; },
         "plain:You are alive.\nplain:You are sick.\nplain:You are badly diseased.\n"},
        {"regenerating", [] { you.duration[DUR_REGENERATION] = 3; },
         "plain:You are alive.\nplain:Expiring: regenerating\n"},
        {"a bloodless vampire does not regenerate",
         []
         {
             vampire(HUNGER_STARVING);
             // The time is running, but at this hunger state the vampire doesn't heal at all, so
             // no regeneration line appears.
             you.duration[DUR_REGENERATION] = 30;
         },
         "plain:You are undead.\n"
         "plain:At your current hunger state you resist poison, significantly resist cold, "
         "strongly resist negative energy, resist torment and do not heal.\n"},
        {"slow healing stops regenerating",
         []
         {
             you.mutations[MUT_SLOW_HEALING] = 3;
             you.duration[DUR_REGENERATION] = 30;
         },
         "plain:You are alive.\n"},
        {"slowed and hasted",
         []
         {
             // The pair is merged into one line that carries no "Expiring" mark.
             you.duration[DUR_SLOW] = 9;
             you.duration[DUR_HASTE] = 9;
         },
         "plain:You are alive.\nplain:You are under both slowing and hasting effects.\n"},
        {"hasted", [] { you.duration[DUR_HASTE] = 6; },
         "plain:You are alive.\nplain:Expiring: Your actions are hasted.\n"},
        {"levitating", [] { you.duration[DUR_LEVITATION] = 5; },
         "plain:You are alive.\nwarning:Expiring: You are hovering above the floor.\n"},
        {"long levitation", [] { you.duration[DUR_LEVITATION] = 50; },
         "plain:You are alive.\nplain:You are hovering above the floor.\n"},
        {"netted", [] { you.attribute[ATTR_HELD] = 1; },
         "plain:You are alive.\nplain:You are held in a net.\n"},
        {"confusing touch", [] { you.duration[DUR_CONFUSING_TOUCH] = 41; },
         "plain:You are alive.\nplain:Your hands are glowing an extremely bright red.\n"},
        {"faint touch", [] { you.duration[DUR_CONFUSING_TOUCH] = 20; },
         "plain:You are alive.\nplain:Your hands are glowing a soft red.\n"},
        {"sure blade", [] { you.duration[DUR_SURE_BLADE] = 16; },
         "plain:You are alive.\nplain:You have a strong bond with your blade.\n"},
        {"middling blade", [] { you.duration[DUR_SURE_BLADE] = 6; },
         "plain:You are alive.\nplain:You have a bond with your blade.\n"},
    };
    for (const auto& c : cases)
    {
        // Rows set only the fields they care about, so without this a duration or species from an
        // earlier row would add lines to this one.
        fresh();
        c.set();
        EXPECT_EQ(special(), c.lines) << c.what;
    }
}

TEST_F(PlayerStatusTest, PoisonAndRotWords)
{
    const struct
    {
        int poison;
        const char* word;
    } poisons[] = {{3, "mildly"}, {4, "quite"}, {6, "very"}, {11, "extremely"}};
    for (const auto& p : poisons)
    {
        // Every pass overwrites the same field, so the loop needs no fresh character.
        you.duration[DUR_POISONING] = p.poison;
        EXPECT_EQ(special(),
                  std::string("plain:You are alive.\nplain:You are ") + p.word + " poisoned.\n")
            << p.poison;
    }
    // Otherwise the poison line would still be printed beside each rotting line below.
    you.duration[DUR_POISONING] = 0;

    const struct
    {
        int rot;
        // The words bring their own leading blank, so that the mildest case, which has none, joins
        // straight onto the full stop.
        const char* how;
    } rots[] = {{1, ""}, {5, " badly"}, {9, " away quickly"}, {16, " before your eyes"}};
    for (const auto& r : rots)
    {
        you.rotting = r.rot;
        EXPECT_EQ(special(),
                  std::string("plain:You are alive.\nplain:Your flesh is rotting") + r.how + ".\n")
            << r.rot;
    }
}

// The fields are set in a different order from the one expected, so the output can only follow the
// printer's own blocks: invisibility is set first but printed eighth, burden is set last but
// printed second.
TEST_F(PlayerStatusTest, BlocksComeInTheirOrder)
{
    you.duration[DUR_INVIS] = 20;
    you.duration[DUR_MIGHT] = 20;
    you.duration[DUR_PRAYER] = 3;
    // One duration gives two lines, the ring of flames and the immunity, and both are marked as
    // expiring. Prayer, with even fewer turns left, is not.
    you.duration[DUR_FIRE_SHIELD] = 4;
    you.duration[DUR_SAGE] = 40;
    // The sage line takes its skill name from this field, so the duration alone is not enough to
    // fix the text.
    you.sage_skill = SK_FIGHTING;
    you.duration[DUR_PARALYSIS] = 2;
    you.duration[DUR_SILENCE] = 9;
    you.duration[DUR_POISONING] = 1;
    you.burden_state = BURDEN_BURDENED;
    EXPECT_EQ(special(), "plain:You are alive.\n"
                         "plain:You are burdened.\n"
                         "plain:You are studying Fighting.\n"
                         "plain:Expiring: You are surrounded by a ring of flames.\n"
                         "plain:Expiring: You are immune to clouds of flame.\n"
                         "plain:You are praying.\n"
                         "plain:You radiate silence.\n"
                         "plain:You are invisible.\n"
                         "plain:You are paralysed.\n"
                         "plain:You are mighty.\n"
                         "plain:You are mildly poisoned.\n");
}

TEST_F(PlayerStatusTest, RotMustBePositiveOutsideGhouls)
{
    you.rotting = -1;
    // The call runs in a child process, so the abort doesn't end the test run. The pattern is a
    // regular expression searched for in the error output, which is why the bars and brackets of
    // the condition are escaped.
    EXPECT_DEATH(show_player_status(), "you.rotting > 0 \\|\\| species_rots\\(you.species\\)");
}

TEST_F(PlayerStatusTest, MovementLine)
{
    // Shallow water: wading, uncertain, and never a connector.
    grd(you.position) = DNGN_SHALLOW_WATER;
    const std::string wading = status();
    // Stops after "and " because the rest of the line is not pinned here.
    EXPECT_NE(wading.find("plain:Your wading speed is uncertain and "), std::string::npos)
        << wading;
    // Swiftness is added while the player is still in the water, and it stays on for the check on
    // dry floor below.
    you.duration[DUR_SWIFTNESS] = 30;
    EXPECT_EQ(status().find(", but still"), std::string::npos);
    grd(you.position) = DNGN_FLOOR;

    // Out of water the wind helps, "but still" only at cost 10 or more.
    EXPECT_NE(status().find("plain:Your movement speed is aided by the wind"), std::string::npos);
}

// Calls the word functions directly with numbers, so no player state is involved and each limit
// can be hit exactly.
TEST_F(PlayerStatusTest, WordsAtTheirThresholds)
{
    const struct
    {
        int cost;
        const char* word;
    } speeds[] = {{7, "very quick"}, {8, "quick"}, {9, "quick"},     {10, "average"},
                  {11, "slow"},      {12, "slow"}, {13, "very slow"}};
    // The functions return C strings, so the characters are compared; a plain equality check would
    // compare pointers.
    for (const auto& s : speeds)
        EXPECT_STREQ(movement_speed_word(s.cost), s.word) << s.cost;

    const struct
    {
        int value;
        const char* word;
    } resists[] = {{9, "not"},    {10, "slightly"},   {59, "somewhat"},   {89, "quite"},
                   {119, "very"}, {139, "extremely"}, {140, "incredibly"}};
    for (const auto& r : resists)
        EXPECT_STREQ(magic_resistance_word(r.value), r.word) << r.value;

    const struct
    {
        int value;
        // These are prefixes to "stealthy", so those that are separate words end in a blank while
        // "un" does not: 59 gives "unstealthy", 89 "fairly stealthy" and 100 plain "stealthy".
        const char* word;
    } stealths[] = {{9, "extremely un"},  {29, "very un"},     {59, "un"},
                    {89, "fairly "},      {100, ""},           {159, "quite "},
                    {219, "very "},       {299, "extremely "}, {399, "extraordinarily "},
                    {519, "incredibly "}, {520, "uncannily "}};
    for (const auto& s : stealths)
        EXPECT_STREQ(stealth_word(s.value), s.word) << s.value;
}

} // namespace
