// Redraw requests go to the answer start-up installed; one asked for without
// an answer ends the program naming the interface.
#include <csignal>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/coord.h"
#include "world/display_refresh.h"
#include "view/view.h"

namespace
{
// Puts the answer back as start-up installed it.
class DisplayRefresh : public testing::Test
{
protected:
    // Runs after every test body, failed ones included, so the next test does not begin with a
    // pointer to a recorder that lived on an earlier body's stack.
    void TearDown() override { display_refresh.install(installed); }

    // Read while the fixture object is built, before the test body can install anything.
    // Googletest builds a new fixture for each test, so this relies on TearDown having restored
    // the pointer.
    display_refresh_interface* const installed = display_refresh.get();
};

// What the recording entries saw.
struct asked_record
{
    std::string what;
    coord_def cell;
    // The meaning depends on the request: draw_it for dungeon_view, "no monster is leaving" for
    // view_cell.
    bool flag_a = false;
    bool flag_b = false;
    std::string text;
};
asked_record asked;

struct refresh_entry
{
    const char* name;
    // Returns nothing, so requests with a result, such as flush_deferred_redraw, fit by dropping
    // it.
    std::function<void()> ask;
};

// The death test covers only what is listed here, so a new request needs its own row.
const refresh_entry entries[] = {
    {"dungeon_view", [] { redraw_dungeon_view(true, false); }},
    {"view_cell", [] { redraw_view_cell(coord_def(3, 4)); }},
    {"show_grid_cell", [] { update_view_cell(coord_def(3, 4)); }},
    {"forget_cell", [] { forget_map_cell(coord_def(3, 4)); }},
    {"deferred_view", [] { flush_deferred_redraw(); }},
    {"status_panel", [] { redraw_status_panel(); }},
    {"status_frame", [] { redraw_status_frame(); }},
    {"title_line", [] { redraw_title_line("Ida", "the Skirmisher"); }},
    {"place_line", [] { redraw_place_line(); }},
    {"turn_counter", [] { redraw_turn_counter(); }},
    {"whole_screen", [] { redraw_screen(); }},
};

// The view's answer with four requests recorded.
struct recording_refresh : view_display_refresh
{
    void dungeon_view(bool draw_it, bool do_updates) override
    {
        // The whole record is replaced, so no field survives from an earlier request.
        asked = {"dungeon_view", coord_def(), draw_it, do_updates, ""};
    }
    void view_cell(const coord_def& cell, const monsters* leaving) override
    {
        asked = {"view_cell", cell, leaving == nullptr, false, ""};
    }
    bool deferred_view() override
    {
        asked = {"deferred_view", coord_def(), false, false, ""};
        // A fixed true lets the test see that flush_deferred_redraw hands the answer's result
        // back.
        return true;
    }
    void title_line(const std::string& name, const std::string& title) override
    {
        asked = {"title_line", coord_def(), false, false, name + " " + title};
    }
};

using DisplayRefreshDeathTest = DisplayRefresh;
} // namespace

TEST_F(DisplayRefresh, StartUpFillsEveryEntry)
{
    // The cast gives null both for an empty pointer and for an answer of another type, so one
    // check rules out both.
    EXPECT_NE(dynamic_cast<view_display_refresh*>(display_refresh.get()), nullptr);
}

TEST_F(DisplayRefresh, RequestsReachTheFilledEntriesWithTheirArguments)
{
    recording_refresh recorder;
    display_refresh.install(&recorder);

    // The two flags differ, so swapped arguments would show.
    redraw_dungeon_view(false, true);
    EXPECT_EQ(asked.what, "dungeon_view");
    EXPECT_FALSE(asked.flag_a);
    EXPECT_TRUE(asked.flag_b);

    redraw_view_cell(coord_def(7, 9));
    EXPECT_EQ(asked.what, "view_cell");
    EXPECT_EQ(asked.cell, coord_def(7, 9));
    EXPECT_TRUE(asked.flag_a); // no leaving monster by default

    EXPECT_TRUE(flush_deferred_redraw());
    EXPECT_EQ(asked.what, "deferred_view");

    redraw_title_line("Ida", "the Skirmisher");
    EXPECT_EQ(asked.text, "Ida the Skirmisher");
}

TEST_F(DisplayRefreshDeathTest, AnEmptyEntryEndsTheProgramNamingIt)
{
    for (const refresh_entry& entry : entries)
    {
        SCOPED_TRACE(entry.name);
        // The statement runs in a child process, so the null install never reaches this one and
        // each entry starts from the same state.
        EXPECT_EXIT(
            {
                display_refresh.install(nullptr);
                entry.ask();
            },
            testing::KilledBySignal(SIGABRT),
            "display_refresh was used before start-up installed it");
    }
}
