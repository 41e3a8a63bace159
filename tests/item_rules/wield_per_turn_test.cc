// What special wielded items do on their own each turn: the talking
// weapons' speech from the speech database with its channels and
// placeholders, the Mace of Variability, the bonuses that follow the
// wielder, the harmful artefacts and the lantern of shadows, and the weapon
// redraw that follows a change only.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "foundation/message_history.h"
#include "foundation/message_stream.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "item_rules/wield.h"
#include "item_rules/wield_per_turn.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"
#include "text_db_fixture.h"

namespace
{
// One stored message with its channel. said() gives text only, and these tests must also tell
// speech from sounds and warnings.
struct heard
{
    std::string text;
    int channel;
};

// Runs the per-turn effects of a wielded item. A test puts an item in hand with wield_with(),
// calls noisy_weapon_speech() once for each simulated turn, and reads the results from messages()
// or from the returned item reference.
class WieldTurnTest : public EquipTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the message streams, because messages() reads and
        // clears the stored history. Its result is dropped here: the call only gives the test an
        // empty history.
        EquipTest::SetUp();
        init_message_streams();
        you.duration[DUR_SILENCE] = 0;
        messages();
    }
    void TearDown() override
    {
        // The speech database goes before the base fixture is torn down. The effect number is
        // cleared by hand because these tests set it by hand and never go through unwielding.
        databases.reset();
        you.duration[DUR_SILENCE] = 0;
        you.wield_effect = 0;
        EquipTest::TearDown();
    }

    // Wields the item from pack slot 0 with the effect running.
    static item_record& wield_with(item_record item, int effect)
    {
        // Setting the slot and the effect number directly skips the wield messages. The returned
        // reference is to the item in the pack, so a test sees the changes each turn makes to it.
        item_record& held = equip(EQ_WEAPON, 0, item);
        you.wield_effect = static_cast<uint8_t>(effect);
        return held;
    }

    static std::vector<heard> messages()
    {
        // Flushes first so that a pending message is counted, copies the texts, then clears the
        // history. Each call therefore returns only what was said since the previous one.
        flush_pending_message();
        std::vector<heard> all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all.push_back({std::string(stored_message(slot).text), stored_message(slot).channel});
        clear_message_history();
        return all;
    }

    // Turns until the weapon says something (at most 2000), and what.
    static std::vector<heard> next_words()
    {
        // Speech comes at random, so the loop waits for it. An empty result means that 2000 turns
        // passed in silence.
        for (int turn = 0; turn < 2000; ++turn)
        {
            noisy_weapon_speech();
            std::vector<heard> said = messages();
            if (!said.empty())
                return said;
        }
        return {};
    }

    // The speech database holding only this weapon source.
    void weapon_speech(const std::string& source)
    {
        // The old sandbox is destroyed before the new one is built. Assigning the new one alone
        // would construct it while the old one was still open.
        databases.reset();
        databases = std::make_unique<text_db_sandbox>();
        databases->open({{"database/wpnnoise.txt", source}});
    }

    // Null until a test opens a database. Tests of items that do not speak leave it that way.
    std::unique_ptr<text_db_sandbox> databases;
};

// The special number 181 makes this long sword the Singing Sword, and the flag makes its type
// known, so its own name is used in the expected lines.
item_record singing_sword()
{
    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN, 181);
    return sword;
}
} // namespace

TEST_F(WieldTurnTest, TalkingWeaponsSpeakTheShippedLines)
{
    databases = std::make_unique<text_db_sandbox>();
    databases->open_shipped();
    you.religion = GOD_NO_GOD;
    // Effect 1 is the Singing Sword and WIELD_EFFECT_NOISY an ordinary talking weapon. The two
    // draw on different database entries, so both are sampled.
    for (const int effect : {1, WIELD_EFFECT_NOISY})
    {
        wield_with(effect == 1 ? singing_sword()
                               : make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN),
                   effect);
        // Lines are picked at random, so this is a sample of 15 from each source and not a walk
        // through the whole database.
        for (int i = 0; i < 15; ++i)
        {
            const std::vector<heard> said = next_words();
            // One utterance must be one message. The assertion also guards the reads of said[0]
            // below.
            ASSERT_EQ(said.size(), 1u) << effect;
            const std::string& text = said[0].text;
            // A remaining @ would be a placeholder that was not filled in, and a remaining colon a
            // channel prefix that was not cut off. A line with an ordinary colon in its text would
            // fail here as well.
            EXPECT_EQ(text.find('@'), std::string::npos) << text;
            EXPECT_EQ(text.find(':'), std::string::npos) << text;
            EXPECT_EQ(text.find("VISUAL"), std::string::npos) << text;
            EXPECT_NE(said[0].channel, MSGCH_TALK_VISUAL) << text;
        }
    }
}

TEST_F(WieldTurnTest, PrefixesChooseTheChannelOrSilenceTheText)
{
    // Taken from the same builder as the wielded sword, so the expected lines follow the item
    // naming code instead of repeating it.
    const std::string sword_name = item_name(singing_sword(), DESC_BASE_NAME);
    struct line
    {
        int effect;
        const char* text;
        std::string expected;
        int channel;
    };
    // A known prefix is cut off and picks the channel. For the sword, VISUAL gives way to a plain
    // "sings" line; for a noisy weapon, SPELL and ENCHANT become a strange noise on the sound
    // channel. An unknown prefix such as "Odd:" stays in the text, which goes out as ordinary
    // talk. @Your_weapon@ becomes "The" plus the name for the sword but "Your long sword" for the
    // ordinary weapon.
    const line cases[] = {
        {1, "WARN:@Your_weapon@ shouts, \"Duck!\"", "The " + sword_name + " shouts, \"Duck!\"",
         MSGCH_WARN},
        {1, "@the_weapon@ and @player_name@", "the " + sword_name + " and Ilse", MSGCH_TALK},
        {1, "VISUAL:@The_weapon@ glints.", "The " + sword_name + " sings.", MSGCH_TALK},
        {1, "SOUND:A hum.", "A hum.", MSGCH_SOUND},
        {1, "DANGER:Run!", "Run!", MSGCH_DANGER},
        {1, "PLAIN:Plain.", "Plain.", MSGCH_PLAIN},
        {1, "TALK:Talk.", "Talk.", MSGCH_TALK},
        {WIELD_EFFECT_NOISY, "SPELL:@Your_weapon@ casts.", "You hear a strange noise.",
         MSGCH_SOUND},
        {WIELD_EFFECT_NOISY, "ENCHANT:It glows.", "You hear a strange noise.", MSGCH_SOUND},
        {WIELD_EFFECT_NOISY, "Odd: @your_weapon@ prays to @player_god@.",
         "Odd: your long sword prays to atheism.", MSGCH_TALK},
        {WIELD_EFFECT_NOISY, "@Your_weapon@ burps.", "Your long sword burps.", MSGCH_TALK},
    };
    you.religion = GOD_NO_GOD;
    for (const line& c : cases)
    {
        // An entry is its key, a blank line and the text, between %%%% separators. With one entry
        // holding one text, the random choice has a single outcome.
        weapon_speech(std::string("%%%%\n") + (c.effect == 1 ? "Singing Sword" : "noisy weapon")
                      + "\n\n" + c.text + "\n%%%%\n");
        wield_with(c.effect == 1 ? singing_sword()
                                 : make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN),
                   c.effect);
        const std::vector<heard> said = next_words();
        ASSERT_EQ(said.size(), 1u) << c.text;
        EXPECT_EQ(said[0].text, c.expected) << c.text;
        EXPECT_EQ(said[0].channel, c.channel) << c.text;
    }
}

TEST_F(WieldTurnTest, SilenceKeepsTheSwordQuiet)
{
    weapon_speech("%%%%\nSinging Sword\n\nLa la la.\n%%%%\n");
    wield_with(singing_sword(), 1);
    // The loop in next_words() runs only the weapon's share of a turn, so this silence is meant to
    // hold for its whole length.
    you.duration[DUR_SILENCE] = 50;
    EXPECT_TRUE(next_words().empty());
    you.duration[DUR_SILENCE] = 0;
    // The same sword speaks once the silence is lifted, which shows that the empty result above
    // was not just bad luck.
    EXPECT_FALSE(next_words().empty());
}

TEST_F(WieldTurnTest, TheMaceOfVariabilityWandersWithinItsBounds)
{
    // The two bonuses start at opposite ends, 16 and -4, so both bounds are under test from the
    // first turn.
    item_record mace = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_TYPE_KNOWN, 184);
    mace.plus = 16;
    mace.plus2 = -4;
    mace.flags |= ISFLAG_CURSED;
    item_record& held = wield_with(mace, 4);
    bool reached_top = false, reached_bottom = false;
    for (int turn = 0; turn < 3000; ++turn)
    {
        // The colour is remembered and the redraw flag cleared each turn, so a flag found set
        // belongs to this turn's change.
        const int colour = held.colour;
        you.redraw_weapon = false;
        noisy_weapon_speech();
        ASSERT_GE(held.plus, -4);
        ASSERT_LE(held.plus, 16);
        ASSERT_GE(held.plus2, -4);
        ASSERT_LE(held.plus2, 16);
        ASSERT_GE(held.colour, 1);
        ASSERT_LE(held.colour, 15);
        if (held.colour != colour)
        {
            EXPECT_TRUE(you.redraw_weapon);
        }
        // Each bonus has to reach the end opposite its start: plus goes from 16 down to -4 and
        // plus2 from -4 up to 16. Staying near the starting values would not pass.
        reached_top |= held.plus2 == 16;
        reached_bottom |= held.plus == -4;
    }
    // The mace was cursed at the start, so the curse must have been lifted somewhere along the
    // run.
    EXPECT_FALSE(item_cursed(held));
    EXPECT_TRUE(reached_top && reached_bottom);
}

TEST_F(WieldTurnTest, BonusesFollowTheWielder)
{
    struct follower
    {
        int effect;
        int special;
        int plus;
        int plus2;
    };
    // The wielder's figures are fixed here so that the expected bonuses are constants.
    you.stat_int = 30;
    you.skills[SK_POISON_MAGIC] = 14;
    you.hp = 20;
    const follower cases[] = {
        {8, 188, diminishing_value(0, 4, 4, 4, 20), diminishing_value(0, 4, 4, 4, 20)},
        {9, 191, 22, 13},
        {10, 189, 4, 4},
    };
    for (const follower& c : cases)
    {
        item_record& held =
            wield_with(make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF, 0, c.special), c.effect);
        // 99 matches none of the expected values, so the first turn has to overwrite both bonuses
        // and ask for a redraw.
        held.plus = held.plus2 = 99;
        you.redraw_weapon = false;
        noisy_weapon_speech();
        EXPECT_EQ(held.plus, c.plus) << c.effect;
        EXPECT_EQ(held.plus2, c.plus2) << c.effect;
        EXPECT_TRUE(you.redraw_weapon) << c.effect;
        // The same again changes nothing, and nothing is redrawn.
        you.redraw_weapon = false;
        noisy_weapon_speech();
        EXPECT_FALSE(you.redraw_weapon) << c.effect;
    }
    // The skill belongs to the global player, so it is put back instead of being left for later
    // code.
    you.skills[SK_POISON_MAGIC] = 0;

    // The Sword of Power grows with the wielder's health.
    item_record& sword = wield_with(make_item(OBJ_WEAPONS, WPN_GREAT_SWORD, 0, 188), 8);
    // Health changes after the sword is in hand, so the bonus must be worked out anew each turn.
    // At 20 hp the first argument to diminishing_value was 0; at 100 hp it is 16.
    you.hp = 100;
    noisy_weapon_speech();
    EXPECT_EQ(sword.plus, diminishing_value(16, 4, 4, 4, 20));
    // The equality above would also pass if both arguments gave the same result, so real growth is
    // checked separately.
    EXPECT_GT(sword.plus, diminishing_value(0, 4, 4, 4, 20));
}

TEST_F(WieldTurnTest, HarmfulArtefactsStrikeNowAndThen)
{
    // The sceptre torments its wielder; the staff raises a skeleton kept
    // lying beside the wielder.
    const coord_def beside = you.pos() + coord_def(1, 0);
    // The sceptre gets 2000 turns and the staff 100. The bounds after the loop scale with these
    // numbers.
    const struct
    {
        int effect;
        int special;
        int turns;
    } cases[] = {
        {6, 186, 2000},
        {7, 187, 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.special);
        wield_with(make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, c.special), c.effect);
        // Throws away what was said before the count begins.
        messages();
        int strikes = 0;
        for (int turn = 0; turn < c.turns; ++turn)
        {
            // The sceptre's torment hurts the wielder, so health is refilled before each turn to
            // keep the damage from adding up over the run.
            you.hp = you.hp_max;
            if (c.effect == 7)
            {
                // Earlier skeletons are removed so that they neither fill the monster list nor
                // stand on the cell beside the wielder. The grid entry is cleared first, because
                // resetting the record also loses the position needed to find it.
                for (monsters& mon : menv)
                    if (mon.alive())
                    {
                        mgrd(mon.pos()) = NON_MONSTER;
                        mon = monsters();
                    }
                // A new skeleton is laid down only when the last one is gone, so at most one lies
                // there when the turn runs.
                if (igrd(beside) == NON_ITEM)
                {
                    item_record bones = make_item(OBJ_CORPSES, CORPSE_SKELETON);
                    // The corpse keeps its monster type in plus, while orig_monnum is given the
                    // type plus one.
                    bones.plus = MONS_ORC;
                    bones.orig_monnum = MONS_ORC + 1;
                    move_item_to_cell(bones, beside);
                }
            }
            noisy_weapon_speech();
            if (c.effect == 6)
            {
                for (const heard& h : messages())
                    strikes += h.text == "Your body is wracked with pain!";
            }
            else
            {
                // The staff is judged by its result: if the bones have left the cell, it has
                // raised them. The messages are drained only to keep the history from growing.
                messages();
                strikes += igrd(beside) == NON_ITEM;
            }
        }
        EXPECT_GT(strikes, 0);
        // "Now and then" means fewer than half the turns: under 1000 for the sceptre and under 50
        // for the staff.
        EXPECT_LT(strikes, c.turns / 2);
    }
    // Takes any last skeleton off the map, since the grid is global.
    igrd(beside) = NON_ITEM;
}

TEST_F(WieldTurnTest, TheScytheCursesSomethingInThePack)
{
    wield_with(make_item(OBJ_WEAPONS, WPN_SCYTHE, 0, 183), 3);
    // Starts uncursed in slot 1, beside the scythe in slot 0. The reference lets the loop watch
    // the pack item itself.
    item_record& cap = give(1, make_item(OBJ_ARMOUR, ARM_CAP));
    // Stops at the first turn that curses the cap. The limit keeps the test from running forever
    // if that never happens.
    for (int turn = 0; turn < 1000 && !item_cursed(cap); ++turn)
        noisy_weapon_speech();
    EXPECT_TRUE(item_cursed(cap));
}

TEST_F(WieldTurnTest, TheLanternCallsFriendlyShadows)
{
    wield_with(make_item(OBJ_MISCELLANY, MISC_LANTERN_OF_SHADOWS), WIELD_EFFECT_LANTERN);
    for (int turn = 0; turn < 200; ++turn)
        noisy_weapon_speech();
    int shadows = 0;
    // Counts after the whole run by looking through the monster array, so the shadows are checked
    // together and not as they appear.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type == MONS_SHADOW)
        {
            ++shadows;
            EXPECT_TRUE(monster_is_friendly(menv[i]));
        }
    // One turn in eight without a necromantic enhancer.
    EXPECT_GT(shadows, 5);
    // One in eight of 200 turns is about 25 shadows. The limits lie far to both sides of that
    // because the calls are random.
    EXPECT_LT(shadows, 60);
}
