// The full-screen viewer of the message history.
#include "menus/message_replay.h"

#include <algorithm>

#include "config/macro.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/text_console.h"
#include "foundation/version.h"

REVISION("$Rev: 10592 $");

// The ring is full once its last slot was taken.
static bool history_wrapped() { return stored_message(NUM_STORED_MESSAGES - 1).repeats > 0; }

// Prints one stored message in its own colour, with colour changes embedded in its text applied on
// the way, and ends the line.
static void draw_history_entry(const message_entry& entry)
{
    const int colour = entry.colour;
    ASSERT(colour != MSGCOL_MUTED);
    const formatted_text ft =
        parse_formatted_text(std::string(entry.text), true, nullptr, LIGHTGREY);
    set_text_colour(colour);
    for (const formatted_op& op : ft.ops)
    {
        // The text goes through "%s" so that a percent sign in a message is printed and not read
        // as a format.
        if (op.type == FTO_COLOUR)
            set_text_colour(op.x);
        else if (op.type == FTO_TEXT)
            text_printf("%s", op.text.c_str());
    }
    // Resets whatever colour the message ended in, so that the repeat count and the next line do
    // not inherit it.
    set_text_colour(LIGHTGREY);
    if (entry.repeats > 1)
        text_printf(" (x%d)", entry.repeats);
    text_printf("\n");
}

// Slots form a ring. Once it has wrapped, the oldest message sits in the slot that is to be
// written next; before that it sits in slot 0. The position win_start_line is a slot number, while
// the footer counts lines from the oldest message.
void replay_messages()
{
    const int next_message = next_message_slot();
    const int h = screen_rows();
    // Two rows are kept back for the rule and the footer.
    const int page = h - 2;
    const bool wrapped = history_wrapped();
    const int first = wrapped ? next_message : 0;
    const int total = wrapped ? NUM_STORED_MESSAGES : next_message;
    const int last = next_message == 0 ? NUM_STORED_MESSAGES - 1 : next_message - 1;

    // Opens on the newest page: with 24 rows and next_message 100 it starts at slot 78 and shows
    // 78 to 99. A negative start continues at the ring's far end if wrapped, otherwise it becomes
    // 0.
    int win_start_line = next_message - h + 2;
    if (win_start_line < 0)
        win_start_line = wrapped ? win_start_line + NUM_STORED_MESSAGES : 0;

    const bool cursor = cursor_enabled();
    set_cursor_enabled(false);

    for (;;)
    {
        clear_screen();
        goto_region_xy(1, 1);
        for (int i = 0; i < page; ++i)
        {
            int slot = win_start_line + i;
            if (slot >= NUM_STORED_MESSAGES)
                slot -= NUM_STORED_MESSAGES;
            // Coming back to the oldest slot means the newest message has been drawn. The first
            // row is exempt, since the top page begins at that very slot.
            if (slot == first && i != 0)
                break;
            draw_history_entry(stored_message(slot));
        }

        int first_shown;
        // Distance from the oldest slot, counted round the ring, plus one. In a ring of 1000 with
        // first 400 and start 10 it is 610 + 1 = 611.
        if (wrapped)
            first_shown = (win_start_line - first + NUM_STORED_MESSAGES) % NUM_STORED_MESSAGES + 1;
        else
            first_shown = total == 0 ? 0 : win_start_line + 1;
        set_text_colour(LIGHTGREY);
        text_printf(
            "-------------------------------------------------------------------------------"
            "\n");
        text_printf("<< Lines %d-%d of %d (Up: k<-8, Down: j>+2) >>", first_shown,
                    std::min(total, h + first_shown - 3), total);

        int key = getch_default();
        const bool can_scroll = wrapped ? page <= NUM_STORED_MESSAGES - 1 : page < next_message;
        const bool up_key = key == 'k' || key == '8' || key == '-' || key == '<';
        const bool down_key = key == 'j' || key == '2' || key == '+' || key == '>';
        if (!can_scroll)
        {
            // With everything on one page a scroll key just redraws, so that it does not close the
            // viewer.
            if (up_key || down_key)
                continue;
            break;
        }

        if (key == MOUSE_KEY_SCROLL_UP)
            key = '8';
        else if (key == MOUSE_KEY_SCROLL_DOWN)
            key = '2';

        if (key == 'k' || key == '8' || key == '-' || key == '<')
        {
            int new_start = win_start_line - page;
            int end_mark = first;
            // Moves the oldest slot below the window start so that plain comparison works across
            // the ring's seam. In a ring of 1000 with first 400, start 10 and page 22, the limit
            // is -600 and the new start -12, which becomes slot 988.
            if (first > win_start_line)
                end_mark -= NUM_STORED_MESSAGES;
            ASSERT(end_mark <= win_start_line);
            if (new_start <= end_mark)
                new_start = end_mark;
            if (new_start < 0)
                new_start = wrapped ? new_start + NUM_STORED_MESSAGES : 0;
            win_start_line = new_start;
        }
        else if (key == 'j' || key == '2' || key == '+' || key == '>')
        {
            int new_start = win_start_line + page;
            int end_mark = last;
            // The mirror case: a newest slot numbered below the start is lifted by one ring
            // length.
            if (last < win_start_line)
                end_mark += NUM_STORED_MESSAGES;
            ASSERT(end_mark >= win_start_line);
            // Stops at the last full page. With 24 rows, newest slot 99 and start 60, the step to
            // 82 passes 77, so the start becomes 78 and the page ends on 99.
            if (new_start >= end_mark - h + 2)
                new_start = end_mark - h + 3;
            if (new_start >= NUM_STORED_MESSAGES)
                new_start -= NUM_STORED_MESSAGES;
            win_start_line = new_start;
        }
        else
            break;
    }

    set_cursor_enabled(cursor);
}
