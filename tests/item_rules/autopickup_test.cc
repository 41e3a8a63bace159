// The automatic pick-up decision, automatic inscriptions and the "=k" filter.
#include <gtest/gtest.h>

#include "config/options.h"
#include "config/textpattern.h"
#include "config/ylua.h"
#include "item_rules/autopickup.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "player/player.h"
#include "test_items.h"
#include "world/env.h"

namespace
{
class Autopickup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        set_default_options(options);
        options.autopickup = 0;
        options.pickup_thrown = true;
        options.pickup_dropped = false;
        ylua.lua_execstring("ch_force_autopickup = nil ch_stash_search_annotate_item = nil");
        reset_level();
        empty_player_pack();
    }
    void TearDown() override
    {
        ylua.lua_execstring("ch_force_autopickup = nil");
        set_default_options(options);
    }

    static void except(const std::string& pattern, bool take)
    {
        options.autopickup_rules.emplace_back(basic_text_pattern(pattern, true), take);
    }
    static void inscribe_rule(const std::string& pattern, const std::string& text)
    {
        options.autoinscribe.emplace_back(basic_text_pattern(pattern, true), text);
    }
};

constexpr int DART = 0;
constexpr int NET = 8;
} // namespace

TEST_F(Autopickup, RuleOrder)
{
    options.autopickup = 1 << OBJ_MISSILES;
    item_record dart = make_item(OBJ_MISSILES, DART);
    EXPECT_TRUE(item_needs_autopickup(dart)); // the class set

    // A net holding someone is never taken, "=g" or not.
    item_record net = make_item(OBJ_MISSILES, NET);
    net.plus2 = 1;
    net.inscription = "=g";
    EXPECT_FALSE(item_needs_autopickup(net));

    // "=g" wins over the dropped mark.
    item_record dropped = dart;
    dropped.flags |= ISFLAG_DROPPED;
    EXPECT_FALSE(item_needs_autopickup(dropped));
    dropped.inscription = "=g";
    EXPECT_TRUE(item_needs_autopickup(dropped));

    // Dropped and refused whatever the exceptions say.
    item_record dropped_plain = dart;
    dropped_plain.flags |= ISFLAG_DROPPED;
    except("dart", true);
    EXPECT_FALSE(item_needs_autopickup(dropped_plain));

    // Thrown with pickup_thrown off goes on to the exceptions.
    item_record thrown = dart;
    thrown.flags |= ISFLAG_THROWN;
    options.autopickup_rules.clear();
    except("dart", false);
    EXPECT_TRUE(item_needs_autopickup(thrown));
    options.pickup_thrown = false;
    EXPECT_FALSE(item_needs_autopickup(thrown));

    // The first matching exception decides.
    options.autopickup_rules.clear();
    except("dart", true);
    except("dart", false);
    options.autopickup = 0;
    EXPECT_TRUE(item_needs_autopickup(dart));
}

TEST_F(Autopickup, ForceHookOnlyAdds)
{
    item_record scroll = make_item(OBJ_SCROLLS, 0);
    options.autopickup = 0;
    ASSERT_EQ(ylua.lua_execstring("function ch_force_autopickup(it, name) return true end"), 0);
    EXPECT_TRUE(item_needs_autopickup(scroll));

    ASSERT_EQ(ylua.lua_execstring("function ch_force_autopickup(it, name) return false end"), 0);
    EXPECT_FALSE(item_needs_autopickup(scroll));
    options.autopickup = 1 << OBJ_SCROLLS;
    EXPECT_TRUE(item_needs_autopickup(scroll)); // false does not refuse

    // The hook sees the match text.
    options.autopickup = 0;
    ASSERT_EQ(ylua.lua_execstring("function ch_force_autopickup(it, name) "
                                  "return string.find(name, 'scroll') ~= nil end"),
              0);
    EXPECT_TRUE(item_needs_autopickup(scroll));
}

// The annotation hook's text leads the text the exceptions match; the hook
// may touch only the item it is asked about.
TEST_F(Autopickup, AnnotationHookLeadsTheMatchTextAndSeesOnlyItsItem)
{
    you.inv[0] = make_item(OBJ_POTIONS, 0);
    item_record scroll = make_item(OBJ_SCROLLS, 0);
    except("^shiny", true);
    ASSERT_EQ(ylua.lua_execstring("function ch_stash_search_annotate_item(it) return 'shiny ' end"),
              0);
    EXPECT_TRUE(item_needs_autopickup(scroll));

    ASSERT_EQ(ylua.lua_execstring("function ch_stash_search_annotate_item(it) "
                                  "return item.name(item.inslot(0)) and 'shiny ' end"),
              0);
    EXPECT_FALSE(item_needs_autopickup(scroll)); // the hook failed: no annotation
    ylua.lua_execstring("ch_stash_search_annotate_item = nil");
}

TEST_F(Autopickup, SwitchAllowsOrStops)
{
    options.autopickup_on = 1;
    EXPECT_TRUE(can_autopickup());
    for (int off : {0, -1})
    {
        options.autopickup_on = off;
        EXPECT_FALSE(can_autopickup());
    }
}

// Levitating (flight kind 1) keeps the player off the floor; flying (kind 2)
// does not. The player's state is set as the flight queries read it.
TEST_F(Autopickup, FlyingDoesNotStopAutopickup)
{
    options.autopickup_on = 1;
    const int levitation = you.duration[DUR_LEVITATION];
    const int flight = you.duration[DUR_CONTROLLED_FLIGHT];

    you.duration[DUR_LEVITATION] = 20;
    you.duration[DUR_CONTROLLED_FLIGHT] = 20;
    const flight_type flying = you.flight_kind();
    const bool while_flying = can_autopickup();

    you.duration[DUR_CONTROLLED_FLIGHT] = 0;
    const flight_type levitating = you.flight_kind();
    const bool while_levitating = can_autopickup();

    you.duration[DUR_LEVITATION] = levitation;
    you.duration[DUR_CONTROLLED_FLIGHT] = flight;

    // The flight kind is read from the durations: controlled flight flies,
    // levitation alone levitates.
    EXPECT_EQ(flying, FL_FLY);
    EXPECT_EQ(levitating, FL_LEVITATE);
    EXPECT_TRUE(while_flying);
    EXPECT_FALSE(while_levitating);
}

// A class without a bit in the set (32 and up, OBJ_UNASSIGNED) is never taken,
// whatever bits are set.
TEST_F(Autopickup, ClassOutsideTheSetIsNotTaken)
{
    options.autopickup = ~0;
    for (int cls : {32, 36, static_cast<int>(OBJ_UNASSIGNED), 255})
    {
        item_record item = make_item(OBJ_MISSILES, DART);
        item.base_type = static_cast<item_class_type>(cls);
        EXPECT_FALSE(item_needs_autopickup(item)) << cls;
    }
}

TEST_F(Autopickup, AutoinscribeRules)
{
    inscribe_rule("dart", "=k");
    inscribe_rule("dart", "=g");
    item_record dart = make_item(OBJ_MISSILES, DART);
    autoinscribe_item(dart);
    EXPECT_EQ(dart.inscription, "=k=g");

    // The player's own inscription is left alone.
    item_record own = make_item(OBJ_MISSILES, DART);
    own.inscription = "mine";
    autoinscribe_item(own);
    EXPECT_EQ(own.inscription, "mine");

    options.autoinscribe.clear();
    inscribe_rule("dart", "=g");
    item_record gift = make_item(OBJ_MISSILES, DART);
    gift.inscription = "god gift";
    gift.pos = ITEM_IN_INVENTORY;
    autoinscribe_item(gift);
    EXPECT_EQ(gift.inscription, "god gift, =g");

    // Dropped on the floor: "=g" would take it straight back.
    item_record lying = make_item(OBJ_MISSILES, DART, ISFLAG_DROPPED);
    lying.inscription = "god gift";
    lying.pos = coord_def(5, 5);
    autoinscribe_item(lying);
    EXPECT_EQ(lying.inscription, "god gift");
}

TEST_F(Autopickup, AllItemsAndTheRequest)
{
    inscribe_rule("potion", "=q");
    you.inv[3] = make_item(OBJ_POTIONS, 0);
    you.inv[3].pos = ITEM_IN_INVENTORY;
    you.inv[3].link = 3;
    const coord_def here = you.pos();
    mitm[0] = make_item(OBJ_POTIONS, 1);
    mitm[0].pos = here;
    igrd(here) = 0;
    set_autoinscribe_pending(true);
    autoinscribe_all_items();
    EXPECT_FALSE(autoinscribe_pending());
    EXPECT_EQ(you.inv[3].inscription, "=q");
    EXPECT_EQ(mitm[0].inscription, "=q");
}

TEST_F(Autopickup, KInscriptionsAndDroppedMarks)
{
    const coord_def cell(4, 4);
    EXPECT_EQ(count_stack_without_k(NON_ITEM), 0);
    for (int i = 0; i < 3; ++i)
    {
        mitm[i] = make_item(OBJ_MISSILES, DART, ISFLAG_THROWN);
        mitm[i].pos = cell;
        mitm[i].link = igrd(cell);
        igrd(cell) = i;
    }
    mitm[1].inscription = "keep =k";
    EXPECT_EQ(count_stack_without_k(igrd(cell)), 2);
    mark_items_dropped_at(cell);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(mitm[i].flags & ISFLAG_DROPPED);
        EXPECT_FALSE(mitm[i].flags & ISFLAG_THROWN);
    }
}
