// The food offers the eat command makes before its pack menu: chunks (a
// vampire's corpses) on the floor and in the pack, other floor food, the
// pack's other food; the order they come in; and the pack and floor lists
// that user scripts read.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "config/ylua.h"
#include "food_fixture.h"
#include "items/identify.h"
#include "player/mutation.h"
#include "player/species_type.h"
#include "player_rules/eating.h"
#include "player_rules/food_prompts.h"

class FoodPromptsTest : public FoodTest
{
protected:
    void SetUp() override
    {
        FoodTest::SetUp();
        saved_easy_chunks = options.easy_eat_chunks;
        saved_easy_contaminated = options.easy_eat_contaminated;
        saved_prefer_safe = options.prefer_safe_chunks;
        saved_auto_list = options.auto_list;
        saved_easy_gourmand = options.easy_eat_gourmand;
        options.easy_eat_gourmand = false;
        options.easy_eat_chunks = false;
        options.easy_eat_contaminated = false;
        options.prefer_safe_chunks = false;
        options.auto_list = false;
        clean = type_with(CHUNK_CLEAN);
        contaminated = type_with(CHUNK_CONTAMINATED);
        poisonous = type_with(CHUNK_POISONOUS);
    }
    void TearDown() override
    {
        options.easy_eat_chunks = saved_easy_chunks;
        options.easy_eat_contaminated = saved_easy_contaminated;
        options.prefer_safe_chunks = saved_prefer_safe;
        options.auto_list = saved_auto_list;
        options.easy_eat_gourmand = saved_easy_gourmand;
        FoodTest::TearDown();
    }

    bool saved_easy_chunks = false;
    bool saved_easy_contaminated = false;
    bool saved_prefer_safe = false;
    bool saved_auto_list = false;
    bool saved_easy_gourmand = false;
    int clean = 0;
    int contaminated = 0;
    int poisonous = 0;
};

TEST_F(FoodPromptsTest, ASatedPlayerWithoutATasteIsOfferedNoChunks)
{
    carry(0, chunk_of(clean));
    feed(5000);
    EXPECT_EQ(prompt_eat_chunks(), 0);
    EXPECT_EQ(messages(), "");
}

TEST_F(FoodPromptsTest, ChunksAreOfferedFloorFirstAndAnswered)
{
    feed(2000);
    carry(3, chunk_of(clean, 200, 2));
    drop_here(chunk_of(clean, 180));
    // Declined on the floor, eaten from the pack.
    type("ny");
    EXPECT_EQ(prompt_eat_chunks(), 1);
    EXPECT_EQ(you.inv[3].quantity, 1);
    const std::string said = prompts();
    // The floor chunk first.
    ASSERT_NE(said.find("Eat a "), std::string::npos) << said;
    EXPECT_LT(said.find("Eat a "), said.find("Eat one of 2 ")) << said;
    EXPECT_NE(said.find("(ye/n/q/i?)"), std::string::npos) << said;
    messages();

    // 'i' asks for the pack menu; 'q' quits.
    feed(2000);
    type("i");
    EXPECT_EQ(prompt_eat_chunks(), -2);
    type("q");
    EXPECT_EQ(prompt_eat_chunks(), -1);
    EXPECT_NE(window().find("Okay, then."), std::string::npos);
}

TEST_F(FoodPromptsTest, EasyEatingTakesSafeChunksWithoutAQuestion)
{
    feed(2000);
    options.easy_eat_chunks = true;
    carry(0, chunk_of(poisonous));
    carry(1, chunk_of(clean));
    EXPECT_EQ(prompt_eat_chunks(), 1);
    EXPECT_FALSE(is_valid_item(you.inv[1]));
    EXPECT_EQ(prompts(), "");
    const std::string said = messages();
    EXPECT_EQ(said.substr(0, 13), "plain:Eating ") << said;

    // The poisonous one is still asked about.
    feed(2000);
    type("n");
    EXPECT_EQ(prompt_eat_chunks(), 0);
    EXPECT_NE(prompts().find("Eat "), std::string::npos);
    messages();
}

// Whether a worn gourmand amulet lets contaminated chunks go down unasked
// is only a test of what is worn: the offer never identifies the amulet.
TEST_F(FoodPromptsTest, TheEasyGourmandTestIdentifiesNothing)
{
    feed(2000);
    options.easy_eat_chunks = true;
    options.easy_eat_gourmand = true;
    set_type_id_state(OBJ_JEWELLERY, AMU_THE_GOURMAND, IDSTATE_UNKNOWN);
    item_record& amulet = wear_amulet(AMU_THE_GOURMAND);
    ASSERT_FALSE(type_is_identified(amulet));
    EXPECT_EQ(prompt_eat_chunks(), 0);
    EXPECT_FALSE(type_is_identified(amulet));
    EXPECT_NE(get_type_id_state(OBJ_JEWELLERY, AMU_THE_GOURMAND), IDSTATE_KNOWN);
    EXPECT_EQ(messages(), "");
}

TEST_F(FoodPromptsTest, OfferOrderPutsSafeFreshnessFirst)
{
    const item_record older_clean = chunk_of(clean, 120);
    const item_record newer_clean = chunk_of(clean, 200);
    const item_record old_contaminated = chunk_of(contaminated, 110);
    const item_record poison = chunk_of(poisonous, 100);
    const item_record apple = make_item(OBJ_FOOD, FOOD_APPLE);
    feed(2000);

    EXPECT_TRUE(food_offer_order(&older_clean, &newer_clean));
    EXPECT_FALSE(food_offer_order(&newer_clean, &older_clean));
    EXPECT_FALSE(food_offer_order(&older_clean, &older_clean)); // strict
    EXPECT_TRUE(food_offer_order(&newer_clean, &poison));       // safe first
    EXPECT_TRUE(food_offer_order(&older_clean, &apple));        // chunks first
    EXPECT_FALSE(food_offer_order(&apple, &older_clean));
    // Without the preference the older contaminated chunk comes first.
    EXPECT_TRUE(food_offer_order(&old_contaminated, &older_clean));
    options.prefer_safe_chunks = true;
    EXPECT_TRUE(food_offer_order(&older_clean, &old_contaminated));
    EXPECT_FALSE(food_offer_order(&old_contaminated, &older_clean));

    // A sort of mixed chunks holds to it.
    std::vector<const item_record*> all = {&poison, &newer_clean, &old_contaminated,
                                           &older_clean};
    std::sort(all.begin(), all.end(), food_offer_order);
    EXPECT_EQ(all[0], &older_clean);
    EXPECT_EQ(all[1], &newer_clean);
    EXPECT_EQ(all[3], &poison);
}

TEST_F(FoodPromptsTest, FloorFoodIsOfferedAndRefusalsExplained)
{
    feed(2000);
    drop_here(make_item(OBJ_FOOD, FOOD_APPLE));
    drop_here(chunk_of(clean)); // left to the chunk offer
    type("y");
    EXPECT_EQ(prompt_eat_from_floor(), 1);
    EXPECT_EQ(igrd(you.pos()) != NON_ITEM, true);
    EXPECT_NE(prompts().find("Eat an apple? (ye/n/q/i?)"), std::string::npos);
    messages();

    // A carnivore refuses two kinds of fruit.
    reset_level();
    grd(you.position) = DNGN_FLOOR;
    you.mutations[MUT_CARNIVOROUS] = 3;
    drop_here(make_item(OBJ_FOOD, FOOD_APPLE));
    drop_here(make_item(OBJ_FOOD, FOOD_BANANA));
    EXPECT_EQ(prompt_eat_from_floor(), 0);
    EXPECT_EQ(messages(), "plain:You refuse to eat these food items.\n");
    // One kind: the reason itself.
    reset_level();
    grd(you.position) = DNGN_FLOOR;
    drop_here(make_item(OBJ_FOOD, FOOD_APPLE));
    EXPECT_EQ(prompt_eat_from_floor(), 0);
    const std::string reason = messages();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find("Error:"), std::string::npos) << reason;

    // 'i' at the floor prompt goes on to the pack menu (0), 'q' quits.
    you.mutations[MUT_CARNIVOROUS] = 0;
    type("i");
    EXPECT_EQ(prompt_eat_from_floor(), 0);
    type("q");
    EXPECT_EQ(prompt_eat_from_floor(), -1);
    messages();
}

TEST_F(FoodPromptsTest, PackFoodIsOfferedOneByOne)
{
    feed(2000);
    carry(0, make_item(OBJ_FOOD, FOOD_APPLE));
    carry(1, make_item(OBJ_FOOD, FOOD_BREAD_RATION));
    carry(2, chunk_of(clean)); // not offered here
    type("ny");
    EXPECT_TRUE(prompt_eat_from_pack());
    // Two offers were made; the second was eaten.
    const std::string said = prompts();
    EXPECT_NE(said.find("(ye/n/q)"), std::string::npos) << said;
    messages();
    EXPECT_EQ(is_valid_item(you.inv[0]) + is_valid_item(you.inv[1]), 1);
    EXPECT_TRUE(is_valid_item(you.inv[2]));

    make_vampire(5);
    EXPECT_FALSE(prompt_eat_from_pack());
}

TEST_F(FoodPromptsTest, AVampireIsOfferedCorpsesWithBlood)
{
    make_vampire(5);
    feed(2000);
    drop_here(corpse_of(clean));
    type("y");
    EXPECT_EQ(prompt_eat_chunks(), 1);
    ASSERT_FALSE(you.delay_queue.empty());
    EXPECT_EQ(you.delay_queue.back().type, DELAY_VAMPIRE_FEED);
    EXPECT_NE(prompts().find("Drink blood from "), std::string::npos);
    messages();
}

TEST_F(FoodPromptsTest, ScriptsReadThePackAndFloorAsThoseItems)
{
    carry(4, make_item(OBJ_FOOD, FOOD_APPLE));
    carry(1, make_item(OBJ_WEAPONS, WPN_DAGGER));
    const int lower = drop_here(make_item(OBJ_FOOD, FOOD_BANANA));
    const int upper = drop_here(make_item(OBJ_FOOD, FOOD_PEAR));

    lua_State* ls = luaL_newstate();
    ASSERT_NE(ls, nullptr);
    lua_push_pack_items(ls);
    ASSERT_EQ(lua_objlen(ls, -1), 2u);
    lua_rawgeti(ls, -1, 1);
    EXPECT_EQ(lua_touserdata(ls, -1), &you.inv[1]);
    lua_rawgeti(ls, -2, 2);
    EXPECT_EQ(lua_touserdata(ls, -1), &you.inv[4]);
    lua_settop(ls, 0);

    lua_push_floor_items(ls);
    ASSERT_EQ(lua_objlen(ls, -1), 2u);
    lua_rawgeti(ls, -1, 1);
    EXPECT_EQ(lua_touserdata(ls, -1), &mitm[upper]);
    lua_rawgeti(ls, -2, 2);
    EXPECT_EQ(lua_touserdata(ls, -1), &mitm[lower]);
    lua_close(ls);
}
