// Message channels and output to the message window.
#include "foundation/message.h"
#include "foundation/defines.h"
#include "foundation/message_history.h"
#include "foundation/message_literal.h"

#include <algorithm>
#include <cstring>

#include "foundation/debug.h"
#include "foundation/format.h"
#include "foundation/message_sinks.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"

REVISION("$Rev: 10452 $");

int message_line = 0;
int lines_since_more = 0;
bool skip_more_prompts = false;
bool message_marker_pending = false;
bool messages_suppressed = false;

// The message accepted but not yet written; "no channel" when there is none.
// (An accepted empty line is a message too, so emptiness is the channel.)
// A line held back while the next may repeat it.
struct pending_line
{
    int channel = message_entry().channel;
    int param = 0;
    unsigned char colour = 0;
    std::string text;
    int repeats = 0;
};
static pending_line pending_message;
static bool pending_flushing = false;
FILE* msg_dump_file = nullptr;

// Printf-style texts are cut to this buffer's length. They hold the game's
// own words only: a line that carries a name is built as a string and shown
// through mpr_literal (tools/markup_names finds any that is not).
constexpr int MESSAGE_SCRATCH_SIZE = 200;

// Channel names.

#define MESSAGE_CHANNEL_NAME(enumerator, name) name,
static const char* const channel_names[] = {MESSAGE_CHANNEL_LIST(MESSAGE_CHANNEL_NAME)};
#undef MESSAGE_CHANNEL_NAME

int channel_from_name(const std::string& name)
{
    for (int i = 0; i < NUM_MESSAGE_CHANNELS; ++i)
        if (name == channel_names[i])
            return i;
    return -1;
}

std::string channel_to_name(int channel)
{
    return channel >= 0 && channel < NUM_MESSAGE_CHANNELS ? channel_names[channel] : "";
}

// Channels that no arena message may use: a message on one ends the
// program in arena mode.
static bool channel_is_arena_fatal(int channel)
{
    switch (channel)
    {
    case MSGCH_PROMPT:
    case MSGCH_GOD:
    case MSGCH_PRAY:
    case MSGCH_DURATION:
    case MSGCH_FOOD:
    case MSGCH_RECOVERY:
    case MSGCH_INTRINSIC_GAIN:
    case MSGCH_MUTATION:
    case MSGCH_ROTTEN_MEAT:
    case MSGCH_EQUIPMENT:
    case MSGCH_FLOOR_ITEMS:
    case MSGCH_MULTITURN_ACTION:
    case MSGCH_EXAMINE:
    case MSGCH_EXAMINE_FILTER:
    case MSGCH_TUTORIAL:
        return true;
    default:
        return false;
    }
}

static int window_height() { return yorel_view.msg_size.y; }

int channel_to_colour(int channel, int param)
{
    return message_sinks->channel_colour(channel, param);
}

int message_colour(const std::string& text, int channel, int param)
{
    if (messages_suppressed)
        return MSGCOL_MUTED;
    const int colour = message_sinks->text_colour(text, channel, param);
    if (colour != MSGCOL_MUTED)
        message_side_effects(text, channel, param);
    return colour;
}

void message_side_effects(const std::string& text, int channel, int param)
{
    message_sinks->message_shown(text, channel, param);
}

// The history holds colour mark-up (the viewer and the dump parse it), so a
// plain text is stored with its '<' doubled and reads back as it was said.
static std::string stored_plain_text(const std::string& text)
{
    return replace_all(text, "<", "<<");
}

// Writing lines.

static void write_marker(int colour)
{
    if (!message_marker_pending)
        return;
    write_message_line(message_line, colour, "-", 1, false);
    message_marker_pending = false;
}

// `condense` lets the line wait as a repeat of the one before; a line of a
// longer message (not `whole`) is neither condensed nor stored as a repeat.
static void message_out(const std::string& text, int channel, int param, int colour, int repeats,
                        bool condense, bool whole = true)
{
    if (colour == MSGCOL_MUTED)
        return;

    if (condense)
    {
        if (pending_message.channel != NUM_MESSAGE_CHANNELS)
        {
            if (message_sinks->settings().condense_repeats && pending_message.channel == channel
                && pending_message.param == param && pending_message.text == text
                && pending_message.colour == colour)
            {
                pending_message.repeats += repeats;
                return;
            }
            flush_pending_message();
        }
        if (channel != MSGCH_PROMPT)
        {
            pending_message.channel = channel;
            pending_message.param = param;
            pending_message.colour = static_cast<unsigned char>(colour);
            pending_message.text = text;
            pending_message.repeats = repeats;
            pending_flushing = false;
            return;
        }
        pending_message = pending_line();
    }

    message_more_check(colour);
    write_marker(colour);

    // The count follows the whole text, however long a name in it is.
    std::string shown = text;
    if (repeats > 1)
        shown += " (x" + std::to_string(repeats) + ")";
    write_message_line(message_line, colour, shown, 0, true);

    if (channel == MSGCH_PROMPT || channel == MSGCH_ERROR)
        skip_more_prompts = false;

    if (message_sinks->forces_more(text, channel))
    {
        more_prompt(true);
        lines_since_more = 0;
    }

    record_message(stored_plain_text(text), channel, param, colour, repeats, whole);

    if (channel == MSGCH_ERROR)
        message_sinks->error_shown();
}

void flush_pending_message()
{
    if (pending_flushing || pending_message.channel == NUM_MESSAGE_CHANNELS)
        return;
    pending_flushing = true;
    const pending_line msg = pending_message;
    message_out(msg.text, msg.channel, msg.param, msg.colour, msg.repeats, false);
    pending_message = pending_line();
}

bool message_is_pending()
{
    return !pending_flushing && pending_message.channel != NUM_MESSAGE_CHANNELS;
}

void message_more_check(int colour)
{
    if (colour == MSGCOL_MUTED)
        return;
    message_sinks->flush_keys();
    if (lines_since_more + 1 == window_height())
        more_prompt(false);
}

// Writes one line of formatted text on the current window line.
static void print_formatted_message_line(const formatted_text& ft, int colour)
{
    write_marker(colour);
    int column = message_sinks->settings().delay_message_clear ? 2 : 1;

    int last_text = -1;
    for (size_t i = 0; i < ft.ops.size(); ++i)
        if (ft.ops[i].type == FTO_TEXT)
            last_text = static_cast<int>(i);

    int current = colour;
    for (size_t i = 0; i < ft.ops.size(); ++i)
    {
        const formatted_op& op = ft.ops[i];
        if (op.type == FTO_COLOUR)
            current = op.x;
        else if (op.type == FTO_TEXT)
        {
            write_message_line(message_line, current, op.text, column,
                               static_cast<int>(i) == last_text);
            column += static_cast<int>(op.text.size());
        }
    }
}

static void print_formatted_message(const formatted_text& ft, int channel, int param);

static void show_message(const std::string& text, int channel, int param, bool markup)
{
    if (msg_dump_file)
        fprintf(msg_dump_file, "%s\n", text.c_str());

    if (yorel_state.arena && channel >= 0 && channel < NUM_MESSAGE_CHANNELS
        && channel_is_arena_fatal(channel))
    {
        fatal_internal_error("Invalid channel '%s' in arena mode",
                             channel_to_name(channel).c_str());
    }

    if (!yorel_state.io_inited)
    {
        if (channel == MSGCH_ERROR)
            fprintf(stderr, "%s\n", text.c_str());
        return;
    }

    // A monster acting now that the player first sees is noticed before the
    // message of its action; messages printed meanwhile do not notice again.
    static bool noticing = false;
    if (!noticing)
    {
        noticing = true;
        message_sinks->notice_monsters();
        noticing = false;
    }

    if (channel == MSGCH_GOD && param == 0)
        param = message_sinks->player_god();

    if (markup && text.find("</") != std::string::npos)
    {
        const std::string name = colour_name(channel_to_colour(channel, 0));
        std::string tagged = text;
        if (!name.empty())
            tagged = "<" + name + ">" + text + "</" + name + ">";
        print_formatted_message(parse_formatted_text(tagged, true, nullptr, LIGHTGREY), channel, 0);
        return;
    }

    const int colour = message_colour(text, channel, param);

    // Each line takes at least one character, so the loop always advances;
    // a region too narrow for that is taken as one column wide.
    const int width = std::max(screen_columns() - 1, 1);
    const int lookback = width >= 12 ? 12 : 0;
    const size_t length = text.size();
    // Only a message of one window line is told as a repeat of the last: the
    // lines of a longer one (a long name's run of one letter) may match each
    // other, and each is shown.
    const bool one_line = length <= static_cast<size_t>(width);
    if (!one_line)
        flush_pending_message();
    size_t pos = 0;
    do
    {
        std::string line = text.substr(pos, width);
        if (pos + width < length)
        {
            int blank = -1;
            for (int i = static_cast<int>(line.size()) - 1, n = 0; i >= 0 && n < lookback; --i, ++n)
            {
                if (isspace(static_cast<unsigned char>(line[i])))
                {
                    blank = i;
                    break;
                }
            }
            if (blank >= 0)
            {
                line.resize(blank);
                pos += blank + 1;
            }
            else
                pos += width;
        }
        else
            pos += width;
        message_out(line, channel, param, colour, 1, one_line, one_line);
    } while (pos < length);
}

void mpr(const std::string& text, int channel, int param)
{
    show_message(text, channel, param, true);
}

void mpr_literal(const std::string& text, int channel, int param)
{
    show_message(text, channel, param, false);
}

std::string format_whole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat_whole(format, args);
    va_end(args);
    return text;
}

void mprf_va(int channel, int param, const char* format, va_list args)
{
    char buf[MESSAGE_SCRATCH_SIZE];
    vsnprintf(buf, sizeof(buf), format, args);
    mpr(buf, channel, param);
}

void mpr_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    mprf_va(MSGCH_PLAIN, 0, format, args);
    va_end(args);
}

void mprf_channel(int channel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    mprf_va(channel, channel == MSGCH_GOD ? message_sinks->player_god() : 0, format, args);
    va_end(args);
}

void mprf_channel_param(int channel, int param, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    mprf_va(channel, param, format, args);
    va_end(args);
}

// A formatted message, already copied to the dump stream by its caller.
static void print_formatted_message(const formatted_text& ft, int channel, int param)
{
    flush_pending_message();
    const std::string plain = formatted_plain_text(ft);
    const int colour = message_colour(plain, channel, param);
    if (colour == MSGCOL_MUTED)
        return;
    // A line longer than the window goes on over the next lines, as a plain
    // one does: a long name in a coloured line is shown whole.
    // Each window line is a message of the history, as a plain one's are.
    const size_t width = static_cast<size_t>(std::max(screen_columns() - 1, 1));
    for (size_t start = 0; start == 0 || start < plain.size(); start += width)
    {
        message_more_check(colour);
        print_formatted_message_line(
            plain.size() > width ? formatted_text_substr(ft, start, width) : ft, colour);
        record_message(stored_plain_text(plain.substr(start, width)), channel, param, colour, 1,
                       plain.size() <= width);
    }
    if (channel == MSGCH_PROMPT || channel == MSGCH_ERROR)
        skip_more_prompts = false;
    if (channel == MSGCH_ERROR)
        message_sinks->error_shown();
}

void formatted_mpr(const formatted_text& ft, int channel, int param)
{
    if (msg_dump_file)
        fprintf(msg_dump_file, "%s\n", formatted_plain_text(ft).c_str());
    print_formatted_message(ft, channel, param);
}

void mpr_wrapped(const std::string& text, int channel, int param, int width)
{
    if (msg_dump_file)
        fprintf(msg_dump_file, "%s\n", text.c_str());
    flush_pending_message();
    if (messages_suppressed)
        return;
    const int colour = channel_to_colour(channel, param);
    if (colour == MSGCOL_MUTED)
        return;

    const std::string name = colour_name(colour);
    std::string tagged = "<" + name + ">" + text + "</" + name + ">";
    if (width != 0)
        linebreak_tagged_string(tagged, width);

    std::vector<formatted_text> lines;
    parse_formatted_block(tagged, lines);
    for (const formatted_text& line : lines)
    {
        const std::string plain = formatted_plain_text(line);
        message_side_effects(plain, channel, param);
        message_sinks->flush_keys();
        if (lines_since_more + 1 == window_height())
            more_prompt(false);
        print_formatted_message_line(line, colour);
        if (message_sinks->forces_more(text, channel))
        {
            more_prompt(true);
            lines_since_more = 0;
        }
        record_message(formatted_text_to_colour_string(line), channel, param, colour, 1,
                       lines.size() == 1);
    }
}

void mpr_comma_list(const std::string& prefix, const std::vector<std::string>& items,
                    const std::string& final_separator, const std::string& separator, int channel,
                    int param)
{
    const size_t width = screen_columns() - 1;
    const size_t n = items.size();
    std::string line = prefix;
    for (size_t i = 0; i < n; ++i)
    {
        std::string piece = items[i];
        if (i + 2 < n)
            piece += separator;
        else if (i + 2 == n)
            piece += final_separator;
        else
            piece += ".";
        if (line.size() + piece.size() < width)
            line += piece;
        else
        {
            mpr_literal(line, channel, param);
            line = piece;
        }
    }
    mpr_literal(line, channel, param);
}

void mesclr(bool force)
{
    lines_since_more = 0;
    if (message_line == 0 && !force)
        return;
    if (!force)
    {
        if (yorel_state.doing_prev_cmd_again)
            return;
        if (message_sinks->settings().delay_message_clear)
        {
            message_marker_pending = true;
            return;
        }
    }
    const bool cursor = cursor_enabled();
    set_cursor_enabled(false);
    clear_message_window();
    set_cursor_enabled(cursor);
    message_marker_pending = false;
    message_line = 0;
}

void more_prompt(bool forced_by_pattern)
{
    if (yorel_state.seen_hups != 0)
        return;

    const message_settings settings = message_sinks->settings();
    if (yorel_state.arena)
    {
        delay_ms(settings.arena_delay);
        mesclr();
        return;
    }

    if (yorel_state.is_replaying_keys() || skip_more_prompts)
    {
        mesclr();
        return;
    }

    if (settings.show_more_prompt && !messages_suppressed)
    {
        const char* prompt = settings.tutorial_running
                                 ? "--more--                        Press Ctrl-P to reread old "
                                   "messages."
                                 : "--more--";
        write_message_line(window_height() - 1, LIGHTGREY, prompt, 2, false);
        if (message_sinks->wait_for_more(forced_by_pattern))
            skip_more_prompts = true;
    }
    mesclr(true);
}

void suppress_messages(bool& saved)
{
    saved = messages_suppressed;
    messages_suppressed = true;
}

void restore_messages(bool saved) { messages_suppressed = saved; }

void set_msg_dump_file(FILE* file) { msg_dump_file = file; }

void clear_skip_more() { skip_more_prompts = false; }

bool messages_in_window() { return message_line > 0; }

void print_message_lines(std::string& text, int channel)
{
    linebreak_tagged_string(text, screen_columns()
                                      - (message_sinks->settings().delay_message_clear ? 1 : 0));
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        mpr_wrapped(text.substr(start, nl - start), channel, 0, 0);
    mpr_wrapped(text.substr(start), channel, 0, 0);
}
