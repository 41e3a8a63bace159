// Formatted text and the colour mark-up parser.
#include "foundation/format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"

REVISION("$Rev: 10446 $");

// Colour names.

static const char* const text_colour_names[] = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightgrey",    "darkgrey", "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",   "white"};
// The table is indexed by colour value, so its order must follow text_colour_type; this checks
// only the number of names.
static_assert(std::size(text_colour_names) == WHITE + 1, "one name per text colour");

// Tries the sixteen names, then the two "gray" spellings, then the element colours, and last a
// number if allowed. The first match wins, and default_colour is the answer when nothing matches.
// Names are compared exactly, so "Red" is not "red".
int colour_from_name(const std::string& name, int default_colour, bool allow_number)
{
    for (int i = BLACK; i <= WHITE; ++i)
        if (name == text_colour_names[i])
            return i;
    if (name == "lightgray")
        return 7;
    if (name == "darkgray")
        return 8;
    for (int i = ETC_FIRE; i <= ETC_RANDOM; ++i)
        if (name == element_colour_name(i))
            return i;
    if (allow_number)
    {
        char* end = nullptr;
        const long n = strtol(name.c_str(), &end, 10);
        // strtol reads nothing when `end` stays at the start (leading blanks
        // alone are not a number).
        bool digits = false;
        for (const char* p = name.c_str(); p < end; ++p)
            digits = digits || (*p >= '0' && *p <= '9');
        // Text after the digits is ignored: "12abc" gives 12. "16" and "-3" fall through to the
        // default, as does a number too long for a long, which strtol clamps far outside the
        // range.
        if (digits && n >= 0 && n <= 15)
            return static_cast<int>(n);
    }
    return default_colour;
}

// Values above WHITE become "lightgrey", which also keeps the index inside the table.
std::string colour_name(unsigned char colour)
{
    return colour <= WHITE ? text_colour_names[colour] : "lightgrey";
}

// Formatted text.

static formatted_op colour_op(int colour) { return {FTO_COLOUR, colour, -1, false, ""}; }

static formatted_op text_op(const std::string& text) { return {FTO_TEXT, -1, -1, false, text}; }

// Colour 0, which is BLACK, adds no op, so the text starts in whatever colour is current when it
// is shown.
formatted_text formatted_text_new(int colour)
{
    formatted_text ft;
    if (colour)
        ft.ops.push_back(colour_op(colour));
    return ft;
}

formatted_text formatted_text_from_text(const std::string& text, int colour)
{
    formatted_text ft = formatted_text_new(colour);
    ft.ops.push_back(text_op(text));
    return ft;
}

// The other text must not be ft itself: a vector cannot insert a range of its own elements.
void formatted_text_append(formatted_text& ft, const formatted_text& other)
{
    ft.ops.insert(ft.ops.end(), other.ops.begin(), other.ops.end());
}

void formatted_text_swap(formatted_text& ft, formatted_text& other) { ft.ops.swap(other.ops); }

void formatted_text_clear(formatted_text& ft) { ft.ops.clear(); }

void formatted_text_add_text(formatted_text& ft, const std::string& text)
{
    ft.ops.push_back(text_op(text));
}

// Output longer than FORMATTED_TEXT_OP_MAX characters is cut there, the extra byte of the buffer
// being for the terminating zero.
void formatted_text_printf(formatted_text& ft, const char* format, ...)
{
    char buf[FORMATTED_TEXT_OP_MAX + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    formatted_text_add_text(ft, buf);
}

void formatted_text_set_colour(formatted_text& ft, int colour)
{
    // A colour directly after another would never be seen, so it replaces it. The parser relies on
    // this: "<red><blue>x" leaves one colour op, blue, before the text.
    if (!ft.ops.empty() && ft.ops.back().type == FTO_COLOUR)
        ft.ops.pop_back();
    ft.ops.push_back(colour_op(colour));
}

// An absolute move, in which -1 for x or y keeps the cursor's current column or row (see
// display_op).
void formatted_text_move_cursor(formatted_text& ft, int x, int y)
{
    ft.ops.push_back({FTO_CURSOR, x, y, false, ""});
}

void formatted_text_move_cursor_by(formatted_text& ft, int dx, int dy)
{
    // With the relative flag set, -1 is a real step of one cell left or up and not the "keep"
    // value of an absolute move.
    ft.ops.push_back({FTO_CURSOR, dx, dy, true, ""});
}

// Brings an op index into [0, count - 1]: -1 is the last op.
static int normalise_op_index(int index, int count)
{
    // With five ops, -1 becomes 4 and -5 becomes 0. An index further out is clamped to the nearer
    // end: -6 gives 0 and 9 gives 4.
    if (index < 0 && -index <= count)
        index += count;
    if (index >= count)
        index = count - 1;
    if (index < 0)
        index = 0;
    return index;
}

static void display_op(const formatted_op& op)
{
    switch (op.type)
    {
    case FTO_COLOUR:
        set_text_colour(op.x);
        break;
    case FTO_CURSOR:
        if (op.relative)
            goto_region_xy(wherex() + op.x, wherey() + op.y);
        else
            goto_region_xy(op.x == -1 ? wherex() : op.x, op.y == -1 ? wherey() : op.y);
        break;
    case FTO_TEXT:
        // The text goes through "%s" so that a percent sign in it is printed and not read as a
        // format.
        text_printf("%s", op.text.c_str());
        break;
    }
}

// Shows the ops from start to end, both included; the indexes count ops, not characters, and
// negative ones count from the back. A start after the end shows nothing.
void formatted_display(const formatted_text& ft, int start, int end)
{
    const int count = static_cast<int>(ft.ops.size());
    if (!count)
        return;
    start = normalise_op_index(start, count);
    end = normalise_op_index(end, count);
    for (int i = start; i <= end && i < count; ++i)
        display_op(ft.ops[i]);
}

// Takes the same inclusive op range as formatted_display but keeps only the text; colours and
// cursor moves leave no trace, not even a blank.
std::string formatted_plain_text(const formatted_text& ft, int start, int end)
{
    std::string s;
    const int count = static_cast<int>(ft.ops.size());
    if (!count)
        return s;
    start = normalise_op_index(start, count);
    end = normalise_op_index(end, count);
    for (int i = start; i <= end && i < count; ++i)
        if (ft.ops[i].type == FTO_TEXT)
            s += ft.ops[i].text;
    return s;
}

std::string formatted_text_to_string(const formatted_text& ft) { return formatted_plain_text(ft); }

int formatted_text_length(const formatted_text& ft)
{
    size_t n = 0;
    for (const formatted_op& op : ft.ops)
        if (op.type == FTO_TEXT)
            n += op.text.size();
    return static_cast<int>(n);
}

// Counts the newline characters in the text, so "a\nb" gives 1 and text without a newline gives 0.
// Line changes made by cursor ops, as parse_formatted_lines writes them, are not counted.
int formatted_text_line_count(const formatted_text& ft)
{
    const std::string s = formatted_text_to_string(ft);
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// The index runs over the text ops as if they were joined. With "ab", a colour and "cde", index 3
// passes "ab", becomes 1 and finds the 'd'. The reference points into the op, so it lasts only
// until the ops or that text change.
char& formatted_text_char_at(formatted_text& ft, size_t i)
{
    for (formatted_op& op : ft.ops)
    {
        if (op.type != FTO_TEXT)
            continue;
        if (i < op.text.size())
            return op.text[i];
        i -= op.text.size();
    }
    // A string literal is never null, so the negated condition is false and the assertion fires
    // with these words in its message.
    ASSERT(!"Invalid index");
    // Not reached: the assertion ends the program.
    return ft.ops.front().text[0];
}

// Cuts out up to length characters from start, both counted over text only. With red, "abc" and
// "def", start 4 and length 5 skip "abc", leave start 1 within "def" and give red and "ef". A
// start at or past the end of the text gives an empty result.
formatted_text formatted_text_substr(const formatted_text& ft, size_t start, size_t length)
{
    formatted_text result;
    int last_other = -1;
    // The number of ops stands for "not found", as no op has that index.
    size_t found = ft.ops.size();
    for (size_t i = 0; i < ft.ops.size(); ++i)
    {
        const formatted_op& op = ft.ops[i];
        if (op.type != FTO_TEXT)
            last_other = static_cast<int>(i);
        else if (start < op.text.size())
        {
            found = i;
            break;
        }
        else
            start -= op.text.size();
    }
    if (found == ft.ops.size())
        return result;

    // The nearest colour or cursor op before the cut goes first, so that a piece cut from the
    // middle of a coloured stretch keeps its colour.
    if (last_other >= 0)
        result.ops.push_back(ft.ops[last_other]);
    for (size_t i = found; i < ft.ops.size() && length > 0; ++i)
    {
        formatted_op op = ft.ops[i];
        if (op.type == FTO_TEXT)
        {
            // Only the first op is cut at the front; later ones start at 0. What each op gives is
            // taken off length, and the loop ends at zero, so ops after the last wanted character
            // are not copied.
            op.text = op.text.substr(i == found ? start : 0, length);
            length -= op.text.size();
        }
        result.ops.push_back(op);
    }
    return result;
}

// Searches from the back for the colour in force at the end; text with no colour op counts as
// LIGHTGREY.
int formatted_text_last_colour(const formatted_text& ft)
{
    for (auto it = ft.ops.rbegin(); it != ft.ops.rend(); ++it)
        if (it->type == FTO_COLOUR)
            return it->x;
    return LIGHTGREY;
}

// Orders by the plain text alone, so two texts that differ only in colours or cursor moves are
// equal to a sort.
bool formatted_text_less(const formatted_text& a, const formatted_text& b)
{
    return formatted_text_to_string(a) < formatted_text_to_string(b);
}

// Writes mark-up that the parser can read back: a literal "<" is doubled so that it does not open
// a tag. Cursor moves have no mark-up and are left out.
std::string formatted_text_to_colour_string(const formatted_text& ft)
{
    std::string s;
    for (const formatted_op& op : ft.ops)
    {
        if (op.type == FTO_TEXT)
            s += replace_all(op.text, "<", "<<");
        else if (op.type == FTO_COLOUR)
            s += "<" + colour_name(static_cast<unsigned char>(op.x & 0xff)) + ">";
    }
    return s;
}

std::string formatted_text_to_html(const formatted_text& ft)
{
    std::string s;
    for (const formatted_op& op : ft.ops)
    {
        if (op.type == FTO_COLOUR)
            s += "<font color=" + colour_name(static_cast<unsigned char>(op.x & 0xff)) + ">";
        else if (op.type == FTO_TEXT)
        {
            // "&" first, so the entities written after it stay as they are.
            std::string text = replace_all(op.text, "&", "&amp;");
            text = replace_all(text, " ", "&nbsp;");
            text = replace_all(text, "<", "&lt;");
            text = replace_all(text, ">", "&gt;");
            // The line break is written last, since the angle brackets of an earlier "<br>" would
            // themselves be turned into entities.
            s += replace_all(text, "\n", "<br>");
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// The mark-up parser.

// Line breaking.

// The visible-character walk: at position i, skips a tag (everything up to
// its '>', the rest of the text when it is not closed) and answers true, or
// steps over a doubled '<' and answers true with `doubled` set; false for
// any other character, which the caller counts.
static bool skip_markup(const std::string& text, size_t& i, bool& doubled)
{
    doubled = false;
    if (text[i] != '<')
        return false;
    // This must come before the search for '>': otherwise "<<b>" would be skipped as one tag,
    // though its first two characters stand for a visible '<'.
    if (i + 1 < text.size() && text[i + 1] == '<')
    {
        doubled = true;
        i += 2;
        return true;
    }
    const size_t close = text.find('>', i);
    i = close == std::string::npos ? text.size() : close + 1;
    return true;
}

// Breaks the text in place at the last blank that fits, or in mid-word when the line has none, and
// returns the number of breaks added. With width 5, "abc defg" becomes "abc\ndefg" and "abcdefg"
// becomes "abcde\nfg". Tags take no width.
int linebreak_tagged_string(std::string& text, int width)
{
    // With a width of 0 every line would be full before its first character, and the loop would
    // insert newlines without end.
    if (width < 1)
        return 0;
    int column = 0, breaks = 0;
    size_t blank = std::string::npos;
    size_t i = 0;
    while (i < text.size())
    {
        bool doubled;
        if (skip_markup(text, i, doubled))
        {
            // A doubled '<' is one character but never breaks by itself.
            if (doubled)
                ++column;
            continue;
        }
        if (text[i] == '\n')
        {
            column = 0;
            blank = std::string::npos;
            ++i;
            continue;
        }
        // The test is made before the character is counted, so exactly width characters fit. It is
        // >= because a doubled '<' is counted without a test and can carry the column past the
        // width.
        if (column >= width)
        {
            ++breaks;
            column = 0;
            if (blank != std::string::npos)
            {
                // The rest of the line is walked again on the new line.
                text[blank] = '\n';
                i = blank + 1;
            }
            else
                text.insert(i++, 1, '\n');
            // The remembered blank belongs to the finished line; kept, it would put the next break
            // there again and the walk would not get ahead.
            blank = std::string::npos;
            continue;
        }
        // A blank at the start of a line is not remembered, since breaking there would leave an
        // empty line.
        if (text[i] == ' ' && column > 0)
            blank = i;
        ++column;
        ++i;
    }
    return breaks;
}

std::string linebreak_tagged_copy(std::string text, int width)
{
    linebreak_tagged_string(text, width);
    return text;
}

// Breaks at the first blank found once more than soft_width characters are on the line, and inside
// a word only past hard_width. Unlike linebreak_tagged_string it never goes back to an earlier
// blank. With soft 3 and hard 9, "abcd ef" breaks at its blank, while "abc def" stays whole.
int linebreak_tagged_soft_hard(std::string& text, int soft_width, int hard_width)
{
    int column = 0, breaks = 0;
    size_t i = 0;
    while (i < text.size())
    {
        bool doubled;
        if (skip_markup(text, i, doubled))
        {
            if (doubled)
                ++column;
            continue;
        }
        const char c = text[i];
        if (c == '\n')
            column = 0;
        else if (c == ' ' && column > soft_width)
        {
            text[i] = '\n';
            ++breaks;
            column = 0;
        }
        else if (column > hard_width)
        {
            // The character starts the new line.
            text.insert(i, 1, '\n');
            ++breaks;
            column = 1;
            // Steps over the inserted newline; the step at the end of the loop then passes the
            // character, already counted in column.
            ++i;
        }
        else
            ++column;
        ++i;
    }
    return breaks;
}

// "h" and "w" are short for yellow and white. Other names go to colour_from_name with numbers
// allowed, so "<12>" is LIGHTRED, and an unknown name gives LIGHTGREY.
int tag_colour(const std::string& name)
{
    if (name == "h")
        return YELLOW;
    if (name == "w")
        return WHITE;
    return colour_from_name(name, LIGHTGREY, true);
}

// Has to run before a colour op is added, so that the text collected so far keeps the colour it
// was read under. Empty text adds no op, which lets neighbouring colour changes merge.
static void flush_pending(formatted_text& ft, std::string& pending)
{
    if (pending.empty())
        return;
    formatted_text_add_text(ft, pending);
    pending.clear();
}

// Parses one line of mark-up into ft. The colour stack is shared with the
// caller so that a colour left open carries over to the next line.
static void parse_formatted_string(const std::string& s, formatted_text& ft,
                                   std::vector<int>& colour_stack,
                                   const formatted_text_condition& condition)
{
    std::string pending;
    // While set, text is dropped, but colour tags still act, so the colour stack stays balanced
    // across a hidden stretch.
    bool masked = false;
    const size_t n = s.size();
    size_t i = 0;
    while (i < n)
    {
        // Keeps each text op within FORMATTED_TEXT_OP_MAX characters. A pass adds at most one
        // character, so one cut per pass is enough.
        if (pending.size() >= FORMATTED_TEXT_OP_MAX)
        {
            formatted_text_add_text(ft, pending.substr(0, FORMATTED_TEXT_OP_MAX));
            pending.erase(0, FORMATTED_TEXT_OP_MAX);
        }

        const char c = s[i];
        // The shortest tag has three characters, so a '<' among the last two of the line is plain
        // text.
        if (c != '<' || i + 2 >= n)
        {
            if (!masked)
                pending += c;
            ++i;
            continue;
        }

        if (s[i + 1] == '<')
        {
            if (!masked)
                pending += '<';
            i += 2;
            continue;
        }

        const size_t close = s.find('>', i + 1);
        std::string name =
            close == std::string::npos ? std::string() : s.substr(i + 1, close - i - 1);
        // This covers "<>", "</>" and a '<' with no '>' after it on the line. Only the '<' is used
        // up here; what follows is read as ordinary text.
        if (name.empty() || name == "/")
        {
            // No tag here: the "<" is an ordinary character.
            if (!masked)
                pending += '<';
            ++i;
            continue;
        }

        const bool closing = name[0] == '/';
        if (closing)
            name.erase(0, 1);
        i = close + 1;

        // "<?word>" asks the condition about "word" and hides the text that follows when the
        // answer is no; "<?>" or "</?>" shows text again. These do not nest, as each answer
        // replaces the last. Without a condition nothing is hidden.
        if (name[0] == '?')
        {
            if (name.size() == 1)
                masked = false;
            else if (condition)
                masked = !condition(name.substr(1));
            continue;
        }

        flush_pending(ft, pending);
        if (closing)
        {
            // A closing tag ends the innermost colour whatever its name says. The stack must never
            // be empty when back() is read: callers start it with one colour, and a closing tag
            // too many leaves LIGHTRED in its place.
            colour_stack.pop_back();
            if (colour_stack.empty())
                colour_stack.push_back(LIGHTRED);
        }
        else
            colour_stack.push_back(tag_colour(name));
        formatted_text_set_colour(ft, colour_stack.back());
    }
    flush_pending(ft, pending);
}

// Parses the whole text as one line, newlines staying in the text. main_colour is the bottom of
// the stack, the colour that closing tags return to; no op is written for it at the start, so the
// caller's current colour applies until the first tag.
formatted_text parse_formatted_text(const std::string& text, bool end_resets_colour,
                                    const formatted_text_condition& condition, int main_colour)
{
    formatted_text ft;
    std::vector<int> colour_stack = {main_colour};
    parse_formatted_string(text, ft, colour_stack, condition);
    // Only a colour left open needs the extra op; when the tags balance, the last one has already
    // restored it.
    if (end_resets_colour && colour_stack.front() != colour_stack.back())
        formatted_text_set_colour(ft, colour_stack.front());
    return ft;
}

formatted_text parse_formatted_lines(const std::string& text, bool end_resets_colour,
                                     const formatted_text_condition& condition)
{
    formatted_text ft;
    std::vector<int> colour_stack = {LIGHTGREY};
    const std::vector<std::string> lines = split_string("\n", text, false, true);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
        {
            // A line change is two cursor ops: back to column 1 in the same row, then one row
            // down. They are relative to the row, so the text can be shown starting anywhere in
            // the region.
            formatted_text_move_cursor(ft, 1, -1);
            formatted_text_move_cursor_by(ft, 0, 1);
        }
        parse_formatted_string(lines[i], ft, colour_stack, condition);
    }
    if (end_resets_colour && colour_stack.front() != colour_stack.back())
        formatted_text_set_colour(ft, colour_stack.front());
    return ft;
}

// Adds one formatted text per line to lines, keeping what is there already. Each can be shown
// alone: it opens with the colour carried over from the line before and ends back in the base
// colour, while the shared stack remembers what is still open.
void parse_formatted_block(const std::string& text, std::vector<formatted_text>& lines)
{
    std::vector<int> colour_stack = {LIGHTGREY};
    for (const std::string& line : split_string("\n", text, false, true))
    {
        lines.emplace_back();
        formatted_text& ft = lines.back();
        // If the line begins with a colour tag, that colour replaces this one and no needless op
        // remains.
        formatted_text_set_colour(ft, colour_stack.back());
        parse_formatted_string(line, ft, colour_stack, nullptr);
        if (colour_stack.front() != colour_stack.back())
            formatted_text_set_colour(ft, colour_stack.front());
    }
}

// ---------------------------------------------------------------------------
// Mark-up measures. Outside a tag every character counts and "<" opens one;
// inside, a "<" right after the opening one is a literal "<" and ends the
// tag, ">" ends it, and anything else belongs to it.

// Calls visit(position) after each printable character; stops when it says so.
template <typename Visit> static void walk_printable(const std::string& s, Visit visit)
{
    bool in_tag = false;
    bool just_opened = false;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        bool printable = false;
        if (!in_tag)
        {
            if (c == '<')
                in_tag = just_opened = true;
            else
                printable = true;
        }
        else
        {
            // The position reported for a doubled '<' is that of the second one, so an index taken
            // just after it never splits the pair.
            if (just_opened && c == '<')
            {
                printable = true;
                in_tag = false;
            }
            else if (c == '>')
                in_tag = false;
            just_opened = false;
        }
        if (printable && !visit(i))
            return;
    }
}

int tagged_text_printable_length(const std::string& s)
{
    int count = 0;
    walk_printable(s,
                   [&](size_t)
                   {
                       ++count;
                       return true;
                   });
    return count;
}

// Everything not printable counts: "<w>ab</w>" has 9 characters, 2 of them printable, so the
// answer is 7. One '<' of a doubled pair counts here too.
int tagged_text_tag_length(const std::string& s)
{
    return static_cast<int>(s.size()) - tagged_text_printable_length(s);
}

// The position just after the n-th printable character: in "<w>ab</w>", 1 gives 4. Zero or less
// gives 0, and an n beyond the last printable character gives the full size, trailing tags
// included.
size_t tagged_text_index(const std::string& s, int n)
{
    if (n <= 0)
        return 0;
    int count = 0;
    size_t index = s.size();
    walk_printable(s,
                   [&](size_t i)
                   {
                       if (++count < n)
                           return true;
                       index = i + 1;
                       return false;
                   });
    return index;
}

// Takes the printable characters from start up to but not including end, with the tags between
// them. From "<w>ab</w>", 0 to 1 gives "<w>a", but 1 to 2 gives a bare "b", as the tag before the
// start is left behind. An empty or reversed range gives an empty string.
std::string tagged_text_substr(const std::string& s, int start, int end)
{
    const size_t from = tagged_text_index(s, start);
    const size_t to = tagged_text_index(s, end);
    return to > from ? s.substr(from, to - from) : std::string();
}
