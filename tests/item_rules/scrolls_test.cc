// The read command: its refusals, each scroll kind read known and unknown
// with its messages, what it uses up and what it leaves known of its kind;
// reading confused or with blurry vision; the item prompt of the unknown
// identify, enchant and recharge scrolls; manuals and the tome of
// Destruction.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "config/command_line.h"
#include "equip_fixture.h"
#include "game/main_loop.h"
#include "item_rules/item_curses.h"
#include "item_rules/scrolls.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "world/cloud.h"
#include "world/env.h"
#include "xom_probe.h"

namespace
{
class ReadTest : public EquipTest
{
protected:
    void SetUp() override
    {
        EquipTest::SetUp();
        saved_ids = get_typeid_array();
        reset_type_id_table();
        you.level_type = LEVEL_DUNGEON;
        you.skills[SK_SPELLCASTING] = 1;
        you.skills[SK_EVOCATIONS] = 0;
    }
    void TearDown() override
    {
        get_typeid_array() = saved_ids;
        you.level_type = LEVEL_DUNGEON;
        you.mutations[MUT_BLURRY_VISION] = 0;
        you.duration[DUR_CONF] = 0;
        you.duration[DUR_BERSERKER] = 0;
        you.duration[DUR_LOWERED_MR] = 0;
        you.duration[DUR_TELEPORT] = 0;
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        EquipTest::TearDown();
    }

    // Two scrolls of the kind in slot 0.
    static item_record& scrolls(int sub, bool known, int quantity = 2)
    {
        item_record item = make_item(OBJ_SCROLLS, sub);
        item.quantity = static_cast<int16_t>(quantity);
        if (known)
            set_type_id_state(OBJ_SCROLLS, sub, IDSTATE_KNOWN, true);
        return give(0, item);
    }
    static int state(int sub) { return get_type_id_state(OBJ_SCROLLS, sub); }

    type_id_array saved_ids;
};
} // namespace

TEST_F(ReadTest, RefusalsTakeNoTime)
{
    const struct
    {
        const char* what;
        std::function<void()> setup;
        const char* typed;
        const char* message;
    } cases[] = {
        {"berserk", [] { you.duration[DUR_BERSERKER] = 5; }, "", "You are too berserk!"},
        {"bat", [] { you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT; }, "",
         "You can't do that in your present form."},
        {"empty pack", [] { empty_player_pack(); }, "", "You aren't carrying anything."},
        {"cancelled", [] {}, "\x1b", "Okay, then."},
        {"no scroll", [] { give(1, make_item(OBJ_POTIONS, 0)); }, "b", "You can't read that!"},
        {"silenced", [] { you.duration[DUR_SILENCE] = 5; }, "a",
         "Magic scrolls do not work when you're silenced!"},
    };
    for (const auto& c : cases)
    {
        empty_player_pack();
        scrolls(SCR_TELEPORTATION, false);
        c.setup();
        new_action();
        said();
        keys(c.typed);
        read_scroll(-1);
        EXPECT_NE(seen().find(c.message), std::string::npos) << c.what;
        EXPECT_FALSE(you.turn_is_over) << c.what;
        EXPECT_EQ(you.inv[0].quantity, c.what == std::string("empty pack") ? 0 : 2) << c.what;
        you.duration[DUR_BERSERKER] = 0;
        you.duration[DUR_SILENCE] = 0;
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    }
}

TEST_F(ReadTest, EachScrollsEffectMessagesAndKnowledge)
{
    const std::string crumbles = "As you read the scroll, it crumbles to dust.\n";
    const struct
    {
        int sub;
        bool known;
        std::string messages; // after the crumbling (where it shows)
        int state_after;
        int left; // of two
    } cases[] = {
        {SCR_TELEPORTATION, false, crumbles + "You feel strangely unstable.\n", IDSTATE_KNOWN,
         1},
        {SCR_NOISE, false, crumbles + "You hear a loud clanging noise!\n", IDSTATE_KNOWN, 1},
        {SCR_REMOVE_CURSE, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED, 1},
        {SCR_DETECT_CURSE, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED, 1},
        {SCR_FEAR, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED, 1},
        {SCR_ENCHANT_WEAPON_I, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED,
         1},
        {SCR_ENCHANT_WEAPON_II, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED,
         1},
        {SCR_ENCHANT_WEAPON_III, false, crumbles + "Nothing appears to happen.\n",
         IDSTATE_TRIED, 1},
        {SCR_VORPALISE_WEAPON, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED,
         1},
        {SCR_CURSE_WEAPON, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED, 1},
        {SCR_CURSE_ARMOUR, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED, 1},
        {SCR_TORMENT, false, crumbles + "Your body is wracked with pain!\n", IDSTATE_KNOWN, 1},
        // Only a confused reader sees immolation crumble.
        {SCR_IMMOLATION, false,
         "The scroll explodes in your hands!\nThe fiery explosion engulfs you!\n",
         IDSTATE_KNOWN, 1},
        // The level forbids teleport control, so the blink needs no target.
        {SCR_BLINKING, false,
         crumbles + "A powerful magic interferes with your control of the blink.\nYou blink.\n", IDSTATE_KNOWN, 1},
        {SCR_IDENTIFY, true, crumbles, IDSTATE_KNOWN, 1},
        {SCR_FOG, false, crumbles + "The scroll dissolves into smoke.\n", IDSTATE_KNOWN, 1},
        // Unknown, the holy word is silent, and affecting nothing it leaves
        // the god out of it.
        {SCR_HOLY_WORD, false, crumbles + "Nothing appears to happen.\n", IDSTATE_TRIED, 1},
        {SCR_HOLY_WORD, true,
         crumbles + "You speak a Word of immense power!\nNothing appears to happen.\n",
         IDSTATE_KNOWN, 1},
        {SCR_VULNERABILITY, false, crumbles + "Magic dampens around you!\n", IDSTATE_KNOWN,
         1},
        // Blank paper is never used up.
        {SCR_PAPER, false, "This scroll appears to be blank.\n", IDSTATE_KNOWN, 2},
        {30, false, crumbles + "Read a buggy scroll, please report this.\n", IDSTATE_KNOWN, 1},
    };
    env.level_flags |= BFLAG_NO_TELE_CONTROL;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sub);
        empty_player_pack();
        reset_type_id_table();
        scrolls(c.sub, c.known);
        you.duration[DUR_TELEPORT] = 0;
        new_action();
        said();
        read_scroll(0);
        EXPECT_EQ(said(), c.messages);
        EXPECT_TRUE(you.turn_is_over);
        if (c.sub < NUM_SCROLLS)
        {
            EXPECT_EQ(state(c.sub), c.state_after);
        }
        EXPECT_EQ(you.inv[0].quantity, c.left);
        if (c.left && c.state_after == IDSTATE_KNOWN && !c.known && c.sub != SCR_PAPER
            && c.sub < NUM_SCROLLS)
        {
            EXPECT_TRUE(has_ident_flags(you.inv[0], ISFLAG_TYPE_KNOWN));
        }
    }
    env.level_flags &= ~BFLAG_NO_TELE_CONTROL;
}

TEST_F(ReadTest, GodConductsOfTormentAndTheHolyWord)
{
    // Torment is a known unholy act: Zin takes piety and gives penance.
    scrolls(SCR_TORMENT, true);
    you.religion = GOD_ZIN;
    you.piety = 100;
    you.penance[GOD_ZIN] = 0;
    you.piety_bank = 0;
    read_scroll(0);
    EXPECT_EQ(you.piety, 91); // the empty piety bank takes one point of the ten
    EXPECT_EQ(you.penance[GOD_ZIN], 10);
    you.penance[GOD_ZIN] = 0;

    // A known holy word is judged even when it affects nothing; an unknown
    // one that affects nothing is not (not even forgiven).
    for (bool known : {true, false})
    {
        empty_player_pack();
        reset_type_id_table();
        scrolls(SCR_HOLY_WORD, known);
        you.religion = GOD_DEROVERIDED;
        you.piety = 100;
        you.penance[GOD_DEROVERIDED] = 0;
        you.piety_bank = 0;
        said();
        read_scroll(0);
        EXPECT_EQ(you.piety, known ? 91 : 100) << known;
        EXPECT_EQ(you.penance[GOD_DEROVERIDED], known ? 20 : 0) << known;
        EXPECT_EQ(said().find("forgives"), std::string::npos) << known;
    }
    you.penance[GOD_DEROVERIDED] = 0;

    // A good god's worshipper speaks with more power: a zombie loses
    // 2d15 + random2(power) / 3, at most 89 at power 180 and 76 at 140.
    monsters& zombie = put_monster(MONS_SMALL_ZOMBIE, you.pos() + coord_def(2, 0));
    zombie.base_monster = MONS_ORC;
    zombie.hit_dice = 20;
    auto most_lost = [&zombie](god_type god, int piety) {
        int most = 0;
        for (int i = 0; i < 60; ++i)
        {
            empty_player_pack();
            scrolls(SCR_HOLY_WORD, true);
            you.religion = god;
            you.piety = piety;
            you.penance.init(0);
            zombie.hp = zombie.max_hp = 1000;
            zombie.enchantments.clear();
            read_scroll(0);
            most = std::max(most, 1000 - zombie.hp);
        }
        return most;
    };
    const int shining = most_lost(GOD_SHINING_ONE, 80);
    EXPECT_GT(shining, 76);
    EXPECT_LE(shining, 89);
    EXPECT_LE(most_lost(GOD_ZIN, 80), 76);
    you.religion = GOD_NO_GOD;
    you.piety = 0;
}

TEST_F(ReadTest, MagicMappingInPandemoniumStillIdentifies)
{
    you.level_type = LEVEL_PANDEMONIUM;
    for (bool known : {false, true})
    {
        empty_player_pack();
        reset_type_id_table();
        scrolls(SCR_MAGIC_MAPPING, known);
        said();
        read_scroll(0);
        EXPECT_NE(seen().find(known ? "Your Earth magic cannot map Pandemonium."
                                    : "You feel momentarily disoriented."),
                  std::string::npos);
        EXPECT_EQ(state(SCR_MAGIC_MAPPING), IDSTATE_KNOWN);
        EXPECT_EQ(you.inv[0].quantity, 1);
    }
}

TEST_F(ReadTest, ConfusedReadingUsesUpTheScrollAndTeachesNothing)
{
    you.duration[DUR_CONF] = 10;
    bool reassembled = false;
    for (int seed = 1; seed < 40; ++seed)
    {
        empty_player_pack();
        reset_type_id_table();
        scrolls(SCR_IMMOLATION, false);
        seed_random(seed);
        said();
        read_scroll(0);
        const std::string text = said();
        // Immolation crumbles for the confused, and does not explode.
        EXPECT_EQ(text.find("As you read the scroll, it crumbles to dust.\n"), 0u) << text;
        EXPECT_EQ(text.find("explodes"), std::string::npos) << text;
        EXPECT_EQ(state(SCR_IMMOLATION), IDSTATE_UNKNOWN);
        EXPECT_TRUE(you.turn_is_over);
        // One harmless effect puts the scroll back together.
        if (text.find("The scroll reassembles itself") != std::string::npos)
        {
            reassembled = true;
            EXPECT_EQ(you.inv[0].quantity, 2);
        }
        else
        {
            EXPECT_EQ(you.inv[0].quantity, 1);
        }
    }
    EXPECT_TRUE(reassembled);

    // Paper is not read as a harmless effect: it stays blank and stays.
    empty_player_pack();
    scrolls(SCR_PAPER, false);
    said();
    read_scroll(0);
    EXPECT_EQ(said(), "This scroll appears to be blank.\n");
    EXPECT_EQ(you.inv[0].quantity, 2);
}

TEST_F(ReadTest, BlurryVisionCanHideTheWriting)
{
    you.mutations[MUT_BLURRY_VISION] = 3;
    int blurred = 0;
    for (int seed = 1; seed < 30; ++seed)
    {
        empty_player_pack();
        reset_type_id_table();
        scrolls(SCR_NOISE, false);
        seed_random(seed);
        new_action();
        said();
        read_scroll(0);
        EXPECT_TRUE(you.turn_is_over);
        if (you.inv[0].quantity == 2)
        {
            // Blurred: nothing read, nothing learnt, the scroll kept.
            ++blurred;
            const std::string text = said();
            EXPECT_TRUE(text == "The writing blurs in front of your eyes.\n"
                        || text == "This scroll appears to be blank.\n")
                << text;
            EXPECT_EQ(state(SCR_NOISE), IDSTATE_UNKNOWN);
        }
        else
        {
            EXPECT_EQ(state(SCR_NOISE), IDSTATE_KNOWN);
        }

        // Blank paper read through degree 3 is never identified.
        empty_player_pack();
        reset_type_id_table();
        scrolls(SCR_PAPER, false);
        read_scroll(0);
        said();
        EXPECT_EQ(you.inv[0].quantity, 2);
        EXPECT_NE(state(SCR_PAPER), IDSTATE_KNOWN);
    }
    EXPECT_GT(blurred, 5);
    EXPECT_LT(blurred, 29);
}

TEST_F(ReadTest, UnknownItemScrollsAskForTheirItem)
{
    // Cancelled: used up all the same, tried on an item.
    scrolls(SCR_IDENTIFY, false);
    give(1, make_item(OBJ_POTIONS, 0));
    keys("\x1b");
    read_scroll(0);
    EXPECT_NE(seen().find("Okay, then."), std::string::npos);
    EXPECT_EQ(you.inv[0].quantity, 1);
    EXPECT_EQ(state(SCR_IDENTIFY), IDSTATE_TRIED_ON_ITEM);
    EXPECT_TRUE(you.turn_is_over);

    // Chosen: the item is identified and so is the scroll.
    keys("b");
    read_scroll(0);
    EXPECT_NE(seen().find("This is a scroll of identify!"), std::string::npos);
    EXPECT_TRUE(item_fully_identified(you.inv[1]));
    EXPECT_EQ(state(SCR_IDENTIFY), IDSTATE_KNOWN);
    EXPECT_EQ(you.inv[0].quantity, 0);

    // An unknown enchant armour scroll tried on a potion does nothing.
    scrolls(SCR_ENCHANT_ARMOUR, false);
    keys("b");
    said();
    read_scroll(0);
    EXPECT_NE(seen().find("Nothing appears to happen."), std::string::npos);
    EXPECT_EQ(state(SCR_ENCHANT_ARMOUR), IDSTATE_TRIED_ON_ITEM);

    // ... and on armour it enchants it.
    item_record& cap = give(2, make_item(OBJ_ARMOUR, ARM_CAP));
    keys("c");
    said();
    read_scroll(0);
    EXPECT_NE(seen().find("glows green for a moment."), std::string::npos);
    EXPECT_EQ(cap.plus, 1);
    EXPECT_EQ(state(SCR_ENCHANT_ARMOUR), IDSTATE_KNOWN);
}

// Each item prompt that reading opens, with a letter of an empty slot
// (the prompt says so and asks again), then Escape, or then an item: a
// refused or cancelled choice costs what reading costs and no more. The
// read prompt costs nothing; from there on the turn is taken and the
// scroll used up (an unknown kind recorded as tried on an item), whatever
// is chosen; an item the scroll cannot act on is "Nothing appears to
// happen.", a cancel only "Okay, then.".
TEST_F(ReadTest, ItemPromptsOfReadingCostWhatTheyShould)
{
    const struct
    {
        int sub;
        bool known;
        const char* typed;
        bool used;          // a scroll used up and the turn taken
        const char* said;   // the last word of the reading
        int state;          // the kind's identification state after
    } cases[] = {
        // The read prompt itself: nothing read.
        {SCR_IDENTIFY, false, "z\x1b", false, "Okay, then.", IDSTATE_UNKNOWN},
        // Unknown kinds ask which item to try them on.
        {SCR_IDENTIFY, false, "az\x1b", true, "Okay, then.", IDSTATE_TRIED_ON_ITEM},
        {SCR_IDENTIFY, false, "azb\x1b\x1b", true, "This is a scroll of identify!",
         IDSTATE_KNOWN},
        {SCR_ENCHANT_ARMOUR, false, "az\x1b", true, "Okay, then.", IDSTATE_TRIED_ON_ITEM},
        {SCR_ENCHANT_ARMOUR, false, "azb", true, "Nothing appears to happen.",
         IDSTATE_TRIED_ON_ITEM},
        {SCR_ENCHANT_ARMOUR, false, "azc", true, "glows green for a moment.", IDSTATE_KNOWN},
        {SCR_RECHARGING, false, "az\x1b", true, "Okay, then.", IDSTATE_TRIED_ON_ITEM},
        {SCR_RECHARGING, false, "azb", true, "Nothing appears to happen.",
         IDSTATE_TRIED_ON_ITEM},
        {SCR_RECHARGING, false, "azd", true, "for a moment", IDSTATE_KNOWN},
        // Known kinds ask through their own prompts.
        {SCR_IDENTIFY, true, "az\x1b", true, "Okay, then.", IDSTATE_KNOWN},
        {SCR_IDENTIFY, true, "azb\x1b\x1b", true, "potion", IDSTATE_KNOWN},
        {SCR_ENCHANT_ARMOUR, true, "az\x1b", true, "Okay, then.", IDSTATE_KNOWN},
        {SCR_ENCHANT_ARMOUR, true, "azc", true, "glows green for a moment.", IDSTATE_KNOWN},
        {SCR_RECHARGING, true, "az\x1b", true, "Okay, then.", IDSTATE_KNOWN},
        {SCR_RECHARGING, true, "azd", true, "for a moment", IDSTATE_KNOWN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.sub) + (c.known ? " known, " : " unknown, ") + c.typed);
        reset_type_id_table();
        scrolls(c.sub, c.known);
        give(1, make_item(OBJ_POTIONS, POT_HEALING));
        item_record& cap = give(2, make_item(OBJ_ARMOUR, ARM_CAP));
        item_record& wand = give(3, make_item(OBJ_WANDS, WAND_FLAME));
        wand.plus = 0;
        said();
        you.turn_is_over = false;
        keys(c.typed);
        read_scroll(-1);
        const std::string text = seen();
        // A scroll of identify may ask for a second and a third item; the
        // Escapes typed for those may be left over.
        if (c.sub != SCR_IDENTIFY)
        {
            EXPECT_EQ(key_buffer_size(), 0);
        }
        reset_key_buffer();
        EXPECT_EQ(you.inv[0].quantity, c.used ? 1 : 2);
        EXPECT_EQ(you.turn_is_over, c.used);
        EXPECT_EQ(state(c.sub), c.state);
        EXPECT_NE(text.find("You do not have any such object."), std::string::npos) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        if (std::string(c.said) == "Okay, then.")
        {
            EXPECT_EQ(text.find("Nothing appears to happen."), std::string::npos) << text;
        }
        const char chosen = std::string(c.typed).substr(0, 3).back();
        EXPECT_EQ(cap.plus, chosen == 'c' ? 1 : 0);
        EXPECT_EQ(wand.plus > 0, chosen == 'd');
    }
}

TEST_F(ReadTest, AcquirementReadWithTheReadKeyGivesOnlyAWieldableWeapon)
{
    text_db_sandbox databases;
    databases.open_shipped();
    scrolls(SCR_ACQUIREMENT, true);
    const auto floor_item = []
    {
        const int index = igrd(you.pos());
        return index != NON_ITEM && is_valid_item(mitm[index]) ? index : NON_ITEM;
    };

    // 'r', the scroll, then weapons: a cursed weapon in hand cannot be
    // swapped now, so every weapon made is thrown away.
    equip(EQ_WEAPON, 1, make_item(OBJ_WEAPONS, WPN_DAGGER));
    do_curse_item(you.inv[1], true);
    said();
    keys("raa");
    main_loop_step();
    std::string shown = seen();
    EXPECT_NE(shown.find("What kind of item would you like to acquire? "), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("The demon of the infinite void smiles upon you."), std::string::npos)
        << shown;
    EXPECT_EQ(floor_item(), NON_ITEM);

    // With the curse lifted, the weapon appears at the player's feet.
    do_uncurse_item(you.inv[1]);
    said();
    keys("raa");
    main_loop_step();
    shown = seen();
    EXPECT_NE(shown.find("Something appears "), std::string::npos) << shown;
    ASSERT_NE(floor_item(), NON_ITEM);
    EXPECT_EQ(mitm[floor_item()].base_type, OBJ_WEAPONS);
    EXPECT_EQ(you.inv[0].quantity, 0);
}

TEST_F(ReadTest, TheSummoningScrollCallsAFriendlyThing)
{
    scrolls(SCR_SUMMONING, false);
    said();
    read_scroll(0);
    EXPECT_NE(seen().find("A horrible Thing appears!"), std::string::npos);
    int found = 0;
    for (const monsters& mon : menv)
        if (mon.alive() && mon.type == MONS_SMALL_ABOMINATION)
        {
            ++found;
            EXPECT_EQ(mon.attitude, ATT_FRIENDLY);
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(state(SCR_SUMMONING), IDSTATE_KNOWN);
}

TEST_F(ReadTest, FearWithAMonsterInViewIsIdentified)
{
    put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    update_player_los();
    scrolls(SCR_FEAR, false);
    read_scroll(0);
    EXPECT_EQ(state(SCR_FEAR), IDSTATE_KNOWN);
    EXPECT_EQ(you.inv[0].quantity, 1);
}

TEST_F(ReadTest, VulnerabilityStripsAndWeakensTheMonstersInView)
{
    monsters& gob = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    add_enchantment(gob, monster_enchantment(ENCH_HASTE, 1, KC_OTHER, 50));
    update_player_los();
    scrolls(SCR_VULNERABILITY, true);
    read_scroll(0);
    EXPECT_FALSE(has_enchantment(gob, ENCH_HASTE));
    EXPECT_TRUE(has_enchantment(gob, ENCH_MAGIC_VULNERABLE));
    EXPECT_EQ(you.duration[DUR_LOWERED_MR], 40);
}

TEST_F(ReadTest, CursingScrollsCurseWhatIsWorn)
{
    item_record& sword = equip(EQ_WEAPON, 1, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    scrolls(SCR_CURSE_WEAPON, false);
    read_scroll(0);
    EXPECT_TRUE(item_cursed(sword));
    EXPECT_EQ(state(SCR_CURSE_WEAPON), IDSTATE_KNOWN);

    item_record& cloak = equip(EQ_CLOAK, 2, make_item(OBJ_ARMOUR, ARM_CLOAK));
    item_record& cap = equip(EQ_HELMET, 3, make_item(OBJ_ARMOUR, ARM_CAP));
    do_curse_item(cap, true);
    scrolls(SCR_CURSE_ARMOUR, false);
    read_scroll(0);
    // The cap was cursed already: the cloak is the only choice.
    EXPECT_TRUE(item_cursed(cloak));
    EXPECT_EQ(state(SCR_CURSE_ARMOUR), IDSTATE_KNOWN);
}

TEST_F(ReadTest, AnUnknownScrollReadInDangerInterestsTheChaosGod)
{
    you.experience = 0;
    monsters& ogre = put_monster(MONS_OGRE, you.pos() + coord_def(1, 0));
    ogre.hit_dice = 6;
    update_player_los();
    const struct
    {
        int sub;
        int amount;
    } cases[] = {{SCR_NOISE, 64}, {SCR_IMMOLATION, 128}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sub);
        EXPECT_XOM_AMOUNT(
            c.amount,
            [&]
            {
                // Both sides survive the fire, so the danger lasts.
                ogre.hp = ogre.max_hp = 1000;
                you.hp = you.hp_max = 1000;
                empty_player_pack();
                reset_type_id_table();
                scrolls(c.sub, false);
                read_scroll(0);
            },
            30);
    }
}

TEST_F(ReadTest, ManualsTeachAndCrumble)
{
    item_record manual = make_item(OBJ_BOOKS, BOOK_MANUAL);
    manual.plus = SK_FIGHTING;
    manual.plus2 = 2;
    give(0, manual);
    const int before = you.skill_points[SK_FIGHTING];
    new_action();
    said();
    read_scroll(0);
    EXPECT_TRUE(you.turn_is_over);
    std::string text = said();
    EXPECT_EQ(text.find("You read about Fighting.\n"), 0u) << text;
    EXPECT_NE(text.find("The manual looks somewhat more worn.\n"), std::string::npos) << text;
    EXPECT_GT(you.skill_points[SK_FIGHTING], before);
    EXPECT_TRUE(has_ident_flags(you.inv[0], ISFLAG_TYPE_KNOWN));
    EXPECT_EQ(you.inv[0].plus2, 1);

    // The last reading wears it out.
    said();
    read_scroll(0);
    text = said();
    EXPECT_EQ(text.find("You read about Fighting.\n"), 0u) << text;
    EXPECT_NE(text.find("The manual crumbles into dust.\n"), std::string::npos) << text;
    EXPECT_FALSE(is_valid_item(you.inv[0]));
}

TEST_F(ReadTest, TheTomeOfDestructionShowsItsPageAndCostsTheTurn)
{
    // The page's writing comes from the shipped database.
    temp_directory dir{"yorel-tome-page"};
    const environment_settings saved_env = system_environment;
    const std::string saved_save_dir = options.save_dir;
    system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    options.save_dir = dir.path;
    open_text_databases();
    std::ifstream source(std::string(YOREL_DATA_DIR) + "/database/miscname.txt");
    const std::string shipped((std::istreambuf_iterator<char>(source)),
                              std::istreambuf_iterator<char>());

    give(0, make_item(OBJ_BOOKS, BOOK_DESTRUCTION));
    keys("n");
    new_action();
    read_scroll(0);
    const std::string text = seen();
    const std::string opening = "The book opens to a page covered in ";
    ASSERT_EQ(text.find(opening), 0u) << text;
    // The page's writing is one of the shipped database phrases.
    const std::string phrase = text.substr(opening.size(), text.find(".\n") - opening.size());
    EXPECT_FALSE(phrase.empty());
    EXPECT_NE(shipped.find("\n" + phrase + "\n"), std::string::npos) << phrase;
    close_text_databases();
    system_environment = saved_env;
    options.save_dir = saved_save_dir;
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_TRUE(has_ident_flags(you.inv[0], ISFLAG_TYPE_KNOWN));
    EXPECT_EQ(text.find("You find yourself reciting"), std::string::npos);

    // Read aloud, it always does something of its list and takes practice.
    keys("y\x1b\x1b\x1b\x1b");
    said();
    read_scroll(0);
    EXPECT_NE(seen().find("You find yourself reciting the magical words!"), std::string::npos);

    // Silence keeps it shut, at no cost.
    you.duration[DUR_SILENCE] = 5;
    new_action();
    said();
    if (is_valid_item(you.inv[0]))
    {
        read_scroll(0);
        EXPECT_EQ(said(), "This book does not work if you cannot read it aloud!\n");
        EXPECT_FALSE(you.turn_is_over);
    }
    you.duration[DUR_SILENCE] = 0;
}
