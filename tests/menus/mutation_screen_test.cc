// The mutation screen: one mutation's line and colour, the whole list's
// mark-up for several species and mixes, the vampire's blood-state table
// and the keys that switch between them.
#include "menus/mutation_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/format.h"
#include "frontend/libgui.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/mutation_table.h"
#include "player/species_type.h"
#include "player_state_fixture.h"

namespace
{

// Compares the mutation screen's mark-up with exact text and, in the derived fixture, drives the
// screen with keys. The texts are made from the global player, so a test first picks a species
// with be and then sets mutations, hunger or durations before asking for a line, the list or the
// blood table. That order matters, because be clears all mutations. The expected words come either
// from literals or, through have, from the mutation table itself, which is built before each test
// and reset after it.
class MutationScreenTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        // The player is global, so mutations, innate levels and durations are emptied before each
        // test.
        you.mutations.init(0);
        you.innate_levels.init(0);
        you.duration.init(0);
        init_mutation_table();
    }
    void TearDown() override
    {
        // The derived fixture's observer holds a pointer to the fixture, so it must be gone before
        // the fixture is destroyed.
        key_wait_observer = nullptr;
        reset_mutation_table();
        PlayerStateTest::TearDown();
    }
    // Makes the player a member of the species at the given level, with no mutations. Hunger state
    // and durations stay as they were, so a vampire test sets the hunger it needs itself.
    static void be(species_type sp, int xl = 1)
    {
        you.species = sp;
        // Assigning the species does not set the kind of undeath, so it is chosen here; species
        // not named count as living.
        you.is_undead = sp == SP_VAMPIRE ? US_SEMI_UNDEAD
                        : sp == SP_GHOUL ? US_HUNGRY_UNDEAD
                        : sp == SP_MUMMY ? US_FULLY_UNDEAD
                                         : US_LIVING;
        you.experience_level = xl;
        you.mutations.init(0);
        you.innate_levels.init(0);
        init_mutation_table();
    }
    static std::string have(int id, int level)
    {
        // Levels count from 1 and the texts from 0, so level 2 reads have_text[1]. The level must
        // be at least 1.
        return mutation_definition_of(id).have_text[level - 1];
    }
};

// The heading has 39 characters, so 20 spaces centre it on an 80-column screen: (80 - 39) / 2,
// rounded down.
const std::string title =
    std::string(20, ' ') + "<white>Innate Abilities, Weirdness & Mutations</white>\n\n";

TEST_F(MutationScreenTest, OneMutationLine)
{
    // A vampire low on blood: an acquired mental mutation is switched off
    // and shows its raw level in brackets; with a little more blood it
    // counts for one level.
    be(SP_VAMPIRE);
    you.hunger_state = HUNGER_HUNGRY;
    you.mutations[MUT_REGENERATION] = 2;
    EXPECT_EQ(describe_mutation(MUT_REGENERATION),
              "<lightgrey>(" + have(MUT_REGENERATION, 2) + ")</lightgrey>");
    you.hunger_state = HUNGER_SATIATED;
    EXPECT_EQ(describe_mutation(MUT_REGENERATION),
              "<lightgrey>" + have(MUT_REGENERATION, 1) + "</lightgrey>");
    // A level of -1 stands for the level the player has in effect, here 1 of the raw 2. False as
    // the last argument leaves out the colour tags.
    EXPECT_EQ(describe_mutation(MUT_REGENERATION, -1, false), have(MUT_REGENERATION, 1));

    // Innate powers: entirely innate, or with levels mutated on top.
    const struct
    {
        species_type sp;
        int level;
        const char* colour;
    } innate[] = {{SP_DEMONSPAWN, 1, "red"},
                  {SP_DEMONSPAWN, 2, "lightred"},
                  {SP_HUMAN, 1, "lightblue"},
                  {SP_HUMAN, 2, "cyan"}};
    // The innate level is 1 in every row, so level 1 is wholly innate and level 2 has one level
    // gained on top, which changes the colour.
    for (const auto& c : innate)
    {
        // This must come before the mutation is set, since it clears the mutations.
        be(c.sp);
        you.mutations[MUT_HORNS] = static_cast<unsigned char>(c.level);
        you.innate_levels[MUT_HORNS] = 1;
        EXPECT_EQ(describe_mutation(MUT_HORNS), std::string("<") + c.colour + ">"
                                                    + have(MUT_HORNS, c.level) + "</" + c.colour
                                                    + ">")
            << c.sp << " " << c.level;
    }

    // Stat mutations carry their number; level 0 of others is empty.
    be(SP_HUMAN);
    you.mutations[MUT_STRONG] = 5;
    EXPECT_EQ(describe_mutation(MUT_STRONG, -1, false), "Your muscles are strong (Str +5).");
    // The colour tags are written even around an empty text.
    EXPECT_EQ(describe_mutation(MUT_HORNS, 0), "<lightgrey></lightgrey>");
    // This human has no horns, so an explicit level is described as given, whatever the player
    // has.
    EXPECT_EQ(describe_mutation(MUT_HORNS, 3, false), have(MUT_HORNS, 3));

    // Species traits take their own words and blues.
    be(SP_TROLL);
    // No mutation is set after the change of species, so this line comes from being a troll alone.
    EXPECT_EQ(describe_mutation(MUT_CLAWS), "<lightblue>You have claws for hands.</lightblue>");
    EXPECT_EQ(describe_mutation(MUT_CLAWS, 3),
              "<cyan>You have claws sharper than steel for hands.</cyan>");
    be(SP_NAGA);
    EXPECT_EQ(describe_mutation(MUT_FAST), "<lightblue>You cover ground very slowly.</lightblue>");
    EXPECT_EQ(describe_mutation(MUT_FAST, 2), "<cyan>You cover ground rather quickly.</cyan>");
    be(SP_GHOUL);
    // A level gained on top of the ghoul's own claws turns the line cyan and uses the table's
    // ordinary words.
    you.mutations[MUT_CLAWS] = 1;
    EXPECT_EQ(describe_mutation(MUT_CLAWS), "<cyan>" + have(MUT_CLAWS, 1) + "</cyan>");
}

TEST_F(MutationScreenTest, TheListBySpecies)
{
    // The blue pair surrounds the species lines and is written even when there are none. The
    // mundane line appears only when nothing else has been said.
    EXPECT_EQ(mutation_screen_markup(), title + "<lightblue></lightblue>You are rather mundane.\n");

    be(SP_TROLL);
    EXPECT_EQ(mutation_screen_markup(),
              title
                  + "<lightblue><lightblue>You have claws for hands.</lightblue>\n"
                    "Your body does not fit into most forms of armour.\n</lightblue>");
    // With a level gained, the claws leave the species block and are listed after it as a
    // mutation, in cyan.
    you.mutations[MUT_CLAWS] = 1;
    EXPECT_EQ(mutation_screen_markup(),
              title
                  + "<lightblue>Your body does not fit into most forms of armour.\n</lightblue>"
                    "<cyan>You have sharp claws for hands.</cyan>\n");

    be(SP_NAGA);
    // The innate level stays 0 here, yet the naga's line is cyan and not the grey of an ordinary
    // acquired mutation.
    you.mutations[MUT_BREATHE_POISON] = 1;
    EXPECT_EQ(mutation_screen_markup(),
              title
                  + "<lightblue>You cannot wear boots.\n"
                    "<lightblue>You cover ground very slowly.</lightblue>\n</lightblue>"
                    "<cyan>"
                  + have(MUT_BREATHE_POISON, 1) + "</cyan>\n");

    // Experience brings more.
    const struct
    {
        species_type sp;
        int xl;
        // What is expected between the outer blue tags, with a line break after each line. Rows of
        // one species at two levels, such as Kenku at 14 and 15, show what the higher level
        // changes.
        const char* lines;
    } cases[] = {
        {SP_MUMMY, 12, "Your flesh is vulnerable to fire.\n"},
        {SP_MUMMY, 26,
         "Your flesh is vulnerable to fire.\nYou are strongly in touch with the powers of "
         "death.\nYou can restore your body by infusing magical energy.\n"},
        {SP_KENKU, 14, "You can fly.\n"},
        {SP_KENKU, 15, "You can fly continuously.\n"},
        {SP_GREY_DRACONIAN, 6, "Your body does not fit into most forms of armour.\n"},
        {SP_GREEN_DRACONIAN, 7,
         "You can breathe poison.\nYour body does not fit into most forms of armour.\n"},
        {SP_GHOUL, 1, "Your body is rotting away.\nYou have sharp claws for hands.\n"},
        {SP_DEEP_DWARF, 1,
         "You are resistant to damage.\nYou can recharge devices by infusing magical "
         "energy.\n"},
        {SP_SPRIGGAN, 1, "Your body does not fit into most forms of armour.\n"},
    };
    for (const auto& c : cases)
    {
        be(c.sp, c.xl);
        you.mutations.init(0);
        // The species lines count as something said, so the mundane line must be absent.
        EXPECT_EQ(mutation_screen_markup(), title + "<lightblue>" + c.lines + "</lightblue>")
            << c.sp << " " << c.xl;
    }
    // A Kenku too young to fly has nothing to say.
    be(SP_KENKU, 4);
    EXPECT_EQ(mutation_screen_markup(), title + "<lightblue></lightblue>You are rather mundane.\n");
}

TEST_F(MutationScreenTest, GreenStatesAndMutationOrder)
{
    // A running duration is enough for the green line, which comes after the species block has
    // closed.
    you.duration[DUR_FIRE_SHIELD] = 5;
    // The horns are set before the tough skin but expected after it, so the order cannot be that
    // of setting.
    you.mutations[MUT_HORNS] = 1;
    you.mutations[MUT_TOUGH_SKIN] = 2;
    you.mutations[MUT_BLINK] = 1;
    // Blink is innate for its one level, which makes it blue and puts it ahead of both grey lines.
    you.innate_levels[MUT_BLINK] = 1;
    // Innate lines before acquired ones, each group in id order.
    EXPECT_EQ(mutation_screen_markup(),
              title + "<lightblue></lightblue>"
                  + "<green>You are immune to clouds of flame.</green>\n" + "<lightblue>"
                  + have(MUT_BLINK, 1) + "</lightblue>\n" + "<lightgrey>" + have(MUT_TOUGH_SKIN, 2)
                  + "</lightgrey>\n" + "<lightgrey>" + have(MUT_HORNS, 1) + "</lightgrey>\n");
}

TEST_F(MutationScreenTest, VampireHealingLinesAndTheHint)
{
    // Every vampire page ends with this hint, even one that has only the mundane line.
    const std::string hint =
        "\n\n\n\n<w>Right-click</w> to toggle between mutations and properties depending on "
        "your\nhunger status.\n";
    const struct
    {
        int hunger;
        // The engorged vampire is level 6 and gets the line about bottling blood; the level 5
        // vampire after the loop does not.
        int xl;
        const char* lines;
    } cases[] = {
        {HUNGER_STARVING, 1, "<green>You do not heal naturally.</green>\n"},
        {HUNGER_HUNGRY, 1, "<green>You heal slowly.</green>\n"},
        {HUNGER_VERY_FULL, 1, "<green>Your natural rate of healing is unusually fast.</green>\n"},
        {HUNGER_ENGORGED, 6,
         "<green>Your natural rate of healing is extremely fast.</green>\n"
         "You can bottle blood from corpses with 'c'.\n"},
    };
    for (const auto& c : cases)
    {
        be(SP_VAMPIRE, c.xl);
        you.hunger_state = static_cast<uint8_t>(c.hunger);
        // The healing lines stand inside the blue block as green tags within it, unlike the fire
        // shield's line, which follows it.
        EXPECT_EQ(mutation_screen_markup(), title + "<lightblue>" + c.lines + "</lightblue>" + hint)
            << c.hunger;
    }
    // Satiated and young: nothing written.
    be(SP_VAMPIRE, 5);
    you.hunger_state = HUNGER_SATIATED;
    EXPECT_EQ(mutation_screen_markup(),
              title + "<lightblue></lightblue>You are rather mundane.\n" + hint);
}

static int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    // Each search starts one character after the last match, so the loop moves on and ends when
    // nothing more is found. Counting the opening mark does not pick up closing ones, which have a
    // slash after the bracket.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(MutationScreenTest, BloodTableMarksOneColumn)
{
    be(SP_VAMPIRE);
    const struct
    {
        int hunger;
        // The padding belongs to the cell, so the closing mark comes after the spaces. From one
        // case to the next the marks move one column right, from the first to the sixth.
        const char* metabolism; // row 1 as shown
        const char* bat;        // row 12
    } cases[] = {
        {HUNGER_ENGORGED,
         "Metabolism           <w>very fast  </w>fast    fast      normal   "
         "slow     none  \n",
         "Bat Form             <w>no         </w>no      yes       yes      yes      yes   \n"},
        {HUNGER_FULL,
         "Metabolism           very fast  <w>fast    </w>fast      normal   "
         "slow     none  \n",
         "Bat Form             no         <w>no      </w>yes       yes      yes      yes   \n"},
        {HUNGER_SATIATED,
         "Metabolism           very fast  fast    <w>fast      </w>normal   "
         "slow     none  \n",
         "Bat Form             no         no      <w>yes       </w>yes      yes      yes   \n"},
        {HUNGER_VERY_HUNGRY,
         "Metabolism           very fast  fast    fast      <w>normal   "
         "</w>slow     none  \n",
         "Bat Form             no         no      yes       <w>yes      </w>yes      yes   \n"},
        {HUNGER_NEAR_STARVING,
         "Metabolism           very fast  fast    fast      normal   "
         "<w>slow     </w>none  \n",
         "Bat Form             no         no      yes       yes      <w>yes      </w>yes   \n"},
        {HUNGER_STARVING,
         "Metabolism           very fast  fast    fast      normal   "
         "slow     <w>none  </w>\n",
         "Bat Form             no         no      yes       yes      yes      <w>yes   </w>\n"},
    };
    // The headings are never marked and stay the same for every hunger state.
    const std::string header = "                     <lightgreen>Alive</lightgreen>      "
                               "<green>Full</green>    Satiated  <yellow>Thirsty</yellow>  "
                               "<yellow>Near...</yellow>  <lightred>Bloodless</lightred>\n";
    for (const auto& c : cases)
    {
        you.hunger_state = static_cast<uint8_t>(c.hunger);
        const std::string table = vampire_blood_table_text();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the table begins with the header.
        EXPECT_EQ(table.rfind(header, 0), 0u) << c.hunger;
        EXPECT_NE(table.find(c.metabolism), std::string::npos) << c.hunger;
        EXPECT_NE(table.find(c.bat), std::string::npos) << c.hunger;
        // 13 marked cells, the two section labels and the hint.
        EXPECT_EQ(count_of(table, "<w>"), 16) << c.hunger;
        // As many closing marks as opening ones, so no cell is left open.
        EXPECT_EQ(count_of(table, "</w>"), 16) << c.hunger;
        // The line breaks on both sides show that a section label has a line to itself.
        EXPECT_NE(table.find("\n<w>Resistances</w>\nPoison resistance    "), std::string::npos);
    }
    // The labels with line breaks stay whole and the hint ends the table.
    EXPECT_NE(vampire_blood_table_text().find("Other transformation \nor going berserk     "),
              std::string::npos);
    // The last 15 characters are the 14 of "hunger status." and the line break.
    EXPECT_EQ(vampire_blood_table_text().substr(vampire_blood_table_text().size() - 15),
              "hunger status.\n");
}

// Runs the whole screen on keys queued beforehand. At each wait for a key the observer stores the
// text on the screen and the mouse mode, so the number of stored screens is the number of waits.
class MutationScreenKeysTest : public MutationScreenTest
{
protected:
    void SetUp() override
    {
        MutationScreenTest::SetUp();
        set_screen_size(80, 24);
        // It captures this fixture to reach the two lists; the base fixture's TearDown takes it
        // away again.
        key_wait_observer = [this]
        {
            std::string all;
            for (int y = 1; y <= 24; ++y)
                all += screen_line_text(y) + "\n";
            screens.push_back(all);
            // The mode is noted during the wait, because the screen puts the old one back before
            // it returns.
            modes.push_back(mouse_mode);
        };
    }
    std::vector<std::string> screens;
    std::vector<int> modes;
};

TEST_F(MutationScreenKeysTest, VampireTogglesWithBangAndRightClick)
{
    be(SP_VAMPIRE);
    mouse_mode = MOUSE_COMMAND;
    // The first key turns the list into the blood table, the click turns it back and x closes the
    // screen, which makes three waits. The casts give the braced list one element type.
    for (int key : {int('!'), int(MOUSE_KEY_CMD), int('x')})
        add_key_to_buffer(key);
    show_mutation_screen();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_NE(screens[0].find("Innate Abilities"), std::string::npos);
    EXPECT_NE(screens[1].find("Metabolism"), std::string::npos);
    // The table replaces the list; the two are never on the screen together.
    EXPECT_EQ(screens[1].find("Innate Abilities"), std::string::npos);
    EXPECT_NE(screens[2].find("Innate Abilities"), std::string::npos);
    for (int mode : modes)
        EXPECT_EQ(mode, MOUSE_ANY_KEY);
    // The mode set before the call is back once the screen has closed.
    EXPECT_EQ(mouse_mode, MOUSE_COMMAND);
    EXPECT_EQ(key_buffer_size(), 0);

    // Any other key on the table closes the screen.
    screens.clear();
    // The first key opens the table and q closes it, so there are two waits and z stays in the
    // buffer.
    for (int key : {'!', 'q', 'z'})
        add_key_to_buffer(key);
    show_mutation_screen();
    EXPECT_EQ(screens.size(), 2u);
    EXPECT_EQ(key_buffer_size(), 1);
    // The key buffer and the mouse mode are global, so the unread z must not reach a later test.
    reset_key_buffer();
    mouse_mode = MOUSE_PASSIVE;
}

TEST_F(MutationScreenKeysTest, OthersSeeAMenu)
{
    be(SP_TROLL);
    // A troll has no blood table to switch to, and Escape is queued behind this key to end the
    // menu.
    add_key_to_buffer('!');
    add_key_to_buffer(ESCAPE);
    show_mutation_screen();
    // The number of waits is not fixed here; at least one is needed before the first screen can be
    // read.
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(screens[0].find("Innate Abilities, Weirdness & Mutations"), std::string::npos);
    EXPECT_NE(screens[0].find("You have claws for hands."), std::string::npos);
    reset_key_buffer();
}

} // namespace
