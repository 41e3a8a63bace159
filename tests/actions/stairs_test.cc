// Taking stairs and arriving: the warning of a "!" annotation on the level
// the stairs lead to, answered with queued keys, and the annotation shown on
// arrival.
#include "actions/stairs.h"

#include <gtest/gtest.h>
#include <string>

#include "config/macro.h"
#include "dungeon_rules/annotations.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "message_fixture.h"
#include "player/player.h"
#include "test_levels.h"
#include "travel/travel_exclude.h"
#include "world/env.h"

namespace
{
class StairsTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        yorel_view.msg_size.y = 20;
        options.msg_condense_repeats = false;
        annotations_by_level.clear();
        // The stairs down of D:4 lead to D:5.
        go_to(BRANCH_MAIN_DUNGEON, 4);
        you.position = coord_def(10, 10);
        grd(you.pos()) = DNGN_STONE_STAIRS_DOWN_I;
    }
    void TearDown() override
    {
        annotations_by_level.clear();
        you.level_type = LEVEL_DUNGEON;
    }

    // Runs the check with the keys queued; the window's lines, "|" between
    // them, as they stood at each key read and at the end, "#" between those.
    std::string confirm(const std::string& keys, bool& went)
    {
        mesclr(true);
        reset_key_buffer();
        for (char key : keys)
            add_key_to_buffer(static_cast<unsigned char>(key));
        std::string seen;
        key_wait_observer = [&seen] { seen += window_text() + "#"; };
        went = confirm_stair_use();
        key_wait_observer = nullptr;
        flush_pending_message();
        return seen + window_text();
    }
};
} // namespace

TEST_F(StairsTest, AnExclamationMarkBelowAsksBeforeTheStairsAreTaken)
{
    bool went = false;
    // No annotation, or one without "!": no question.
    EXPECT_EQ("", confirm("", went));
    EXPECT_TRUE(went);
    store_level_annotation("quiet", dungeon_level(5));
    EXPECT_EQ("", confirm("", went));
    EXPECT_TRUE(went);

    store_level_annotation("hydra!", dungeon_level(5));
    const std::string warning = "Warning: level annotation for next level is:|hydra!|"
                                "Enter next level anyway? #";
    // Enter takes the default, no.
    EXPECT_EQ(warning + "Okay, then.", confirm("\r", went));
    EXPECT_FALSE(went);
    EXPECT_FALSE(yorel_state.level_annotation_shown);

    confirm("y", went);
    EXPECT_TRUE(went);
    EXPECT_TRUE(yorel_state.level_annotation_shown);

    // Arriving after the warning shows the annotation no second time.
    go_to(BRANCH_MAIN_DUNGEON, 5);
    mesclr(true);
    show_arrival_annotation();
    flush_pending_message();
    EXPECT_EQ("", window_text());
    EXPECT_FALSE(yorel_state.level_annotation_shown);
}

TEST_F(StairsTest, StairsLeadingBackToThisLevelAskNothing)
{
    store_level_annotation("here!", dungeon_level(4));
    // A portal's far end is no level of the branch table: the current one.
    grd(you.pos()) = DNGN_ENTER_PORTAL_VAULT;
    bool went = false;
    EXPECT_EQ("", confirm("", went));
    EXPECT_TRUE(went);
}

TEST_F(StairsTest, ArrivalShowsTheAnnotationInYellow)
{
    store_level_annotation("the vault is east", dungeon_level(4));
    show_arrival_annotation();
    flush_pending_message();
    EXPECT_EQ("Level annotation: the vault is east", window_text());
    EXPECT_EQ(YELLOW, stored_message(next_message_slot() - 1).param);

    // Nothing for a level without one.
    go_to(BRANCH_MAIN_DUNGEON, 6);
    mesclr(true);
    show_arrival_annotation();
    flush_pending_message();
    EXPECT_EQ("", window_text());
}

TEST_F(StairsTest, ExcludedStairsAndLabyrinthsAskToo)
{
    bool went = false;
    toggle_exclude(you.pos());
    EXPECT_EQ("This staircase is marked as excluded!|Enter next level anyway? #Okay, then.",
              confirm("n", went));
    EXPECT_FALSE(went);
    // A "!" annotation warns instead, with the one question.
    store_level_annotation("hydra!", dungeon_level(5));
    EXPECT_EQ(0u, confirm("y", went).find("Warning: level annotation for next level is:|hydra!|"
                                          "Enter next level anyway? #"));
    EXPECT_TRUE(went);
    toggle_exclude(you.pos());

    // A teleporting player at a labyrinth is asked about that alone.
    grd(you.pos()) = DNGN_ENTER_LABYRINTH;
    you.mutations[23] = 1;
    EXPECT_EQ("Within the labyrinth you'll only be able to teleport away from the exit!|"
              "Continue anyway? #Okay, then.",
              confirm("N", went));
    EXPECT_FALSE(went);
    you.mutations[23] = 0;
}

TEST_F(StairsTest, AnExclamationMarkOnASpecialLevelAsksNothing)
{
    level_id abyss;
    abyss.level_type = LEVEL_ABYSS;
    go_to(BRANCH_MAIN_DUNGEON, 4, LEVEL_ABYSS);
    grd(you.pos()) = DNGN_EXIT_ABYSS;
    store_level_annotation("danger!", abyss);
    bool went = false;
    EXPECT_EQ("", confirm("", went));
    EXPECT_TRUE(went);
}

// The annotation is the player's own text: the warning and the arrival show
// it as typed, never read as colour mark-up, and whole however long it is
// (one kept from an older game may be longer than the command now reads).
TEST_F(StairsTest, TheAnnotationIsShownAsTypedAndWhole)
{
    for (const std::string& text : {std::string("Bo</w>x<3!"), std::string(199, 'a') + "!"})
    {
        store_level_annotation(text, dungeon_level(5));
        clear_message_history();
        bool went = false;
        confirm("n", went);
        EXPECT_FALSE(went);
        go_to(BRANCH_MAIN_DUNGEON, 5);
        show_arrival_annotation();
        flush_pending_message();
        // The plain texts of the stored lines, a long one's wrapped lines
        // joined again.
        int from = 0;
        std::string said;
        for (const std::string& line : get_recent_messages(from, false, nullptr))
            said += line;
        EXPECT_EQ(said, text + "Level annotation: " + text);
        go_to(BRANCH_MAIN_DUNGEON, 4);
        grd(you.pos()) = DNGN_STONE_STAIRS_DOWN_I;
    }
}
