// The scanner of map definition files. Each mode has its rules in priority
// order; at every position the longest match wins, and on equal length the
// rule listed first. A rule that ends "before a line feed" needs that line
// feed, counts it in its length for the choice, and leaves it in the input.
// Rules marked "at line start" match only after a line feed or at the start
// of the file.
#include "levelgen/map_lexer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "foundation/debug.h"
#include "foundation/version.h"
#include "levelgen/map_parser.h"

REVISION("$Rev: 10621 $");

FILE* yyin = nullptr;
int yylineno = 1;
map_token_value yylval;

#define MAP_TOKEN_NAME(name) #name,
static const char* const token_names[] = {MAP_TOKEN_LIST(MAP_TOKEN_NAME)};
#undef MAP_TOKEN_NAME
static_assert(sizeof(token_names) / sizeof(token_names[0]) == TOK_AFTER_LAST - TOK_BEFORE_FIRST - 1,
              "one name per token");

const char* map_token_name(int token)
{
    if (token == TOK_END)
        return "$end";
    if (token > TOK_BEFORE_FIRST && token < TOK_AFTER_LAST)
        return token_names[token - TOK_BEFORE_FIRST - 1];
    return "$undefined";
}

// A text handed to the parser stays valid until this many newer texts have
// been released after it.
static constexpr size_t KEPT_TOKEN_TEXTS = 100;

// The whole input; when its last line has no line feed, one is added so that
// a statement there ends like any other. That added line feed is not counted
// in `yylineno`.
static std::string input;
static size_t real_length = 0;
static size_t pos = 0;
static bool input_read = false;
static bool input_ended = false;

static map_scanner_mode mode = MODE_DEFAULT;
static bool at_line_start = true;

// The text being built for the next text token; always allocated here. Its
// length and room are kept so that a statement continued over many lines
// grows in amortised constant time.
static char* pending_text = nullptr;
static size_t pending_length = 0;
static size_t pending_room = 0;
// Never destroyed: a map file error ends the program from inside the
// parser, and the texts must stay reachable through the exit rather than be
// dropped by the list's destructor before the leak check.
static std::deque<char*>& old_token_texts = *new std::deque<char*>;

map_scanner_mode map_scanner_current_mode() { return mode; }

// ---------------------------------------------------------------------------
// Token texts

[[noreturn]] static void out_of_memory() { end_program(EXIT_DATA_ERROR, true, nullptr); }

// Trailing whitespace goes when `strip` is set, then `count` more characters
// (fewer when the text is shorter).
static void trim_token_text(bool strip, size_t count)
{
    size_t len = pending_length;
    if (strip)
        while (len > 0 && strchr(" \t\n\r\v\f", pending_text[len - 1]))
            --len;
    len = count > len ? 0 : len - count;
    pending_text[len] = '\0';
    pending_length = len;
}

static void free_old_token_texts(size_t keep)
{
    while (old_token_texts.size() > keep)
    {
        free(old_token_texts.front());
        old_token_texts.pop_front();
    }
}

static void release_token_text()
{
    if (pending_text)
    {
        old_token_texts.push_back(pending_text);
        free_old_token_texts(KEPT_TOKEN_TEXTS);
    }
    pending_text = nullptr;
    pending_length = pending_room = 0;
}

static void set_token_text(const char* match, size_t length, bool strip, size_t count)
{
    release_token_text();
    pending_text = static_cast<char*>(malloc(length + 1));
    if (!pending_text)
        out_of_memory();
    memcpy(pending_text, match, length);
    pending_text[length] = '\0';
    pending_length = length;
    pending_room = length + 1;
    trim_token_text(strip, count);
}

// The joined text replaces the pending one, whose pointer is then no longer
// valid (the parser has copied it).
static void append_token_text(const char* match, size_t length, bool strip, size_t count)
{
    if (!pending_text)
    {
        set_token_text(match, length, strip, count);
        return;
    }
    const size_t needed = pending_length + length + 1;
    if (needed > pending_room)
    {
        const size_t room = std::max(needed, pending_room * 2);
        char* joined = static_cast<char*>(realloc(pending_text, room));
        if (!joined)
            out_of_memory();
        pending_text = joined;
        pending_room = room;
    }
    memcpy(pending_text + pending_length, match, length);
    pending_length += length;
    pending_text[pending_length] = '\0';
    trim_token_text(strip, count);
}

static void forget_runs();

static int yywrap()
{
    release_token_text();
    free_old_token_texts(0);
    return 1;
}

void reset_map_scanner()
{
    release_token_text();
    free_old_token_texts(0);
    input.clear();
    real_length = pos = 0;
    input_read = input_ended = false;
    forget_runs();
    mode = MODE_DEFAULT;
    at_line_start = true;
}

static void read_input()
{
    input.clear();
    if (yyin)
    {
        char block[8192];
        size_t got;
        while ((got = fread(block, 1, sizeof(block), yyin)) > 0)
            input.append(block, got);
        if (ferror(yyin))
            end_program(2, false, "Read error in the map file scanner");
    }
    real_length = input.size();
    if (!input.empty() && input.back() != '\n')
        input += '\n';
    pos = 0;
    input_read = true;
    forget_runs();
}

// ---------------------------------------------------------------------------
// Character classes and the shapes that several rules share

// The character at i, or -1 past the end.
static int ch(size_t i) { return i < input.size() ? static_cast<unsigned char>(input[i]) : -1; }
static bool is_blank(int c) { return c == ' ' || c == '\t'; }
static bool is_blank_or_cr(int c) { return c == ' ' || c == '\t' || c == '\r'; }
static bool is_digit(int c) { return c >= '0' && c <= '9'; }
static bool is_tag_char(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '-' || c == '_';
}

// The end of a run of characters of one class starting at i. The last run
// found is remembered: a start inside it has the same end, so a long run
// that several failing rules scan from one position after another costs its
// length once, not its square.
struct run_memo
{
    size_t start = std::string::npos;
    size_t end = 0;
};

template <typename Pred> static size_t run_end(run_memo& memo, size_t i, Pred in_run)
{
    if (memo.start != std::string::npos && i >= memo.start && i <= memo.end)
        return memo.end;
    size_t j = i;
    while (j < input.size() && in_run(static_cast<unsigned char>(input[j])))
        ++j;
    memo.start = i;
    memo.end = j;
    return j;
}

static run_memo blank_run, blank_or_cr_run, space_run, line_run, entry_run, text_run;

static void forget_runs()
{
    for (run_memo* memo :
         {&blank_run, &blank_or_cr_run, &space_run, &line_run, &entry_run, &text_run})
        *memo = run_memo();
}

static size_t skip_blanks(size_t i) { return run_end(blank_run, i, is_blank); }
static size_t skip_blanks_or_cr(size_t i) { return run_end(blank_or_cr_run, i, is_blank_or_cr); }
static size_t skip_spaces(size_t i)
{
    return run_end(space_run, i, [](int c) { return c == ' '; });
}
// The first line feed at or after i (the input's size when there is none).
static size_t line_end(size_t i)
{
    return run_end(line_run, i, [](int c) { return c != '\n'; });
}
// The first comma, carriage return or line feed at or after i.
static size_t entry_end(size_t i)
{
    return run_end(entry_run, i, [](int c) { return c != ',' && c != '\r' && c != '\n'; });
}
// The first carriage return or line feed at or after i.
static size_t text_end(size_t i)
{
    return run_end(text_run, i, [](int c) { return c != '\r' && c != '\n'; });
}
static bool starts_with_at(size_t i, const char* word)
{
    return i <= input.size() && input.compare(i, strlen(word), word) == 0;
}

// A match: the length that competes (with a needed line feed) and the
// length consumed. A total of 0 is no match.
struct rule_match
{
    size_t total = 0;
    size_t consumed = 0;
};

static rule_match consuming(size_t length) { return {length, length}; }
// The text up to `end` matched, the line feed at `end` needed.
static rule_match before_line_feed(size_t start, size_t end)
{
    if (ch(end) != '\n')
        return {};
    return {end - start + 1, end - start};
}
// The text up to `end` matched together with the line feed at `end`.
static rule_match through_line_feed(size_t start, size_t end)
{
    if (ch(end) != '\n')
        return {};
    return consuming(end - start + 1);
}

// A continued line: one or more characters of the class, the first not a
// blank, then a backslash and blanks or carriage returns up to the line
// feed, which the match takes. An argument line may hold commas and
// carriage returns before the backslash; an entry may not.
static rule_match continued_text(size_t p, bool entry)
{
    const int first = ch(p);
    if (first < 0 || is_blank_or_cr(first) || first == '\n' || (entry && first == ','))
        return {};
    size_t stop, end;
    if (entry)
    {
        stop = entry_end(p);
        end = skip_blanks_or_cr(stop);
        if (ch(end) != '\n')
            return {};
    }
    else
        stop = end = line_end(p);
    if (ch(end) != '\n')
        return {};
    // The backslash is the last character before the line feed that is not
    // a blank or carriage return, and something must stand before it.
    size_t last = stop;
    while (last > p && is_blank_or_cr(ch(last - 1)))
        --last;
    if (last < p + 2 || ch(last - 1) != '\\')
        return {};
    return consuming(end - p + 1);
}

// Two or more characters of the class, the first and the last not blank
// (nor a carriage return for an argument line).
static rule_match inner_text(size_t p, bool entry)
{
    const int first = ch(p);
    if (first < 0 || is_blank_or_cr(first) || first == '\n' || (entry && first == ','))
        return {};
    const size_t stop = entry ? entry_end(p) : line_end(p);
    size_t last = stop;
    while (last > p && (entry ? is_blank(ch(last - 1)) : is_blank_or_cr(ch(last - 1))))
        --last;
    if (last < p + 2)
        return {};
    return consuming(last - p);
}

// Optional leading blanks (with carriage returns when asked), a backslash,
// blanks or carriage returns, and the line feed.
static rule_match line_continues(size_t p, bool leading_cr)
{
    size_t i = leading_cr ? skip_blanks_or_cr(p) : skip_blanks(p);
    if (ch(i) != '\\')
        return {};
    return through_line_feed(p, skip_blanks_or_cr(i + 1));
}

// ---------------------------------------------------------------------------
// The rules of each mode

struct keyword
{
    const char* text;
    int token;
    // The mode that reads the argument; MODE_DEFAULT leaves the mode (and
    // the pending text) alone.
    map_scanner_mode argument_mode;
};

static const keyword keywords[] = {
    {"NAME:", TOK_NAME, MODE_ARGUMENT},
    {"default-depth:", TOK_DEFAULT_DEPTH, MODE_ARGUMENT},
    {"DEPTH:", TOK_DEPTH, MODE_ARGUMENT},
    {"ORIENT:", TOK_ORIENT, MODE_ARGUMENT},
    {"PLACE:", TOK_PLACE, MODE_ARGUMENT},
    {"WELCOME:", TOK_WELCOME, MODE_ARGUMENT},
    {"CHANCE:", TOK_CHANCE, MODE_DEFAULT},
    {"WEIGHT:", TOK_WEIGHT, MODE_DEFAULT},
    {"FLAGS:", TOK_TAGS, MODE_TAGS},
    {"TAGS:", TOK_TAGS, MODE_TAGS},
    {"LFLAGS:", TOK_LFLAGS, MODE_ARGUMENT},
    {"BFLAGS:", TOK_BFLAGS, MODE_ARGUMENT},
    {"SUBST:", TOK_SUBST, MODE_ENTRIES},
    {"NSUBST:", TOK_NSUBST, MODE_ENTRIES},
    {"COLOUR:", TOK_COLOUR, MODE_ENTRIES},
    {"LFLOORCOL:", TOK_LFLOORCOL, MODE_ARGUMENT},
    {"LROCKCOL:", TOK_LROCKCOL, MODE_ARGUMENT},
    {"LFLOORTILE:", TOK_LFLOORTILE, MODE_ARGUMENT},
    {"LROCKTILE:", TOK_LROCKTILE, MODE_ARGUMENT},
    {"FTILE:", TOK_FTILE, MODE_ENTRIES},
    {"RTILE:", TOK_RTILE, MODE_ENTRIES},
    {"MONS:", TOK_MONS, MODE_MONSTERS},
    {"ITEM:", TOK_ITEM, MODE_ENTRIES},
    {"MARKER:", TOK_MARKER, MODE_ARGUMENT},
    {"SHUFFLE:", TOK_SHUFFLE, MODE_ENTRIES},
    {"KFEAT:", TOK_KFEAT, MODE_ARGUMENT},
    {"KITEM:", TOK_KITEM, MODE_ARGUMENT},
    {"KMONS:", TOK_KMONS, MODE_ARGUMENT},
    {"KMASK:", TOK_KMASK, MODE_ARGUMENT},
};

// The keyword of the last keyword match.
static const keyword* matched_keyword = nullptr;

enum scanner_rule
{
    // MODE_DEFAULT, and after their own rules in the inclusive modes
    RULE_COMMENT,
    RULE_MAP_OPEN,
    RULE_LUA_LINE_OPEN,
    RULE_PRELUDE_OPEN,
    RULE_LUA_OPEN,
    RULE_BLOCK_OPEN,
    RULE_VALIDATE_OPEN,
    RULE_VETO_OPEN,
    RULE_KEYWORD,
    RULE_COMMA,
    RULE_COLON,
    RULE_PERC,
    RULE_INTEGER,
    RULE_BLANKS,
    RULE_LINE_FEED,
    RULE_CARRIAGE_RETURN,
    RULE_OTHER_CHARACTER,
    // MODE_MAP
    RULE_MAP_CLOSE,
    RULE_MAP_ROW,
    RULE_MAP_BLANK_ROW,
    RULE_MAP_HASH,
    RULE_MAP_SPACED_CHARACTER,
    RULE_MAP_LINE_END,
    // MODE_LUA_BLOCK
    RULE_BLOCK_CLOSE,
    RULE_BLOCK_LAST_LINE,
    RULE_BLOCK_LINE,
    RULE_BLOCK_LINE_END,
    // MODE_LUA_LINE
    RULE_LUA_LINE_TEXT,
    RULE_LUA_LINE_END,
    // MODE_ARGUMENT
    RULE_ARG_CONTINUED,
    RULE_ARG_CONTINUES,
    RULE_ARG_TEXT,
    RULE_ARG_CHARACTER,
    RULE_ARG_END,
    // MODE_MONSTERS
    RULE_MONS_END,
    RULE_MONS_CONTINUED,
    RULE_MONS_CONTINUES,
    RULE_MONS_NAME,
    RULE_MONS_COMMA,
    RULE_MONS_BLANKS,
    // MODE_TAGS
    RULE_TAG_WORD,
    RULE_TAGS_CONTINUE,
    RULE_TAG_BLANKS,
    RULE_TAGS_END,
    // MODE_ENTRIES
    RULE_ENTRY_CONTINUED,
    RULE_ENTRY_CONTINUES,
    RULE_ENTRY_TEXT,
    RULE_ENTRY_COMMA,
    RULE_ENTRY_BLANKS,
    RULE_ENTRIES_END,
};

// At line start: blanks, the word (none for a bare opener), blanks, "{{".
static rule_match block_opener(size_t p, const char* word)
{
    size_t i = skip_blanks(p);
    if (word[0])
    {
        if (!starts_with_at(i, word))
            return {};
        i = skip_blanks(i + strlen(word));
    }
    if (!starts_with_at(i, "{{"))
        return {};
    return consuming(i + 2 - p);
}

static rule_match match_rule(scanner_rule rule, size_t p)
{
    const int c = ch(p);
    const bool bol = at_line_start;
    switch (rule)
    {
    case RULE_COMMENT:
    {
        if (!bol)
            return {};
        const size_t i = skip_blanks(p);
        if (ch(i) != '#')
            return {};
        return consuming(line_end(i) - p);
    }
    case RULE_MAP_OPEN:
        if (!bol || !starts_with_at(p, "MAP"))
            return {};
        return before_line_feed(p, skip_blanks_or_cr(p + 3));
    case RULE_LUA_LINE_OPEN:
    {
        if (!bol)
            return {};
        const size_t i = skip_blanks(p);
        return ch(i) == ':' ? consuming(i + 1 - p) : rule_match();
    }
    case RULE_PRELUDE_OPEN:
        return bol ? block_opener(p, "prelude") : rule_match();
    case RULE_LUA_OPEN:
        return bol ? block_opener(p, "lua") : rule_match();
    case RULE_BLOCK_OPEN:
        return bol ? block_opener(p, "") : rule_match();
    case RULE_VALIDATE_OPEN:
        return bol ? block_opener(p, "validate") : rule_match();
    case RULE_VETO_OPEN:
        return bol ? block_opener(p, "veto") : rule_match();
    case RULE_KEYWORD:
        for (const keyword& k : keywords)
            if (starts_with_at(p, k.text))
            {
                matched_keyword = &k;
                return consuming(strlen(k.text));
            }
        return {};
    case RULE_COMMA:
    case RULE_MONS_COMMA:
    case RULE_ENTRY_COMMA:
        return c == ',' ? consuming(1) : rule_match();
    case RULE_COLON:
        return c == ':' ? consuming(1) : rule_match();
    case RULE_PERC:
        return c == '%' ? consuming(1) : rule_match();
    case RULE_INTEGER:
    {
        size_t i = (c == '+' || c == '-') ? p + 1 : p;
        const size_t digits = i;
        while (is_digit(ch(i)))
            ++i;
        return i > digits ? consuming(i - p) : rule_match();
    }
    case RULE_BLANKS:
    case RULE_TAG_BLANKS:
    case RULE_ENTRY_BLANKS:
    {
        const size_t i = skip_blanks(p);
        return i > p ? consuming(i - p) : rule_match();
    }
    case RULE_LINE_FEED:
    case RULE_BLOCK_LINE_END:
    case RULE_LUA_LINE_END:
        return through_line_feed(p, c == '\r' ? p + 1 : p);
    case RULE_CARRIAGE_RETURN:
        return c == '\r' ? consuming(1) : rule_match();
    case RULE_OTHER_CHARACTER:
        return c >= 0 ? consuming(1) : rule_match();

    case RULE_MAP_CLOSE:
        if (!bol || !starts_with_at(p, "ENDMAP"))
            return {};
        return consuming(skip_spaces(p + 6) - p);
    case RULE_MAP_ROW:
    {
        if (!bol)
            return {};
        size_t i = p;
        while (i < input.size() && input[i] != '\t' && input[i] != '\r' && input[i] != '\n')
            ++i;
        return i > p ? consuming(i - p) : rule_match();
    }
    case RULE_MAP_BLANK_ROW:
    case RULE_MAP_LINE_END:
    {
        if (rule == RULE_MAP_BLANK_ROW && !bol)
            return {};
        size_t i = skip_spaces(p);
        if (ch(i) == '\r')
            ++i;
        return through_line_feed(p, i);
    }
    case RULE_MAP_HASH:
        return c == '#' ? consuming(1) : rule_match();
    case RULE_MAP_SPACED_CHARACTER:
    {
        const int next = ch(p + 1);
        return c == ' ' && next >= 0 && next != ' ' && next != '\r' && next != '\n' ? consuming(2)
                                                                                    : rule_match();
    }

    case RULE_BLOCK_CLOSE:
        if (!starts_with_at(p, "}}"))
            return {};
        return before_line_feed(p, skip_blanks_or_cr(p + 2));
    case RULE_BLOCK_LAST_LINE:
    {
        // The closing braces are the last characters of the line other than
        // blanks and carriage returns, and some text stands before them.
        const size_t stop = text_end(p);
        const size_t end = skip_blanks_or_cr(stop);
        size_t last = stop;
        while (last > p && is_blank(ch(last - 1)))
            --last;
        if (last < p + 3 || ch(last - 1) != '}' || ch(last - 2) != '}')
            return {};
        return before_line_feed(p, end);
    }
    case RULE_BLOCK_LINE:
    {
        const size_t i = text_end(p);
        return i > p ? consuming(i - p) : rule_match();
    }

    case RULE_LUA_LINE_TEXT:
    {
        size_t i = text_end(p);
        if (i == p)
            return {};
        if (ch(i) == '\r')
            ++i;
        return before_line_feed(p, i);
    }

    case RULE_ARG_CONTINUED:
        return continued_text(p, false);
    case RULE_ARG_CONTINUES:
    case RULE_MONS_CONTINUES:
        return line_continues(p, false);
    case RULE_ARG_TEXT:
        return inner_text(p, false);
    case RULE_ARG_CHARACTER:
        return c >= 0 && !is_blank_or_cr(c) && c != '\n' ? consuming(1) : rule_match();
    case RULE_ARG_END:
        return before_line_feed(p, skip_blanks_or_cr(p));

    case RULE_MONS_END:
    case RULE_TAGS_END:
        return through_line_feed(p, skip_blanks_or_cr(p));
    case RULE_MONS_CONTINUED:
    case RULE_ENTRY_CONTINUED:
        return continued_text(p, true);
    case RULE_MONS_NAME:
    case RULE_ENTRY_TEXT:
        return inner_text(p, true);
    case RULE_MONS_BLANKS:
    {
        const size_t i = skip_blanks_or_cr(p);
        return i > p ? consuming(i - p) : rule_match();
    }

    case RULE_TAG_WORD:
    {
        size_t i = p;
        while (is_tag_char(ch(i)))
            ++i;
        return i > p ? consuming(i - p) : rule_match();
    }
    case RULE_TAGS_CONTINUE:
    case RULE_ENTRY_CONTINUES:
        return line_continues(p, true);

    case RULE_ENTRIES_END:
    {
        size_t i = skip_blanks(p);
        if (ch(i) == '\r')
            ++i;
        return through_line_feed(p, i);
    }
    }
    return {};
}

static const scanner_rule default_rules[] = {
    RULE_COMMENT,         RULE_MAP_OPEN,   RULE_LUA_LINE_OPEN, RULE_PRELUDE_OPEN,
    RULE_LUA_OPEN,        RULE_BLOCK_OPEN, RULE_VALIDATE_OPEN, RULE_VETO_OPEN,
    RULE_KEYWORD,         RULE_COMMA,      RULE_COLON,         RULE_PERC,
    RULE_INTEGER,         RULE_BLANKS,     RULE_LINE_FEED,     RULE_CARRIAGE_RETURN,
    RULE_OTHER_CHARACTER,
};
static const scanner_rule map_rules[] = {
    RULE_MAP_CLOSE,    RULE_MAP_ROW, RULE_MAP_BLANK_ROW, RULE_MAP_HASH, RULE_MAP_SPACED_CHARACTER,
    RULE_MAP_LINE_END,
};
static const scanner_rule lua_block_rules[] = {
    RULE_BLOCK_CLOSE,
    RULE_BLOCK_LAST_LINE,
    RULE_BLOCK_LINE,
    RULE_BLOCK_LINE_END,
};
static const scanner_rule lua_line_rules[] = {RULE_LUA_LINE_TEXT, RULE_LUA_LINE_END};
static const scanner_rule argument_rules[] = {
    RULE_ARG_CONTINUED, RULE_ARG_CONTINUES, RULE_ARG_TEXT, RULE_ARG_CHARACTER, RULE_ARG_END,
};
static const scanner_rule monster_rules[] = {
    RULE_MONS_END,  RULE_MONS_CONTINUED, RULE_MONS_CONTINUES,
    RULE_MONS_NAME, RULE_MONS_COMMA,     RULE_MONS_BLANKS,
};
static const scanner_rule tag_rules[] = {
    RULE_TAG_WORD,
    RULE_TAGS_CONTINUE,
    RULE_TAG_BLANKS,
    RULE_TAGS_END,
};
static const scanner_rule entry_rules[] = {
    RULE_ENTRY_CONTINUED, RULE_ENTRY_CONTINUES, RULE_ENTRY_TEXT,
    RULE_ENTRY_COMMA,     RULE_ENTRY_BLANKS,    RULE_ENTRIES_END,
};

struct rule_list
{
    const scanner_rule* rules;
    size_t count;
};
template <size_t N> static rule_list list_of(const scanner_rule (&rules)[N]) { return {rules, N}; }

// The mode's own rules, and whether the default rules follow them.
static rule_list mode_rules(map_scanner_mode m, bool& inclusive)
{
    inclusive = m == MODE_ARGUMENT || m == MODE_MONSTERS || m == MODE_TAGS;
    switch (m)
    {
    case MODE_DEFAULT:
        return list_of(default_rules);
    case MODE_MAP:
        return list_of(map_rules);
    case MODE_LUA_BLOCK:
        return list_of(lua_block_rules);
    case MODE_LUA_LINE:
        return list_of(lua_line_rules);
    case MODE_ARGUMENT:
        return list_of(argument_rules);
    case MODE_MONSTERS:
        return list_of(monster_rules);
    case MODE_TAGS:
        return list_of(tag_rules);
    case MODE_ENTRIES:
        return list_of(entry_rules);
    }
    return list_of(default_rules);
}

// The longest match among the active rules at the scanning position, the
// first listed on a tie; false when none matches.
static bool best_match(scanner_rule& rule, rule_match& match)
{
    bool inclusive = false;
    const rule_list own = mode_rules(mode, inclusive);
    const keyword* keyword_of_best = nullptr;
    bool found = false;
    auto consider = [&](const rule_list& list)
    {
        for (size_t i = 0; i < list.count; ++i)
        {
            const rule_match m = match_rule(list.rules[i], pos);
            if (m.total > match.total)
            {
                rule = list.rules[i];
                match = m;
                found = true;
                if (rule == RULE_KEYWORD)
                    keyword_of_best = matched_keyword;
            }
        }
    };
    consider(own);
    if (inclusive)
        consider(list_of(default_rules));
    matched_keyword = keyword_of_best;
    return found;
}

// Consumes the match: every real line feed in it counts a line, and its last
// character decides whether the next match starts a line.
static void consume(size_t length)
{
    for (size_t i = pos; i < pos + length; ++i)
        if (input[i] == '\n' && i < real_length)
            ++yylineno;
    if (length > 0)
        at_line_start = input[pos + length - 1] == '\n';
    pos += length;
}

static int text_token(int token)
{
    yylval.text = pending_text ? pending_text : "";
    return token;
}

static int integer_value(const char* text, size_t length)
{
    const std::string digits(text, length);
    errno = 0;
    const long value = strtol(digits.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Runs the action of the rule on its matched text; the token to return, or
// -1 when the scanner goes on.
static int run_action(scanner_rule rule, const char* text, size_t length)
{
    switch (rule)
    {
    case RULE_MAP_OPEN:
        mode = MODE_MAP;
        return -1;
    case RULE_LUA_LINE_OPEN:
        mode = MODE_LUA_LINE;
        return TOK_MAIN;
    case RULE_PRELUDE_OPEN:
        mode = MODE_LUA_BLOCK;
        return TOK_PRELUDE;
    case RULE_LUA_OPEN:
    case RULE_BLOCK_OPEN:
        mode = MODE_LUA_BLOCK;
        return TOK_MAIN;
    case RULE_VALIDATE_OPEN:
        mode = MODE_LUA_BLOCK;
        return TOK_VALIDATE;
    case RULE_VETO_OPEN:
        mode = MODE_LUA_BLOCK;
        return TOK_VETO;
    case RULE_KEYWORD:
        // CHANCE: and WEIGHT: read their numbers where they stand and keep
        // the pending text; every other keyword starts a new statement.
        if (matched_keyword->argument_mode != MODE_DEFAULT)
        {
            release_token_text();
            mode = matched_keyword->argument_mode;
        }
        return matched_keyword->token;
    case RULE_COMMA:
        return TOK_COMMA;
    case RULE_COLON:
        return TOK_COLON;
    case RULE_PERC:
        return TOK_PERC;
    case RULE_INTEGER:
        release_token_text();
        yylval.number = integer_value(text, length);
        return TOK_INTEGER;
    case RULE_OTHER_CHARACTER:
    case RULE_MAP_BLANK_ROW:
    case RULE_MAP_HASH:
    case RULE_MAP_SPACED_CHARACTER:
        return TOK_CHARACTER;

    case RULE_MAP_CLOSE:
        mode = MODE_DEFAULT;
        return -1;
    case RULE_MAP_ROW:
        set_token_text(text, length, true, 0);
        return text_token(TOK_MAP_LINE);

    case RULE_BLOCK_CLOSE:
        mode = MODE_DEFAULT;
        return -1;
    case RULE_BLOCK_LAST_LINE:
        set_token_text(text, length, true, 2);
        mode = MODE_DEFAULT;
        return text_token(TOK_LUA_LINE);
    case RULE_BLOCK_LINE:
    case RULE_LUA_LINE_TEXT:
        set_token_text(text, length, true, 0);
        return text_token(TOK_LUA_LINE);
    case RULE_LUA_LINE_END:
        mode = MODE_DEFAULT;
        return -1;

    case RULE_ARG_CONTINUED:
    case RULE_MONS_CONTINUED:
    case RULE_ENTRY_CONTINUED:
        append_token_text(text, length, true, 1);
        return -1;
    case RULE_ARG_TEXT:
    case RULE_ARG_CHARACTER:
        append_token_text(text, length, false, 0);
        return -1;
    case RULE_ARG_END:
        mode = MODE_DEFAULT;
        return text_token(TOK_STRING);

    case RULE_MONS_END:
    case RULE_TAGS_END:
    case RULE_ENTRIES_END:
        mode = MODE_DEFAULT;
        return -1;
    case RULE_MONS_NAME:
        append_token_text(text, length, false, 0);
        return text_token(TOK_MONSTER_NAME);
    case RULE_ENTRY_TEXT:
        append_token_text(text, length, false, 0);
        return text_token(TOK_ITEM_INFO);
    case RULE_MONS_COMMA:
    case RULE_ENTRY_COMMA:
        release_token_text();
        return TOK_COMMA;

    case RULE_TAG_WORD:
        set_token_text(text, length, false, 0);
        return text_token(TOK_STRING);

    case RULE_COMMENT:
    case RULE_BLANKS:
    case RULE_LINE_FEED:
    case RULE_CARRIAGE_RETURN:
    case RULE_MAP_LINE_END:
    case RULE_BLOCK_LINE_END:
    case RULE_ARG_CONTINUES:
    case RULE_MONS_CONTINUES:
    case RULE_MONS_BLANKS:
    case RULE_TAGS_CONTINUE:
    case RULE_TAG_BLANKS:
    case RULE_ENTRY_CONTINUES:
    case RULE_ENTRY_BLANKS:
        return -1;
    }
    return -1;
}

int yylex()
{
    if (!input_read)
        read_input();
    for (;;)
    {
        if (pos >= input.size())
        {
            if (!input_ended)
            {
                yywrap();
                input_ended = true;
            }
            return TOK_END;
        }

        scanner_rule rule = RULE_OTHER_CHARACTER;
        rule_match match;
        if (!best_match(rule, match))
        {
            // Only an exclusive mode can leave a character unmatched: it is
            // copied to the output and skipped.
            fputc(input[pos], stdout);
            consume(1);
            continue;
        }
        // The matched text stays in `input` until the next file.
        const char* text = input.data() + pos;
        consume(match.consumed);
        const int token = run_action(rule, text, match.consumed);
        if (token >= 0)
            return token;
    }
}
