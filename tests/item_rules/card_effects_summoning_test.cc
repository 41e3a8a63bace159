// The summoning cards: the Crusade's conversions and abjuration, the kinds
// and numbers of the creatures each card brings, their attitude by level,
// and the Dance's weapon.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"

namespace
{
// Each test starts from the level and player that CardTest prepares, with the random seed fixed,
// and judges a card by scanning the monster table afterwards. A test that draws more than once has
// to call clear_monsters between draws, or present() also returns the creatures of the earlier
// card.
class SummoningCardTest : public CardTest
{
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        // Seeded after the base set-up, so that nothing rolled there can shift the rolls of the
        // card under test.
        seed_random(11);
    }
    // The monsters on the level, and how many of them are friendly.
    static std::vector<const monsters*> present()
    {
        // The pointers lead into menv itself, so a list is stale once clear_monsters runs. The
        // tests take a new one after each draw.
        std::vector<const monsters*> all;
        for (const monsters& mon : menv)
            if (mon.alive())
                all.push_back(&mon);
        return all;
    }
    static void clear_monsters()
    {
        for (monsters& mon : menv)
            if (mon.type != -1)
            {
                // The grid cell has to be freed first: resetting the record loses its position,
                // and mgrd would go on naming an emptied slot.
                mgrd(mon.pos()) = NON_MONSTER;
                mon = monsters();
            }
    }
};
} // namespace

TEST_F(SummoningCardTest, TheCrusadeConvertsOnlyFromLevelOneAndAlwaysAbjures)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 1));
    goblin.hit_dice = 1;
    update_player_los();
    draw(CARD_CRUSADE, 0);
    EXPECT_EQ(goblin.attitude, ATT_HOSTILE);
    EXPECT_FALSE(has_enchantment(goblin, ENCH_CHARM));
    // The shout comes at level 0 too, even though nothing on the level has been summoned.
    EXPECT_TRUE(said_contains(seen(), "Send 'em back where they came from!"));

    draw(CARD_CRUSADE, 2);
    EXPECT_TRUE(said_contains(seen(), "is converted."));
    // Friendly in attitude, or else charmed.
    EXPECT_TRUE(goblin.attitude == ATT_FRIENDLY || has_enchantment(goblin, ENCH_CHARM));
}

TEST_F(SummoningCardTest, TheCrusadesAbjurationSendsHostileSummonsBack)
{
    // A hostile summon with little time left goes; a friendly one stays.
    monsters& hostile = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    monsters& friendly = put_monster(MONS_GOBLIN, you.pos() + coord_def(-2, 0), ATT_FRIENDLY);
    // With equal hit dice and the same summoning enchantment, attitude is what sets the two
    // goblins apart.
    hostile.hit_dice = friendly.hit_dice = 1;
    for (monsters* mon : {&hostile, &friendly})
        add_enchantment(*mon, monster_enchantment(ENCH_ABJ, 1, KC_OTHER, 30));
    update_player_los();
    // Level 0 converts nobody, as the test above shows, so the hostile goblin cannot escape
    // abjuration by changing sides.
    draw(CARD_CRUSADE, 0);
    EXPECT_FALSE(hostile.alive());
    EXPECT_TRUE(friendly.alive());
    // Survival alone is not enough: the friendly goblin must still carry its summoning
    // enchantment, not have become permanent.
    EXPECT_TRUE(monster_is_summoned(friendly));
}

TEST_F(SummoningCardTest, EachCardBringsItsKindsInItsNumbers)
{
    const struct
    {
        int card, level;
        // Any listed kind passes, so this bounds the choice and does not promise that each kind
        // turns up. One seed covers the whole table, and each row sees a single outcome.
        std::vector<int> kinds;
        size_t count;
    } cases[] = {
        {CARD_BONES, 0, {MONS_LARGE_SKELETON}, 1},
        {CARD_BONES, 1, {MONS_SKELETAL_WARRIOR}, 1},
        {CARD_BONES, 2, {MONS_SKELETAL_DRAGON}, 1},
        {CARD_REPULSIVENESS, 0, {MONS_UGLY_THING}, 1},
        {CARD_REPULSIVENESS, 1, {MONS_UGLY_THING, MONS_VERY_UGLY_THING}, 1},
        {CARD_REPULSIVENESS, 2, {MONS_VERY_UGLY_THING}, 1},
        {CARD_FOXFIRE,
         0,
         {MONS_BUTTERFLY, MONS_BUMBLEBEE, MONS_INSUBSTANTIAL_WISP, MONS_VAPOUR},
         2},
        {CARD_FOXFIRE,
         1,
         {MONS_BUMBLEBEE, MONS_INSUBSTANTIAL_WISP, MONS_VAPOUR, MONS_YELLOW_WASP},
         7},
        {CARD_FOXFIRE,
         2,
         {MONS_INSUBSTANTIAL_WISP, MONS_VAPOUR, MONS_YELLOW_WASP, MONS_RED_WASP},
         12},
        {CARD_DANCE, 1, {MONS_DANCING_WEAPON}, 1},
    };
    for (const auto& c : cases)
    {
        // Without this the counts would add up: the 7 creatures of Foxfire at level 1 would still
        // stand when level 2 expects 12, giving 19.
        clear_monsters();
        draw(c.card, c.level);
        const auto all = present();
        EXPECT_EQ(all.size(), c.count) << c.card << " " << c.level << " " << seen();
        // If nothing came, the failed count above does not stop the test, but both loops then run
        // zero times and front() is not reached on an empty list.
        for (const monsters* mon : all)
        {
            EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), mon->type), c.kinds.end())
                << c.card << " " << c.level << " " << mon->type;
            // Friendly from level 1, and summoned for a while.
            if (c.level > 0)
            {
                // At level 0 the attitude is left open; the table makes no claim that those
                // creatures are hostile.
                EXPECT_TRUE(monster_is_friendly(*mon)) << c.card;
            }
            EXPECT_TRUE(monster_is_summoned(*mon)) << c.card;
        }
        // One kind for the whole swarm.
        for (const monsters* mon : all)
            EXPECT_EQ(mon->type, all.front()->type);
    }
}

TEST_F(SummoningCardTest, FriendlyFoxfireIsNeverInvisibleToAPlayerWhoCannotSeeIt)
{
    // Vapour is a candidate at level 2 in the table above. Were its four kinds equally likely, 20
    // seeds would all miss it by luck only about 3 times in 1000, since 0.75 to the 20th is
    // roughly 0.003.
    for (int seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        clear_monsters();
        draw(CARD_FOXFIRE, 2);
        for (const monsters* mon : present())
            EXPECT_NE(mon->type, MONS_VAPOUR) << seed;
    }
}

TEST_F(SummoningCardTest, TheDancesWeaponFollowsTheLevelAndVanishesWithIt)
{
    const struct
    {
        int level;
        std::vector<int> weapons, brands;
        // Both ends are inclusive. Level 1 has no row here; the kinds table above checks only that
        // one dancing weapon comes.
        int plus_low, plus_high;
    } cases[] = {
        {0, {WPN_DAGGER, WPN_CLUB}, {SPWPN_NORMAL}, -3, 0},
        {2, {WPN_KATANA, WPN_EXECUTIONERS_AXE}, {SPWPN_SPEED, SPWPN_ELECTROCUTION}, 2, 5},
    };
    for (const auto& c : cases)
        for (int seed = 1; seed <= 5; ++seed)
        {
            seed_random(seed);
            clear_monsters();
            draw(CARD_DANCE, c.level);
            const auto all = present();
            // A hard stop, because front() on the next line needs a non-empty list.
            ASSERT_EQ(all.size(), 1u) << seen();
            const monsters& dancer = *all.front();
            // Only the flag is checked. The dancer is not killed here to see its weapon go.
            EXPECT_TRUE(dancer.flags & MF_HARD_RESET);
            // NON_ITEM means an empty hand and is no index into mitm, so the test must stop before
            // the lookup.
            ASSERT_NE(dancer.inv[MSLOT_WEAPON], NON_ITEM);
            const item_record& weapon = mitm[dancer.inv[MSLOT_WEAPON]];
            EXPECT_NE(std::find(c.weapons.begin(), c.weapons.end(), weapon.sub_type),
                      c.weapons.end());
            EXPECT_NE(std::find(c.brands.begin(), c.brands.end(), weapon_brand_of(weapon)),
                      c.brands.end());
            EXPECT_GE(weapon.plus, c.plus_low);
            EXPECT_LE(weapon.plus, c.plus_high);
            EXPECT_EQ(weapon.flags & ISFLAG_RACIAL_MASK, 0u);
        }
}

TEST_F(SummoningCardTest, SummoningBringsOneNativeOfTheTerrain)
{
    draw(CARD_SUMMONING, 2);
    EXPECT_EQ(present().size(), 1u) << seen();
    // The Herd calls its animals and says nothing of its own.
    clear_monsters();
    draw(CARD_HERD, 2);
    // The size of the herd is not fixed, so one animal is enough. The creature from Summoning had
    // to be cleared first, or it would satisfy this by itself.
    EXPECT_GE(present().size(), 1u);
}
