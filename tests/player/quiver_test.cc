// The quiver: the fire order from the options and inscriptions, the choice
// of the next missile and its reasons, following the wielded launcher,
// firing, pack changes, identification inside the guard, the quiver command
// and the saved block.
#include "player/quiver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "config/option_parsers.h"
#include "config/options.h"
#include "files/item_tags.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "item_rules/fire_command.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/skills2.h"
#include "player_fixture.h"
#include "test_items.h"

namespace
{

class QuiverTest : public PlayerQueryTest
{
protected:
    void SetUp() override
    {
        PlayerQueryTest::SetUp();
        empty_player_pack();
        set_fire_order(options,
                       "launcher, return, javelin / dart / stone / rock / spear / net / "
                       "handaxe / dagger / club, inscribed",
                       false);
        options.fire_items_start = 0;
        options.show_more_prompt = false;
        clear_message_history();
    }
    void TearDown() override
    {
        set_default_options(options);
        PlayerQueryTest::TearDown();
    }

    static item_record& put(int slot, item_class_type cls, int sub, int quantity = 1,
                            const std::string& inscription = "")
    {
        item_record& held = you.inv[slot];
        held = make_item(cls, sub);
        held.quantity = static_cast<int16_t>(quantity);
        held.pos = ITEM_IN_INVENTORY;
        held.link = static_cast<int16_t>(slot);
        held.slot = index_to_letter(slot);
        held.inscription = inscription;
        return held;
    }
    static void wield(int slot)
    {
        you.equip[EQ_WEAPON] = static_cast<int8_t>(slot);
        you.quiver->on_weapon_changed();
    }
    static void unwield()
    {
        you.equip[EQ_WEAPON] = -1;
        you.quiver->on_weapon_changed();
    }
    static std::vector<int> order(bool ignore = false)
    {
        std::vector<int> slots;
        build_fire_order(slots, ignore, you.weapon(0));
        return slots;
    }
    static std::string last_messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::string(stored_message(slot).text) + "|";
        clear_message_history();
        return all;
    }
};

using slots = std::vector<int>;

TEST_F(QuiverTest, FireOrderByEntryThenSlot)
{
    put(0, OBJ_WEAPONS, WPN_DAGGER);
    put(1, OBJ_MISSILES, MI_JAVELIN, 3);
    put(2, OBJ_MISSILES, MI_ARROW, 20);
    put(3, OBJ_MISSILES, MI_DART, 5);
    put(4, OBJ_WEAPONS, WPN_LONG_SWORD, 1, "+f");
    put(5, OBJ_WEAPONS, WPN_LONGBOW);
    put(6, OBJ_POTIONS, 0, 1, "+f");
    item_record& boomerang = put(7, OBJ_WEAPONS, WPN_DAGGER);
    boomerang.special = SPWPN_RETURNING;
    boomerang.flags = ISFLAG_TYPE_KNOWN;

    // No launcher: the returning dagger first, then the big group in slot
    // order; unthrowable or other items only through "+f".
    EXPECT_EQ(order(), (slots{7, 0, 1, 3}));

    // The longbow in hand puts its arrows first; a wielded longsword is
    // skipped, a wielded launcher is never a candidate anyway.
    wield(5);
    EXPECT_EQ(order(), (slots{2, 7, 0, 1, 3}));

    // A brand not yet known is no "return".
    boomerang.flags = 0;
    EXPECT_EQ(order(), (slots{2, 0, 1, 3, 7}));

    const struct
    {
        const char* fire_order;
        int start;
        slots expected;
    } cases[] = {
        {"dart, javelin", 0, {3, 1}},
        {"javelin / dart", 0, {1, 3}},
        {"launcher", 0, {2}},
        {"inscribed", 0, {}},
        {"dart, inscribed", 2, {3}},
        {"", 0, {}},
        {"dagger, launcher", 1, {7, 2}},
    };
    for (const auto& c : cases)
    {
        set_fire_order(options, c.fire_order, false);
        options.fire_items_start = c.start;
        EXPECT_EQ(order(), c.expected) << c.fire_order;
    }
}

TEST_F(QuiverTest, InscriptionsSteerTheOrder)
{
    put(0, OBJ_WEAPONS, WPN_SPEAR, 1, "+f");
    put(1, OBJ_MISSILES, MI_STONE, 5);
    put(2, OBJ_MISSILES, MI_JAVELIN, 2);
    put(3, OBJ_MISSILES, MI_DART, 5, "=f");
    // "+f" places the spear at the "inscribed" entry unless an earlier
    // entry takes it.
    set_fire_order(options, "javelin, inscribed, stone", false);
    EXPECT_EQ(order(), (slots{2, 0, 1}));
    set_fire_order(options, "javelin, stone, inscribed", false);
    EXPECT_EQ(order(), (slots{2, 1, 0}));
    set_fire_order(options, "spear, javelin, inscribed", false);
    EXPECT_EQ(order(), (slots{0, 2}));
    // "=f" keeps the darts out unless inscriptions are ignored.
    set_fire_order(options, "dart, stone", false);
    EXPECT_EQ(order(), (slots{1}));
    EXPECT_EQ(order(true), (slots{3, 1}));
}

TEST_F(QuiverTest, HeldInANetOnlyTheBlowgunWorks)
{
    put(0, OBJ_MISSILES, MI_DART, 5);
    put(1, OBJ_MISSILES, MI_NEEDLE, 5);
    put(2, OBJ_WEAPONS, WPN_BLOWGUN);
    put(3, OBJ_WEAPONS, WPN_BOW);
    put(4, OBJ_MISSILES, MI_ARROW, 5);
    put(5, OBJ_MISSILES, MI_NEEDLE, 2, "=f");
    you.attribute[ATTR_HELD] = 1;

    EXPECT_EQ(order(), slots{});
    wield(3);
    EXPECT_EQ(order(), slots{});
    // Every needle in pack order, inscriptions or not.
    wield(2);
    EXPECT_EQ(order(), (slots{1, 5}));
    set_fire_order(options, "", false);
    EXPECT_EQ(order(), (slots{1, 5}));
}

TEST_F(QuiverTest, NextItemAndItsReasons)
{
    std::string reason;
    EXPECT_EQ(quiver_next_item(you.quiver, &reason), -1);
    EXPECT_EQ(reason, "No suitable missiles.");
    EXPECT_EQ(quiver_next_item(nullptr, &reason), -1);

    put(0, OBJ_MISSILES, MI_DART, 5);
    EXPECT_EQ(quiver_next_item(you.quiver, &reason), 0);
    EXPECT_EQ(reason, "");

    set_fire_order(options, "", false);
    EXPECT_EQ(quiver_next_item(you.quiver, &reason), -1);
    EXPECT_EQ(reason, "No suitable missiles.");

    set_fire_order(options, "dart", false);
    options.fire_items_start = letter_to_index('c');
    EXPECT_EQ(quiver_next_item(you.quiver, &reason), -1);
    EXPECT_EQ(reason, "Nothing suitable (fire_items_start = 'c').");

    options.fire_items_start = 0;
    you.inv[0].clear();
    put(1, OBJ_MISSILES, MI_DART, 5, "=f");
    EXPECT_EQ(quiver_next_item(you.quiver, &reason), -1);
    EXPECT_EQ(reason, "Nothing suitable (ignored '=f'-inscribed item on 'b').");

    // A remembered item in the pack wins over the order, "=f" or not.
    you.quiver->set_type_item(you.inv[1], AMMO_THROW);
    EXPECT_EQ(quiver_next_item(you.quiver, &reason), 1);
}

TEST_F(QuiverTest, FollowsTheWieldedLauncher)
{
    put(0, OBJ_WEAPONS, WPN_LONGBOW);
    put(1, OBJ_MISSILES, MI_ARROW, 20);
    put(2, OBJ_MISSILES, MI_DART, 5);
    put(3, OBJ_WEAPONS, WPN_BOW);

    wield(0);
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_BOW);
    // The bow's type was filled from the order with a launched missile.
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_BOW].sub_type, MI_ARROW);
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_BOW].quantity, 1);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 1);

    unwield();
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_THROW);
    EXPECT_EQ(you.quiver->m_last_wielded.base_type, OBJ_UNASSIGNED);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 2);

    // Firing darts by choice while the bow is in hand makes throwing
    // current, and a check with the same or a similar bow keeps it.
    wield(0);
    you.quiver->on_item_fired(you.inv[2], true);
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_THROW);
    you.quiver->on_weapon_changed();
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_THROW);
    you.inv[3].sub_type = WPN_LONGBOW;
    wield(3);
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_THROW);

    // A fire that the player did not choose only redraws.
    you.redraw_quiver = false;
    you.quiver->on_item_fired(you.inv[1]);
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_THROW);
    EXPECT_TRUE(you.redraw_quiver);
    // An item that can be neither fired nor thrown is ignored.
    you.redraw_quiver = false;
    you.quiver->on_item_fired(put(4, OBJ_ARMOUR, 0), true);
    EXPECT_FALSE(you.redraw_quiver);
    you.quiver->on_item_fired(you.inv[1], true);
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_BOW);
}

TEST_F(QuiverTest, WieldingTheRememberedWeaponEmptiesItsEntry)
{
    put(0, OBJ_WEAPONS, WPN_DAGGER);
    you.quiver->set_type_item(you.inv[0], AMMO_THROW);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 0);
    // Nothing else to throw: the entry is emptied.
    wield(0);
    EXPECT_FALSE(is_valid_item(you.quiver->m_last_used_of_type[AMMO_THROW]));
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), -1);

    // With javelins about, they take its place.
    unwield();
    you.quiver->set_type_item(you.inv[0], AMMO_THROW);
    put(1, OBJ_MISSILES, MI_JAVELIN, 4);
    wield(0);
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_THROW].sub_type, MI_JAVELIN);
}

TEST_F(QuiverTest, LastArrowFiredAndPickedUpAgain)
{
    put(0, OBJ_WEAPONS, WPN_BOW);
    put(1, OBJ_MISSILES, MI_ARROW, 1);
    item_record& better = put(2, OBJ_MISSILES, MI_ARROW, 9);
    better.plus = 2;
    wield(0);
    you.quiver->on_item_fired(you.inv[1], true);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 1);

    // The last one leaves: the remembered copy stays, the order takes over.
    const item_record remembered = you.inv[1];
    you.inv[1].clear();
    you.quiver->on_pack_quantity_changed(1);
    EXPECT_TRUE(is_valid_item(you.quiver->m_last_used_of_type[AMMO_BOW]));
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 2);

    // Similar arrows picked up under another letter are wanted again.
    you.inv[5] = remembered;
    you.inv[5].quantity = 6;
    you.inv[5].link = 5;
    you.inv[5].slot = index_to_letter(5);
    you.redraw_quiver = false;
    you.quiver->on_pack_quantity_changed(5);
    EXPECT_TRUE(you.redraw_quiver);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 5);
    const item_record* wanted = nullptr;
    int slot = -2;
    you.quiver->wanted_item(&wanted, &slot);
    EXPECT_EQ(slot, 5);
    EXPECT_EQ(wanted, &you.inv[5]);

    // The exact letter wins over an earlier similar stack; without one the
    // first similar stack is taken.
    you.inv[1] = remembered;
    you.inv[1].quantity = 3;
    EXPECT_EQ(find_quivered_in_pack(you.inv[5]), 5);
    item_record elsewhere = you.inv[5];
    elsewhere.slot = 'z';
    EXPECT_EQ(find_quivered_in_pack(elsewhere), 1);
    elsewhere.plus = 1;
    EXPECT_EQ(find_quivered_in_pack(elsewhere), -1);
}

TEST_F(QuiverTest, IdentificationKeepsTheRememberedCopyMatching)
{
    item_record& darts = put(3, OBJ_MISSILES, MI_DART, 5);
    darts.plus = 3;
    put(0, OBJ_MISSILES, MI_DART, 5);
    you.inv[0].plus = 3;
    you.inv[0].flags = ISFLAG_PLUSES_KNOWN;
    you.quiver->set_type_item(darts, AMMO_THROW);
    ASSERT_EQ(quiver_next_item(you.quiver, nullptr), 3);

    // The guard inside the identification copies the change back, so the
    // darts (now alike with slot a) are still the ones remembered.
    set_item_ident_flags(darts, ISFLAG_PLUSES_KNOWN);
    EXPECT_TRUE(you.quiver->m_last_used_of_type[AMMO_THROW].flags & ISFLAG_PLUSES_KNOWN);
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_THROW].quantity, 1);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 3);

    // Without the guard the copy matches neither stack, and the fire order
    // takes over.
    unset_ident_flags(darts, ISFLAG_PLUSES_KNOWN);
    darts.flags |= ISFLAG_PLUSES_KNOWN;
    EXPECT_EQ(find_quivered_in_pack(you.quiver->m_last_used_of_type[AMMO_THROW]), -1);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 0);

    // No quiver: the pair does nothing.
    quiver_state* own = you.quiver;
    you.quiver = nullptr;
    int indices[NUM_AMMO] = {7, 7, 7, 7, 7, 7};
    get_quiver_pack_indices(indices);
    refresh_quiver_from_pack(indices);
    EXPECT_EQ(indices[0], 7);
    you.quiver = own;
}

TEST_F(QuiverTest, TheQuiverCommand)
{
    put(0, OBJ_WEAPONS, WPN_DAGGER);
    put(1, OBJ_MISSILES, MI_DART, 5);
    put(2, OBJ_WEAPONS, WPN_LONGBOW);
    put(3, OBJ_MISSILES, MI_ARROW, 5);
    put(4, OBJ_ARMOUR, 0);
    you.equip[EQ_BODY_ARMOUR] = 4;

    wield(0);
    add_key_to_buffer('a');
    choose_quiver_item();
    EXPECT_EQ(last_messages(), "You can't quiver wielded weapons.|");

    // A dagger of returning may be thrown from the hand once the player
    // knows how.
    you.inv[0].special = SPWPN_RETURNING;
    you.skills[SK_THROWING] = 1;
    add_key_to_buffer('a');
    choose_quiver_item();
    EXPECT_EQ(last_messages(), "Quivering a - a dagger for throwing.|");
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_THROW].sub_type, WPN_DAGGER);

    // Darts with the longbow in hand go under throwing, arrows under bows.
    wield(2);
    add_key_to_buffer('b');
    choose_quiver_item();
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_THROW);
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_THROW].sub_type, MI_DART);
    add_key_to_buffer('d');
    choose_quiver_item();
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_BOW);
    last_messages();

    add_key_to_buffer('-');
    choose_quiver_item();
    EXPECT_EQ(last_messages(), "Reset bow quiver to default.|");
    EXPECT_FALSE(is_valid_item(you.quiver->m_last_used_of_type[AMMO_BOW]));

    // Escape changes nothing.
    const ammo_type before = you.quiver->m_last_used_type;
    add_key_to_buffer(ESCAPE);
    choose_quiver_item();
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(you.quiver->m_last_used_type, before);
    EXPECT_EQ(last_messages(), "");
}

TEST_F(QuiverTest, CyclingStepsThroughTheFireOrder)
{
    put(1, OBJ_MISSILES, MI_DART, 4);
    put(2, OBJ_MISSILES, MI_STONE, 9);
    put(3, OBJ_MISSILES, MI_JAVELIN, 2, "=f");
    set_fire_order(options, "stone, dart, javelin", false);
    std::vector<int> list;
    you.quiver->fire_order(list);
    EXPECT_EQ(list, (slots{2, 1}));
    EXPECT_EQ(cycle_quiver_candidate(2, 1), 1);
    EXPECT_EQ(cycle_quiver_candidate(1, 1), 2);
    EXPECT_EQ(cycle_quiver_candidate(-1, -1), 2);
    EXPECT_EQ(cycle_quiver_candidate(3, 1), 2);
}

TEST_F(QuiverTest, TheWordsOfTheTypes)
{
    const struct
    {
        int type;
        const char* plural;
        const char* singular;
    } cases[] = {{AMMO_THROW, "throwing", "throwing"},
                 {AMMO_BOW, "bows", "bow"},
                 {AMMO_SLING, "slings", "sling"},
                 {AMMO_CROSSBOW, "crossbows", "crossbow"},
                 {AMMO_HAND_CROSSBOW, "hand crossbows", "hand crossbow"},
                 {AMMO_BLOWGUN, "blowguns", "blowgun"},
                 {9, "hand crossbows", "hand crossbow"}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(ammo_type_plural(c.type), c.plural);
        EXPECT_STREQ(ammo_type_singular(c.type), c.singular);
    }
    const struct
    {
        int sub;
        ammo_type type;
    } launchers[] = {{WPN_BOW, AMMO_BOW},
                     {WPN_LONGBOW, AMMO_BOW},
                     {WPN_SLING, AMMO_SLING},
                     {WPN_CROSSBOW, AMMO_CROSSBOW},
                     {WPN_HAND_CROSSBOW, AMMO_HAND_CROSSBOW},
                     {WPN_BLOWGUN, AMMO_BLOWGUN},
                     {WPN_DAGGER, AMMO_THROW}};
    for (const auto& l : launchers)
    {
        const item_record weapon = make_item(OBJ_WEAPONS, l.sub);
        EXPECT_EQ(ammo_type_for_launcher(&weapon), l.type) << l.sub;
    }
    const item_record missile = make_item(OBJ_MISSILES, WPN_BOW);
    EXPECT_EQ(ammo_type_for_launcher(&missile), AMMO_THROW);
    EXPECT_EQ(ammo_type_for_launcher(nullptr), AMMO_THROW);
}

TEST_F(QuiverTest, NamesMarkTheQuiveredItem)
{
    put(0, OBJ_MISSILES, MI_DART, 7);
    put(1, OBJ_MISSILES, MI_STONE, 3);
    // Chosen by the fire order alone, nothing remembered.
    EXPECT_EQ(item_name(you.inv[0], DESC_INVENTORY_EQUIP), "a - 7 darts (quivered)");
    EXPECT_EQ(item_name(you.inv[1], DESC_INVENTORY_EQUIP), "b - 3 stones");
    EXPECT_TRUE(item_is_equipped(you.inv[0], true));
    EXPECT_FALSE(item_is_equipped(you.inv[0], false));
    you.quiver->set_type_item(you.inv[1], AMMO_THROW);
    EXPECT_EQ(item_name(you.inv[1], DESC_INVENTORY_EQUIP), "b - 3 stones (quivered)");
    EXPECT_FALSE(item_is_equipped(you.inv[0], true));
}

TEST_F(QuiverTest, CopiesOfThePlayerOwnTheirQuiver)
{
    put(0, OBJ_MISSILES, MI_DART, 7);
    you.quiver->set_type_item(you.inv[0], AMMO_THROW);
    player copy(you);
    ASSERT_NE(copy.quiver, you.quiver);
    EXPECT_EQ(copy.quiver->m_last_used_of_type[AMMO_THROW].sub_type, MI_DART);
    you.quiver->clear_type(AMMO_THROW);
    EXPECT_TRUE(is_valid_item(copy.quiver->m_last_used_of_type[AMMO_THROW]));
    // The remembered item is a copy, never the pack item itself.
    copy.quiver->m_last_used_of_type[AMMO_THROW].plus = 4;
    EXPECT_EQ(you.inv[0].plus, 0);
}

// ---------------------------------------------------------------------------
// The saved block.

static std::vector<unsigned char> saved_block(const quiver_state& q)
{
    std::vector<unsigned char> buf;
    tag_writer w(&buf);
    q.save(w);
    return buf;
}

static std::vector<unsigned char> saved_item(const item_record& item)
{
    std::vector<unsigned char> buf;
    tag_writer w(&buf);
    marshall_item(w, item);
    return buf;
}

TEST_F(QuiverTest, SavedBlockLayoutAndRoundTrip)
{
    quiver_state q;
    q.m_last_wielded = make_item(OBJ_WEAPONS, WPN_SLING);
    q.m_last_used_type = AMMO_SLING;
    q.m_last_used_of_type[AMMO_SLING] = make_item(OBJ_MISSILES, MI_SLING_BULLET);
    q.m_last_used_of_type[AMMO_SLING].inscription = "+f";
    const std::vector<unsigned char> buf = saved_block(q);

    // Cookie, the wielded item, type, count, then six items.
    std::vector<unsigned char> expected = {0xB0, 0x15};
    const std::vector<unsigned char> wielded = saved_item(q.m_last_wielded);
    expected.insert(expected.end(), wielded.begin(), wielded.end());
    for (unsigned char b : {0, 0, 0, 2, 0, 0, 0, 6})
        expected.push_back(b);
    for (const item_record& item : q.m_last_used_of_type)
    {
        const std::vector<unsigned char> bytes = saved_item(item);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(buf, expected);

    quiver_state back;
    tag_reader r(&buf);
    ASSERT_TRUE(back.load(r));
    EXPECT_FALSE(r.damaged());
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(back.m_last_used_type, AMMO_SLING);
    EXPECT_EQ(back.m_last_wielded.sub_type, WPN_SLING);
    EXPECT_EQ(back.m_last_used_of_type[AMMO_SLING].inscription, "+f");
    EXPECT_EQ(saved_block(back), buf);
}

TEST_F(QuiverTest, DamagedBlocksAreRefused)
{
    quiver_state q;
    q.m_last_used_of_type[AMMO_THROW] = make_item(OBJ_MISSILES, MI_DART);
    const std::vector<unsigned char> good = saved_block(q);
    const size_t type_at = 2 + saved_item(q.m_last_wielded).size();

    // Every cut of the block is refused.
    for (size_t len = 0; len < good.size(); ++len)
    {
        const std::vector<unsigned char> cut(good.begin(), good.begin() + len);
        quiver_state back;
        tag_reader r(&cut);
        EXPECT_FALSE(back.load(r) && !r.damaged()) << len;
    }

    const struct
    {
        size_t at;
        unsigned char value;
        const char* what;
    } alterations[] = {
        {0, 0xB1, "cookie"},
        {type_at + 3, 6, "type 6"},
        {type_at, 0x80, "negative type"},
        {type_at + 7, 7, "count 7"},
        {type_at + 4, 0xFF, "huge count"},
    };
    for (const auto& a : alterations)
    {
        std::vector<unsigned char> bad = good;
        bad[a.at] = a.value;
        quiver_state back;
        tag_reader r(&bad);
        EXPECT_FALSE(back.load(r)) << a.what;
        EXPECT_TRUE(r.damaged()) << a.what;
    }

    // A count of 0 leaves every per-type item empty.
    std::vector<unsigned char> none(good.begin(), good.begin() + type_at + 8);
    none[type_at + 7] = 0;
    quiver_state back;
    back.m_last_used_of_type[AMMO_BOW] = make_item(OBJ_MISSILES, MI_ARROW);
    back = quiver_state();
    tag_reader r(&none);
    ASSERT_TRUE(back.load(r));
    for (const item_record& item : back.m_last_used_of_type)
        EXPECT_FALSE(is_valid_item(item));
}

} // namespace

TEST_F(QuiverTest, ABatchOfKindStatesRefreshesTheRememberedCopyOnceAtItsEnd)
{
    item_record& darts = put(3, OBJ_MISSILES, MI_DART, 5);
    you.quiver->set_type_item(darts, AMMO_THROW);
    const auto copy_knows_pluses = []
    { return (you.quiver->m_last_used_of_type[AMMO_THROW].flags & ISFLAG_PLUSES_KNOWN) != 0; };
    {
        // The batch notes the remembered slot as it starts; the states set
        // inside it leave the copy alone, and its end copies the slot back.
        const type_id_batch batch;
        darts.flags |= ISFLAG_PLUSES_KNOWN;
        set_type_id_state(OBJ_POTIONS, 1, IDSTATE_KNOWN);
        set_type_id_state(OBJ_SCROLLS, 2, IDSTATE_KNOWN);
        EXPECT_FALSE(copy_knows_pluses());
    }
    EXPECT_TRUE(copy_knows_pluses());
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 3);
    reset_type_id_table();
}
