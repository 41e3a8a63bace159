// The status lights: which lights a state shows, in which order and colour,
// the hunger words, and how the lights wrap in the panel, are dropped past
// its last row and clear the area once when the last one goes out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player/burden.h"
#include "player/player_queries.h"
#include "status_panel_fixture.h"

namespace
{
using StatusLights = StatusPanelTest;

// The lights as "text:colour" words.
std::vector<std::string> light_words()
{
    std::vector<std::string> words;
    for (const panel_light& light : build_status_lights())
        words.push_back(std::string(light.text) + ":" + std::to_string(light.colour));
    return words;
}

// Has to build the same form as light_words, since the tests compare the two as plain strings. A
// failure then prints the light's name beside its colour number.
std::string word(const char* text, int colour)
{
    return std::string(text) + ":" + std::to_string(colour);
}

TEST(StatusLightColours, LightAndSeverityColours)
{
    // Each row is a colour, whether the effect is about to expire, and the colour expected. A
    // lasting effect brightens blue, green, magenta and light grey, while red and yellow stay as
    // they are; an expiring one keeps the plain colour.
    const int light_cases[][3] = {
        {BLUE, 0, LIGHTBLUE},  {GREEN, 0, LIGHTGREEN}, {MAGENTA, 0, LIGHTMAGENTA},
        {LIGHTGREY, 0, WHITE}, {RED, 0, RED},          {YELLOW, 0, YELLOW},
        {BLUE, 1, BLUE},       {MAGENTA, 1, MAGENTA},  {LIGHTGREY, 1, LIGHTGREY},
    };
    for (const auto& c : light_cases)
        EXPECT_EQ(light_colour(c[0], c[1] != 0), c[2]) << c[0] << " " << c[1];

    // Poison with 5 and 10: yellow up to 5, lightred to 10, red above.
    const int severity_cases[][2] = {{0, YELLOW},    {5, YELLOW}, {6, LIGHTRED},
                                     {10, LIGHTRED}, {11, RED},   {500, RED}};
    for (const auto& c : severity_cases)
        EXPECT_EQ(severity_colour(c[0], 5, 10), c[1]) << c[0];
}

TEST(StatusLightColours, HungerWordsAndTheirVampireForms)
{
    // The one level that shows no light, HUNGER_SATIATED, is not in the table and is checked at
    // the end.
    struct hunger_case
    {
        int level;
        const char *word, *vampire_word;
        int colour;
    } cases[] = {
        {0, "Starving", "Bloodless", RED},
        {1, "Near Starving", "Near Bloodless", YELLOW},
        {2, "Very Hungry", "Very Thirsty", YELLOW},
        {3, "Hungry", "Thirsty", YELLOW},
        {5, "Full", "Full", GREEN},
        {6, "Very Full", "Very Full", GREEN},
        {7, "Engorged", "Alive", LIGHTGREEN},
        {8, "Starving", "Bloodless", RED}, // above 7 reads as 0
        {255, "Starving", "Bloodless", RED},
    };
    for (const hunger_case& c : cases)
    {
        panel_light light{};
        // An ASSERT, because the checks below read the light, which is only filled in when the
        // function returns true.
        ASSERT_TRUE(hunger_light(c.level, false, light)) << c.level;
        EXPECT_STREQ(light.text, c.word);
        EXPECT_EQ(light.colour, c.colour);
        // The same light is filled again, so the vampire word has to replace the first one.
        ASSERT_TRUE(hunger_light(c.level, true, light));
        EXPECT_STREQ(light.text, c.vampire_word);
    }
    panel_light light{};
    EXPECT_FALSE(hunger_light(HUNGER_SATIATED, false, light));
}

TEST_F(StatusLights, EachStateShowsItsLights)
{
    struct light_case
    {
        const char* name;
        // Changes the global player; the loop below resets the state before it calls this.
        std::function<void()> set;
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing", [] {}, {}},
        {"encumbered", [] { you.burden_state = BURDEN_BURDENED; }, {word("Encumbered", LIGHTRED)}},
        {"overloaded", [] { you.burden_state = BURDEN_OVERLOADED; }, {word("Overloaded", RED)}},
        {"vampire engorged",
         []
         {
             // The species alone changes the word, as the next case shows for the same hunger
             // state.
             you.species = SP_VAMPIRE;
             you.hunger_state = HUNGER_ENGORGED;
         },
         {word("Alive", LIGHTGREEN)}},
        {"engorged", [] { you.hunger_state = HUNGER_ENGORGED; }, {word("Engorged", LIGHTGREEN)}},
        {"deflect hides repel",
         []
         {
             // Both effects run, but only the stronger one gets a light.
             you.duration[DUR_DEFLECT_MISSILES] = 30;
             you.duration[DUR_REPEL_MISSILES] = 30;
         },
         {word("DMsl", LIGHTMAGENTA)}},
        {"repel expiring", [] { you.duration[DUR_REPEL_MISSILES] = 2; }, {word("RMsl", BLUE)}},
        {"regeneration", [] { you.duration[DUR_REGENERATION] = 30; }, {word("Regen", LIGHTBLUE)}},
        {"regeneration expiring",
         [] { you.duration[DUR_REGENERATION] = 6; },
         {word("Regen", BLUE)}},
        {"regeneration with resistance",
         []
         {
             // The resistance does not add a second light; it lengthens the text of the first.
             you.duration[DUR_REGENERATION] = 30;
             you.attribute[ATTR_DIVINE_REGENERATION] = 1;
         },
         {word("Regen MR", LIGHTBLUE)}},
        {"haste and slow", [] { you.duration[DUR_HASTE] = you.duration[DUR_SLOW] = 20; }, {}},
        {"haste", [] { you.duration[DUR_HASTE] = 20; }, {word("Fast", LIGHTBLUE)}},
        {"slow", [] { you.duration[DUR_SLOW] = 20; }, {word("Slow", RED)}},
        {"poison 5", [] { you.duration[DUR_POISONING] = 5; }, {word("Pois", YELLOW)}},
        {"poison 6", [] { you.duration[DUR_POISONING] = 6; }, {word("Pois", LIGHTRED)}},
        {"poison 11", [] { you.duration[DUR_POISONING] = 11; }, {word("Pois", RED)}},
        {"sick", [] { you.disease = 41; }, {word("Sick", LIGHTRED)}},
        {"rot", [] { you.rotting = 9; }, {word("Rot", RED)}},
        {"contamination 3", [] { you.contamination = 3; }, {word("Glow", DARKGREY)}},
        {"contamination 20", [] { you.contamination = 20; }, {word("Glow", LIGHTRED)}},
        {"contamination 26", [] { you.contamination = 26; }, {word("Glow", RED)}},
        {"outlined in light", [] { you.duration[DUR_BACKLIGHT] = 5; }, {word("Glow", LIGHTBLUE)}},
        {"held", [] { you.attribute[ATTR_HELD] = 1; }, {word("Held", RED)}},
        {"confused", [] { you.duration[DUR_CONF] = 5; }, {word("Conf", RED)}},
        {"every kind in order",
         []
         {
             // The lists are compared element by element, so this case fixes the order: burden
             // first, then hunger, then the effects.
             you.burden_state = BURDEN_BURDENED;
             you.hunger_state = HUNGER_HUNGRY;
             // At 40 none of these counts as expiring, so the blue lights come out bright. Blade
             // is the exception and stays plain blue.
             for (int dur : {DUR_PRAYER, DUR_TELEPORT, DUR_INSULATION, DUR_INVIS, DUR_SILENCE,
                             DUR_CONFUSING_TOUCH, DUR_BARGAIN, DUR_SAGE, DUR_FIRE_SHIELD,
                             DUR_SURE_BLADE, DUR_CONF, DUR_LOWERED_MR, DUR_MESMERISED,
                             DUR_LIQUID_FLAMES, DUR_SWIFTNESS, DUR_BREATH_WEAPON})
                 you.duration[dur] = 40;
         },
         {word("Encumbered", LIGHTRED), word("Hungry", YELLOW), word("Pray", WHITE),
          word("Tele", LIGHTBLUE), word("Ins", LIGHTBLUE), word("Invis", LIGHTBLUE),
          word("Sil", LIGHTBLUE), word("Touch", LIGHTBLUE), word("Brgn", LIGHTBLUE),
          word("Sage", LIGHTBLUE), word("RoF", LIGHTBLUE), word("Blade", BLUE), word("Conf", RED),
          word("-MR", RED), word("Mesm", RED), word("Fire", RED), word("Swift", LIGHTBLUE),
          word("BWpn", YELLOW)}},
    };
    for (const light_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Everything a case may set is put back first, because the cases share one player. Without
        // the species, for instance, the plain "engorged" case would still be a vampire and read
        // "Alive".
        you.species = SP_HUMAN;
        you.burden_state = BURDEN_UNENCUMBERED;
        you.hunger_state = HUNGER_SATIATED;
        you.duration.init(0);
        you.attribute.init(0);
        you.disease = 0;
        you.rotting = 0;
        you.contamination = 0;
        c.set();
        // The whole list is compared, so an extra light fails the case just as a missing one does.
        EXPECT_EQ(light_words(), c.expected);
    }
}

TEST_F(StatusLights, LevitationLightAndItsExpiry)
{
    you.duration[DUR_LEVITATION] = 30;
    // Checks that the duration alone puts the player in the air before the light is looked at.
    ASSERT_TRUE(player_airborne());
    EXPECT_EQ(light_words(), std::vector<std::string>{word("Lev", LIGHTBLUE)});
    // Still airborne, but 5 is near enough to the end for the light to lose its brightness.
    you.duration[DUR_LEVITATION] = 5;
    EXPECT_EQ(light_words(), std::vector<std::string>{word("Lev", BLUE)});
}

TEST_F(StatusLights, LightsWrapAtThePanelWidth)
{
    // "Hungry Pray Tele" takes 6 + 1 + 4 + 1 + 4 = 16 columns; a space and "Conf" would make 21,
    // one more than the panel has, so Conf starts the next row.
    set_panel_size(20, 12);
    you.hunger_state = HUNGER_HUNGRY;
    you.duration[DUR_PRAYER] = 5;
    you.duration[DUR_TELEPORT] = 5;
    you.duration[DUR_CONF] = 5;
    // The argument is the first row of the light area, counted from 1.
    redraw_status_lights(11);
    EXPECT_EQ(row(11), "Hungry Pray Tele");
    EXPECT_EQ(row(12), "Conf");
    EXPECT_EQ(fg(1, 11), YELLOW);
    // Hungry fills columns 1 to 6 and a space column 7, so Pray starts at 8 and, after its own
    // space, Tele at 13.
    EXPECT_EQ(fg(8, 11), WHITE);
    EXPECT_EQ(fg(13, 11), LIGHTBLUE);
    EXPECT_EQ(fg(1, 12), RED);
    EXPECT_EQ(last_light_count(), 4);

    // A light that ends at the last column takes no space after it.
    set_panel_size(11, 12);
    redraw_status_lights(10);
    // 6 + 1 + 4 is exactly 11 columns. If the space after Pray were counted as well, Pray would be
    // pushed to the next row.
    EXPECT_EQ(row(10), "Hungry Pray");
    EXPECT_EQ(row(11), "Tele Conf");
}

TEST_F(StatusLights, LightsPastTheLastRowAreDropped)
{
    struct drop_case
    {
        int width, height;
        std::vector<std::string> rows; // from row 11
    } cases[] = {
        {20, 12, {"Hungry Pray Tele", "Conf Mesm Fire Pois"}},
        {20, 11, {"Hungry Pray Tele"}},
        {10, 12, {"Hungry", "Pray Tele"}},
        {5, 12, {"", ""}}, // nothing fits in five columns: every row is cleared
    };
    // Nine lights in all. In the first case the second row holds four words and three spaces, 19
    // of 20 columns, and Swift and all after it are dropped for want of a third row. At width 10
    // Pray would end at column 11, so Hungry stands alone.
    you.hunger_state = HUNGER_HUNGRY;
    for (int dur : {DUR_PRAYER, DUR_TELEPORT, DUR_CONF, DUR_MESMERISED, DUR_LIQUID_FLAMES,
                    DUR_POISONING, DUR_SWIFTNESS, DUR_BREATH_WEAPON})
        you.duration[dur] = 20;
    for (const drop_case& c : cases)
    {
        SCOPED_TRACE(c.width);
        set_panel_size(c.width, c.height);
        for (int y = 11; y <= c.height; ++y)
        {
            // Old text in each row shows whether the redraw clears it; five characters fit even
            // the narrowest panel. At width 5 the first light, Hungry, needs 6 columns and stops
            // the drawing, so the four-letter lights after it do not show either.
            goto_region_xy(1, y, TEXT_REGION_STAT);
            text_printf("xxxxx");
        }
        redraw_status_lights(11);
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(row(11 + static_cast<int>(i)), c.rows[i]) << i;
    }

    // A light wider than the panel stops the drawing; nothing after it shows.
    set_panel_size(8, 12);
    // Encumbered has 10 letters for 8 columns and comes first in the order, so it keeps even
    // Hungry, which would fit, off the panel.
    you.burden_state = BURDEN_BURDENED;
    redraw_status_lights(11);
    EXPECT_EQ(row(11), "");
    EXPECT_EQ(row(12), "");

    // A panel that ends above the light area shows none.
    set_panel_size(20, 10);
    // The area would start at row 11 of a panel of 10 rows, and its lights must not slip into the
    // last row instead.
    redraw_status_lights(11);
    EXPECT_EQ(row(10), "");
}

TEST_F(StatusLights, TheAreaIsClearedOnceWhenTheLastLightGoesOut)
{
    you.duration[DUR_PRAYER] = 5;
    // Leaves a count of 1 behind, which the next redraw compares with its own number of lights.
    redraw_status_lights(11);
    EXPECT_EQ(row(11), "Pray");

    you.duration[DUR_PRAYER] = 0;
    // The count falls from 1 to 0, and that change is what clears the old word.
    redraw_status_lights(11);
    EXPECT_EQ(row(11), "");
    EXPECT_EQ(last_light_count(), 0);

    // From then on nothing is written at all.
    goto_region_xy(1, 12, TEXT_REGION_STAT);
    text_printf("kept");
    // Both the last count and the new one are 0, so the area is left alone and text written there
    // by others survives.
    redraw_status_lights(11);
    EXPECT_EQ(row(12), "kept");
}

TEST_F(StatusLights, TheAreaMustStartAtThePanelsLeftEdge)
{
    you.duration[DUR_PRAYER] = 5;
    // The drawing asserts that the cursor starts in the column of hudp.x; moving the edge to 40
    // makes the two differ.
    yorel_view.hudp = coord_def(40, 1);
    // The call runs in a child process, so the failed assertion does not end the test run. The
    // message is matched as a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(redraw_status_lights(11), "wherex\\(\\)-yorel_view.hudp.x == 0");
}
} // namespace
