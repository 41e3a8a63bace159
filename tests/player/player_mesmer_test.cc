// Mesmerisers that die, hide behind walls, change kind or dive, the trance
// that ends with the last of them, and the berserk refusals and question.
#include <gtest/gtest.h>

#include "test_items.h"
#include "foundation/message_channel.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "player/player_mesmer.h"
#include "player_move_fixture.h"

namespace
{
class MesmerTest : public PlayerMoveTest
{
protected:
    // A mermaid singing to the player from the cell.
    monsters& mermaid_at(const coord_def& where)
    {
        monsters& mon = put_monster(MONS_MERMAID, where);
        you.mesmerisers.push_back(monster_index(mon));
        you.duration[DUR_MESMERISED] = 10;
        return mon;
    }

    static const char* channel_name(int channel)
    {
#define CHANNEL_NAME(enumerator, name) name,
        static const char* const names[] = {MESSAGE_CHANNEL_LIST(CHANNEL_NAME)};
#undef CHANNEL_NAME
        return channel >= 0 && channel < NUM_MESSAGE_CHANNELS ? names[channel] : "?";
    }

    // The messages since the last call, "channel:text" a line.
    static std::string messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::string(channel_name(stored_message(slot).channel)) + ":"
                   + std::string(stored_message(slot).text) + "\n";
        clear_message_history();
        return all;
    }
};
} // namespace

TEST_F(MesmerTest, EntriesThatGoAndTheirTexts)
{
    const coord_def near = you.pos() + coord_def(3, 0);
    const struct
    {
        const char* what;
        void (*change)(monsters&);
        const char* text; // the diagnostic line, or empty
    } cases[] = {
        {"dead", [](monsters& m) { m.hp = 0; },
         "diagnostic:Dead mermaid/siren still mesmerising?\n"},
        // Its slot freed: no type left to ask the genus of.
        {"slot freed",
         [](monsters& m)
         {
             m.type = MONS_NO_MONSTER;
             m.hp = 0;
         },
         "diagnostic:Dead mermaid/siren still mesmerising?\n"},
        {"walled off",
         [](monsters& m) {
             grd(coord_def((you.pos().x + m.pos().x) / 2, (you.pos().y + m.pos().y) / 2)) =
                 DNGN_ROCK_WALL;
         },
         "diagnostic:1 walls between mesmerising 'mermaid' and player\n"},
        {"other genus", [](monsters& m) { m.type = MONS_GOBLIN; },
         "diagnostic:Non-mermaid/siren 'goblin' mesmerising?\n"},
        {"submerged",
         [](monsters& m) { add_enchantment(m, monster_enchantment(ENCH_SUBMERGED, 0, 2, 100)); },
         ""},
    };
    for (const auto& c : cases)
    {
        reset_level();
        grd.init(DNGN_FLOOR);
        you.mesmerisers.clear();
        monsters& singer = mermaid_at(near);
        // On the other side: no line to it passes the wall put next to the player.
        monsters& other = mermaid_at(you.pos() - coord_def(3, 0));
        c.change(singer);
        messages();

        // The other mermaid stays in plain view: the trance holds.
        check_mesmerisers();
        EXPECT_EQ(c.text, messages()) << c.what;
        ASSERT_EQ(1u, you.mesmerisers.size()) << c.what;
        EXPECT_EQ(monster_index(other), you.mesmerisers[0]);
        EXPECT_EQ(10, you.duration[DUR_MESMERISED]);

        // When the last goes, so does the trance.
        c.change(other);
        check_mesmerisers();
        EXPECT_EQ(std::string(c.text) + "recovery:You are no longer entranced.\n", messages())
            << c.what;
        EXPECT_TRUE(you.mesmerisers.empty()) << c.what;
        EXPECT_EQ(0, you.duration[DUR_MESMERISED]) << c.what;
    }
}

TEST_F(MesmerTest, TheTranceEndsWithTheList)
{
    monsters& singer = mermaid_at(you.pos() + coord_def(2, 0));
    singer.hp = 0;
    check_mesmerisers();
    EXPECT_EQ("diagnostic:Dead mermaid/siren still mesmerising?\n"
              "recovery:You are no longer entranced.\n",
              messages());

    // A trance with nobody left is ended too.
    you.duration[DUR_MESMERISED] = 5;
    check_mesmerisers();
    EXPECT_EQ("diagnostic:Mesmerised with no mermaids/sirens left?\n"
              "recovery:You are no longer entranced.\n",
              messages());
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);

    // Asking whether a monster mesmerises also ends an empty trance.
    you.duration[DUR_MESMERISED] = 5;
    EXPECT_FALSE(player_mesmerised_by(singer));
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
}

TEST_F(MesmerTest, UpdatingOneMesmeriser)
{
    monsters& singer = mermaid_at(you.pos() + coord_def(2, 0));
    monsters& other = mermaid_at(you.pos() + coord_def(0, 2));
    EXPECT_TRUE(player_mesmerised_by(singer));

    // Still singing in view: nothing changes unless forced.
    update_mesmeriser(singer, false);
    EXPECT_EQ(2u, you.mesmerisers.size());
    // Asleep, it stops.
    singer.behaviour = BEH_SLEEP;
    add_enchantment(singer, monster_enchantment(ENCH_CONF, 0, 2, 100));
    update_mesmeriser(singer, false);
    ASSERT_EQ(1u, you.mesmerisers.size());
    EXPECT_EQ(monster_index(other), you.mesmerisers[0]);
    EXPECT_EQ("", messages());

    // The player's silence stops the last song.
    you.duration[DUR_SILENCE] = 10;
    update_mesmeriser(other, false);
    EXPECT_TRUE(you.mesmerisers.empty());
    EXPECT_EQ("recovery:You are no longer entranced.\n", messages());
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);

    // A monster that does not mesmerise changes nothing.
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(-2, 0));
    update_mesmeriser(goblin, true);
    EXPECT_EQ("", messages());
}

TEST_F(MesmerTest, BerserkRefusals)
{
    const struct
    {
        int berserk, exhausted, mesmerised;
        undead_kind undead;
        int hunger;
        const char* refusal; // empty: may rage
    } cases[] = {
        {5, 5, 0, US_LIVING, 4, "You're already berserk!"},
        {0, 5, 5, US_LIVING, 4, "You're too exhausted to go berserk."},
        {0, 0, 5, US_LIVING, 4, "You are too mesmerised to rage."},
        {0, 0, 0, US_LIVING, 4, ""},
        {0, 0, 0, US_SEMI_UNDEAD, 5, ""},
        {0, 0, 0, US_SEMI_UNDEAD, 4, "You cannot raise a blood rage in your lifeless body."},
        {0, 0, 0, US_FULLY_UNDEAD, 7, "You cannot raise a blood rage in your lifeless body."},
    };
    for (const auto& c : cases)
    {
        you.duration[DUR_BERSERKER] = c.berserk;
        you.duration[DUR_EXHAUSTED] = c.exhausted;
        you.duration[DUR_MESMERISED] = c.mesmerised;
        you.is_undead = c.undead;
        you.hunger_state = c.hunger;
        EXPECT_EQ(!*c.refusal, player_can_go_berserk(false)) << c.refusal;
        EXPECT_EQ("", stored_texts());
        EXPECT_EQ(!*c.refusal, player_can_go_berserk(true)) << c.refusal;
        EXPECT_EQ(*c.refusal ? std::string(c.refusal) + "\n" : "", stored_texts());
    }
}

TEST_F(MesmerTest, RagingWithSomethingElseInHand)
{
    EXPECT_TRUE(confirm_berserk_weapon()); // empty-handed
    you.inv[0] = make_item(OBJ_WEAPONS, WPN_MACE);
    you.equip[EQ_WEAPON] = 0;
    EXPECT_TRUE(confirm_berserk_weapon());
    you.inv[0] = make_item(OBJ_STAVES, 0);
    EXPECT_TRUE(confirm_berserk_weapon());

    you.inv[0] = make_item(OBJ_WEAPONS, WPN_BOW);
    keys("n");
    EXPECT_FALSE(confirm_berserk_weapon());
    const std::string texts = seen();
    EXPECT_NE(std::string::npos, texts.find("Do you really want to go berserk while wielding "))
        << texts;
    EXPECT_NE(std::string::npos, texts.find("Okay, then."));
    keys("y");
    EXPECT_TRUE(confirm_berserk_weapon());

    // A pending weapon swap asks even for a mace, and yes forgets it.
    you.inv[0] = make_item(OBJ_WEAPONS, WPN_MACE);
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
    keys("y");
    EXPECT_TRUE(confirm_berserk_weapon());
    EXPECT_EQ(0, you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED]);
}
