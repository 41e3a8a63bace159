// The tutorial's notes under the description screens: the cell notes and
// the hint flags they settle, the cloud and monster notes, the inscription
// note by the rows left, and the screens that carry them only while the
// tutorial runs.
#include <gtest/gtest.h>

#include <string>

#include "combat/beam.h"
#include "config/macro.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "help/describe.h"
#include "help/describe_feature.h"
#include "help/tutorial.h"
#include "help/tutorial_notes.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "religion/religion.h"
#include "view/view.h"
#include "world/cloud.h"
#include "world/terrain.h"
#include "world/traps.h"

namespace
{
// Each test starts with every hint flag pending and the event count at TUTORIAL_EVENTS. The notes
// are written to the text screen, so the helpers read them back as one string that the tests
// search for phrases.
class TutorialNoteTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below overwrite parts of the world and
        // options it leaves behind.
        MonsterWorldTest::SetUp();
        set_screen_size(80, 24);
        // The message width lives in the shared view object, so it is saved here and put back in
        // TearDown; otherwise later tests would wrap their text at 79.
        saved_width = yorel_view.msg_size.x;
        yorel_view.msg_size.x = 79;
        options.tutorial = tutorial_state();
        init_tutorial_event_flags(true);
        options.tutorial.events_left = TUTORIAL_EVENTS;
        reset_key_buffer();
    }
    void TearDown() override
    {
        // A default state ends the running tutorial, so nothing from one test's flags or counts
        // reaches the next.
        options.tutorial = tutorial_state();
        yorel_view.msg_size.x = saved_width;
        reset_key_buffer();
        MonsterWorldTest::TearDown();
    }

    // The screen's text from the top, rows joined by single blanks.
    static std::string screen_text()
    {
        std::string text;
        for (int y = 1; y <= screen_rows(); ++y)
            text += screen_line_text(y) + " ";
        // Runs of blanks shrink to one, so a phrase broken over two rows is still found as a
        // whole. The first blank is kept even at the start, which is why a screen without any text
        // comes out as a single " " and not as an empty string.
        std::string joined;
        for (char c : text)
            if (c != ' ' || joined.empty() || joined.back() != ' ')
                joined += c;
        return joined;
    }
    static std::string cell_note(const coord_def& cell)
    {
        // Clearing first means the returned text holds this note alone, so a phrase from an
        // earlier call cannot satisfy a later check.
        clear_screen();
        goto_region_xy(1, 1);
        tutorial_describe_cell(cell.x, cell.y);
        return screen_text();
    }
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    int saved_width = 0;
};
} // namespace

TEST_F(TutorialNoteTest, CellNotesSettleTheirHints)
{
    const coord_def cell(42, 35);
    // Each row names a phrase the note must hold and one it must not, the latter mostly taken from
    // a neighbouring kind of note. An event of -1 matches no slot, so such a row demands that
    // every flag stays pending.
    const struct
    {
        int feature;
        int level; // the player's depth
        int event; // cleared, or -1
        const char* text;
        const char* not_text;
    } cases[] = {
        {DNGN_TRAP_MECHANICAL, 3, TEV_TRAP_FOUND,
         "You can attempt to deactivate the mechanical type", "Magical traps"},
        {DNGN_TRAP_MAGICAL, 3, TEV_TRAP_FOUND, "Magical traps can't be disarmed", "deactivate"},
        {DNGN_TRAP_NATURAL, 3, TEV_TRAP_FOUND, "natural obstacles such as shafts", "deactivate"},
        {DNGN_STONE_STAIRS_DOWN_II, 3, TEV_DOWNSTAIRS_IN_VIEW,
         "You can enter the next (deeper) level by following them down (>).", "shallower"},
        {DNGN_STONE_STAIRS_UP_I, 0, TEV_DOWNSTAIRS_IN_VIEW,
         "These stairs lead out of the dungeon. Following them will end the game.", "shallower"},
        {DNGN_STONE_STAIRS_UP_III, 3, TEV_DOWNSTAIRS_IN_VIEW,
         "You can enter the previous (shallower) level by following these up (<).",
         "lead out of the dungeon"},
        {DNGN_ESCAPE_HATCH_UP, 3, TEV_HATCH_IN_VIEW, "Escape hatches can be used", "stairs"},
        {DNGN_ALTAR_VEZU, 3, TEV_ALTAR_IN_VIEW, "This is your chance to join a religion!",
         "switch allegiance"},
        {DNGN_ENTER_LAIR, 3, -1,
         "An entryway into one of the many dungeon branches in Yorel. "
         "Beware, sometimes these can be deadly!",
         "stairs"},
        {DNGN_ENTER_TEMPLE, 3, -1, "dungeon branches in Yorel.", "Beware"},
        {DNGN_GRANITE_STATUE, 3, -1, "It's just a harmless statue - or is it?", "Beware"},
    };
    for (const auto& c : cases)
    {
        grd(cell) = static_cast<dungeon_feature_type>(c.feature);
        // The trap record sits on the cell in every pass, even under stairs and altars. Only the
        // natural trap gets a matching type: the magical row runs with TRAP_DART and still expects
        // the magical text, so the terrain feature has to decide between those notes.
        env.trap[0].pos = cell;
        env.trap[0].type = c.feature == DNGN_TRAP_NATURAL ? TRAP_SHAFT : TRAP_DART;
        you.your_level = c.level;
        // The pass before may have cleared a flag, so all are set again before the note is
        // written.
        init_tutorial_event_flags(true);
        const std::string note = cell_note(cell);
        EXPECT_TRUE(has(note, c.text)) << c.feature << ": " << note;
        EXPECT_FALSE(has(note, c.not_text)) << c.feature << ": " << note;
        // All slots are compared, not just the expected one, so a note that settles a second hint
        // fails too. For a trap row, TEV_TRAP_FOUND must be false and every other slot true.
        for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
            EXPECT_EQ(options.tutorial.event_pending[event], event != c.event)
                << c.feature << " event " << event;
        // Settled, not counted down.
        EXPECT_EQ(options.tutorial.events_left, TUTORIAL_EVENTS);
    }

    // Floor has no note; a closed door only once the auto-explore tip is
    // settled.
    grd(cell) = DNGN_FLOOR;
    EXPECT_EQ(cell_note(cell), " ");
    grd(cell) = DNGN_CLOSED_DOOR;
    // The same door is looked at twice with only this flag changed, so the difference in the text
    // can come from nothing else.
    options.tutorial.autoexplore_tip_pending = true;
    EXPECT_EQ(cell_note(cell), " ");
    options.tutorial.autoexplore_tip_pending = false;
    EXPECT_TRUE(has(cell_note(cell), "Xe"));
}

// One altar cell is seen by followers of another god, of the altar's own god, and of a god whose
// own altar gives no text.
TEST_F(TutorialNoteTest, AltarNotesByTheGodServed)
{
    const coord_def cell(42, 35);
    grd(cell) = DNGN_ALTAR_ZIN;
    you.religion = GOD_VEZU;
    const std::string other = cell_note(cell);
    EXPECT_TRUE(has(other, "Vezu probably won't like it if you switch allegiance")) << other;
    EXPECT_TRUE(has(other, "get information on Zin, press p")) << other;

    you.religion = GOD_ZIN;
    EXPECT_TRUE(has(cell_note(cell), "automatically sacrificed to Zin."));
    // A god who takes no sacrifices has nothing to add, yet the hint is
    // settled.
    grd(cell) = DNGN_ALTAR_VEZU;
    you.religion = GOD_VEZU;
    // The flags are set again so that the cleared altar hint checked below can only come from the
    // silent note that follows.
    init_tutorial_event_flags(true);
    EXPECT_EQ(cell_note(cell), " ");
    EXPECT_FALSE(options.tutorial.event_pending[TEV_ALTAR_IN_VIEW]);
}

TEST_F(TutorialNoteTest, CloudNotesByName)
{
    const coord_def fumes(42, 36), flame(43, 36);
    place_cloud(CLOUD_STINK, fumes, 10, KC_OTHER, KILL_MISC);
    place_cloud(CLOUD_FIRE, flame, 10, KC_OTHER, KILL_MISC);
    const std::string fumes_name = cloud_type_name(CLOUD_STINK);
    // The verb agrees with the cloud's name, and \"are\" is expected for a name ending in s. This
    // stops the test at once if the name is ever changed to a singular, instead of failing on a
    // misleading sentence.
    ASSERT_EQ(fumes_name.back(), 's');
    EXPECT_TRUE(has(cell_note(fumes), "The " + fumes_name + " are "));
    EXPECT_TRUE(has(cell_note(flame), "The " + cloud_type_name(CLOUD_FIRE) + " is "));
}

TEST_F(TutorialNoteTest, MonsterNotes)
{
    options.stab_brand = 1;
    // Works like cell_note, but for a monster: clear, go to the top left corner, write the note,
    // read the screen.
    const auto note = [](const monsters& mon)
    {
        clear_screen();
        goto_region_xy(1, 1);
        tutorial_monster_note(mon);
        return screen_text();
    };
    monsters& sleeper = put_monster(MONS_GOBLIN, coord_def(42, 35));
    sleeper.behaviour = BEH_SLEEP;
    EXPECT_TRUE(has(note(sleeper), "Apparently it has not noticed you - yet."));

    // This goblin is friendly by attitude and is given no enchantment, so the note must not call
    // its friendship temporary.
    monsters& ally = put_monster(MONS_GOBLIN, coord_def(43, 35), ATT_FRIENDLY);
    const std::string friendly = note(ally);
    EXPECT_TRUE(has(friendly, "Friendly monsters will follow you around")) << friendly;
    EXPECT_FALSE(has(friendly, "temporarily")) << friendly;

    // A rage makes it dangerous: with the player as its foe, run.
    monsters& raging = put_monster(MONS_GOBLIN, coord_def(44, 35));
    add_enchantment(raging, monster_enchantment(ENCH_BERS, 1, KC_OTHER, 100));
    const std::string berserk = note(raging);
    EXPECT_TRUE(has(berserk, "A berserking monster is bloodthirsty")) << berserk;
    EXPECT_TRUE(has(berserk, "This might be a good time to run away.")) << berserk;

    // Deep below its home: dangerous, and worth an exclusion.
    options.tutorial.autoexplore_tip_pending = false;
    monsters& giant = put_monster(MONS_FIRE_GIANT, coord_def(45, 35));
    // Unlike the raging goblin, the giant has no foe, so the warning has to come from its depth
    // and not from a pursuit.
    giant.foe = MHITNOT;
    const std::string deep = note(giant);
    EXPECT_TRUE(has(deep, "deeper in the dungeon, so it's probably")) << deep;
    EXPECT_TRUE(has(deep, "You can easily mark its square as dangerous")) << deep;
}

// The note drops its parts as the cursor nears the bottom of the 24 rows. For an artefact, row 14
// shows everything, row 15 loses the general text, row 19 keeps only the pointer to the help and
// row 23 shows nothing. For other items the general text still fits at row 16 but not at 17. The
// prompt is repeated just in the rows where the general or the artefact text appears.
TEST_F(TutorialNoteTest, InscriptionNoteByTheRowsLeft)
{
    const std::string GENERAL = "Inscriptions are a powerful concept";
    const std::string ARTEFACT = "Artefacts can be autoinscribed";
    const std::string POINTER = "(In the main screen, press ?6 for more information.)";
    const struct
    {
        bool artefact;
        int row;
        bool general, artefact_line, pointer, prompt_again;
    } cases[] = {
        {true, 24 - 10, true, true, true, true},    {true, 24 - 9, false, true, true, true},
        {true, 24 - 6, false, true, true, true},    {true, 24 - 5, false, false, true, false},
        {false, 24 - 8, true, false, true, true},   {false, 24 - 7, false, false, true, false},
        {true, 24 - 1, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        clear_screen();
        goto_region_xy(1, c.row);
        tutorial_inscription_note(c.artefact, "Press (i) to inscribe.");
        const std::string text = screen_text();
        EXPECT_EQ(has(text, GENERAL), c.general) << c.row << text;
        EXPECT_EQ(has(text, ARTEFACT), c.artefact_line) << c.row << text;
        EXPECT_EQ(has(text, POINTER), c.pointer) << c.row << text;
        EXPECT_EQ(has(text, "Press (i) to inscribe."), c.prompt_again) << c.row << text;
    }
}

TEST_F(TutorialNoteTest, ScreensCarryNotesOnlyWhileTheTutorialRuns)
{
    const coord_def cell(42, 35);
    grd(cell) = DNGN_TRAP_MAGICAL;
    env.trap[0].pos = cell;
    env.trap[0].type = TRAP_TELEPORT;
    std::string shown;
    // The screen is copied at the moment a description waits for a key, since what is left on it
    // after the function returns need not be the description.
    key_wait_observer = [&] { shown = screen_text(); };
    for (int left : {0, TUTORIAL_EVENTS})
    {
        options.tutorial.events_left = left;
        // Flags and event count are switched together: all off with a count of 0 in the first
        // pass, all pending in the second.
        init_tutorial_event_flags(left != 0);
        // The key must be queued before the screen opens, as it answers the wait inside the call.
        add_key_to_buffer(' ');
        describe_feature_screen(cell);
        EXPECT_EQ(has(shown, "Magical traps can't be disarmed"), left != 0) << shown;
        // This holds in both passes for different reasons: without the tutorial the flag was never
        // set, and with it the note has settled the hint.
        EXPECT_FALSE(options.tutorial.event_pending[TEV_TRAP_FOUND]);
        EXPECT_EQ(options.tutorial.events_left, left);

        const monsters& goblin = put_monster(MONS_GOBLIN, cell + coord_def(1, 0), ATT_FRIENDLY);
        add_key_to_buffer(' ');
        describe_monster_screen(goblin, false);
        EXPECT_EQ(has(shown, "Friendly monsters will follow you around"), left != 0) << shown;
    }
    // The observer refers to the local string, so it has to be unhooked before the test returns.
    key_wait_observer = nullptr;
    // Four blanks were queued over the two passes, and an empty buffer shows that the screens used
    // them all.
    EXPECT_EQ(key_buffer_size(), 0);
}
