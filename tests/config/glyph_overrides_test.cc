// The glyph and feature display overrides: symbols read from option text,
// character-set glyphs, monster glyphs and feature overrides.
#include "config/glyph_overrides.h"

#include <gtest/gtest.h>

#include "config/menu_sort_rule.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/state.h"
#include "monsters/species.h"
#include "world/feature_glyphs.h"
#include "world/feature_names.h"
#include "world/terrain.h"

namespace
{
// Builds the monster table and gives each test an empty list of start-up errors, so a test can
// compare the whole list; the errors held before are put back afterwards.
class GlyphOverrides : public testing::Test
{
protected:
    void SetUp() override
    {
        init_monster_table();
        saved_errors = yorel_state.startup_errors;
        yorel_state.startup_errors.clear();
    }
    void TearDown() override { yorel_state.startup_errors = saved_errors; }

    // The species drawn with the character, in type order.
    static std::vector<int> types_drawn_with(char glyph)
    {
        std::vector<int> types;
        for (int type = 0; type < NUM_MONSTERS; ++type)
        {
            const monster_species_def* row = species_row(type);
            if (row && row->type != MONS_PROGRAM_BUG && row->glyph == glyph)
                types.push_back(type);
        }
        return types;
    }

    std::vector<std::string> saved_errors;
};
} // namespace

TEST(ReadSymbol, CharactersAndNumbers)
{
    // read_symbol shortens the string it is given: a leading backslash goes, and so does an "x"
    // that starts a hexadecimal number. "\x41" loses both and reads as 4*16+1 = 65, while "65" is
    // decimal and stays whole. A lone "x" is the letter itself, but "xzz" is a number without
    // digits and gives 0. Numbers too large stop at 2147483647, and the byte e9 is 233-256 = -23.
    const struct
    {
        const char* text;
        int symbol;
        const char* left; // the text afterwards
    } cases[] = {
        {"", 0, ""},
        {"#", '#', "#"},
        {"\\x41", 65, "41"},
        {"x41", 65, "41"},
        {"65", 65, "65"},
        {"\\\\", '\\', "\\"},
        {"x", 'x', "x"},
        {"\\x", 'x', "x"},
        {"\\", '\\', "\\"},
        {"12abc", 12, "12abc"},
        {"abc", 0, "abc"},
        {"xzz", 0, "zz"},
        {"\xe9", -23, "\xe9"}, // one byte, read as a signed character
        {"99999999999", 2147483647, "99999999999"},
        {"xffffffffff", 2147483647, "ffffffffff"},
        {"-5", -5, "-5"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.text;
        EXPECT_EQ(read_symbol(text), c.symbol) << c.text;
        EXPECT_EQ(text, c.left) << c.text;
    }
}

TEST(GlyphKindNames, ThirtyTwoNamesAndNoMore)
{
    EXPECT_EQ(dchar_by_name("wall"), 0);
    EXPECT_EQ(dchar_by_name("floor"), 2);
    EXPECT_EQ(dchar_by_name("item_amulet"), 30);
    EXPECT_EQ(dchar_by_name("cloud"), 31);
    // 47 is the answer for a word that is not a known name, compared with case. CsetSymbols below
    // uses the same number as a kind that is out of range and stores nothing.
    EXPECT_EQ(dchar_by_name("tree"), 47);
    EXPECT_EQ(dchar_by_name("Wall"), 47);
    EXPECT_EQ(dchar_by_name(""), 47);
}

TEST(CsetSymbols, OneSetOrAllFour)
{
    option_set opts;
    // Three items are stored: "#" for kind 0, x2e = 2*16+14 = 46 for kind 2 and the apostrophe,
    // with its spaces trimmed, for kind 4. "wall:" and "wall" have no symbol and leave the earlier
    // "#"; lava is not a glyph kind here and "cloud:1:2" has a part too many.
    set_cset_symbols(opts, 1, "wall:#, floor:x2e, wall:, wall, lava:~, door_open : ' , cloud:1:2");
    for (int set = 0; set < NUM_CSET; ++set)
        for (int kind = 0; kind < NUM_DCHAR_TYPES; ++kind)
        {
            int expected = 0;
            if (set == 1 && kind == 0)
                expected = '#';
            else if (set == 1 && kind == 2)
                expected = 46;
            else if (set == 1 && kind == 4)
                expected = '\'';
            EXPECT_EQ(opts.cset_override[set][kind], expected) << set << " " << kind;
        }

    set_cset_symbols(opts, ALL_CSETS, "cloud:x2a");
    for (int set = 0; set < NUM_CSET; ++set)
        EXPECT_EQ(opts.cset_override[set][31], '*') << set;
    EXPECT_EQ(opts.cset_override[1][0], '#'); // earlier entries stay

    clear_cset_overrides(opts);
    for (int set = 0; set < NUM_CSET; ++set)
        for (int kind = 0; kind < NUM_DCHAR_TYPES; ++kind)
            EXPECT_EQ(opts.cset_override[set][kind], 0);
    // Out-of-range numbers store nothing.
    set_cset_override(opts, 4, 0, '#');
    set_cset_override(opts, 0, 47, '#');
    set_cset_symbols(opts, 5, "wall:#");
    set_cset_symbols(opts, -1, "wall:#");
    for (int set = 0; set < NUM_CSET; ++set)
        EXPECT_EQ(opts.cset_override[set][0], 0);
}

TEST(MonGlyphSpec, ColoursGlyphsAndTheLastWordWins)
{
    // Colours and glyphs may stand in either order and each keeps its last word: "red blue a b"
    // ends as colour 1 and glyph 'b'. "_" stands for a blank, which could not be written as a word
    // of its own. Zero means not given, for the glyph and the colour alike.
    const struct
    {
        const char* spec;
        int glyph;
        int colour;
    } cases[] = {
        {"red", 0, 4},
        {"lightgreen o", 'o', 10},
        {"o lightgreen", 'o', 10},
        {"12", 12, 0}, // numbers are not colours here
        {"_", ' ', 0},
        {"x41 blue", 65, 1},
        {"red blue a b", 'b', 1},
        {"fire", 0, 32},
        {"", 0, 0},
        {"   ", 0, 0},
    };
    for (const auto& c : cases)
    {
        const mon_glyph_entry e = parse_mon_glyph_spec(c.spec);
        // The spec does not say which species it is for, so the entry carries the program-bug type
        // until a species is put in.
        EXPECT_EQ(e.type, MONS_PROGRAM_BUG) << c.spec;
        EXPECT_EQ(e.glyph, c.glyph) << c.spec;
        EXPECT_EQ(e.colour, c.colour) << c.spec;
    }
}

TEST_F(GlyphOverrides, MonGlyphByCharacterNameGlyphOrColour)
{
    option_set opts;
    // One character: every species drawn with it, glyphs kept.
    add_mon_glyph_override(opts, "D: red");
    const std::vector<int> dragons = types_drawn_with('D');
    // Without this check, a table with no such species would let the loop below pass without
    // comparing anything.
    ASSERT_FALSE(dragons.empty());
    ASSERT_EQ(opts.mon_glyph_overrides.size(), dragons.size());
    for (size_t i = 0; i < dragons.size(); ++i)
    {
        EXPECT_EQ(opts.mon_glyph_overrides[i].type, dragons[i]);
        EXPECT_EQ(opts.mon_glyph_overrides[i].glyph, 0);
        EXPECT_EQ(opts.mon_glyph_overrides[i].colour, 4);
    }

    // A name: exactly that species, with case.
    opts.mon_glyph_overrides.clear();
    add_mon_glyph_override(opts, "goblin: _");
    add_mon_glyph_override(opts, "orc: lightgreen o");
    // Entries are added, not merged: this second line for the orc makes a third entry and leaves
    // the one before it as it was.
    add_mon_glyph_override(opts, "orc: 12");
    ASSERT_EQ(opts.mon_glyph_overrides.size(), 3u);
    EXPECT_EQ(opts.mon_glyph_overrides[0].type, MONS_GOBLIN);
    EXPECT_EQ(opts.mon_glyph_overrides[0].glyph, ' ');
    EXPECT_EQ(opts.mon_glyph_overrides[0].colour, 0);
    EXPECT_EQ(opts.mon_glyph_overrides[1].type, MONS_ORC);
    EXPECT_EQ(opts.mon_glyph_overrides[1].glyph, 'o');
    EXPECT_EQ(opts.mon_glyph_overrides[1].colour, 10);
    EXPECT_EQ(opts.mon_glyph_overrides[2].glyph, 12);
    EXPECT_EQ(opts.mon_glyph_overrides[2].colour, 0);
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    // Dropped before the monster is looked for: no spec, or a spec that sets
    // nothing; too many parts.
    opts.mon_glyph_overrides.clear();
    // "xyz:" gives no error although no such monster exists, since its empty spec drops it first.
    // "goblin: x0" reads as glyph 0 with no colour, which is the same as setting nothing.
    for (const char* item : {"goblin:", "xyz:", ":red", "goblin", "goblin: x0", "goblin:red:o"})
        add_mon_glyph_override(opts, item);
    EXPECT_TRUE(opts.mon_glyph_overrides.empty());
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    // Names are compared with case, and a word that is nothing is reported.
    add_mon_glyph_override(opts, "xyz: red");
    add_mon_glyph_override(opts, "Goblin: red");
    EXPECT_TRUE(opts.mon_glyph_overrides.empty());
    EXPECT_EQ(
        yorel_state.startup_errors,
        (std::vector<std::string>{"Unknown monster: \"xyz\"", "Unknown monster: \"Goblin\""}));
}

TEST_F(GlyphOverrides, MonsterWordWithTheBlankGlyph)
{
    // "_" looks for the species drawn with a blank; the program-bug row never
    // counts.
    option_set opts;
    mon_glyph_entry record = parse_mon_glyph_spec("red");
    monster_from_option_name(opts, "_", record);
    const std::vector<int> blanks = types_drawn_with(' ');
    EXPECT_EQ(opts.mon_glyph_overrides.size(), blanks.size());
    // An error is reported exactly when no species is drawn with a blank, so the test holds
    // whether or not the table has one.
    EXPECT_EQ(yorel_state.startup_errors.empty(), !blanks.empty());
    for (const mon_glyph_entry& e : opts.mon_glyph_overrides)
        EXPECT_NE(e.type, MONS_PROGRAM_BUG);
}

TEST(FeatureOverride, FieldsPaddingAndBraces)
{
    option_set opts;
    // The fields go by position: "~" is the symbol, the empty second field leaves the magic symbol
    // 0, red is the third, and the four fields not written stay 0.
    add_feature_override(opts, "lava { ~,,red }");
    ASSERT_EQ(opts.feature_overrides.size(), 1u);
    const feature_override& f = opts.feature_overrides[0];
    EXPECT_EQ(f.feature, DNGN_LAVA);
    EXPECT_EQ(f.unused, 0);
    EXPECT_EQ(f.symbol, '~');
    EXPECT_EQ(f.magic_symbol, 0);
    EXPECT_EQ(f.colour, 4);
    EXPECT_EQ(f.map_colour, 0);
    EXPECT_EQ(f.seen_colour, 0);
    EXPECT_EQ(f.em_colour, 0);
    EXPECT_EQ(f.seen_em_colour, 0);

    // All seven fields, numbers as colours.
    opts.feature_overrides.clear();
    // A number in a colour field is a colour, unlike in a monster spec, where "12" is a glyph. The
    // first two fields are symbols, so x41 is 65.
    add_feature_override(opts, "lava {x41, 66, 1, 2, 3, fire, lightgrey}");
    ASSERT_EQ(opts.feature_overrides.size(), 1u);
    const feature_override& g = opts.feature_overrides[0];
    EXPECT_EQ(g.symbol, 65);
    EXPECT_EQ(g.magic_symbol, 66);
    EXPECT_EQ(g.colour, 1);
    EXPECT_EQ(g.map_colour, 2);
    EXPECT_EQ(g.seen_colour, 3);
    EXPECT_EQ(g.em_colour, 32);
    EXPECT_EQ(g.seen_em_colour, 7);

    // Ignored without a word: empty braces, eight fields (a trailing empty
    // one counts), missing or misplaced braces, a pattern matching nothing.
    opts.feature_overrides.clear();
    // " {~}" leaves an empty pattern and "[unclosed" is no valid expression; both match nothing,
    // so the "~" in their braces has no feature to go to.
    for (const char* item : {"lava {}", "lava {  }", "lava {1,2,3,4,5,6,7,8}",
                             "lava {1,2,3,4,5,6,7,}", "lava ~", "lava {~", "lava ~}", "lava }~{",
                             "}", "lava {a} {~}", "no such feature {~}", " {~}", "[unclosed {~}"})
        add_feature_override(opts, item);
    EXPECT_TRUE(opts.feature_overrides.empty());

    // The pattern is case-sensitive and may match several features.
    add_feature_override(opts, "Lava {~}");
    EXPECT_TRUE(opts.feature_overrides.empty());
    add_feature_override(opts, "door {+}");
    ASSERT_GE(opts.feature_overrides.size(), 2u);
    // Strictly rising numbers mean that the matches come in feature order and that none is entered
    // twice.
    for (size_t i = 1; i < opts.feature_overrides.size(); ++i)
        EXPECT_LT(opts.feature_overrides[i - 1].feature, opts.feature_overrides[i].feature);
    clear_feature_overrides(opts);
    EXPECT_TRUE(opts.feature_overrides.empty());
}

TEST(FeatureLookup, DescriptionsMatchInOrder)
{
    // The pattern meets the capitalised name with its stop.
    const std::vector<int> lava = features_matching_pattern(basic_text_pattern("^Some lava\\.$"));
    EXPECT_EQ(lava, std::vector<int>{DNGN_LAVA});
    EXPECT_TRUE(features_matching_pattern(basic_text_pattern("(")).empty()); // does not compile
    // An empty pattern matches nothing rather than everything; otherwise an override without a
    // name would change every feature.
    EXPECT_TRUE(features_matching_pattern(basic_text_pattern("")).empty());
    const std::vector<int> all = features_matching_pattern(basic_text_pattern("."));
    ASSERT_FALSE(all.empty());
    // The matches rise in number, so the last is the largest and this one check bounds them all.
    EXPECT_LE(all.back(), 207);
}
