// String utilities and the English grammar of the game's messages.
#include "foundation/string_utils.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/version.h"

// Helpers that reshape text, read small tags out of it, and build the English of messages.
// Functions taking a std::string& edit the caller's string in place and return it for chaining, or
// return what they removed from it; the rest build a new string. Tag readers consume what they
// match, so calling them one after another on the same text whittles it down to what nobody
// claimed. The grammar part is table and suffix driven, with pluralise and the number words
// calling themselves on ever smaller parts. The only state kept between calls is constant tables.
REVISION("$Rev: 10441 $");

static const char* const trim_set = " \t\n\r";

// strchr would also find the terminator for a NUL byte.
static bool in_set(char c, const char* set) { return c != '\0' && strchr(set, c); }

// The length test must come first: for a text shorter than the ending, s.size() - n would wrap to
// a huge position and compare would throw.
static bool ends_with(const std::string& s, const char* ending)
{
    const size_t n = strlen(ending);
    return s.size() >= n && s.compare(s.size() - n, n, ending) == 0;
}

std::string& lowercase(std::string& s)
{
    // tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char; bytes above 127 can be negative where char is signed.
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string& uppercase(std::string& s)
{
    for (char& c : s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lowercase_string(std::string s) { return lowercase(s); }

std::string uppercase_first(std::string s)
{
    if (!s.empty())
        s[0] = static_cast<char>(toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string& trim_string(std::string& s)
{
    const size_t first = s.find_first_not_of(trim_set);
    if (first == std::string::npos)
    {
        s.clear();
        return s;
    }
    s.erase(0, first);
    return trim_string_right(s);
}

std::string& trim_string_right(std::string& s)
{
    const size_t last = s.find_last_not_of(trim_set);
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

std::string trimmed_string(std::string s) { return trim_string(s); }

std::string replace_all(std::string s, const std::string& find, const std::string& repl)
{
    // An empty `find` matches at every position, so without this return the loop would never end.
    if (find.empty())
        return s;
    for (size_t pos = s.find(find); pos != std::string::npos; pos = s.find(find, pos))
    {
        s.replace(pos, find.size(), repl);
        // Stepping over the inserted text lets a replacement contain the searched text: "a" to
        // "aa" turns "aba" into "aabaa" and stops.
        pos += repl.size();
    }
    return s;
}

std::string replace_all_of(std::string s, const std::string& set, const std::string& repl)
{
    if (set.empty())
        return s;
    for (size_t pos = s.find_first_of(set); pos != std::string::npos;
         pos = s.find_first_of(set, pos))
    {
        s.replace(pos, 1, repl);
        pos += repl.size();
    }
    return s;
}

// "Bob Jr./x" becomes "BobJr_x": the blank and the dot go, the slash turns into '_'. The result
// can be empty, as for "...", and two different names can give the same result.
std::string strip_filename_unsafe_chars(const std::string& s)
{
    // The characters with a meaning to shells and file systems are dropped;
    // whatever else is not a letter, digit, '_' or '-' then becomes '_', so a
    // name can never make a path leave its directory.
    static const char unsafe[] = " .&`\"'|;{}()[]<>*%$#@!~?";
    std::string out;
    for (char c : s)
    {
        if (in_set(c, unsafe))
            continue;
        // Plain ASCII ranges keep the locale out of the decision; each byte of a multi-byte
        // character becomes its own '_'.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                             || (c >= '0' && c <= '9') || c == '_' || c == '-';
        out += allowed ? c : '_';
    }
    return out;
}

std::string make_stringf(const char* format, ...)
{
    char buf[400];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

std::string vformat_whole(const char* format, va_list args)
{
    // A va_list can be walked only once, and the measuring call below uses up `args`; the copy
    // serves the second call, which writes the text.
    va_list again;
    va_copy(again, args);
    const int length = vsnprintf(nullptr, 0, format, args);
    // A negative length reports a formatting failure and gives an empty text, as a length of zero
    // does.
    std::string text(length > 0 ? length : 0, '\0');
    if (length > 0)
        vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return text;
}

std::string number_to_string(unsigned number, bool in_words)
{
    if (in_words)
        return number_in_words(number);
    // The largest 32-bit value, 4294967295, needs ten digits and a terminator, so 16 bytes hold
    // it.
    char buf[16];
    snprintf(buf, sizeof buf, "%u", number);
    return buf;
}

int count_occurrences(const std::string& text, const std::string& sub)
{
    if (sub.empty())
        return 0;
    int count = 0;
    for (size_t pos = text.find(sub); pos != std::string::npos; pos = text.find(sub, pos))
    {
        ++count;
        // Skipping the whole match keeps occurrences from overlapping: "aaa" holds "aa" once, not
        // twice.
        pos += sub.size();
    }
    return count;
}

bool shell_safe(const char* text) { return strpbrk(text, "\\`$*?|><&\n!;") == nullptr; }

int ends_with_any(const std::string& text, const char* const* endings)
{
    if (!endings)
        return 0;
    // List order decides, not length: with "s" before "es", a text ending in "es" gives 1. A null
    // or an empty entry ends the list.
    for (int i = 0; endings[i] && *endings[i]; ++i)
        if (ends_with(text, endings[i]))
            return i + 1;
    return 0;
}

std::vector<std::string> split_string(const std::string& sep, std::string s, bool trim,
                                      bool accept_empty, int nsplits)
{
    std::vector<std::string> pieces;
    // Trimming comes before the empty test, so a piece of blanks alone counts as empty: "a, ,b"
    // split at "," gives "a" and "b", or "a", "" and "b" with accept_empty.
    auto add = [&](std::string piece)
    {
        if (trim && !piece.empty())
            trim_string(piece);
        if (!piece.empty() || accept_empty)
            pieces.push_back(piece);
    };

    // The search moves along the text; nothing is erased from its front, so
    // the split takes time linear in the text's length.
    size_t start = 0;
    if (!sep.empty())
    {
        // A negative nsplits is never counted down and so sets no limit; zero leaves the text in
        // one piece. With 1, "a,b,c" gives "a" and "b,c".
        while (nsplits != 0)
        {
            const size_t pos = s.find(sep, start);
            if (pos == std::string::npos)
                break;
            add(s.substr(start, pos - start));
            start = pos + sep.size();
            if (nsplits > 0)
                --nsplits;
        }
    }
    // A text ending in the separator has no remainder, so "a," gives just "a" even with
    // accept_empty.
    if (start < s.size())
        add(s.substr(start));
    return pieces;
}

std::string strip_tag_prefix(std::string& s, const std::string& prefix)
{
    if (prefix.empty())
        return "";
    size_t pos = s.find(prefix);
    // A match counts only at the start of the text or after white space. For "hd:" in "xhd:3 hd:5"
    // the match at 1 is passed over and the one at 6 taken.
    while (pos != std::string::npos && pos > 0 && !isspace(static_cast<unsigned char>(s[pos - 1])))
        pos = s.find(prefix, pos + 1);
    if (pos == std::string::npos)
        return "";

    const size_t value_start = pos + prefix.size();
    const size_t value_end = s.find(' ', value_start);
    std::string value = s.substr(
        value_start, value_end == std::string::npos ? std::string::npos : value_end - value_start);
    // The blank after the value goes with it, so the neighbours stay one blank apart: taking
    // "name:" from "hd:5 name:rat x" returns "rat" and leaves "hd:5 x".
    s.erase(pos, value_end == std::string::npos ? std::string::npos : value_end + 1 - pos);
    trim_string(s);
    return value;
}

// The tag is removed from `s` even when its value is empty and TAG_UNFOUND comes back. A value
// that does not start with a number reads as 0.
int strip_number_tag(std::string& s, const std::string& prefix)
{
    const std::string value = strip_tag_prefix(s, prefix);
    if (value.empty())
        return TAG_UNFOUND;
    const long n = strtol(value.c_str(), nullptr, 10);
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

bool strip_bool_tag(std::string& s, const std::string& name, bool anywhere)
{
    if (s == name)
    {
        s.clear();
        return true;
    }

    // Here the name need not be a word of its own; the first occurrence is cut out even from
    // inside a longer word.
    if (anywhere)
    {
        const size_t pos = s.find(name);
        if (pos == std::string::npos || name.empty())
            return false;
        s.erase(pos, name.size());
        trim_string(s);
        return true;
    }

    // The tag is looked for between blanks, then at the start, then at the end, so "fog" is not
    // found in "no_fog". In the middle just the leading blank goes with the tag: "a fog b" becomes
    // "a b".
    const std::string blank_name = " " + name;
    size_t pos;
    if ((pos = s.find(blank_name + " ")) != std::string::npos)
        s.erase(pos, blank_name.size());
    else if (s.compare(0, name.size() + 1, name + " ") == 0)
        s.erase(0, name.size() + 1);
    else if ((pos = s.find(blank_name)) != std::string::npos && pos + blank_name.size() == s.size())
        s.erase(pos);
    else
        return false;
    trim_string(s);
    return true;
}

// The plain tag is tried first; when it is found, a "no_" form in the same text stays there.
bool strip_bool_or_no_tag(std::string& s, const std::string& name, bool default_value)
{
    if (strip_bool_tag(s, name))
        return true;
    if (strip_bool_tag(s, "no_" + name))
        return false;
    return default_value;
}

// ---------------------------------------------------------------------------
// Numbers in words.

static const char* const ones_words[] = {"",        "one",     "two",       "three",    "four",
                                         "five",    "six",     "seven",     "eight",    "nine",
                                         "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                         "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
static const char* const tens_words[] = {"",      "",      "twenty",  "thirty", "forty",
                                         "fifty", "sixty", "seventy", "eighty", "ninety"};
static const char* const group_words[] = {"", " thousand", " million", " billion"};

// Takes 0 to 99. Below 20 the words are irregular and come whole from ones_words, which is why the
// first two entries of tens_words are blank. 40 is "forty", 42 "forty-two".
static std::string two_digit_words(unsigned n)
{
    if (n < 20)
        return ones_words[n];
    std::string s = tens_words[n / 10];
    if (n % 10)
        s += std::string("-") + ones_words[n % 10];
    return s;
}

// Works from the last three digits upwards; `level` is the number of digits already taken off, so
// level / 3 picks the group word. 12005 splits into group 5 and above 12: "five" here, "twelve
// thousand" from the call at level 3, joined as "twelve thousand five".
static std::string number_in_words_at(unsigned n, int level)
{
    if (level == 12)
        return number_in_words_at(n, 0) + " trillion";

    const unsigned above = n / 1000;
    const unsigned group = n % 1000;
    // Reached for the number 0 alone, since the recursion goes on only while `above` is not zero.
    if (!above && !group)
        return "zero";

    std::string group_text;
    if (group)
    {
        if (group >= 100)
            group_text = std::string(ones_words[group / 100]) + " hundred";
        if (group % 100)
        {
            if (!group_text.empty())
                group_text += " ";
            group_text += two_digit_words(group % 100);
        }
        group_text += group_words[level / 3];
    }

    if (!above)
        return group_text;
    const std::string above_text = number_in_words_at(above, level + 3);
    // An empty group adds neither words nor a blank: 1000000 is "one million", with nothing for
    // its two groups of zeros.
    return group_text.empty() ? above_text : above_text + " " + group_text;
}

std::string number_in_words(unsigned number) { return number_in_words_at(number, 0); }

std::string possessive_form(const std::string& name)
{
    if (name.empty())
        return name;
    return name + (name.back() == 's' ? "'" : "'s");
}

std::string fix_possessives(const std::string& text)
{
    if (text.empty())
        return text;
    return replace_all(text, "s's", "s'");
}

std::string article_a(const std::string& name, bool lower_case)
{
    if (name.empty())
        return name;
    // "one-" is spoken with a consonant, so "one-eyed" takes "a". This exception matches lower
    // case only.
    const bool vowel = in_set(name[0], "AEIOUaeiou") && name.compare(0, 4, "one-") != 0;
    if (vowel)
        return (lower_case ? "an " : "An ") + name;
    return (lower_case ? "a " : "A ") + name;
}

std::string apply_description(name_detail_level desc, const std::string& name, int quantity,
                              bool in_words)
{
    switch (desc)
    {
    case DESC_CAP_THE:
        return "The " + name;
    case DESC_NOCAP_THE:
        return "the " + name;
    case DESC_CAP_A:
    case DESC_NOCAP_A:
        // Quantities below 2 take the article. Above that the name is used as given, not
        // pluralised here, so the caller passes the plural: 3 and "rats" give "3 rats".
        if (quantity < 2)
            return article_a(name, desc == DESC_NOCAP_A);
        return number_to_string(quantity, in_words) + " " + name;
    case DESC_CAP_YOUR:
        return "Your " + name;
    case DESC_NOCAP_YOUR:
        return "your " + name;
    // Levels without wording of their own, DESC_PLAIN among them, give the bare name.
    default:
        return name;
    }
}

name_detail_level description_type_by_name(const char* desc)
{
    if (!desc)
        return DESC_PLAIN;
    static const struct
    {
        const char* word;
        name_detail_level level;
    } words[] = {{"The", DESC_CAP_THE},   {"the", DESC_NOCAP_THE},        {"A", DESC_CAP_A},
                 {"a", DESC_NOCAP_A},     {"Your", DESC_CAP_YOUR},        {"your", DESC_NOCAP_YOUR},
                 {"its", DESC_NOCAP_ITS}, {"worn", DESC_INVENTORY_EQUIP}, {"inv", DESC_INVENTORY},
                 {"none", DESC_EMPTY}};
    for (const auto& w : words)
        if (!strcmp(desc, w.word))
            return w.level;
    return DESC_PLAIN;
}

// ---------------------------------------------------------------------------
// Plurals.

const char* const standard_plural_qualifiers[] = {" of ", " labeled ", ""};

static std::string drop(const std::string& s, size_t n) { return s.substr(0, s.size() - n); }

// The suffix rules run from top to bottom and the first match wins, so special endings must stay
// above the general ones they contain.
std::string pluralise(const std::string& name, const char* const* qualifiers,
                      const char* const* no_qualifier_suffixes)
{
    // Qualifiers are tried in list order, not by place in the name. "scroll labeled X of Y" is cut
    // at " of " first; the call on "scroll labeled X" then cuts at " labeled ", giving "scrolls
    // labeled X of Y". Each head is shorter than its name, so the recursion ends.
    for (int i = 0; qualifiers && qualifiers[i] && *qualifiers[i]; ++i)
    {
        const size_t pos = name.find(qualifiers[i]);
        if (pos != std::string::npos && !ends_with_any(name, no_qualifier_suffixes))
            return pluralise(name.substr(0, pos)) + name.substr(pos);
    }

    // "rat (dead)" becomes "rats (dead)"; the last " (" marks the tail.
    if (ends_with(name, ")"))
    {
        const size_t pos = name.rfind(" (");
        if (pos != std::string::npos)
            return pluralise(name.substr(0, pos)) + name.substr(pos);
    }

    if (ends_with(name, "us"))
        return drop(name, 2) + "i";
    if (ends_with(name, "larva") || ends_with(name, "amoeba") || ends_with(name, "antenna"))
        return name + "e";
    // Must precede the "x" rule below, which would add "es": "vortex" gives "vortices", while
    // "fox" gives "foxes".
    if (ends_with(name, "ex"))
        return drop(name, 2) + "ices";
    if (ends_with(name, "cyclops"))
        return drop(name, 1) + "es";
    if (ends_with(name, "y"))
    {
        // Also keeps the look at the letter before the "y" inside the string.
        if (name.size() == 1)
            return "ys";
        const char before = name[name.size() - 2];
        if (before == 'i')
            return drop(name, 1) + "es";
        if (in_set(before, "aeouAEIOU"))
            return name + "s";
        return drop(name, 1) + "ies";
    }
    if (ends_with(name, "fe"))
        return drop(name, 2) + "ves";
    // "staff" gives "staves"; other names in "ff" are kept out of the "f" rule below and take a
    // plain "s", as in "cliffs".
    if (ends_with(name, "staff"))
        return drop(name, 2) + "ves";
    if (ends_with(name, "f") && !ends_with(name, "ff"))
        return drop(name, 1) + "ves";
    if (ends_with(name, "mage"))
        return drop(name, 1) + "i";
    // Names that are their own plural; "fish" has to be caught before the "sh" rule adds "es".
    if (ends_with(name, "sheep") || ends_with(name, "manes") || ends_with(name, "fish")
        || ends_with(name, "folk"))
    {
        return name;
    }
    if (ends_with(name, "ch") || ends_with(name, "sh") || ends_with(name, "x"))
        return name + "es";
    if (ends_with(name, "um"))
        return drop(name, 2) + "a";
    if (ends_with(name, "efreet"))
        return name + "i";
    if (name == "foot")
        return "feet";
    return name + "s";
}

bool leading_int(const std::string& text, int& value)
{
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    // strtol leaves `end` at the start when it found no digits. Text behind the number is ignored,
    // so "12abc" gives 12.
    if (end == text.c_str())
        return false;
    // strtol itself stops at the limits of long, so a number too big even for that still ends up
    // at the nearest int limit here.
    if (number > INT_MAX)
        number = INT_MAX;
    else if (number < INT_MIN)
        number = INT_MIN;
    value = static_cast<int>(number);
    return true;
}
