// Redraw requests go to the entries start-up filled; one asked for through
// an empty entry ends the program naming the entry.
#include <csignal>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/coord.h"
#include "foundation/display_refresh.h"

namespace
{
// Puts the table back as start-up filled it.
class DisplayRefresh : public testing::Test
{
protected:
    // display_refresh() gives a reference to the one shared table, so this single assignment
    // restores every entry a test replaced.
    void TearDown() override { display_refresh() = filled; }

    // A copy, taken when the fixture is built and so before the test body runs. A reference would
    // follow the test's changes and restore nothing.
    const display_refresh_table filled = display_refresh();
};

// What the recording entries saw.
struct asked_record
{
    std::string what;
    coord_def cell;
    // What the flags mean depends on the recorder: the view's two arguments for dungeon_view, or
    // whether no leaving monster was passed for view_cell.
    bool flag_a = false;
    bool flag_b = false;
    std::string text;
};
// At namespace scope because the recording lambdas capture nothing and so can't reach a local
// variable.
asked_record asked;

struct refresh_entry
{
    // Also goes into the expected failure text, so it must be spelled exactly as the program names
    // the entry.
    const char* name;
    std::function<void(display_refresh_table&)> empty;
    std::function<void()> ask;
};

// Each row pairs an entry with the request that uses it, and the two names can differ:
// update_view_cell goes through show_grid_cell. The rows are kept by hand, so a new entry needs
// one here and a term in the start-up test.
const refresh_entry entries[] = {
    {"dungeon_view", [](display_refresh_table& t) { t.dungeon_view = nullptr; },
     [] { redraw_dungeon_view(true, false); }},
    {"view_cell", [](display_refresh_table& t) { t.view_cell = nullptr; },
     [] { redraw_view_cell(coord_def(3, 4)); }},
    {"show_grid_cell", [](display_refresh_table& t) { t.show_grid_cell = nullptr; },
     [] { update_view_cell(coord_def(3, 4)); }},
    {"forget_cell", [](display_refresh_table& t) { t.forget_cell = nullptr; },
     [] { forget_map_cell(coord_def(3, 4)); }},
    {"deferred_view", [](display_refresh_table& t) { t.deferred_view = nullptr; },
     [] { flush_deferred_redraw(); }},
    {"status_panel", [](display_refresh_table& t) { t.status_panel = nullptr; },
     [] { redraw_status_panel(); }},
    {"status_frame", [](display_refresh_table& t) { t.status_frame = nullptr; },
     [] { redraw_status_frame(); }},
    {"title_line", [](display_refresh_table& t) { t.title_line = nullptr; },
     [] { redraw_title_line("Ida", "the Skirmisher"); }},
    {"place_line", [](display_refresh_table& t) { t.place_line = nullptr; },
     [] { redraw_place_line(); }},
    {"turn_counter", [](display_refresh_table& t) { t.turn_counter = nullptr; },
     [] { redraw_turn_counter(); }},
    {"whole_screen", [](display_refresh_table& t) { t.whole_screen = nullptr; },
     [] { redraw_screen(); }},
};

using DisplayRefreshDeathTest = DisplayRefresh;
} // namespace

TEST_F(DisplayRefresh, StartUpFillsEveryEntry)
{
    const display_refresh_table& t = display_refresh();
    EXPECT_TRUE(t.dungeon_view && t.view_cell && t.show_grid_cell && t.forget_cell
                && t.deferred_view && t.status_panel && t.status_frame && t.title_line
                && t.place_line && t.turn_counter && t.whole_screen);
}

TEST_F(DisplayRefresh, RequestsReachTheFilledEntriesWithTheirArguments)
{
    display_refresh_table& t = display_refresh();
    t.dungeon_view = [](bool draw_it, bool do_updates) {
        // Assigning the whole record replaces every field, so nothing from an earlier request can
        // satisfy a later check.
        asked = {"dungeon_view", coord_def(), draw_it, do_updates, ""};
    };
    t.view_cell = [](const coord_def& cell, const monsters* leaving) {
        asked = {"view_cell", cell, leaving == nullptr, false, ""};
    };
    t.deferred_view = [] {
        asked = {"deferred_view", coord_def(), false, false, ""};
        // Returned so the check on flush_deferred_redraw can see that the entry's answer is handed
        // back to the caller.
        return true;
    };
    t.title_line = [](const std::string& name, const std::string& title) {
        asked = {"title_line", coord_def(), false, false, name + " " + title};
    };

    // The two arguments differ, so passing them on in the wrong order would fail the checks.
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
        // The entry is emptied in the child process only, so each round starts with a full table.
        // A plain string is searched for as a regular expression anywhere in the output, so other
        // text may surround it.
        EXPECT_EXIT(
            {
                entry.empty(display_refresh());
                entry.ask();
            },
            testing::KilledBySignal(SIGABRT),
            std::string("display_refresh\\.") + entry.name + " was asked for before it was filled");
    }
}
