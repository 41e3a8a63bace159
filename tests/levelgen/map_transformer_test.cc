/*
 * Checks how a grid's spec texts become transforms and what applying them does. A text is parsed
 * when it is added to map_lines; apply_transforms then runs the stored entries in order, changing
 * glyphs, filling the overlay or making markers, and empties the list when it succeeds.
 * apply_overlays is a later step that writes the overlay and the markers into the level state in
 * env. The draws are random, so the tests seed the shared generator and check what must hold for
 * every outcome, or collect the outcomes of many seeds and look at their variety.
 */
#include "levelgen/map_transformer.h"

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/colours.h"
#include "config/ylua.h"
#include "foundation/format.h"
#include "foundation/stuff.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_lines.h"
#include "levelgen_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/env.h"
#include "world/mapmark.h"

namespace
{
map_lines grid_of(const std::vector<std::string>& rows)
{
    map_lines g;
    for (const std::string& r : rows)
        g.add_line(r);
    return g;
}

int count_glyph(const map_lines& g, char c)
{
    int n = 0;
    for (const std::string& row : g.rows())
        for (char ch : row)
            n += ch == c;
    return n;
}

int tile_named(const char* name)
{
    int tile = -1;
    // A non-fatal check: an unknown name is reported with its text and the test goes on with -1.
    EXPECT_TRUE(dngn_tile_by_name(name, tile)) << name;
    return tile;
}

// Seeds the generator for each of a few runs and restores it afterwards.
class TransformerTest : public ::testing::Test
{
protected:
    // The generator is shared by the whole program, so each test hands it back in the state it
    // found.
    void SetUp() override { save_rng_state(); }
    void TearDown() override { restore_rng_state(); }

    // The seeds are fixed, so a failure repeats. An ASSERT in a lambda body returns from that body
    // only, and the next seed still runs.
    template <class Body> void for_seeds(Body body)
    {
        for (uint32_t seed = 1; seed <= 40; ++seed)
        {
            seed_random(seed);
            body(seed);
        }
    }
};
} // namespace

// parse_spec_line returns the error text, empty on success. The separator is looked for from the
// second character on, which lets = or : be a key itself: "== x" has the key "=", while "=x" has
// no separator left.
TEST(SpecLineTest, SplitsKeyAndArgument)
{
    const struct
    {
        const char* line;
        // The longest key allowed. With -1 there is no upper limit, but an empty key is still
        // refused.
        int max;
        const char *error, *key;
        int separator;
        const char* argument;
    } cases[] = {
        {"x = abc", 1, "", "x", '=', "abc"},
        {" x:\tab c \r\n", 1, "", "x", ':', "ab c"},
        {"== x", 1, "", "=", '=', "x"},
        {":= x", 1, "", ":", '=', "x"},
        {"x : a=b", 1, "", "x", ':', "a=b"},
        {"long key = v", -1, "", "long key", '=', "v"},
        {"=x", 1, "malformed declaration - must use = or :", "", 0, ""},
        {"x", 1, "malformed declaration - must use = or :", "", 0, ""},
        {"", 1, "malformed declaration - must use = or :", "", 0, ""},
        {"xy = a", 1, "selector 'xy' must be <= 1 characters in 'xy = a'", "", 0, ""},
        {" = a", 1, "selector '' must be <= 1 characters in ' = a'", "", 0, ""},
        {" = a", -1, "selector '' must be <= -1 characters in ' = a'", "", 0, ""},
        {"x =", 1, "no substitute defined in 'x ='", "", 0, ""},
        {"x :  \t", 1, "no substitute defined in 'x :  \t'", "", 0, ""},
    };
    for (const auto& c : cases)
    {
        // Start values that no row expects, so an output the parser left alone is noticed.
        std::string key = "unset", argument = "unset";
        int separator = -5;
        EXPECT_EQ(c.error, parse_spec_line(c.line, key, separator, argument, c.max)) << c.line;
        if (*c.error)
        {
            EXPECT_EQ("unset", key) << "nothing is stored on failure";
            continue;
        }
        EXPECT_EQ(c.key, key) << c.line;
        EXPECT_EQ(c.separator, separator) << c.line;
        EXPECT_EQ(c.argument, argument) << c.line;
    }

    // The message quotes the spec, which is 505 characters long, so uncut it would be longer than
    // the limit.
    const std::string longline = "xy = " + std::string(500, 'a');
    std::string k, a;
    int s;
    EXPECT_EQ(399u, parse_spec_line(longline, k, s, a, 1).size()) << "cut at 399";
}

TEST(SpecLineTest, WeightTagsAndGlyphLists)
{
    // The 7 passed below is the default, returned with the text untouched when no tag is found. A
    // tag must start a word, so "floorw:5" has none; "w:abc" has a tag whose number reads as 0.
    // One tag is taken per call, hence the w:9 left over.
    const struct
    {
        const char* text;
        int weight;
        const char* rest;
    } tags[] = {
        {"floor weight:5", 5, "floor"}, {"floor w:5", 5, "floor"},
        {"floorw:5", 7, "floorw:5"},    {"w:abc", 0, ""},
        {"w:-3 rock", -3, "rock"},      {"plain", 7, "plain"},
        {"a weight:2 w:9", 2, "a w:9"},
    };
    for (const auto& c : tags)
    {
        std::string text = c.text;
        EXPECT_EQ(c.weight, strip_weight_tag(text, 7)) << c.text;
        EXPECT_EQ(c.rest, text) << c.text;
    }

    // An entry without a weight gets 10. A colon starts a weight only after a single glyph and
    // before a number; in "xy:3" and "x:" it is a glyph like the others. Weights below 1, as in
    // x:0 and y:-2, become 10 too.
    typedef glyph_replacements_t R;
    const std::pair<const char*, R> lists[] = {
        {"xyz", R{{'x', 10}, {'y', 10}, {'z', 10}}},
        {"x:30 y", R{{'x', 30}, {'y', 10}}},
        {"xy:3", R{{'x', 10}, {'y', 10}, {':', 10}, {'3', 10}}},
        {"x:", R{{'x', 10}, {':', 10}}},
        {"x:0\ty:-2", R{{'x', 10}, {'y', 10}}},
        {"  ", R{}},
    };
    for (const auto& c : lists)
    {
        R got;
        EXPECT_EQ("", map_lines::parse_glyph_replacements(c.first, got));
        EXPECT_EQ(c.second, got) << c.first;
    }
}

TEST_F(TransformerTest, SubstParsesDescribesAndRemoves)
{
    map_lines g;
    const std::pair<const char*, const char*> errors[] = {
        {"xy = a", "selector 'xy' must be <= 1 characters in 'xy = a'"},
        {"x =", "no substitute defined in 'x ='"},
        {"x", "malformed declaration - must use = or :"},
        {"=x", "malformed declaration - must use = or :"},
    };
    for (const auto& e : errors)
        EXPECT_EQ(e.second, g.add_subst(e.first));
    EXPECT_EQ("", g.add_subst("   "));
    EXPECT_TRUE(g.transforms.empty());

    EXPECT_EQ("", g.add_subst("x = a b:5 c:10"));
    EXPECT_EQ("", g.add_subst("y : ab"));
    EXPECT_EQ("", g.add_subst("x = a:0 b"));
    ASSERT_EQ(3u, g.transforms.size());
    EXPECT_EQ(TT_SUBST, g.transforms[0]->type());
    // The :10 of c is left out because 10 is the default weight.
    EXPECT_EQ("x = a b:5 c", g.transforms[0]->describe());
    EXPECT_EQ("y : a b", g.transforms[1]->describe());
    EXPECT_EQ("x = a b", g.transforms[2]->describe()) << "a weight below 1 becomes 10";

    // Specs are equal when key, separator and ordered replacements agree, so "x = ba" and "x : ab"
    // survive the removal.
    map_lines r;
    for (const char* line : {"x = ba", "x : ab", "x = ab", "x = ab"})
        r.add_subst(line);
    r.remove_subst("x = ab");
    ASSERT_EQ(3u, r.transforms.size()) << "only the first equal one goes";
    EXPECT_EQ("x = b a", r.transforms[0]->describe());
    EXPECT_EQ("x : a b", r.transforms[1]->describe());
    EXPECT_EQ("x = a b", r.transforms[2]->describe());
    // Spacing is gone after parsing, so this equals "x = ab" and takes the second copy. The three
    // calls after it find nothing equal or nothing that can be parsed, and are ignored.
    r.remove_subst("x =  a  b ");
    r.remove_subst("x = ab");
    r.remove_subst("   ");
    r.remove_subst("bad");
    EXPECT_EQ(2u, r.transforms.size());

    r.add_nsubst("x = a");
    r.clear_substs();
    ASSERT_EQ(1u, r.transforms.size());
    EXPECT_EQ(TT_NSUBST, r.transforms[0]->type());
    r.clear_nsubsts();
    EXPECT_TRUE(r.transforms.empty());
}

TEST_F(TransformerTest, SubstReplacesPerCellOrOnceWhenFixed)
{
    std::set<std::string> free_results;
    for_seeds(
        [&](uint32_t)
        {
            map_lines g = grid_of({"xxxx.x", "x=xx"});
            // The colon makes one draw serve all x cells, so the grid is all a or all b. The
            // second spec has = as its key and turns the lone = into q.
            g.add_subst("x : ab");
            g.add_subst("== q");
            ASSERT_EQ("", g.apply_transforms());
            EXPECT_TRUE(g.transforms.empty());
            const std::string all = g.rows()[0] + g.rows()[1];
            EXPECT_TRUE(all == "aaaa.aaqaa" || all == "bbbb.bbqbb") << all;

            map_lines h = grid_of({"xxxxxxxx"});
            h.add_subst("x = ab");
            h.apply_transforms();
            EXPECT_EQ(std::string::npos, h.rows()[0].find_first_not_of("ab"));
            free_results.insert(h.rows()[0]);

            // A drawn x is not replaced again.
            map_lines k = grid_of({"xxxx"});
            k.add_subst("x = ax");
            k.apply_transforms();
            EXPECT_EQ(std::string::npos, k.rows()[0].find_first_not_of("ax"));
        });
    // A fixed spec could give only "aaaaaaaa" and "bbbbbbbb", so more than two results prove
    // separate draws.
    EXPECT_GT(free_results.size(), 2u) << "an unfixed spec draws per cell";

    map_lines none = grid_of({"..."});
    none.add_subst("x = y");
    EXPECT_EQ("", none.apply_transforms());
    EXPECT_EQ("...", none.rows()[0]);
}

TEST_F(TransformerTest, WeightedDrawFollowsTheWeights)
{
    seed_random(7);
    std::map<int, int> counts;
    // The total weight is 40, so 4000 draws should give a about 1000 times and b about 3000. The
    // standard deviation is near 27, which makes 150 a wide margin.
    subst_spec spec('x', false, {{'a', 10}, {'b', 30}, {'c', 0}});
    for (int i = 0; i < 4000; ++i)
        ++counts[spec.value()];
    EXPECT_EQ(0, counts['c']);
    EXPECT_NEAR(1000, counts['a'], 150);
    EXPECT_NEAR(3000, counts['b'], 150);

    subst_spec fixed('x', true, {{'a', 10}, {'b', 10}});
    // The first call draws and stores the choice; later calls repeat it.
    const int first = fixed.value();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first, fixed.value());
    EXPECT_TRUE(fixed == subst_spec('x', true, {{'a', 10}, {'b', 10}})) << "chosen is not compared";
    EXPECT_FALSE(fixed == subst_spec('x', false, {{'a', 10}, {'b', 10}}));
    EXPECT_FALSE(fixed == subst_spec('x', true, {{'a', 10}, {'b', 5}}));
}

TEST_F(TransformerTest, DrawsUseOneNumberPerLaterPositiveEntry)
{
    // (a, 10) is taken without a number, (b, 0) draws none, (c, 10) one
    // against the running sum 20, (d, -5) none: one random2 (20) in all.
    subst_spec spec('x', false, {{'a', 10}, {'b', 0}, {'c', 10}, {'d', -5}});
    // The three kinds get the same weights, 10, 0, 10 and -5, so that one expected value serves
    // them all.
    colour_spec colour('x', false, {{1, 10}, {2, 0}, {3, 10}, {4, -5}});
    tile_spec tile('x', false, true, {{1, 10}, {2, 0}, {3, 10}, {4, -5}});
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        // The expected path: one random2(20) and then a marker number. If a spec used more or
        // fewer draws, the number after it would differ, and so would everything generated later
        // from the same seed.
        random2(20);
        const int expected = random2(1000000);

        seed_random(seed);
        const int glyph = spec.value();
        EXPECT_TRUE(glyph == 'a' || glyph == 'c');
        EXPECT_EQ(expected, random2(1000000)) << seed;

        seed_random(seed);
        colour.get_colour();
        EXPECT_EQ(expected, random2(1000000)) << seed;

        seed_random(seed);
        tile.get_tile();
        EXPECT_EQ(expected, random2(1000000)) << seed;
    }
}

TEST_F(TransformerTest, NsubstParsing)
{
    map_lines g;
    // An entry's count has to be * or a number other than 0. A fault inside an entry is wrapped
    // with the whole spec around it, while one in the outer "A =" part is returned plain.
    const std::pair<const char*, const char*> errors[] = {
        {"A = 0=x", "Bad NSUBST spec: A = 0=x (Illegal spec: 0=x)"},
        {"A = x:5 / y", "Bad NSUBST spec: A = x:5 / y (Illegal spec: x:5)"},
        {"A = 2= / y", "Bad NSUBST spec: A = 2= / y (no substitute defined in '2=')"},
        {"AB = x", "selector 'AB' must be <= 1 characters in 'AB = x'"},
        {"A", "malformed declaration - must use = or :"},
    };
    for (const auto& e : errors)
        EXPECT_EQ(e.second, g.add_nsubst(e.first));
    EXPECT_TRUE(g.transforms.empty());

    ASSERT_EQ("", g.add_nsubst("A = x / y / z"));
    ASSERT_EQ("", g.add_nsubst("B = 2:bc / *=."));
    const auto* bare = static_cast<const nsubst_spec*>(g.transforms[0].get());
    ASSERT_EQ(3u, bare->specs.size());
    EXPECT_EQ(1, bare->specs[0].key);
    EXPECT_EQ(1, bare->specs[1].key);
    EXPECT_EQ(-1, bare->specs[2].key) << "the last bare entry takes the rest";
    EXPECT_EQ("", bare->describe());
    const auto* mixed = static_cast<const nsubst_spec*>(g.transforms[1].get());
    EXPECT_EQ('B', mixed->key);
    EXPECT_EQ(2, mixed->specs[0].key);
    // The separator counts per entry: 2:bc fixes its draw, *=. does not.
    EXPECT_TRUE(mixed->specs[0].fix);
    EXPECT_FALSE(mixed->specs[1].fix);
}

TEST_F(TransformerTest, NsubstReplacesCountedCells)
{
    std::set<std::string> layouts;
    for_seeds(
        [&](uint32_t)
        {
            // The grid has five A cells: three become x and the * entry takes the remaining two.
            map_lines g = grid_of({"AA.A", "A.A."});
            g.add_nsubst("A = 3=x / *=y");
            g.apply_transforms();
            EXPECT_EQ(3, count_glyph(g, 'x'));
            EXPECT_EQ(2, count_glyph(g, 'y'));
            layouts.insert(g.rows()[0] + g.rows()[1]);

            map_lines two = grid_of({"AAAAA"});
            two.add_nsubst("A = 2=x");
            two.apply_transforms();
            EXPECT_EQ(2, count_glyph(two, 'x'));
            EXPECT_EQ(3, count_glyph(two, 'A'));

            // Counts beyond the cells: later entries get fewer or none.
            map_lines over = grid_of({"AAA"});
            // Three cells: x takes two, y gets the last one although it asks for two, and z finds
            // none.
            over.add_nsubst("A = 2=x / 2=y / *=z");
            over.apply_transforms();
            EXPECT_EQ(2, count_glyph(over, 'x'));
            EXPECT_EQ(1, count_glyph(over, 'y'));
            EXPECT_EQ(0, count_glyph(over, 'z'));

            map_lines fixed = grid_of({"AAAAAA"});
            // Both counted cells share one draw, so there are two b or two c; the negative count
            // takes nothing, which leaves four of the six for the * entry.
            fixed.add_nsubst("A = 2:bc / -2=q / *=.");
            fixed.apply_transforms();
            EXPECT_EQ(4, count_glyph(fixed, '.'));
            EXPECT_TRUE(count_glyph(fixed, 'b') == 2 || count_glyph(fixed, 'c') == 2)
                << fixed.rows()[0];
            EXPECT_EQ(0, count_glyph(fixed, 'q')) << "a negative count replaces nothing";
        });
    // Three x among five cells can lie in ten ways; cells taken in a set order would give one.
    EXPECT_GT(layouts.size(), 3u) << "the cells are shuffled";
}

TEST_F(TransformerTest, ApplyRunsInOrderAndStopsAtAnError)
{
    for_seeds(
        [&](uint32_t)
        {
            map_lines g = grid_of({"xxxxxx"});
            g.add_subst("x = ab");
            // The a cells that the first spec made are turned into c by the second, so only b and
            // c are left. Run in the other order, some a would remain.
            g.add_subst("a = c");
            g.apply_transforms();
            EXPECT_EQ(std::string::npos, g.rows()[0].find_first_not_of("bc")) << g.rows()[0];
        });

    map_lines g = grid_of({"xM"});
    g.add_subst("x = y");
    // The text after M is not judged when it is added; it fails when it is applied to the M cell.
    g.add_marker_spec("M = no marker form");
    g.add_subst("y = z");
    EXPECT_EQ("Unable to parse marker from no marker form", g.apply_transforms());
    EXPECT_EQ("yM", g.rows()[0]) << "the changes before the error stay, the later ones wait";
    // On an error the whole list stays, even the entry already carried out.
    EXPECT_EQ(3u, g.transforms.size());
}

TEST_F(TransformerTest, ShuffleParsing)
{
    map_lines g;
    // Blocks must have equal, non-zero length. Blanks are dropped first, so " / " is two empty
    // blocks.
    const std::pair<const char*, const char*> errors[] = {
        {"a,b", "use / for block shuffle, or multiple SHUFFLE: lines"},
        {"ab/c", "block shuffle segment length mismatch"},
        {"ab//cd", "block shuffle segment length mismatch"},
        {"/ab/cd", "block shuffle segment length mismatch"},
        {"ab/cd/", "block shuffle segment length mismatch"},
        {"//", "block shuffle segment length mismatch"},
        {" / ", "block shuffle segment length mismatch"},
    };
    for (const auto& e : errors)
        EXPECT_EQ(e.second, g.add_shuffle(e.first)) << e.first;
    EXPECT_TRUE(g.transforms.empty());

    // Blanks and tabs go, so this is stored as "abc", equal to the third one.
    EXPECT_EQ("", g.add_shuffle("a b\tc"));
    EXPECT_EQ("", g.add_shuffle("ab / cd"));
    EXPECT_EQ("", g.add_shuffle("abc"));
    EXPECT_EQ((std::vector<std::string>{"abc", "ab/cd", "abc"}), g.get_shuffle_strings());
    EXPECT_EQ(TT_SHUFFLE, g.transforms[0]->type());

    g.remove_shuffle("a b c");
    g.remove_shuffle("a,b");
    EXPECT_EQ((std::vector<std::string>{"ab/cd", "abc"}), g.get_shuffle_strings());
    g.add_subst("a = b");
    g.clear_shuffles();
    ASSERT_EQ(1u, g.transforms.size());
    EXPECT_EQ(TT_SUBST, g.transforms[0]->type());
}

TEST_F(TransformerTest, ShufflePermutesConsistently)
{
    std::set<std::string> plain, blocks;
    for_seeds(
        [&](uint32_t)
        {
            map_lines g = grid_of({"aabbc.", "cab"});
            g.add_shuffle("abc");
            g.apply_transforms();
            const std::string r0 = g.rows()[0], r1 = g.rows()[1];
            // a -> r0[0], b -> r0[2], c -> r0[4], and the same everywhere.
            EXPECT_EQ(r0[0], r0[1]);
            EXPECT_EQ(r0[2], r0[3]);
            EXPECT_EQ('.', r0[5]);
            // The second row "cab" must come out as the images of c, a and b in that order.
            EXPECT_EQ(std::string() + r0[4] + r0[0] + r0[2], r1);
            std::string image = std::string() + r0[0] + r0[2] + r0[4];
            std::sort(image.begin(), image.end());
            EXPECT_EQ("abc", image);
            plain.insert(r0);

            // Whole blocks trade places with their inner order kept, so abdc or badc can't appear.
            map_lines b = grid_of({"abcd"});
            b.add_shuffle("ab/cd");
            b.apply_transforms();
            EXPECT_TRUE(b.rows()[0] == "abcd" || b.rows()[0] == "cdab") << b.rows()[0];
            blocks.insert(b.rows()[0]);
        });
    // Forty seeds are enough to meet all six orders of three glyphs and both orders of two blocks.
    EXPECT_EQ(6u, plain.size());
    EXPECT_EQ(2u, blocks.size());

    for (int i = 0; i < 20; ++i)
    {
        const std::string p = map_lines::block_shuffle("ab/cd/ef");
        EXPECT_EQ(8u, p.size());
        EXPECT_EQ('/', p[2]);
        EXPECT_EQ('/', p[5]);
    }
}

// One step of the weighted draws: weights of 0 or below and weights that
// would carry the running total past the int range are never drawn and
// leave the total alone, so that neither can make a later draw wrong.
TEST_F(TransformerTest, WeightedDrawSteps)
{
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    struct Case
    {
        int total, weight, total_after;
        bool drawn;
    };
    const Case cases[] = {
        {0, 7, 7, true}, // the first positive weight is always drawn
        {0, 0, 0, false},
        {0, -5, 0, false},
        {5, small, 5, false},
        {0, big, big, true},
        {big - 3, 4, big - 3, false},
        {big, big, big, false},
        {big - 3, 3, big, false}, // drawn with chance 3 / total: not with this seed
    };
    for (const Case& c : cases)
    {
        seed_random(1);
        // The step changes its first argument, hence a copy of the row's value. In the last row
        // the weight fits and raises the total to the int maximum though the draw fails.
        int total = c.total;
        EXPECT_EQ(c.drawn, weighted_choice_replaces(total, c.weight)) << c.total << " " << c.weight;
        EXPECT_EQ(c.total_after, total) << c.total << " " << c.weight;
    }

    // A negative tag weight does not lower the total for the choices after
    // it, and a huge one does not wrap it: the draw is the huge choice's.
    for_seeds(
        [&](uint32_t)
        {
            map_lines g = grid_of({"xx"});
            // red is skipped and the total stays 0; blue is then the first positive weight and is
            // taken, raising the total to the int maximum; green's default 10 no longer fits and
            // is skipped.
            g.add_colour("x = red w:-2147483647 / blue w:2147483647 / green");
            ASSERT_EQ("", g.apply_transforms());
            ASSERT_TRUE(g.overlay);
            for (const coord_def& c : g.find_glyph('x'))
                EXPECT_EQ(colour_from_name("blue"), g.overlay->at(c.x, c.y).colour);
        });
}

TEST_F(TransformerTest, ColourAndTileParsing)
{
    map_colour_list colours;
    // Names ignore case, none gives colour 0, and a weight comes either as :20 or as w:5.
    EXPECT_EQ("", map_lines::parse_weighted_choices("red / Blue:20 / none w:5 / black:0", colours));
    ASSERT_EQ(4u, colours.size());
    EXPECT_EQ(colour_from_name("red"), colours[0].colour);
    EXPECT_EQ(10, colours[0].weight);
    EXPECT_EQ(colour_from_name("blue"), colours[1].colour);
    EXPECT_EQ(20, colours[1].weight);
    EXPECT_EQ(0, colours[2].colour);
    EXPECT_EQ(5, colours[2].weight);
    EXPECT_EQ(0, colours[3].colour) << "black is colour 0, like none";
    EXPECT_EQ(10, colours[3].weight) << "a ':' weight below 1 becomes 10";

    map_tile_list tiles;
    // The two weight forms differ at 0: w:0 is kept and makes the tile undrawable, while black:0
    // above became 10.
    EXPECT_EQ("", map_lines::parse_weighted_choices("floor_vault w:0 / FLOOR_HALL:3", tiles));
    ASSERT_EQ(2u, tiles.size());
    EXPECT_EQ(tile_named("floor_vault"), tiles[0].tile);
    EXPECT_EQ(0, tiles[0].weight) << "a tag weight is used unchanged";
    EXPECT_EQ(tile_named("floor_hall"), tiles[1].tile);
    EXPECT_EQ(3, tiles[1].weight);

    map_lines g;
    const std::pair<const char*, const char*> colour_errors[] = {
        {"x = nosuchcolour", "bad spec: 'nosuchcolour' in 'nosuchcolour'"},
        {"x = red / Puce:4", "bad spec: 'puce' in 'red / Puce:4'"},
        {"xy = red", "selector 'xy' must be <= 1 characters in 'xy = red'"},
        {"x =", "no substitute defined in 'x ='"},
    };
    // The name in quotes is the lowered one without its weight, 'puce', followed by the list as
    // written.
    for (const auto& e : colour_errors)
        EXPECT_EQ(e.second, g.add_colour(e.first));
    EXPECT_EQ("bad spec: 'floor_nowhere' in 'floor_nowhere'", g.add_floortile("x = floor_nowhere"));
    EXPECT_EQ("bad spec: 'red' in 'red'", g.add_rocktile("x = red"));
    EXPECT_EQ("", g.add_colour(" "));
    EXPECT_EQ("", g.add_floortile(""));
    EXPECT_TRUE(g.transforms.empty());

    EXPECT_EQ("", g.add_colour("x = Red"));
    EXPECT_EQ("", g.add_floortile("x = floor_vault"));
    EXPECT_EQ("", g.add_rocktile("x : wall_hall"));
    ASSERT_EQ(3u, g.transforms.size());
    EXPECT_EQ(TT_COLOUR, g.transforms[0]->type());
    EXPECT_EQ(TT_FLOORTILE, g.transforms[1]->type());
    EXPECT_EQ(TT_ROCKTILE, g.transforms[2]->type());
    for (const auto& t : g.transforms)
        EXPECT_EQ("", t->describe());

    // Each clear drops its own kind from the shared list: three entries, two, then none.
    g.clear_floortiles();
    EXPECT_EQ(2u, g.transforms.size());
    g.clear_rocktiles();
    g.clear_colours();
    EXPECT_TRUE(g.transforms.empty());
}

TEST_F(TransformerTest, ColoursAndTilesFillTheOverlay)
{
    const int red = colour_from_name("red");
    const int blue = colour_from_name("blue");
    const int vault = tile_named("floor_vault");
    const int hall = tile_named("floor_hall");
    std::set<std::vector<int>> free_draws;
    // Set once a grid mixes red and none; this need not happen for every seed, so it is checked
    // after the loop.
    bool none_mixed = false;
    for_seeds(
        [&](uint32_t)
        {
            map_lines g = grid_of({"xx.x", "x..x"});
            g.add_colour("x : red / blue");
            g.add_floortile("x = floor_vault w:0 / floor_hall");
            g.add_rocktile(". = wall_hall");
            ASSERT_EQ("", g.apply_transforms());
            ASSERT_TRUE(g.overlay);
            EXPECT_EQ(4, g.overlay->width);
            EXPECT_EQ(2, g.overlay->height);
            EXPECT_EQ(8, g.overlay->count);
            const int first = g.overlay->at(0, 0).colour;
            EXPECT_TRUE(first == red || first == blue);
            for (const coord_def& c : g.find_glyph('x'))
            {
                EXPECT_EQ(first, g.overlay->at(c.x, c.y).colour);
                EXPECT_EQ(hall, g.overlay->at(c.x, c.y).floortile) << "weight 0 is never drawn";
                EXPECT_EQ(0, g.overlay->at(c.x, c.y).rocktile);
            }
            for (const coord_def& c : g.find_glyph('.'))
            {
                EXPECT_EQ(0, g.overlay->at(c.x, c.y).colour);
                EXPECT_EQ(tile_named("wall_hall"), g.overlay->at(c.x, c.y).rocktile);
            }
            EXPECT_EQ("xx.x", g.rows()[0]) << "glyphs stay";

            map_lines f = grid_of({"xxxxxx"});
            f.add_colour("x = red / blue");
            f.apply_transforms();
            std::vector<int> draws;
            for (int x = 0; x < 6; ++x)
                draws.push_back(f.overlay->at(x, 0).colour);
            free_draws.insert(draws);

            // A fixed colour that drew "none" draws again; a fixed tile keeps it.
            map_lines n = grid_of({"xxxxxx"});
            // Cells draw until red comes up, and red then stays, so one grid can hold both
            // uncoloured and red cells.
            n.add_colour("x : none / red");
            n.add_floortile("x : none / floor_vault");
            n.apply_transforms();
            std::set<int> cols, tiles;
            for (int x = 0; x < 6; ++x)
            {
                cols.insert(n.overlay->at(x, 0).colour);
                tiles.insert(n.overlay->at(x, 0).floortile);
            }
            none_mixed |= cols.size() > 1;
            EXPECT_EQ(1u, tiles.size());
            EXPECT_TRUE(*tiles.begin() == 0 || *tiles.begin() == vault);
        });
    EXPECT_GT(free_draws.size(), 2u);
    EXPECT_TRUE(none_mixed);

    // A colour on a glyph that an earlier SUBST took away colours nothing
    // but still makes the overlay.
    map_lines gone = grid_of({"xy"});
    // Order matters: by the time the colour spec runs, both cells are y.
    gone.add_subst("x = y");
    gone.add_colour("x = red");
    gone.apply_transforms();
    ASSERT_TRUE(gone.overlay);
    EXPECT_EQ(0, gone.overlay->at(0, 0).colour);
    EXPECT_EQ(0, gone.overlay->at(1, 0).colour);
}

TEST_F(TransformerTest, MarkersAreMadePerCell)
{
    map_lines g = grid_of({"M.M", ".M.", "M.."});
    EXPECT_EQ("malformed declaration - must use = or :", g.add_marker_spec("M"));
    EXPECT_EQ("selector 'MM' must be <= 1 characters in 'MM = feat:floor'",
              g.add_marker_spec("MM = feat:floor"));
    ASSERT_EQ("", g.add_marker_spec("M = feat:floor"));
    ASSERT_EQ(1u, g.transforms.size());
    EXPECT_EQ(TT_MARKER, g.transforms[0]->type());
    EXPECT_EQ("unimplemented", g.transforms[0]->describe());
    ASSERT_EQ("", g.apply_transforms());
    ASSERT_EQ(4u, g.markers.size());
    // The cells are visited from the last in reading order to the first, so the bottom row's M
    // comes first.
    const std::vector<coord_def> expected = {coord_def(0, 2), coord_def(1, 1), coord_def(2, 0),
                                             coord_def(0, 0)};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i], g.markers[i]->pos) << i;
        EXPECT_EQ(DNGN_FLOOR, static_cast<map_feature_marker*>(g.markers[i].get())->feat);
    }

    map_lines absent = grid_of({"..."});
    // The marker text is read cell by cell, so an unreadable one passes when the grid has no M.
    absent.add_marker_spec("M = nonsense");
    EXPECT_EQ("", absent.apply_transforms()) << "a glyph that is not there makes nothing";

    // A thrown reader error is the result; earlier cells keep their markers.
    map_lines bad = grid_of({"MM"});
    bad.add_marker_spec("M = feat:no_such_feature");
    EXPECT_EQ("Bad feature marker: feat:no_such_feature (unknown feature 'no_such_feature')",
              bad.apply_transforms());
    // Here the first cell visited already fails, so there are no earlier markers to keep; the spec
    // stays in the list.
    EXPECT_TRUE(bad.markers.empty());
    EXPECT_EQ(1u, bad.transforms.size());
}

// Uses the level fixture because apply_overlays writes to the shared env, not just to the grid.
class OverlayApplyTest : public LevelgenTest
{
};

TEST_F(OverlayApplyTest, PlacedMapWritesMarkersColoursAndTiles)
{
    const int vault = tile_named("floor_vault");
    const int wall = tile_named("wall_hall");
    map_lines g = grid_of({"Mx", "x."});
    g.add_marker_spec("M = feat:floor");
    g.add_colour("x = red");
    g.add_floortile("x = floor_vault");
    g.add_rocktile(". = wall_hall");
    ASSERT_EQ("", g.apply_transforms());

    const size_t markers_before = env.markers.size();
    const coord_def pos(10, 20);
    // pos is where the grid's corner (0,0) lands, so M ends up at pos itself and the x cells at
    // pos + (1,0) and pos + (0,1).
    g.apply_overlays(pos);
    EXPECT_TRUE(g.markers.empty());
    EXPECT_EQ(markers_before + 1, env.markers.size());
    EXPECT_NE(nullptr, env.markers.find_marker(pos, MARKER_FEATURE));

    for (const coord_def& c : {coord_def(1, 0), coord_def(0, 1)})
    {
        const coord_def at = pos + c;
        EXPECT_EQ(colour_from_name("red"), env.grid_colours(at));
        const int floor = env.tile_flavours(at).floor;
        // A named tile is the first of a run of variants, and any of these may be written, hence
        // the half-open range from vault to vault plus the variant count.
        EXPECT_GE(floor, vault);
        EXPECT_LT(floor, vault + dngn_tile_variant_count(vault));
    }
    const coord_def dot = pos + coord_def(1, 1);
    EXPECT_GE(env.tile_flavours(dot).wall, wall);
    EXPECT_LT(env.tile_flavours(dot).wall, wall + dngn_tile_variant_count(wall));
    EXPECT_EQ(0, env.grid_colours(dot));
    EXPECT_EQ(0, env.grid_colours(pos));
}

TEST(MapTransformerCopyTest, MirroredOverlayAfterColour)
{
    // A resolved grid's overlay turns with it.
    map_lines g = grid_of({"xy", ".."});
    g.add_colour("x = red");
    g.apply_transforms();
    // A quarter turn clockwise: the top row "xy" becomes the right column, so x moves from (0,0)
    // to (1,0), and its colour has to be found there.
    g.rotate(true);
    EXPECT_EQ((std::vector<std::string>{".x", ".y"}), g.rows());
    EXPECT_EQ(colour_from_name("red"), g.overlay->at(1, 0).colour);
    EXPECT_EQ(0, g.overlay->at(1, 1).colour);
}

TEST_F(TransformerTest, LuaMarkersKeepTheirValue)
{
    init_dungeon_lua();
    // The 1 asks for one result, the table, which stays on the interpreter's stack for the datum
    // below.
    ASSERT_EQ(0, dungeon_lua.lua_execstring("return { kind = 'test' }", "test", 1));
    map_lines g = grid_of({"L.L"});
    {
        // The inner block ends the datum before the transforms are applied, so the markers can't
        // depend on it.
        const lua_datum table(dungeon_lua);
        EXPECT_EQ("", g.add_lua_marker("Lx", table));
    }
    ASSERT_EQ(1u, g.transforms.size());
    const auto* spec = static_cast<const map_marker_spec*>(g.transforms[0].get());
    EXPECT_EQ('L', spec->key);
    EXPECT_EQ("", spec->marker);
    ASSERT_TRUE(spec->lua_fn) << "the spec holds its own copy of the value";

    ASSERT_EQ("", g.apply_transforms());
    ASSERT_EQ(2u, g.markers.size());
    EXPECT_EQ(coord_def(2, 0), g.markers[0]->pos);
    EXPECT_EQ(coord_def(0, 0), g.markers[1]->pos);
    for (const auto& m : g.markers)
        EXPECT_EQ(MARKER_LUA, m->type);
}
