// String utilities: case, trimming, replacing, splitting, tag words, counting
// and the grammar of names, each checked against its listed outputs.
#include <climits>
#include <cstdarg>
#include <string>
#include <vector>

#include <chrono>
#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "allocation_count.h"

using strings = std::vector<std::string>;

// The bytes above ASCII stay as they are whichever case is asked for, so text in another encoding
// is not damaged.
TEST(CaseAndTrim, ChangeOnlyAsciiAndTheTrimSet)
{
    // The space behind \xC9 is needed: a hex escape takes in as many hex digits as follow, so a
    // "C" or "a" right after it would become part of the number.
    std::string s = "MiXed \xC9 Case";
    EXPECT_EQ(lowercase(s), "mixed \xC9 case");
    // lowercase changes its argument as well as returning it, so the uppercase call below starts
    // from the lower-case text.
    EXPECT_EQ(s, "mixed \xC9 case");
    EXPECT_EQ(uppercase(s), "MIXED \xC9 CASE");
    EXPECT_EQ(lowercase_string("ABC"), "abc");
    EXPECT_EQ(uppercase_first("orc"), "Orc");
    EXPECT_EQ(uppercase_first(""), "");

    // The column for the right trim keeps leading white space: "\t a b \r\n" loses only its last
    // three characters there, while the full trim also takes the tab and space in front.
    const struct
    {
        const char* in;
        const char* both;
        const char* right;
    } cases[] = {
        {" \t\n\r", "", ""},
        {" \t \t", "", ""},
        {"", "", ""},
        {"\t a b \r\n", "a b", "\t a b"},
        {"\va\v", "\va\v", "\va\v"}, // vertical tab is not in the trim set
    };
    for (const auto& c : cases)
    {
        // Two copies, so that neither trim is handed text the other has already shortened.
        std::string both = c.in, right = c.in;
        EXPECT_EQ(trim_string(both), c.both) << '"' << c.in << '"';
        EXPECT_EQ(trim_string_right(right), c.right) << '"' << c.in << '"';
        EXPECT_EQ(trimmed_string(c.in), c.both);
    }
}

// The search goes on behind the text just put in, so a replacement that contains the pattern
// cannot be matched again. In "aaa" each "a" becomes "aa", which gives six letters and then ends.
TEST(Replace, ResumesBehindTheReplacement)
{
    EXPECT_EQ(replace_all("a.b.c", ".", ".."), "a..b..c");
    EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");
    // An empty pattern matches nowhere and leaves the text as it was.
    EXPECT_EQ(replace_all("xyz", "", "q"), "xyz");
    // Here the second argument is a set of characters, not a word: '-' and '_' are each exchanged
    // for the whole of "<>".
    EXPECT_EQ(replace_all_of("a-b_c", "-_", "<>"), "a<>b<>c");
    EXPECT_EQ(replace_all_of("--", "-", "-"), "--");
}

TEST(StripFilenameUnsafeChars, RemovesTheTwentyFourCharacters)
{
    // All twenty-four characters in one text; they vanish without leaving an underscore.
    EXPECT_EQ(strip_filename_unsafe_chars(" .&`\"'|;{}()[]<>*%$#@!~?"), "");
    EXPECT_EQ(strip_filename_unsafe_chars("Dr. Bob's (1st) hero!"), "DrBobs1sthero");
    // Every other byte outside letters, digits, '_' and '-' becomes '_'.
    EXPECT_EQ(strip_filename_unsafe_chars("a/b\\c_d-e"), "a_b_c_d-e");
    // The dots are dropped and each of the three slashes becomes '_', so "../../etc/x" keeps two
    // underscores in front and one before the x.
    EXPECT_EQ(strip_filename_unsafe_chars("../../etc/x"), "__etc_x");
    // The length is given because the literal holds a zero byte; without it the string would end
    // before that byte. The control byte, the byte above ASCII and the zero each become one '_'.
    EXPECT_EQ(strip_filename_unsafe_chars(std::string("n\x01\xE9\0z", 5)), "n___z");
}

// Longer results are cut without an error: of the 500 characters below, the first 399 come back.
TEST(MakeStringf, CutsAt399Characters)
{
    EXPECT_EQ(make_stringf("%d-%s", 42, "x"), "42-x");
    const std::string long_text(500, 'q');
    EXPECT_EQ(make_stringf("%s", long_text.c_str()), long_text.substr(0, 399));
}

// Turns a call with variable arguments into the va_list that vformat_whole takes. The text is kept
// in a local so that va_end runs before the return, in the same function as va_start.
static std::string whole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat_whole(format, args);
    va_end(args);
    return text;
}

// The first text comes to 5001 characters, far beyond the 399 at which make_stringf stops, and its
// last character must still be there.
TEST(VformatWhole, KeepsTextsOfAnyLength)
{
    const std::string long_text(5000, 'q');
    EXPECT_EQ(whole("%s!", long_text.c_str()), long_text + "!");
    EXPECT_EQ(whole("%s", ""), "");
    EXPECT_EQ(whole("%d%%", 7), "7%");
}

// Counting resumes behind each match. "aaaa" holds "aa" at three overlapping places, but only
// those at 0 and 2 count; in "aaa" the last letter is left over. An empty pattern counts as 0.
TEST(Counting, NonOverlappingOccurrences)
{
    EXPECT_EQ(count_occurrences("aaaa", "aa"), 2);
    EXPECT_EQ(count_occurrences("aaa", "aa"), 1);
    EXPECT_EQ(count_occurrences("abc", "x"), 0);
    EXPECT_EQ(count_occurrences("abc", ""), 0);
}

TEST(ShellSafe, RefusesEachOfTheTwelveCharacters)
{
    EXPECT_TRUE(shell_safe("plain name-1_x.txt"));
    // Each character is tried between two harmless letters, so it has to be found inside the text
    // and not just at an end.
    for (const char* c : {"\\", "`", "$", "*", "?", "|", ">", "<", "&", "\n", "!", ";"})
        EXPECT_FALSE(shell_safe((std::string("a") + c + "b").c_str())) << c;
}

TEST(EndsWithAny, GivesTheOneBasedPosition)
{
    // The empty string closes the list, since the function gets no length. Positions start at 1,
    // which leaves 0 to mean that no ending fits; a null list gives 0 too.
    const char* const endings[] = {"ing", "ed", ""};
    EXPECT_EQ(ends_with_any("healing", endings), 1);
    EXPECT_EQ(ends_with_any("labeled", endings), 2);
    EXPECT_EQ(ends_with_any("labels", endings), 0);
    EXPECT_EQ(ends_with_any("healing", nullptr), 0);
}

TEST(SplitString, PiecesTrimEmptyAndLimit)
{
    // A limit of -1 cuts everywhere, 0 nowhere, and 1 makes one cut and leaves "b,,c" whole. With
    // empty pieces accepted, a piece between two separators is kept but nothing is added behind a
    // final one: "a,," gives "a" and "", and "a,b," gives just two pieces. Trimming comes before
    // the test for emptiness, so the blank in front of " , a" is dropped.
    const struct
    {
        const char* text;
        bool trim;
        bool accept_empty;
        int nsplits;
        strings pieces;
    } cases[] = {
        {"a, b,,c", true, false, -1, {"a", "b", "c"}},
        {"a, b,,c", true, true, -1, {"a", "b", "", "c"}},
        {"a, b,,c", true, false, 1, {"a", "b,,c"}},
        {"a, b,,c", false, false, -1, {"a", " b", "c"}},
        {"", true, true, -1, {}},
        {"a,b,", true, true, -1, {"a", "b"}},
        {" , a", true, false, -1, {"a"}},
        {",a", false, true, -1, {"", "a"}},
        {"a,,", false, true, -1, {"a", ""}},
        {"a,b,c", false, false, 0, {"a,b,c"}},
        {"a,b,c", false, false, 2, {"a", "b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_string(",", c.text, c.trim, c.accept_empty, c.nsplits), c.pieces)
            << '"' << c.text << "\" " << c.accept_empty << " " << c.nsplits;
    // Without a separator there is nothing to cut at, and the whole text is the one piece.
    EXPECT_EQ(split_string("", "a,b"), strings{"a,b"});
    // The parentheses around the list keep the preprocessor from taking its comma as the start of
    // another macro argument.
    EXPECT_EQ(split_string("::", "a::b"), (strings{"a", "b"}));
}

TEST(SplitString, TimeGrowsWithTheTextOnly)
{
    // 400,000 lines: cutting each piece off the front would copy the rest
    // of the text every time.
    // The work is told by what the split allocates: the pieces and the
    // vector that holds them (a string's record for every three bytes of
    // text), well under 32 times the text, where copying the rest of the
    // text for each piece would allocate some 100,000 times it.
    std::string text;
    // Each round adds six bytes and two pieces, "line" and an empty one. That makes 1,200,000
    // bytes, so the limit checked below is 38,400,000 allocated bytes.
    for (int i = 0; i < 200000; ++i)
        text += "line\n\n";
    strings pieces;
    size_t allocated = 0;
    {
        // The counter starts after the text has been built, so the text's own growth is not
        // charged to the split.
        const allocation_count count;
        pieces = split_string("\n", text, false, true);
        allocated = count.bytes();
    }
    EXPECT_LT(allocated, 32 * text.size()) << allocated << " bytes for a text of " << text.size();
    // The size has to be right before piece 399999 is looked at, hence an ASSERT, which leaves the
    // test on failure.
    ASSERT_EQ(pieces.size(), 400000u);
    EXPECT_EQ(pieces[0], "line");
    EXPECT_EQ(pieces[399999], "");
}

TEST(StripTagPrefix, TakesTheValueOfAWordPrefix)
{
    // The tag must begin a word, and a tab starts one as well as a space. Removing it also removes
    // one neighbouring blank, so "heavy weight:3 item" becomes "heavy item". A match inside a word
    // is passed over and the search goes on, as in "overweight:1 weight:2". An empty value comes
    // back both for "weight:" and for a text without the tag; only the remaining text tells them
    // apart.
    const struct
    {
        const char* text;
        const char* value;
        const char* rest;
    } cases[] = {
        {"heavy weight:3 item", "3", "heavy item"},
        {"overweight:3", "", "overweight:3"},
        {"overweight:1 weight:2", "2", "overweight:1"},
        {"weight:", "", ""},
        {"a\tweight:9", "9", "a"},
        {"nothing here", "", "nothing here"},
    };
    for (const auto& c : cases)
    {
        std::string s = c.text;
        EXPECT_EQ(strip_tag_prefix(s, "weight:"), c.value) << c.text;
        EXPECT_EQ(s, c.rest) << c.text;
    }
}

TEST(StripNumberTag, MissingAndNonNumericValues)
{
    // A tag with nothing behind it counts as missing, whereas one followed by letters gives 0. A
    // number too large for an int is held at INT_MAX.
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"depth:12 x", 12},      {"depth:-4", -4},
        {"depth:+7", 7},         {"depth:abc", 0},
        {"depth:", TAG_UNFOUND}, {"nodepth:3", TAG_UNFOUND},
        {"x", TAG_UNFOUND},      {"depth:99999999999", INT_MAX},
    };
    for (const auto& c : cases)
    {
        std::string s = c.text;
        EXPECT_EQ(strip_number_tag(s, "depth:"), c.value) << c.text;
    }
    EXPECT_EQ(TAG_UNFOUND, -20404);
}

TEST(StripBoolTag, WholeWordsOnly)
{
    // When the word goes, one blank goes with it, so "a x b" closes up to "a b". A text without
    // the word on its own is left untouched.
    const struct
    {
        const char* text;
        bool found;
        const char* rest;
    } cases[] = {
        {"a x b", true, "a b"},  {"x b", true, "b"}, {"a x", true, "a"},
        {"ax b", false, "ax b"}, {"x", true, ""},    {"a xb", false, "a xb"},
    };
    for (const auto& c : cases)
    {
        std::string s = c.text;
        EXPECT_EQ(strip_bool_tag(s, "x"), c.found) << c.text;
        EXPECT_EQ(s, c.rest) << c.text;
    }

    // The third argument drops the whole-word rule, and the letter is cut out of the middle.
    std::string anywhere = "abxcd";
    EXPECT_TRUE(strip_bool_tag(anywhere, "x", true));
    EXPECT_EQ(anywhere, "abcd");
}

TEST(StripBoolOrNoTag, TagNoTagOrDefault)
{
    // A "no_" tag found in the text outweighs the default of true, and is removed like the plain
    // tag.
    std::string s = "no_x";
    EXPECT_FALSE(strip_bool_or_no_tag(s, "x", true));
    EXPECT_EQ(s, "");
    s = "a x";
    EXPECT_TRUE(strip_bool_or_no_tag(s, "x", false));
    // Neither form is present, so the two calls differ only in the default they give back.
    s = "other";
    EXPECT_TRUE(strip_bool_or_no_tag(s, "x", true));
    EXPECT_FALSE(strip_bool_or_no_tag(s, "x", false));
}

TEST(NumberInWords, GroupsWithoutAnd)
{
    // A group of three digits that is zero is not spoken: 1000001 goes from "one million" straight
    // to "one". The last two values lie above INT_MAX and would turn out wrong if the number
    // passed through a signed int.
    const struct
    {
        unsigned n;
        const char* words;
    } cases[] = {
        {0, "zero"},
        {7, "seven"},
        {19, "nineteen"},
        {40, "forty"},
        {42, "forty-two"},
        {100, "one hundred"},
        {115, "one hundred fifteen"},
        {1005, "one thousand five"},
        {20000, "twenty thousand"},
        {1000000, "one million"},
        {1000001, "one million one"},
        {3000000000u, "three billion"},
        {UINT_MAX, "four billion two hundred ninety-four million nine hundred sixty-seven "
                   "thousand two hundred ninety-five"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number_in_words(c.n), c.words) << c.n;
    EXPECT_EQ(number_to_string(12, false), "12");
    EXPECT_EQ(number_to_string(12, true), "twelve");
    EXPECT_EQ(number_to_string(UINT_MAX, false), "4294967295");
}

TEST(ArticleA, VowelsAndOneWords)
{
    // The article goes by the first letter, so "unicorn" takes "an". The exception for "one" is
    // matched in lower case only, and an empty name gets no article at all.
    const struct
    {
        const char* name;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"orc", "an orc", "An orc"},
        {"one-eyed rat", "a one-eyed rat", "A one-eyed rat"},
        {"One-eyed rat", "an One-eyed rat", "An One-eyed rat"},
        {"unicorn", "an unicorn", "An unicorn"},
        {"Ogre", "an Ogre", "An Ogre"},
        {"rat", "a rat", "A rat"},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(article_a(c.name), c.lower);
        EXPECT_EQ(article_a(c.name, false), c.upper);
    }
}

TEST(ApplyDescription, PrefixOfEachLevel)
{
    // For the two A levels a quantity above 1 takes the place of the article, as a figure or in
    // words; 0 still gives "an". The name itself is never made plural here, and the plain level
    // ignores the quantity.
    const struct
    {
        name_detail_level level;
        int quantity;
        bool in_words;
        const char* result;
    } cases[] = {
        {DESC_CAP_THE, 1, false, "The orc"},   {DESC_NOCAP_THE, 1, false, "the orc"},
        {DESC_CAP_A, 1, false, "An orc"},      {DESC_NOCAP_A, 0, false, "an orc"},
        {DESC_CAP_A, 3, false, "3 orc"},       {DESC_NOCAP_A, 3, true, "three orc"},
        {DESC_CAP_YOUR, 1, false, "Your orc"}, {DESC_NOCAP_YOUR, 1, false, "your orc"},
        {DESC_PLAIN, 5, false, "orc"},         {DESC_NOCAP_ITS, 1, false, "orc"},
        {DESC_EMPTY, 1, false, "orc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply_description(c.level, "orc", c.quantity, c.in_words), c.result)
            << c.level << " " << c.quantity;
}

TEST(DescriptionTypeByName, ExactWords)
{
    // Case matters, so "THE" is not "The". Unknown words and a null pointer both fall back to
    // DESC_PLAIN.
    const struct
    {
        const char* word;
        name_detail_level level;
    } cases[] = {
        {"The", DESC_CAP_THE},   {"the", DESC_NOCAP_THE},
        {"A", DESC_CAP_A},       {"a", DESC_NOCAP_A},
        {"Your", DESC_CAP_YOUR}, {"your", DESC_NOCAP_YOUR},
        {"its", DESC_NOCAP_ITS}, {"worn", DESC_INVENTORY_EQUIP},
        {"inv", DESC_INVENTORY}, {"none", DESC_EMPTY},
        {"THE", DESC_PLAIN},     {"plain", DESC_PLAIN},
        {nullptr, DESC_PLAIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(description_type_by_name(c.word), c.level) << (c.word ? c.word : "(none)");
}

TEST(Pluralise, EndingRulesAndQualifiers)
{
    // Special endings go before the general ones: "staff" becomes "staves" while "cuff" just gains
    // an s, and "foot" changes only as a whole name, not in "bigfoot". With a qualifier only the
    // part in front is made plural. "bag of mage (x)" shows both kinds together: the bracket and
    // the " of " part are set aside, so "mage" stays as it is.
    const struct
    {
        const char* name;
        const char* plural;
    } cases[] = {
        {"fungus", "fungi"},
        {"larva", "larvae"},
        {"vortex", "vortices"},
        {"cyclops", "cyclopes"},
        {"knife", "knives"},
        {"staff", "staves"},
        {"dwarf", "dwarves"},
        {"cuff", "cuffs"},
        {"key", "keys"},
        {"fly", "flies"},
        {"y", "ys"},
        {"skiy", "skies"},
        {"GUY", "GUYs"},
        {"BIY", "BIYs"},
        {"mage", "magi"},
        {"sheep", "sheep"},
        {"manes", "manes"},
        {"goldfish", "goldfish"},
        {"torch", "torches"},
        {"box", "boxes"},
        {"ush", "ushes"},
        {"ovum", "ova"},
        {"efreet", "efreeti"},
        {"foot", "feet"},
        {"bigfoot", "bigfoots"},
        {"orc", "orcs"},
        {"potion of healing", "potions of healing"},
        {"potion of healing (worn)", "potions of healing (worn)"},
        {"scroll labeled FOO OF BAR", "scrolls labeled FOO OF BAR"},
        {"ring (left hand)", "rings (left hand)"},
        {"bag of mage (x)", "bags of mage (x)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pluralise(c.name), c.plural) << c.name;
}

TEST(Pluralise, OwnQualifiersAndBlockingEndings)
{
    // The empty string ends this list as well. The split at " leading " leaves "staircase" to take
    // the s.
    const char* const place_qualifiers[] = {" leading ", " back to ", " to ", " of ", " in ", ""};
    EXPECT_EQ(pluralise("staircase leading down", place_qualifiers), "staircases leading down");
    EXPECT_EQ(pluralise("gate to the abyss", place_qualifiers), "gates to the abyss");

    // A blocking ending stops the qualifier split; the ending rules then act
    // on the whole name.
    const char* const blocking[] = {"healing", ""};
    // Without the blocking list the same name gives "potions of healing", as in the table of the
    // test before.
    EXPECT_EQ(pluralise("potion of healing", standard_plural_qualifiers, blocking),
              "potion of healings");
}
