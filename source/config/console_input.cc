/*
 * Reads keys and lines from the text console and prints bounded formatted text to it. A line edit
 * runs in a loop: a key is fetched, an optional filter may end the edit, and otherwise the key
 * changes the buffer and the changed part is redrawn from the cursor on. All drawing is measured
 * from the screen position where the edit began, so a line may wrap over several rows. Finished
 * lines can go into a recall history, while plain input lines are recorded in yorel_state so that
 * a repeated command can be given them again. The mouse helpers share one event queue.
 */
#include "config/console_input.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>

#include "config/command.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"

REVISION("$Rev: 10456 $");

// The formatting buffers of the printf variants.
constexpr int PRINTF_BUFFER_SIZE = 1000;

// Ctrl-A and the like.
static constexpr int control(char letter) { return letter - 'A' + 1; }

int cio_getch() { return get_key(); }

// The keypad escape: after a key 0, the keypad's scan letters give the
// direction letters and its control codes the control forms of the running
// letters, index by index.
static const int keypad_scan_letters[9] = {'O', 'P', 'Q', 'K', 'S', 'M', 'G', 'H', 'I'};
// The three keypad tables share one index and must keep the same order and length.
static const int keypad_control_codes[9] = {117, 145, 118, 115, 76, 116, 119, 141, 132};
static const char keypad_directions[] = "bjnh.lyku";

// A key 0 announces a second key, which is read through the context's keymap. 'P' is entry 1 of
// the scan letters and gives 'j'. Any other key skips that part and goes to the digits below, as
// does a second key found in neither table.
int getch_keypad(int key, keymap_context context)
{
    if (key == 0)
    {
        key = getch_with_keymap(context);
        for (int i = 0; i < 9; ++i)
        {
            if (key == keypad_scan_letters[i])
            {
                key = keypad_directions[i];
                break;
            }
            if (key == keypad_control_codes[i])
            {
                // The centre has no upper-case form: '.' - 64, which no key
                // binding uses.
                const char d = keypad_directions[i];
                // For entry 1 the letter 'j' becomes 'J', and 74 - 64 = 10 is its control form.
                key = (d >= 'a' && d <= 'z' ? d - 'a' + 'A' : d) - 64;
                break;
            }
        }
    }

    // Digits become the capital direction letters; '5' has no direction and is returned unchanged.
    switch (key)
    {
    case '1':
        return 'B';
    case '2':
        return 'J';
    case '3':
        return 'N';
    case '4':
        return 'H';
    case '6':
        return 'L';
    case '7':
        return 'Y';
    case '8':
        return 'K';
    case '9':
        return 'U';
    default:
        return key;
    }
}

// ---------------------------------------------------------------------------
// The recall history.

input_history::input_history(int max_size) : pos(history.end()), maxsize(std::max(max_size, 2)) {}

// The end position means that no entry is being recalled, so the next prev_input gives the newest
// line.
void input_history::go_to_end() { pos = history.end(); }

std::optional<std::string> input_history::prev_input()
{
    if (history.empty())
        return std::nullopt;
    // The list is a ring: stepping back from the oldest entry leads to the newest. The move to the
    // end also makes the decrement valid.
    if (pos == history.begin())
        pos = history.end();
    --pos;
    return *pos;
}

std::optional<std::string> input_history::next_input()
{
    if (history.empty())
        return std::nullopt;
    // The end is tested before the increment, since an end iterator must not be advanced. From the
    // end, as from the newest entry, the step leads to the oldest.
    if (pos == history.end() || ++pos == history.end())
        pos = history.begin();
    return *pos;
}

void input_history::new_input(const std::string& text)
{
    // An equal older line is removed before the size is checked, so repeating a line moves it to
    // the newest place and costs no other entry. With room for two, "a", "b" and then "a" leave
    // "b", "a"; a following "c" drops "b".
    history.remove(text);
    if (static_cast<int>(history.size()) >= maxsize)
        history.pop_front();
    history.push_back(text);
    // The removals above may have erased the entry pos pointed to, so it must be set again.
    pos = history.end();
}

void input_history::clear()
{
    history.clear();
    // Clearing the list invalidates pos unless it was at the end.
    pos = history.end();
}

// ---------------------------------------------------------------------------
// The line editor.

// Puts the text cursor's visibility back however the edit ends.
namespace
{
struct cursor_visibility_guard
{
    // The initialiser runs before the constructor's body, so the old state is read before the
    // cursor is switched on.
    bool was_shown = cursor_enabled();
    cursor_visibility_guard() { set_cursor_enabled(true); }
    ~cursor_visibility_guard() { set_cursor_enabled(was_shown); }
};
} // namespace

// Characters that can be typed into a line; the same in every locale.
static bool is_typed_char(int key) { return key >= 32 && key <= 126; }

// What Ctrl-W takes as a word.
static bool is_word_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
           || c == '-';
}

// The edit works on the caller's string. The size counts one place beyond the text, as for a
// terminated buffer, so at most bufsz - 1 characters are kept. A negative size becomes 0, for
// which read_line does nothing.
line_reader::line_reader(std::string& buf, int buffer_size, int wrap_column)
    : buffer(buf), bufsz(std::max(buffer_size, 0)), wrapcol(wrap_column)
{
}

line_reader::~line_reader() = default;

std::string line_reader::get_text() const { return buffer; }

void line_reader::set_history(input_history* h) { history = h; }

void line_reader::set_keyproc(line_key_filter filter) { keyfn = filter; }

void line_reader::cursorto(int index)
{
    // A wrap column below 1 would leave no room on a row at all.
    const int w = std::max(wrapcol, 1);
    // Screen columns count from 1 and text positions from 0. With a wrap column of 80 and a start
    // in column 75, index 10 gives offset 84, which is column 5 of the next row.
    const int offset = start_x + index - 1;
    goto_region_xy(offset % w + 1, start_y + offset / w);
}

void line_reader::print_from(int index, const std::string& text)
{
    const int w = std::max(wrapcol, 1);
    size_t done = 0;
    while (done < text.size())
    {
        // The position is set anew for each piece, which carries the text to the next row. Ten
        // characters from column 75 of 80 are printed as 6 and then 4. The column is never meant
        // to pass w, so room is at least 1 and the loop advances.
        cursorto(index);
        const size_t room = static_cast<size_t>(w - wherex() + 1);
        const size_t n = std::min(room, text.size() - done);
        // Byte by byte: a typed or recalled text is never a format, and a
        // line break in it does not move the write position.
        for (size_t i = 0; i < n; ++i)
            put_char(static_cast<unsigned char>(text[done + i]));
        done += n;
        index += static_cast<int>(n);
    }
}

// Gives 0 for an accepted line, CK_ESCAPE for a cancelled one, or the key at which the filter
// ended the edit. A buffer size of 0 also gives 0, with the buffer untouched.
int line_reader::read_line(bool clear)
{
    if (bufsz == 0)
        return 0;

    cursor_visibility_guard cursor_guard;

    if (clear)
        buffer.clear();
    else if (static_cast<int>(buffer.size()) > bufsz - 1)
        buffer.resize(bufsz - 1);
    // Taken before anything is printed, because cursorto measures every index from this point.
    start_x = wherex();
    start_y = wherey();
    const int length = static_cast<int>(buffer.size());
    // The cursor index survives from an earlier edit and may lie beyond the present text; it then
    // goes to the end.
    if (cur < 0 || cur > length)
        cur = length;

    if (!buffer.empty())
    {
        print_from(0, buffer);
        if (cur < length)
            cursorto(cur);
    }
    if (history)
        history->go_to_end();

    for (;;)
    {
        int key = getch_default(cio_getch);
        if (keyfn)
        {
            // The filter sees each key before the editor does. Its 0 accepts the line as Enter
            // would, history included; -1 ends the edit at once and stores nothing; any other
            // verdict leaves the key to process_key.
            const int verdict = keyfn(key);
            if (verdict == 0)
            {
                if (history && !buffer.empty())
                    history->new_input(buffer);
                return 0;
            }
            if (verdict == -1)
                return key;
        }
        const int result = process_key(key);
        if (result != -1)
            return result;
    }
}

void line_reader::backspace()
{
    if (cur <= 0)
        return;
    buffer.erase(cur - 1, 1);
    --cur;
    // The tail moves one cell to the left, and the extra blank wipes the cell it no longer
    // reaches. Deleting "b" from "abcd" prints "cd " from index 1.
    print_from(cur, buffer.substr(cur) + " ");
    cursorto(cur);
}

// Separators before the cursor go first, then the word itself, up to the separator in front of it.
// "foo bar  " becomes "foo ".
void line_reader::killword()
{
    bool seen_word = false;
    while (cur > 0)
    {
        if (is_word_char(buffer[cur - 1]))
            seen_word = true;
        else if (seen_word)
            break;
        backspace();
    }
}

void line_reader::delete_at_cursor()
{
    if (cur >= static_cast<int>(buffer.size()))
        return;
    buffer.erase(cur, 1);
    print_from(cur, buffer.substr(cur) + " ");
    cursorto(cur);
}

void line_reader::kill_to_end()
{
    // Counted before the text is cut, since the same number of cells must be blanked afterwards.
    const int removed = static_cast<int>(buffer.size()) - cur;
    if (removed <= 0)
        return;
    buffer.resize(cur);
    print_from(cur, std::string(removed, ' '));
    cursorto(cur);
}

void line_reader::kill_to_start()
{
    if (cur <= 0)
        return;
    const int removed = cur;
    buffer.erase(0, cur);
    cur = 0;
    // The remaining text moves to the start and is padded to its old length, so nothing of the old
    // line stays visible.
    print_from(0, buffer + std::string(removed, ' '));
    cursorto(0);
}

void line_reader::insert_char(char c)
{
    // A full line ignores further characters; one place of bufsz stays unused.
    if (static_cast<int>(buffer.size()) >= bufsz - 1)
        return;
    buffer.insert(buffer.begin() + cur, c);
    cursorto(cur);
    put_char(static_cast<unsigned char>(c));
    ++cur;
    // Everything after the new character has moved one cell to the right and is drawn again. That
    // leaves the screen cursor at the end of the text, so it is set back below.
    if (cur < static_cast<int>(buffer.size()))
        print_from(cur, buffer.substr(cur));
    cursorto(cur);
}

void line_reader::recall(const std::optional<std::string>& line)
{
    if (!line)
        return;
    const int old_length = static_cast<int>(buffer.size());
    buffer = line->substr(0, std::max(bufsz - 1, 0));
    // A recalled line may be shorter than the one on the screen: 5 characters over 8 need 3
    // blanks.
    const int blanks = std::max(old_length - static_cast<int>(buffer.size()), 0);
    print_from(0, buffer + std::string(blanks, ' '));
    cur = static_cast<int>(buffer.size());
    cursorto(cur);
}

// A result of -1 means that the edit goes on; any other value is what read_line returns. Unknown
// keys are swallowed.
int line_reader::process_key(int key)
{
    // A key handed over outside an edit finds the cursor at the end.
    if (cur < 0 || cur > static_cast<int>(buffer.size()))
        cur = static_cast<int>(buffer.size());

    switch (key)
    {
    case control('A'):
    case CK_HOME:
        cur = 0;
        cursorto(cur);
        return -1;
    case control('E'):
    case CK_END:
        cur = static_cast<int>(buffer.size());
        cursorto(cur);
        return -1;
    // Cancelling leaves the text in the buffer and does not add it to the history.
    case control('G'):
    case CK_ESCAPE:
        return CK_ESCAPE;
    case CK_BKSP:
        backspace();
        return -1;
    case control('K'):
        kill_to_end();
        return -1;
    case CK_ENTER:
        // Empty lines are not worth recalling and stay out of the history.
        if (history && !buffer.empty())
            history->new_input(buffer);
        return 0;
    case control('U'):
        kill_to_start();
        return -1;
    case control('W'):
        killword();
        return -1;
    case CK_DELETE:
        delete_at_cursor();
        return -1;
    case CK_UP:
        if (history)
            recall(history->prev_input());
        return -1;
    case CK_DOWN:
        if (history)
            recall(history->next_input());
        return -1;
    case CK_LEFT:
        if (cur > 0)
            cursorto(--cur);
        return -1;
    case CK_RIGHT:
        if (cur < static_cast<int>(buffer.size()))
            cursorto(++cur);
        return -1;
    case MOUSE_KEY_CLICK:
        return -1;
    default:
        if (is_typed_char(key))
            insert_char(static_cast<char>(key));
        return -1;
    }
}

int read_line_with_prompt(std::string& buffer, int buffer_size, int wrap_column,
                          input_history* history, line_key_filter filter)
{
    // Pending message text is flushed before the edit begins, because read_line takes the cursor
    // position it finds as the start of the line.
    flush_pending_message();
    line_reader reader(buffer, buffer_size, wrap_column);
    reader.set_history(history);
    reader.set_keyproc(filter);
    return reader.read_line(true);
}

// ---------------------------------------------------------------------------
// Plain input lines and their replay.

void get_input_line(std::string& buffer, int size)
{
    buffer.clear();
    if (size < 1)
        return;

    if (yorel_state.is_replaying_keys())
    {
        if (yorel_state.input_line_curr < yorel_state.input_line_strs.size())
        {
            // A recorded line is cut to this caller's size, which may be smaller than the one it
            // was typed for. The early return keeps it from being recorded a second time.
            buffer =
                yorel_state.input_line_strs[yorel_state.input_line_curr++].substr(0, size - 1);
            return;
        }
        // The replayed command asks for a line more than its first round
        // typed (a user script may read more lines this time): the replay is
        // over, as when it runs out of keys, and the player types the line.
        mpr("(Key replay ran out of keys)", MSGCH_ERROR);
        // Both kinds of replay are stopped, and control then goes on to the normal reading below.
        yorel_state.stop_cmd_repetition("");
        yorel_state.stop_cmd_redo("");
    }

    read_line_input(buffer, size - 1);
    if (static_cast<int>(buffer.size()) > size - 1)
        buffer.resize(size - 1);
    const size_t end = buffer.find_last_not_of(" \t\n\v\f\r");
    // Trailing white space is dropped; a line of nothing else has no last character to keep and
    // becomes empty.
    buffer.erase(end == std::string::npos ? 0 : end + 1);
    // Recorded after cutting and trimming, so a replay hands out the text the command received.
    yorel_state.input_line_strs.push_back(buffer);
}

// ---------------------------------------------------------------------------
// The mouse event queue. Nothing pushes events yet, so its readers always get
// the empty marker; the queue stays for the front end that will.

static std::deque<mouse_event> mouse_events;

void push_mouse_event(const mouse_event& event) { mouse_events.push_back(event); }

mouse_event pop_mouse_event()
{
    if (mouse_events.empty())
        return mouse_event();
    // Copied before pop_front, which destroys the queue's own element.
    const mouse_event event = mouse_events.front();
    mouse_events.pop_front();
    return event;
}

void flush_mouse_events() { mouse_events.clear(); }

void set_mouse_input_mode(bool enable, bool flush)
{
    // The mouse is on only when the caller asks for it and the option allows it; yorel_state and
    // the console are given the same answer. A flush is carried out either way.
    const bool on = enable && options.mouse_input;
    yorel_state.mouse_enabled = on;
    set_mouse_enabled(on);
    if (flush)
        flush_mouse_events();
}

void place_map_cursor(int x, int y)
{
    // A level position becomes a cell of the view: the position view_pos + view_half lands on
    // vgrdc.
    const coord_def cell =
        coord_def(x, y) - yorel_view.view_pos - yorel_view.view_half + yorel_view.vgrdc;
    display_effects->set_mouse_cursor_cell(cell);
}

// ---------------------------------------------------------------------------
// The printf variants.

// Formats into buf, keeping at most PRINTF_BUFFER_SIZE - 1 characters; the
// number kept.
static int format_bounded(char (&buf)[PRINTF_BUFFER_SIZE], const char* format, va_list args)
{
    // vsnprintf returns the length the whole text would have had. A text of 1500 characters gives
    // 1500 though 999 were stored, hence the limit at the end; a negative value is a formatting
    // failure and becomes an empty text.
    const int n = vsnprintf(buf, sizeof(buf), format, args);
    if (n < 0)
    {
        buf[0] = 0;
        return 0;
    }
    return std::min(n, PRINTF_BUFFER_SIZE - 1);
}

int wrapped_printf(int wrap_column, const char* format, ...)
{
    char buf[PRINTF_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    const int length = format_bounded(buf, format, args);
    va_end(args);

    int done = 0;
    while (done < length)
    {
        // A cursor already beyond the wrap column leaves no room, so nothing is printed and the
        // result is 0.
        if (wherex() > wrap_column)
            return 0;
        // Each piece fills the rest of its row. With a wrap column of 80 and the cursor in column
        // 71, 25 characters are printed as 10 and then 15.
        const int n = std::min(wrap_column - wherex() + 1, length - done);
        text_printf("%.*s", n, buf + done);
        done += n;
        if (done < length)
            goto_region_xy(1, wherey() + 1);
    }
    return length;
}

// Prints the first characters of the formatted text, as many as count
// allows (none for a count below 1).
static int print_clipped(int count, const char* format, va_list args)
{
    char buf[PRINTF_BUFFER_SIZE];
    const int length = format_bounded(buf, format, args);
    const int n = std::min(std::max(count, 0), length);
    // The precision limits the output to n characters without cutting the buffer.
    if (n > 0)
        text_printf("%.*s", n, buf);
    return n;
}

int clipped_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // There is no + 1 here, so the last screen column stays free: from column 71 of 80 at most 9
    // characters are printed.
    const int n = print_clipped(screen_columns() - wherex(), format, args);
    va_end(args);
    return n;
}

int clipped_printf_to_column(int column, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The given column is included: from column 71 up to column 80 there is room for 10
    // characters. A cursor beyond the column gives a count below 1, and nothing is printed.
    const int n = print_clipped(column - wherex() + 1, format, args);
    va_end(args);
    return n;
}
