// Level annotations: the table's rules, the annotate command's questions and
// the overview's annotation section.
#include "dungeon_rules/annotations.h"

#include <gtest/gtest.h>
#include <string>

#include "config/macro.h"
#include "dungeon_rules/overmap.h"
#include "foundation/message_history.h"
#include "foundation/view_geometry.h"
#include "message_fixture.h"
#include "player/player.h"
#include "test_levels.h"
#include "travel/travel_cache.h"
#include "world/env.h"

namespace
{
// A message window tall enough that no "--more--" takes a queued key.
class AnnotateTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        yorel_view.msg_size.y = 20;
        options.msg_condense_repeats = false;
        clear_overview();
        travel_cache.clear();
    }
    void TearDown() override
    {
        travel_cache.clear();
        annotations_by_level.clear();
    }

    // Runs the annotate command on the level with the typed keys, and
    // returns the message window's lines, "|" between them, as they stood
    // at each key read and at the end, "#" between those.
    static std::string annotate(const level_id& where, const std::string& keys,
                                level_kind_type kind = LEVEL_DUNGEON,
                                dungeon_feature_type under = DNGN_FLOOR)
    {
        go_to(where.branch, where.depth, kind);
        you.position = coord_def(10, 10);
        grd(you.pos()) = under;
        reset_key_buffer();
        for (char key : keys)
            add_key_to_buffer(static_cast<unsigned char>(key));
        mesclr(true);
        std::string seen;
        key_wait_observer = [&seen] { seen += window_text() + "#"; };
        annotate_level();
        key_wait_observer = nullptr;
        flush_pending_message();
        return seen + window_text();
    }
};
} // namespace

TEST_F(AnnotateTest, StoreGetContains)
{
    EXPECT_EQ("", get_level_annotation(dungeon_level(3)));
    EXPECT_TRUE(annotation_contains("", dungeon_level(3)));
    EXPECT_FALSE(annotation_contains("!", dungeon_level(3)));

    store_level_annotation("beware!", dungeon_level(3));
    EXPECT_EQ("beware!", get_level_annotation(dungeon_level(3)));
    EXPECT_TRUE(annotation_contains("!", dungeon_level(3)));
    EXPECT_TRUE(annotation_contains("ware", dungeon_level(3)));
    EXPECT_FALSE(annotation_contains("!", dungeon_level(3, BRANCH_ORCISH_MINES)));

    store_level_annotation("calm", dungeon_level(3));
    EXPECT_FALSE(annotation_contains("!", dungeon_level(3)));

    store_level_annotation("", dungeon_level(3));
    EXPECT_TRUE(annotations_by_level.empty());
}

TEST_F(AnnotateTest, CommandStoresTheTypedLine)
{
    const std::string said = annotate(dungeon_level(4), "orc priest\r");
    EXPECT_NE(std::string::npos,
              said.find("Set level annotation to what (using ! forces prompt)?"));
    EXPECT_EQ("orc priest", get_level_annotation(dungeon_level(4)));

    // The old text is shown before the new one is asked for.
    EXPECT_NE(std::string::npos,
              annotate(dungeon_level(4), "x\r").find("Current level annotation is:|orc priest|"));
    EXPECT_EQ("x", get_level_annotation(dungeon_level(4)));

    // A line holds at most 77 characters.
    annotate(dungeon_level(4), std::string(90, 'a') + "\r");
    EXPECT_EQ(std::string(77, 'a'), get_level_annotation(dungeon_level(4)));

    // Mark-up characters are kept and shown as typed: messages are plain.
    annotate(dungeon_level(5), "<b>\r");
    EXPECT_EQ("<b>", get_level_annotation(dungeon_level(5)));
    const std::string shown = annotate(dungeon_level(5), "\033");
    EXPECT_NE(std::string::npos, shown.find("is:|<b>|")) << shown;

    // Escape leaves everything as it was.
    annotate(dungeon_level(4), "new\033");
    EXPECT_EQ(std::string(77, 'a'), get_level_annotation(dungeon_level(4)));
}

TEST_F(AnnotateTest, EmptyLineClearsOnlyAfterAsking)
{
    EXPECT_NE(std::string::npos, annotate(dungeon_level(2), "\r").find("Okay, then."));
    EXPECT_TRUE(annotations_by_level.empty());

    store_level_annotation("keep", dungeon_level(2));
    std::string said = annotate(dungeon_level(2), "\rN");
    EXPECT_NE(std::string::npos, said.find("Really clear the annotation?"));
    EXPECT_EQ("keep", get_level_annotation(dungeon_level(2)));

    annotate(dungeon_level(2), "\rY");
    EXPECT_EQ("", get_level_annotation(dungeon_level(2)));
    EXPECT_TRUE(annotations_by_level.empty());
}

TEST_F(AnnotateTest, OnKnownStairsTheOtherEndIsOffered)
{
    const std::string question = "Annotate level on other end of current stairs?";
    // The down stairs of D:4 lead to D:5.
    go_to(BRANCH_MAIN_DUNGEON, 4);

    std::string said =
        annotate(dungeon_level(4), "Ybelow\r", LEVEL_DUNGEON, DNGN_STONE_STAIRS_DOWN_I);
    EXPECT_NE(std::string::npos, said.find(question)) << said;
    EXPECT_EQ("below", get_level_annotation(dungeon_level(5)));
    EXPECT_EQ("", get_level_annotation(dungeon_level(4)));

    said = annotate(dungeon_level(4), "Nhere\r", LEVEL_DUNGEON, DNGN_STONE_STAIRS_DOWN_I);
    EXPECT_NE(std::string::npos, said.find(question));
    EXPECT_EQ("here", get_level_annotation(dungeon_level(4)));
    EXPECT_EQ("below", get_level_annotation(dungeon_level(5)));

    // Stairs whose other end is unknown ask nothing: Hell's way back leads
    // to whichever Dungeon level the player came from.
    const level_id hell = dungeon_level(1, BRANCH_VESTIBULE_OF_HELL);
    said = annotate(hell, "hot\r", LEVEL_DUNGEON, DNGN_EXIT_HELL);
    EXPECT_EQ(std::string::npos, said.find(question));
    EXPECT_EQ("hot", get_level_annotation(hell));
}

TEST_F(AnnotateTest, LabyrinthAwayFromStairsCannotBeAnnotated)
{
    EXPECT_EQ("You can't annotate this level.",
              annotate(dungeon_level(5), "text\r", LEVEL_LABYRINTH));
    EXPECT_TRUE(annotations_by_level.empty());
}

TEST_F(AnnotateTest, OverviewSection)
{
    store_level_annotation("five", dungeon_level(5));
    store_level_annotation("<twelve>", dungeon_level(12));
    store_level_annotation("mines", dungeon_level(3, BRANCH_ORCISH_MINES));
    // Past the branch's last level: never listed.
    store_level_annotation("deep", dungeon_level(9, BRANCH_ORCISH_MINES));

    const std::string section = "\n\n                    <white>Level Annotations</white>\n"
                                "\n<yellow>Dungeon</yellow>\n"
                                "<white> 5:</white> five\n"
                                "<white>12:</white> <<twelve>\n"
                                "\n<yellow>Orcish Mines</yellow>\n"
                                "<white> 3:</white> mines\n";
    EXPECT_EQ(section, level_annotations_overview_text());
    EXPECT_EQ("                    <white>Overview of the Dungeon</white>\n"
              "You haven't discovered anything interesting yet."
                  + section.substr(0, section.size() - 1),
              overview_description_string());
}

TEST_F(AnnotateTest, NoSectionWithoutAnnotations)
{
    store_level_annotation("deep", dungeon_level(9, BRANCH_ORCISH_MINES));
    EXPECT_EQ("", level_annotations_overview_text());
}

// The annotation is the player's own text: the command's "Current level
// annotation is:" and the arrival show it as typed, never read as colour
// mark-up, and whole however long it is (one kept from an older game may be
// longer than the command now reads).
TEST_F(AnnotateTest, TheAnnotationIsShownAsTypedAndWhole)
{
    for (const std::string& text : {std::string("Bo</w>x<3"), std::string(200, 'a')})
    {
        store_level_annotation(text, dungeon_level(5));
        clear_message_history();
        annotate(dungeon_level(5), "\033");
        show_arrival_annotation();
        flush_pending_message();
        // The plain texts of the stored lines, a long one's wrapped lines
        // joined again.
        int from = 0;
        std::string said;
        for (const std::string& line : get_recent_messages(from, false, nullptr))
            said += line;
        EXPECT_EQ(said, text + "Level annotation: " + text);
    }
}
