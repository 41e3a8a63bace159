// Regular expressions through PCRE, glob matching and the sound hook.
#include "foundation/pattern.h"

#include <cctype>
#include <cstring>
#include <pcre.h>
#include <vector>

#include "foundation/sound.h"
#include "foundation/version.h"

REVISION("$Rev: 10444 $");

// Bounds on the work of one match. A pattern typed by the player (a search, an
// option) may backtrack exponentially; past these limits PCRE gives up and the
// text counts as not matching. PCRE's own match limit starts afresh at every
// start position of an unanchored search, so the whole search also has one
// budget of steps, counted by a callout at every item of the pattern.
static const unsigned long regex_match_limit = 200000;
static const unsigned long regex_recursion_limit = 5000;
static const unsigned long regex_search_budget = 2000000;

// The steps the searches took since they were last taken (the callouts
// counted).
static unsigned long search_steps_taken = 0;

unsigned long take_pattern_search_steps()
{
    const unsigned long steps = search_steps_taken;
    search_steps_taken = 0;
    return steps;
}

namespace
{
struct search_budget
{
    unsigned long steps_left;
};
} // namespace

static int count_search_step(pcre_callout_block* block)
{
    search_budget* budget = static_cast<search_budget*>(block->callout_data);
    if (!budget)
        return 0;
    if (budget->steps_left == 0)
        return PCRE_ERROR_MATCHLIMIT;
    --budget->steps_left;
    return 0;
}

struct compiled_regex
{
    pcre* code = nullptr;
};

compiled_regex* compile_pattern(const char* pattern, bool ignore_case)
{
    const char* error = nullptr;
    int error_offset = 0;
    pcre* code = pcre_compile(pattern, PCRE_AUTO_CALLOUT | (ignore_case ? PCRE_CASELESS : 0),
                              &error, &error_offset, nullptr);
    if (!code)
        return nullptr;
    compiled_regex* regex = new compiled_regex;
    regex->code = code;
    return regex;
}

size_t compiled_pattern_bytes(const compiled_regex* regex)
{
    size_t bytes = 0;
    if (!regex || pcre_fullinfo(regex->code, nullptr, PCRE_INFO_SIZE, &bytes) != 0)
        return 0;
    return bytes;
}

void free_compiled_pattern(compiled_regex* regex)
{
    if (!regex)
        return;
    pcre_free(regex->code);
    delete regex;
}

bool pattern_match(const compiled_regex* regex, const char* text, int length)
{
    if (!regex || !text || length < 0)
        return false;
    search_budget budget = {regex_search_budget};
    pcre_extra limits = {};
    limits.flags =
        PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION | PCRE_EXTRA_CALLOUT_DATA;
    limits.match_limit = regex_match_limit;
    limits.match_limit_recursion = regex_recursion_limit;
    limits.callout_data = &budget;
    // The callout hook is PCRE's one global; it is ours only for this search.
    int (*const previous_callout)(pcre_callout_block*) = pcre_callout;
    pcre_callout = count_search_step;
    int ovector[42];
    const int result = pcre_exec(regex->code, &limits, text, length, 0, 0, ovector, 42);
    pcre_callout = previous_callout;
    search_steps_taken += regex_search_budget - budget.steps_left;
    return result >= 0;
}

compiled_glob* compile_glob_pattern(const char* pattern, bool ignore_case)
{
    compiled_glob* glob = new compiled_glob;
    glob->pattern = std::string("*") + pattern + "*";
    glob->ignore_case = ignore_case;
    return glob;
}

void free_compiled_glob(compiled_glob* glob) { delete glob; }

bool glob_pattern_match(const compiled_glob* glob, const char* text, int)
{
    return glob && wildcard_match(glob->pattern.c_str(), text, glob->ignore_case);
}

namespace
{
// One element of a glob pattern after its escapes are resolved.
struct glob_token
{
    enum kind_type
    {
        LITERAL,
        ANY_ONE,
        ANY_RUN
    } kind;
    unsigned char byte;
};
} // namespace

static unsigned char fold(unsigned char c, bool ignore_case)
{
    return ignore_case ? static_cast<unsigned char>(tolower(c)) : c;
}

bool wildcard_match(const char* pattern, const char* text, bool ignore_case)
{
    std::vector<glob_token> tokens;
    for (const char* p = pattern; *p; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\\' && p[1])
            tokens.push_back(
                {glob_token::LITERAL, fold(static_cast<unsigned char>(*++p), ignore_case)});
        else if (c == '*')
            tokens.push_back({glob_token::ANY_RUN, 0});
        else if (c == '?')
            tokens.push_back({glob_token::ANY_ONE, 0});
        else
            tokens.push_back({glob_token::LITERAL, fold(c, ignore_case)});
    }

    // Matching with backtracking to the last star only: a later star can
    // stand in for any shift an earlier one would make, so this finds a match
    // whenever one exists, in time bounded by pattern length times text length.
    const size_t n = strlen(text);
    size_t ti = 0, pi = 0;
    size_t star = std::string::npos, star_text = 0;
    while (ti < n)
    {
        if (pi < tokens.size() && tokens[pi].kind == glob_token::ANY_RUN)
        {
            star = pi++;
            star_text = ti;
        }
        else if (pi < tokens.size()
                 && (tokens[pi].kind == glob_token::ANY_ONE
                     || tokens[pi].byte == fold(static_cast<unsigned char>(text[ti]), ignore_case)))
        {
            ++pi;
            ++ti;
        }
        else if (star != std::string::npos)
        {
            pi = star + 1;
            ti = ++star_text;
        }
        else
            return false;
    }
    while (pi < tokens.size() && tokens[pi].kind == glob_token::ANY_RUN)
        ++pi;
    return pi == tokens.size();
}

void play_sound(const char* file)
{
    if (!file || !*file)
        return;
    play_wav_async(file);
}
