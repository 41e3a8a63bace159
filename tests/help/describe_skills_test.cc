// The skill and spell descriptions: the database text under the name, the
// notes by god and species, the unarmed attacks the character's body
// allows, and the two description screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_items.h"
#include "player_fixture.h"
#include "config/macro.h"
#include "description_db_fixture.h"
#include "frontend/libgui.h"
#include "help/describe_skills.h"
#include "magic/spl-util.h"
#include "player/mutation.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "world/terrain.h"

namespace
{
// Checks skill and spell description texts against a small database that the fixture writes and
// opens for each test. A test sets species, god, worn slots, mutations or form in the global
// player, then asks for the text or shows a screen and compares exact strings. The text functions
// read that global state, so a row has to set or put back what it depends on. The screen test
// works through queued keys and an observer called at the key wait, since the text must be looked
// at while the screen is still up.
class SkillTextTest : public PlayerQueryTest
{
protected:
    void SetUp() override
    {
        PlayerQueryTest::SetUp();
        databases = std::make_unique<test_text_databases>();
        // An entry is a key line, a blank line and the text, between %%%% lines. Fighting and
        // Smiting are left out on purpose here: tests below expect the result for a missing entry.
        databases->open(
            {{"descript/skills.txt", "%%%%\nUnarmed Combat\n\nFists.\n%%%%\nInvocations\n\nPrayer."
                                     "\n%%%%\nEvocations\n\nDevices.\n%%%%\nSpellcasting\n\nMagic."
                                     "\n%%%%\n"},
             {"descript/spells.txt", "%%%%\nMagic Dart\n\nA dart of raw magic.\n%%%%\n"}});
        you.mutations.init(0);
        you.religion = GOD_NO_GOD;
        // Worn slots hold pack indexes and 0 is a real one, so an empty slot has to be -1.
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            you.equip[eq] = -1;
    }
    void TearDown() override
    {
        // The observer holds references to locals of the screen test. Clearing it here also covers
        // a failed ASSERT, which leaves that test early.
        key_wait_observer = nullptr;
        databases.reset();
        PlayerQueryTest::TearDown();
    }

    // Held by pointer so that opening and closing happen at chosen points inside the base class's
    // set-up and tear-down.
    std::unique_ptr<test_text_databases> databases;
};
} // namespace

TEST_F(SkillTextTest, UnarmedAttacksByBody)
{
    const struct
    {
        const char* what;
        // Applied just before the text is built; it captures nothing because it writes to globals
        // only.
        std::function<void()> set;
        // The newlines are part of the wrapped result. With "For example, you could " (23
        // characters) in front, the dragon's first row has 71 characters and fits, while adding
        // "throw" to the 68 of the beak row would make 74 and wraps.
        std::string attacks;
    } cases[] = {
        {"empty-handed human", [] {}, "deliver a kick or throw a punch"},
        {"weapon and shield",
         []
         {
             // With both hands taken the punch disappears altogether; with the weapon alone, in
             // the next row, it becomes a punch with the free hand.
             you.equip[EQ_WEAPON] = 0;
             you.equip[EQ_SHIELD] = 1;
         },
         "deliver a kick"},
        {"weapon only", [] { you.equip[EQ_WEAPON] = 0; },
         "deliver a kick or punch with your free hand"},
        {"naga", [] { you.species = SP_NAGA; }, "do a headbutt attack or throw a punch"},
        {"swimming merfolk",
         []
         {
             you.species = SP_MERFOLK;
             // The tail depends on the terrain under the player: the same species on land, in the
             // next row, kicks instead. This write is why the grid is restored below.
             grd(you.pos()) = DNGN_DEEP_WATER;
         },
         "slap with your tail or throw a punch"},
        {"merfolk on land", [] { you.species = SP_MERFOLK; }, "deliver a kick or throw a punch"},
        {"draconian", [] { you.species = SP_GREY_DRACONIAN; },
         "slap with your tail, deliver a kick or throw a\npunch"},
        {"stinger", [] { you.mutations[MUT_STINGER] = 1; },
         "slap with your tail, deliver a kick or throw a\npunch"},
        {"stinger under the Shining One",
         []
         {
             you.mutations[MUT_STINGER] = 1;
             you.religion = GOD_SHINING_ONE;
         },
         "deliver a kick or throw a punch"},
        {"draconian with a stinger under the Shining One",
         []
         {
             you.species = SP_RED_DRACONIAN;
             // The stinger costs even a draconian its tail slap under this god.
             you.mutations[MUT_STINGER] = 2;
             you.religion = GOD_SHINING_ONE;
         },
         "deliver a kick or throw a punch"},
        {"dragon form", [] { you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON; },
         "slap with your tail, bite with your sharp teeth,\ndeliver a kick or throw a punch"},
        {"fangs, horns and hooves",
         []
         {
             // Where two mutations compete, one wins: fangs hide the beak and hooves hide the
             // talons. Horns also replace the plain headbutt a naga has without them.
             you.mutations[MUT_FANGS] = 1;
             you.mutations[MUT_BEAK] = 1;
             you.mutations[MUT_HORNS] = 2;
             you.mutations[MUT_HOOVES] = 1;
             you.mutations[MUT_TALONS] = 1;
             you.species = SP_NAGA;
         },
         "bite with your sharp teeth, headbutt with your\nhorns, kick with your hooves or throw "
         "a punch"},
        {"beak and talons",
         []
         {
             you.mutations[MUT_BEAK] = 1;
             you.mutations[MUT_TALONS] = 1;
         },
         "peck with your beak, claw with your talons or\nthrow a punch"},
    };
    for (const auto& c : cases)
    {
        // Whole copies are taken because the rows touch many different fields; without them a
        // mutation or god from one row would leak into the next.
        const player kept = you;
        const auto grid = env.grd;
        c.set();
        EXPECT_EQ("Fists.\n\nFor example, you could " + c.attacks + ".",
                  skill_description_text(SK_UNARMED_COMBAT, false))
            << c.what;
        you = kept;
        env.grd = grid;
    }
}

TEST_F(SkillTextTest, GodAndSpeciesNotes)
{
    const struct
    {
        int skill;
        int species;
        god_type god;
        // A note comes after an empty line and ends without a newline, while a text without a note
        // keeps the single newline of its entry.
        std::string text;
    } cases[] = {
        {SK_INVOCATIONS, SP_HUMAN, GOD_NO_GOD, "Invocations\n\nPrayer.\n"},
        {SK_INVOCATIONS, SP_DEMIGOD, GOD_VEZU,
         "Invocations\n\nPrayer.\n\nHow on earth did you manage to pick this up?"},
        {SK_INVOCATIONS, SP_HUMAN, GOD_VEZU,
         "Invocations\n\nPrayer.\n\nNote that Vezu doesn't use Invocations, its being too "
         "closely connected to magic."},
        {SK_INVOCATIONS, SP_HUMAN, GOD_ROVIRAV_EZIDI,
         "Invocations\n\nPrayer.\n\nNote that Rovirav Ezidi uses Evocations rather than "
         "Invocations."},
        {SK_EVOCATIONS, SP_HUMAN, GOD_ROVIRAV_EZIDI,
         "Evocations\n\nDevices.\n\nThis is the skill all of Rovirav Ezidi's abilities rely on."},
        {SK_EVOCATIONS, SP_HUMAN, GOD_VEZU, "Evocations\n\nDevices.\n"},
        {SK_SPELLCASTING, SP_HUMAN, GOD_VEZU,
         "Spellcasting\n\nMagic.\n\nKeep in mind, though, that Vezu will greatly disapprove of "
         "this."},
        // A skill without an entry keeps its heading.
        {SK_FIGHTING, SP_HUMAN, GOD_VEZU, "Fighting\n\n"},
    };
    for (const auto& c : cases)
    {
        // Species and god are both set for each row, so no note can carry over from the row
        // before.
        you.species = static_cast<species_type>(c.species);
        you.religion = c.god;
        EXPECT_EQ(c.text, skill_description_text(c.skill, true)) << c.text;
    }
    // Without the heading the text starts with the entry.
    you.religion = GOD_NO_GOD;
    you.species = SP_HUMAN;
    EXPECT_EQ("Prayer.\n", skill_description_text(SK_INVOCATIONS, false));
}

TEST_F(SkillTextTest, TheSkillAndSpellScreens)
{
    // The width decides the wrap of the Smiting text below: its first row has 78 characters, and
    // the next word, "fix", would bring it to 82.
    set_screen_size(80, 24);
    std::vector<std::vector<std::string>> screens;
    std::vector<int> modes;
    // Runs at each wait for a key and records the top four rows and the mouse mode of that moment.
    key_wait_observer = [&]
    {
        screens.push_back(
            {screen_line_text(1), screen_line_text(2), screen_line_text(3), screen_line_text(4)});
        modes.push_back(mouse_mode);
    };
    const int kept_mode = mouse_mode;
    mouse_mode = MOUSE_COMMAND;

    // A two-part key code is read whole.
    add_key_to_buffer(0);
    // The 0 and the 'x' are two reads for one key press, so this single screen leaves two
    // snapshots and the spell screens start at index 2.
    add_key_to_buffer('x');
    describe_skill_screen(SK_EVOCATIONS);
    // Has to be an ASSERT, as the lines below index into the list.
    ASSERT_EQ(2u, screens.size());
    EXPECT_EQ((std::vector<std::string>{"Evocations", "", "Devices.", ""}), screens[0]);
    EXPECT_EQ(MOUSE_COMMAND, modes[0]);

    // The spell screen takes a click too, and puts the mode back.
    add_key_to_buffer(' ');
    describe_spell_screen(SPELL_MAGIC_DART);
    EXPECT_EQ((std::vector<std::string>{"Magic Dart", "", "A dart of raw magic.", ""}), screens[2]);
    // The mode is changed only during the wait: the snapshot shows the temporary mode, the global
    // afterwards the old one.
    EXPECT_EQ(MOUSE_ANY_KEY, modes[2]);
    EXPECT_EQ(MOUSE_COMMAND, mouse_mode);

    add_key_to_buffer(' ');
    describe_spell_screen(SPELL_SMITING);
    EXPECT_EQ((std::vector<std::string>{"Smiting", "",
                                        "This spell has no description. Casting it may therefore "
                                        "be unwise. Instead, go",
                                        "fix it."}),
              screens[3]);
    mouse_mode = kept_mode;
}
