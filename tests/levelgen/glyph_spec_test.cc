/*
 * Parses the text a map gives for a glyph into features, mask flags and items, and checks both the
 * stored fields and what is drawn from them. The setters return an empty string on success and a
 * message on failure, so the tests compare the result with "". Slashes separate alternatives, and
 * get_feat draws one of them by weight, or keeps its first draw if the slot is fixed. A call that
 * succeeds replaces what an earlier one stored.
 */
#include "levelgen/glyph_spec.h"

#include <string>

#include <gtest/gtest.h>

#include "items/itemprop.h"
#include "monsters/species.h"

#include "foundation/stuff.h"
#include "items/itemprop_tables.h"
#include "world/terrain.h"

namespace
{

// Naming armour reads the property rows, which start-up indexes.
class GlyphSpecTest : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table();
    }
};

TEST_F(GlyphSpecTest, FeatureChoices)
{
    // Fields that a text does not set stay at -1, and the weight is 10 unless given. The weight
    // may stand before or after the name, and "w:0 lava" falls back to 10. A single character that
    // names no feature is taken as a glyph.
    struct
    {
        const char* text;
        int feat, shop, trap, glyph, weight;
    } cases[] = {
        {"lava", DNGN_LAVA, -1, -1, -1, 10},
        {"w:0 lava", DNGN_LAVA, -1, -1, -1, 10},
        {"deep_water w:30", DNGN_DEEP_WATER, -1, -1, -1, 30},
        {"x", -1, -1, -1, 'x', 10},
        {"w:5 +", -1, -1, -1, '+', 5},
        {"general shop", -1, 11, -1, -1, 10},
        {"shop antique weapon", -1, 2, -1, -1, 10},
        {"random shop", -1, 255, -1, -1, 10},
        {"dart trap", -1, -1, 0, -1, 10},
        {"trap shaft", -1, -1, 11, -1, 10},
        {"suitable trap", -1, -1, 253, -1, 10},
        {"notele trap", -1, -1, 254, -1, 10},
        {"any trap", -1, -1, 255, -1, 10},
    };
    for (const auto& c : cases)
    {
        glyph_spec spec;
        ASSERT_EQ(spec.set_feat(c.text, false), "") << c.text;
        // An ASSERT, because the next line takes the first choice.
        ASSERT_EQ(spec.feat.choices.size(), 1u) << c.text;
        const feature_spec& f = spec.feat.choices[0];
        EXPECT_EQ(f.feat, c.feat) << c.text;
        EXPECT_EQ(f.shop, c.shop) << c.text;
        EXPECT_EQ(f.trap, c.trap) << c.text;
        EXPECT_EQ(f.glyph, c.glyph) << c.text;
        EXPECT_EQ(f.weight, c.weight) << c.text;
    }
}

TEST_F(GlyphSpecTest, FeatureErrorsKeepEarlierPieces)
{
    // Lava always parses, so the fault lies in the second piece. "Floor" fails because names are
    // matched by case, and an unknown feature is quoted together with its weight.
    struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"lava / unseen", "no features matching \"unseen\""},
        {"lava / Floor", "no features matching \"Floor\""},
        {"lava / w:3 nowhere", "no features matching \"w:3 nowhere\""},
        {"lava / trap_mechanical", "bad trap name: 'trap_mechanical'"},
        {"lava / trap", "bad trap name: ''"},
        {"lava / shop", "bad shop type: ''"},
        {"lava / enter_shop", "bad shop type: 'enter_shop'"},
        {"lava / general store", "bad shop type: 'general store'"},
    };
    for (const auto& c : cases)
    {
        glyph_spec spec;
        EXPECT_EQ(spec.set_feat(c.text, true), c.error) << c.text;
        ASSERT_EQ(spec.feat.choices.size(), 1u) << c.text;
        EXPECT_EQ(spec.feat.choices[0].feat, DNGN_LAVA);
        // The fixed setting is kept even though the call reports an error.
        EXPECT_TRUE(spec.feat.fix_slot);
    }
    glyph_spec spec;
    ASSERT_EQ(spec.set_feat("lava / deep_water", false), "");
    ASSERT_EQ(spec.set_feat("x", false), "");
    EXPECT_EQ(spec.feat.choices.size(), 1u); // replaced, not merged
}

TEST_F(GlyphSpecTest, PicksFixedAndWeighted)
{
    seed_random(3);
    glyph_spec free_spec;
    // Lava has the default weight 10, so water should come up 30 times in 40, or 0.75. Over 4000
    // draws the standard deviation is about 0.007, which leaves the margin of 0.04 ample.
    ASSERT_EQ(free_spec.set_feat("lava / deep_water w:30", false), "");
    int water = 0;
    for (int i = 0; i < 4000; ++i)
        water += free_spec.get_feat().feat == DNGN_DEEP_WATER;
    EXPECT_NEAR(water / 4000.0, 0.75, 0.04);

    // Weights that add up past the int range: the choice that would carry
    // the sum over it is never drawn.
    glyph_spec huge;
    // The first weight already equals the largest int. Adding either of the others would pass it,
    // so lava is the only possible result.
    ASSERT_EQ(huge.set_feat("lava w:2147483647 / deep_water w:2147483647 / floor w:1", false), "");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(huge.get_feat().feat, DNGN_LAVA);

    glyph_spec fixed;
    ASSERT_EQ(fixed.set_feat("lava / deep_water", true), "");
    const int first = fixed.get_feat().feat;
    // Both weights are equal, so a slot that was not really fixed would slip through only about
    // once in 1024 runs.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(fixed.get_feat().feat, first);
    EXPECT_TRUE(fixed.feat.fix_slot);

    // No choices: the "." glyph, which a fixed slot keeps as its choice.
    glyph_spec bare;
    EXPECT_EQ(bare.get_feat().glyph, '.');
    bare.feat.fix_slot = true;
    EXPECT_EQ(bare.get_feat().glyph, '.');
    // The default was stored by the fixed draw just above.
    EXPECT_EQ(bare.feat.choices.size(), 1u);
}

TEST_F(GlyphSpecTest, MasksMonstersAndItems)
{
    glyph_spec spec;
    // The key matters because a mask set on a spec without features makes the key itself its one
    // glyph choice.
    spec.key = 'Z';
    ASSERT_EQ(spec.set_mask("vault / !no_monster_gen / opaque", false), "");
    EXPECT_EQ(spec.mask.flags_set, 1u | 64u);
    EXPECT_EQ(spec.mask.flags_unset, 4u);
    ASSERT_EQ(spec.feat.choices.size(), 1u);
    EXPECT_EQ(spec.feat.choices[0].glyph, 'Z');
    // Spaces around the slash are optional. The earlier flags are dropped, so the unset bit goes
    // back to 0.
    ASSERT_EQ(spec.set_mask("no_wall_fixup/no_item_gen/no_pool_fixup/no_secret_doors", false), "");
    EXPECT_EQ(spec.mask.flags_set, 32u | 2u | 8u | 16u);
    EXPECT_EQ(spec.mask.flags_unset, 0u);
    // A space does not separate flags, so the whole piece is looked up as one name. The message is
    // also kept in the spec.
    EXPECT_EQ(spec.set_mask("vault no_item_gen", false), "Unknown flag: 'vault no_item_gen'");
    EXPECT_EQ(spec.error, "Unknown flag: 'vault no_item_gen'");
    EXPECT_EQ(spec.mask.flags_set, 32u | 2u | 8u | 16u); // kept

    glyph_spec featured;
    featured.key = 'Y';
    ASSERT_EQ(featured.set_feat("lava", false), "");
    ASSERT_EQ(featured.set_mask("vault", false), "");
    ASSERT_EQ(featured.feat.choices.size(), 1u);
    // A feature was already chosen, so the key 'Y' is not added.
    EXPECT_EQ(featured.feat.choices[0].feat, DNGN_LAVA);

    glyph_spec holder;
    // Commas separate slots and slashes the alternatives within one: the first slot is a dagger,
    // the second a club or gold.
    ASSERT_EQ(holder.set_items("dagger, club / gold", true), "");
    ASSERT_EQ(holder.items.size(), 2);
    EXPECT_TRUE(holder.items.slots[1].fix_slot);
    EXPECT_EQ(holder.set_items("dagger, frobnicator, club", false),
              "Bad item name: 'frobnicator'");
    // Parsing stops at the bad name. The dagger before it is kept, the club after it is not read,
    // and the two earlier slots are gone.
    EXPECT_EQ(holder.items.size(), 1);
    EXPECT_EQ(holder.get_feat().glyph, '.');
}

} // namespace
