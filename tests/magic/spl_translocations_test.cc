// Apportation's refusals, its mass rule (the whole stack, part of it with
// the cosmic void, or nothing) and the net it pulls from a held monster;
// Dispersal's resist messages; Passwall through rock of each depth, its
// refusals, the fatal walk into solid stone and the action it queues.
#include "magic/spl-translocations.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "combat/ouch.h"
#include "effect_fixture.h"
#include "frontend/headless_driver.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "magic/spells3.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"
#include "chronicle/score_entry.h"
#include "world/los.h"
#include "world/terrain.h"

namespace
{
std::deque<int> pending_keys;
int next_pending_key()
{
    if (pending_keys.empty())
    {
        fprintf(stderr, "a prompt asked for more keys than the test gave\n");
        std::abort();
    }
    const int key = pending_keys.front();
    pending_keys.pop_front();
    return key;
}

int deaths = 0;
int last_death_kind = -1;
void catch_death(const score_entry& entry)
{
    ++deaths;
    last_death_kind = entry.death_kind;
}

class ThingTranslocationTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        saved_flush = options.flush[FLUSH_ON_FAILURE];
        options.flush[FLUSH_ON_FAILURE] = false;
        pending_keys.clear();
        set_headless_key_source(next_pending_key);
        game_over_handler = catch_death;
        deaths = 0;
        last_death_kind = -1;
        you.delay_queue.clear();
        update_player_los();
    }
    void TearDown() override
    {
        game_over_handler = nullptr;
        set_headless_key_source(nullptr);
        pending_keys.clear();
        you.delay_queue.clear();
        options.flush[FLUSH_ON_FAILURE] = saved_flush;
        SpellEffectTest::TearDown();
    }
    bool saved_flush = false;

    static void keys(const std::string& typed)
    {
        for (const char c : typed)
            pending_keys.push_back(static_cast<unsigned char>(c));
    }
    // A row of features east of the player, from the neighbouring cell on.
    static void east_of_player(const std::vector<dungeon_feature_type>& row)
    {
        for (size_t i = 0; i < row.size(); ++i)
            grd(you.pos() + coord_def(static_cast<int>(i) + 1, 0)) = row[i];
    }
    static item_record& floor_stack(item_class_type cls, int sub, int quantity,
                                    const coord_def& where)
    {
        item_record& item = put_floor_item(0, cls, sub, 7, where);
        item.quantity = static_cast<int16_t>(quantity);
        igrd(where) = 0;
        return item;
    }
};

TEST_F(ThingTranslocationTest, ApportationRefusals)
{
    const coord_def there = you.pos() + coord_def(3, 0);
    EXPECT_FALSE(cast_apportation(50, there));
    EXPECT_EQ("plain:There are no items there.\n", take());

    // Deep water underfoot is refused before anything else.
    floor_stack(OBJ_MISSILES, MI_DART, 5, there);
    grd(you.pos()) = DNGN_DEEP_WATER;
    EXPECT_FALSE(cast_apportation(50, there));
    EXPECT_EQ("plain:That would be silly while over this terrain!\n", take());
    grd(you.pos()) = DNGN_FLOOR;
    EXPECT_EQ(there, mitm[0].pos);
}

TEST_F(ThingTranslocationTest, ApportationMassRule)
{
    const coord_def there = you.pos() + coord_def(3, 0);
    item_record probe = make_item(OBJ_WEAPONS, WPN_GREAT_MACE, 0, 0);
    const int mass = item_mass(probe);
    ASSERT_GT(mass, 0);
    // Power at which the pull allows between 1 and 19 of 20.
    const int power = mass / 30 + 1;
    ASSERT_LT((power * 50) / mass, 20);

    for (int round = 0; round < 10; ++round)
    {
        floor_stack(OBJ_WEAPONS, WPN_GREAT_MACE, 20, there);
        EXPECT_TRUE(cast_apportation(power, there));
        const std::string said = take();
        EXPECT_TRUE(has(said, "Yoink! You pull the items to yourself."));
        EXPECT_TRUE(has(said, "You feel that some mass got lost in the cosmic void."));
        const int arrived = mitm[0].quantity;
        EXPECT_GE(arrived, power * 30 / mass);
        EXPECT_LE(arrived, (power * 50 - 1) / mass);
        EXPECT_EQ(you.pos(), mitm[0].pos);
        EXPECT_EQ(0, igrd(you.pos()));
        EXPECT_EQ(NON_ITEM, igrd(there));
        igrd(you.pos()) = NON_ITEM;
    }

    // An allowance below one resists and leaves the stack where it lies.
    floor_stack(OBJ_WEAPONS, WPN_GREAT_MACE, 1, there);
    EXPECT_TRUE(cast_apportation(1, there));
    EXPECT_EQ("plain:The mass is resisting your pull.\n", take());
    EXPECT_EQ(there, mitm[0].pos);

    // Light enough: the whole stack, one item said in the singular.
    floor_stack(OBJ_MISSILES, MI_DART, 1, there);
    EXPECT_TRUE(cast_apportation(100, there));
    EXPECT_EQ("plain:Yoink! You pull the item to yourself.\n", take());
    EXPECT_EQ(you.pos(), mitm[0].pos);
}

TEST_F(ThingTranslocationTest, ApportationPullsTheNetOffAHeldMonster)
{
    const coord_def there = you.pos() + coord_def(2, 0);
    item_record& net = floor_stack(OBJ_MISSILES, MI_THROWING_NET, 1, there);
    net.plus2 = 1;
    monsters& orc = put_filled(MONS_ORC, there);
    add_enchantment(orc, monster_enchantment(ENCH_HELD, 0, KC_OTHER, 0));
    ASSERT_TRUE(is_stationary_net(net));

    EXPECT_TRUE(cast_apportation(100, there));
    EXPECT_FALSE(is_stationary_net(mitm[0]));
    EXPECT_FALSE(monster_is_netted(orc));
    EXPECT_EQ(you.pos(), mitm[0].pos);
}

// The quivered dart appears at the chosen cell without flying there; a
// solid cell is refused with the dart kept.
TEST_F(ThingTranslocationTest, PortalProjectilePlacesTheMissileAtTheTarget)
{
    const coord_def there = you.pos() + coord_def(3, 0);
    item_record& darts = give(0, OBJ_MISSILES, MI_DART, 5);
    darts.flags |= ISFLAG_TYPE_KNOWN;

    grd(there) = DNGN_ROCK_WALL;
    update_player_los();
    keys("lll.");
    EXPECT_FALSE(cast_portal_projectile(40));
    EXPECT_TRUE(has(take(), "You can't shoot at gazebos."));
    EXPECT_EQ(5, you.inv[0].quantity);
    EXPECT_TRUE(pending_keys.empty());

    grd(there) = DNGN_FLOOR;
    update_player_los();
    keys("lll.");
    EXPECT_TRUE(cast_portal_projectile(40));
    EXPECT_EQ(4, you.inv[0].quantity);
    ASSERT_NE(NON_ITEM, igrd(there));
    EXPECT_EQ(OBJ_MISSILES, mitm[igrd(there)].base_type);
    EXPECT_EQ(MI_DART, mitm[igrd(there)].sub_type);
    // Nothing was dropped on the way.
    for (int x = 1; x < 3; ++x)
        EXPECT_EQ(NON_ITEM, igrd(you.pos() + coord_def(x, 0)));
}

TEST_F(ThingTranslocationTest, DispersalResistsAndShimmers)
{
    cast_dispersal(100);
    EXPECT_EQ("plain:The air shimmers briefly around you.\n", take());

    put_filled(MONS_BLINK_FROG, you.pos() + coord_def(1, 0));
    monsters& rat = put_filled(MONS_RAT, you.pos() + coord_def(-1, 0));
    cast_dispersal(200);
    const std::string said = take();
    EXPECT_TRUE(has(said, "The blink frog resists.")) << said;
    EXPECT_FALSE(has(said, "shimmers")) << said;
    // The rat went away, or said one of its two resist messages.
    const bool resisted = has(said, "The rat resists.") || has(said, "The rat partially resists.");
    EXPECT_TRUE(resisted || rat.pos() != you.pos() + coord_def(-1, 0)) << said;
    EXPECT_FALSE(has(said, "The rat resists.") && has(said, "The rat partially resists."));
}

TEST_F(ThingTranslocationTest, PasswallThroughShallowRockQueuesTheWalk)
{
    east_of_player({DNGN_ROCK_WALL, DNGN_ROCK_WALL, DNGN_FLOOR});
    you.skills[SK_EARTH_MAGIC] = 8; // reach 2
    keys("l");
    EXPECT_EQ(1, cast_passwall(50));
    const std::string said = take();
    EXPECT_FALSE(has(said, "deep")) << said;
    ASSERT_EQ(1u, you.delay_queue.size());
    const delay_queue_entry& walk = you.delay_queue.front();
    EXPECT_EQ(DELAY_PASSWALL, walk.type);
    EXPECT_EQ(3, walk.duration);
    // The player comes out on the floor past the rock, not inside it.
    EXPECT_EQ(you.pos().x + 3, walk.parm1);
    EXPECT_EQ(you.pos().y, walk.parm2);
}

TEST_F(ThingTranslocationTest, PasswallRefusals)
{
    const struct
    {
        std::vector<dungeon_feature_type> row;
        const char* key;
        int result;
        const char* message;
    } cases[] = {
        {{DNGN_STONE_WALL}, "l", 0, "That's not a passable wall."},
        {{DNGN_FLOOR}, "l", 0, "That's not a passable wall."},
        {{DNGN_ROCK_WALL}, "\x1b", -1, ""}, // "Okay, then." is a prompt line
    };
    for (const auto& c : cases)
    {
        east_of_player(c.row);
        keys(c.key);
        EXPECT_EQ(c.result, cast_passwall(50));
        const std::string said = take();
        EXPECT_TRUE(has(said, c.message)) << c.key << ": " << said;
        if (c.result == 0)
        {
            EXPECT_TRUE(has(said, "Nothing appears to happen.")) << said;
        }
        EXPECT_TRUE(you.delay_queue.empty());
    }

    // Rock to the level's edge.
    for (int x = you.pos().x + 1; x < GXM; ++x)
        grd(coord_def(x, you.pos().y)) = DNGN_ROCK_WALL;
    keys("l");
    EXPECT_EQ(0, cast_passwall(50));
    EXPECT_TRUE(has(take(), "You sense an overwhelming volume of rock."));
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(ThingTranslocationTest, DeepRockWarnsAndAsks)
{
    you.skills[SK_EARTH_MAGIC] = 0; // reach 1
    // Two cells of rock: deeper than the reach; at power 0 also deeper than
    // the limit, so it feels extremely deep. Declined: the spell is spent.
    east_of_player({DNGN_ROCK_WALL, DNGN_ROCK_WALL, DNGN_FLOOR});
    keys("ln");
    EXPECT_EQ(1, cast_passwall(0));
    std::string said = take();
    EXPECT_TRUE(has(said, "warning:This rock feels extremely deep.")) << said;
    EXPECT_TRUE(has(said, "Wuss.") || has(said, "Okay, then.")) << said;
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_EQ(0, deaths);

    // Within the deep limit at high power: plain "deep", and accepted the
    // walk goes ahead.
    for (int round = 0; round < 40 && you.delay_queue.empty(); ++round)
    {
        keys("ly");
        EXPECT_EQ(1, cast_passwall(200));
        said = take();
        if (has(said, "extremely"))
        {
            // A draw below 25 keeps the limit at 1: the accepted walk is fatal.
            EXPECT_EQ(1, deaths);
            deaths = 0;
            continue;
        }
        EXPECT_TRUE(has(said, "warning:This rock feels deep.")) << said;
    }
    ASSERT_EQ(1u, you.delay_queue.size());
    EXPECT_EQ(3, you.delay_queue.front().duration);
}

TEST_F(ThingTranslocationTest, SolidStoneBehindTheRockIsFatal)
{
    you.skills[SK_EARTH_MAGIC] = 27;
    east_of_player({DNGN_ROCK_WALL, DNGN_METAL_WALL});
    keys("ly");
    EXPECT_EQ(1, cast_passwall(200));
    EXPECT_TRUE(has(take(), "warning:This rock feels extremely deep."));
    EXPECT_EQ(1, deaths);
    EXPECT_EQ(DEATH_PETRIFICATION, last_death_kind);
    EXPECT_TRUE(you.delay_queue.empty());
}
} // namespace
