// Console key and line input: single keys with the keypad's direction
// translation, the in-place line editor of prompts with its recall history,
// the plain input line that command repetition replays, the queue of mouse
// events, and two printf variants that clip or wrap at a column. Prompts all
// over the game, the main loop, targeting and the level map use it; all its
// screen output goes through the console text interface.
#pragma once

#include <list>
#include <optional>
#include <string>

#include "config/command.h"

// The next key from the front end, without keymaps, macros or the key
// buffer. Also a key source for getch_default.
int cio_getch();

// A key 0 starts a keypad escape: the next key (read in the context) is
// turned into a direction letter "bjnh.lyku" or, for the control codes, a
// control character. Then the digits 1 to 4 and 6 to 9 become the running
// directions "BJNHLYKU"; every other key comes back unchanged.
int getch_keypad(int key, keymap_context context);

// The earlier lines of one prompt, oldest first, with a position that is one
// of the lines or the end. Prompts keep one static instance each.
class input_history
{
public:
    // A maximum below 2 is raised to 2.
    explicit input_history(int max_size);
    input_history(const input_history&) = delete;
    input_history& operator=(const input_history&) = delete;

    void go_to_end();
    // Both cycle through the lines and give the one they move to; nothing
    // for an empty history. prev_input goes from the newest line back to the
    // oldest and starts again at the newest; next_input the other way.
    std::optional<std::string> prev_input();
    std::optional<std::string> next_input();
    // The line becomes the newest: equal older lines go, and so does the
    // oldest when the history is full. The position moves to the end.
    void new_input(const std::string& text);
    void clear();

    const std::list<std::string>& lines() const { return history; }
    int max_size() const { return maxsize; }

private:
    std::list<std::string> history;
    std::list<std::string>::iterator pos;
    int maxsize;
};

// A key filter sees each key first and may change it: 0 accepts the line
// now, -1 ends the edit with the key as the result, anything else goes on.
using line_key_filter = int (*)(int& key);

// One edit of a line of text in place on the text screen, starting at the
// write position. The caller's buffer keeps at most buffer_size - 1
// characters; the text wraps at the wrap column.
class line_reader
{
public:
    line_reader(std::string& buffer, int buffer_size, int wrap_column = 80);
    virtual ~line_reader();
    line_reader(const line_reader&) = delete;
    line_reader& operator=(const line_reader&) = delete;

    std::string get_text() const;
    void set_history(input_history* history);
    void set_keyproc(line_key_filter filter);

    // Edits until a key ends it, from the buffer's text unless clear is set:
    // 0 when the line was entered, 27 for Escape or Ctrl-G, otherwise the key
    // the filter ended it with. A buffer size of 0 returns 0 at once. The text
    // cursor is shown meanwhile and left as it was afterwards.
    int read_line(bool clear = true);

    // One key of the edit: -1 goes on reading, anything else ends the edit
    // with that result. Readers for special prompts replace it and hand the
    // keys they do not want on to this one.
    virtual int process_key(int key);

    // The cursor's index in the text; -1 before the edit starts.
    int cursor_index() const { return cur; }

protected:
    // Moves the screen cursor to the cell of the text index.
    void cursorto(int index);
    // Prints the characters from the cell of the index on, wrapping.
    void print_from(int index, const std::string& text);

    void backspace();
    void killword();
    void delete_at_cursor();
    void kill_to_end();
    void kill_to_start();
    void insert_char(char c);
    void recall(const std::optional<std::string>& line);

    std::string& buffer;
    int bufsz;
    input_history* history = nullptr;
    int start_x = 1, start_y = 1;
    line_key_filter keyfn = nullptr;
    int wrapcol;
    int cur = -1;
};

// Writes the pending repeated message, then edits a line in a cleared
// buffer: 0 when a line was entered, otherwise the key that ended the input
// (27 for Escape or Ctrl-G).
int read_line_with_prompt(std::string& buffer, int buffer_size, int wrap_column,
                          input_history* history = nullptr, line_key_filter filter = nullptr);

// One plain line of at most size - 1 characters. While keys are replayed the
// next stored line comes back; otherwise the player types it with the front
// end's line input, its trailing white space goes, and it is stored so that
// a repetition of the command can replay it.
void get_input_line(std::string& buffer, int size);

// A mouse event waiting for the command loop or the level map; the empty
// marker is {-1, -1, 0}.
struct mouse_event
{
    int x = -1;
    int y = -1;
    int flags = 0;
};

void push_mouse_event(const mouse_event& event);
// The oldest event, or the empty marker.
mouse_event pop_mouse_event();
void flush_mouse_events();
// Mouse input is on when enabled and the "mouse_input" option allows it;
// the front end is told the same. flush drops the queued events.
void set_mouse_input_mode(bool enable, bool flush);

// Shows the dungeon view's mouse cursor on the map cell under view
// position (x, y).
void place_map_cursor(int x, int y);

// Formats (at most 999 characters) and prints from the write position,
// wrapping to column 1 of the next row after the wrap column. Nothing is
// printed and the result is 0 when the write position already lies beyond
// the wrap column; otherwise the result is the number of characters
// formatted.
int wrapped_printf(int wrap_column, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats (at most 999 characters) and prints only what fits before the
// screen's last column; the result is the number printed.
int clipped_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, clipping after the given column.
int clipped_printf_to_column(int column, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
