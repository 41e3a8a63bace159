// The player's extra unarmed attacks: which ones a body allows, the
// preferred attack of a practised fighter, their names, misses, damage and
// brands, the god's block and the end after a kill.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat_fixture.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/religion.h"
#include "world/los.h"

namespace
{
// Each test shapes the player's body through the global player record, builds a melee_context
// against one hardy goblin, calls player_aux_unarmed and judges the result by the messages, hit
// points, nutrition or penance left behind. The attacks are rolled at random, so the tests repeat
// them many times and compare the set of texts or the largest damage seen. Since the player record
// outlives a single attack, the tests put back the mutations, species and form they changed.
class AuxAttackTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        goblin = &put_fighter(MONS_GOBLIN, coord_def(41, 35));
        // Enough hit points that a run of extra attacks does not kill it; with no armour the
        // largest damage seen is the largest roll.
        goblin->hp = goblin->max_hp = 100000;
        goblin->ev = 0;
        goblin->ac = 0;
        you.nutrition = 5000;
        // Sight is worked out again once the goblin stands there, because an unseen defender is
        // called "it" and attacks_made looks for "the goblin".
        update_player_los();
        // Drops whatever the setup printed, so the first reading in a test holds nothing but the
        // attack's lines.
        take_messages();
    }

    void TearDown() override
    {
        // The tests that choose a god or set a penance leave both as they are and rely on this
        // reset.
        you.religion = GOD_NO_GOD;
        you.penance.init(0);
        CombatTest::TearDown();
    }

    // The first words of every extra attack's hit over many runs ("kick",
    // "claw" ...), and the largest damage one did.
    std::set<std::string> attacks_made(bool master, int runs = 300, int* most = nullptr)
    {
        std::set<std::string> names;
        for (int i = 0; i < runs; ++i)
        {
            const int before = goblin->hp;
            // A new context for each run, because the mastery has to be set on it before the extra
            // attacks are made.
            melee_context attk(&you, goblin, true);
            attk.unarmed_master = master;
            attk.player_aux_unarmed();
            // The largest value is kept across calls too, so a caller starts it at 0 for each
            // thing it measures.
            if (most)
                *most = std::max(*most, before - goblin->hp);
            for (const auto& message : take_messages())
            {
                const std::string& text = message.second;
                // Hits read "You kick the goblin...". A named miss starts with "Your" and fails
                // the first test; the bite's miss, "You miss the goblin.", passes that one and
                // needs the second.
                if (text.rfind("You ", 0) != 0 || text.rfind("You miss", 0) == 0
                    || text.find(" the goblin") == std::string::npos)
                {
                    continue;
                }
                // The word between "You " and the next space: in "You kick the goblin" that space
                // is at 8, so 8 - 4 = 4 letters from position 4 give "kick".
                names.insert(text.substr(4, text.find(' ', 4) - 4));
            }
            goblin->hp = 100000;
        }
        return names;
    }

    // Set in SetUp and not owned here.
    monsters* goblin = nullptr;
};
} // namespace

TEST_F(AuxAttackTest, WhichAttacksABodyMakes)
{
    using names = std::set<std::string>;
    // One body per row. The dragon form takes away the headbutt that horns give, and fangs bite
    // only for a master, whose kick and headbutt then drop out of the set.
    struct row
    {
        const char* what;
        int species;
        int form;
        // An index into the player's mutations, or -1 for a body without one.
        int mutation;
        int level;
        bool master;
        // The exact set of first words over all the runs, so an empty set means that no extra
        // attack hit.
        names expected;
    } const rows[] = {
        {"plain", SP_HUMAN, TRAN_NONE, -1, 0, false, {}},
        {"hooves", SP_HUMAN, TRAN_NONE, MUT_HOOVES, 1, false, {"kick"}},
        {"talons", SP_HUMAN, TRAN_NONE, MUT_TALONS, 1, false, {"claw"}},
        {"horns", SP_HUMAN, TRAN_NONE, MUT_HORNS, 2, false, {"headbutt"}},
        {"beak", SP_HUMAN, TRAN_NONE, MUT_BEAK, 1, false, {"peck"}},
        {"stinger", SP_HUMAN, TRAN_NONE, MUT_STINGER, 1, false, {"tail-slap"}},
        {"draconian", SP_GREY_DRACONIAN, TRAN_NONE, -1, 0, false, {"tail-slap"}},
        {"fangs untrained", SP_HUMAN, TRAN_NONE, MUT_FANGS, 2, false, {}},
        {"master", SP_HUMAN, TRAN_NONE, -1, 0, true, {"kick", "headbutt", "punch"}},
        {"naga master", SP_NAGA, TRAN_NONE, -1, 0, true, {"headbutt", "punch"}},
        {"fanged master", SP_HUMAN, TRAN_NONE, MUT_FANGS, 1, true, {"bite", "punch"}},
        {"spider master", SP_HUMAN, TRAN_SPIDER, -1, 0, true, {}},
        {"blade master", SP_HUMAN, TRAN_BLADE_HANDS, -1, 0, true, {"kick", "headbutt", "slash"}},
        {"dragon master", SP_HUMAN, TRAN_DRAGON, -1, 0, true, {"tail-slap"}},
        {"dragon horns", SP_HUMAN, TRAN_DRAGON, MUT_HORNS, 1, false, {}},
    };
    for (const row& r : rows)
    {
        you.species = static_cast<species_type>(r.species);
        you.attribute[ATTR_CURRENT_FORM] = r.form;
        // Clears the previous row's mutation, which would otherwise add its attack to this row.
        you.mutations.init(0);
        if (r.mutation >= 0)
            you.mutations[r.mutation] = static_cast<uint8_t>(r.level);
        // Comparing whole sets catches an attack that should not be there as well as one that is
        // lacking.
        EXPECT_EQ(r.expected, attacks_made(r.master)) << r.what;
    }
    you.species = SP_HUMAN;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.mutations.init(0);
}

TEST_F(AuxAttackTest, EveryTriedAttackCostsNutritionAndMissesByItsName)
{
    // Evasion this high turns nearly every attack into a miss.
    goblin->ev = 100000;
    you.mutations[MUT_TALONS] = 1;
    int tried = 0;
    std::set<std::string> misses;
    for (int i = 0; i < 100; ++i)
    {
        const int before = you.nutrition;
        melee_context attk(&you, goblin, true);
        attk.player_aux_unarmed();
        const int spent = before - you.nutrition;
        // Talons alone allow one extra attack in a run, so a run costs 0 when it is not tried and
        // 2 when it is, hit or miss.
        EXPECT_TRUE(spent == 0 || spent == 2) << spent;
        tried += spent / 2;
        for (const auto& message : take_messages())
            if (message.second.find("miss") != std::string::npos)
                misses.insert(message.second);
    }
    EXPECT_GT(tried, 20);
    // The talons' hit is a claw; its miss is still a kick. A rare lucky hit
    // aside, every miss reads so.
    EXPECT_EQ(1u, misses.count("Your kick misses the goblin."));
    // Together with the line above, this leaves the kick's miss as the one text seen.
    EXPECT_LE(misses.size(), 1u);
    you.mutations[MUT_TALONS] = 0;

    // A bite misses plainly.
    you.mutations[MUT_FANGS] = 1;
    // A vampire with fangs and mastery also makes other attacks, which miss by name, so below only
    // the presence of the plain text is checked.
    you.species = SP_VAMPIRE;
    misses.clear();
    for (int i = 0; i < 100; ++i)
    {
        melee_context attk(&you, goblin, true);
        attk.unarmed_master = true;
        attk.player_aux_unarmed();
        for (const auto& message : take_messages())
            if (message.second.find("miss") != std::string::npos)
                misses.insert(message.second);
    }
    EXPECT_EQ(1u, misses.count("You miss the goblin.")) << misses.size();
    you.species = SP_HUMAN;
    you.mutations[MUT_FANGS] = 0;
}

TEST_F(AuxAttackTest, AHelmetAddsToTheHeadbutt)
{
    you.mutations[MUT_HORNS] = 1;
    int bare = 0;
    attacks_made(false, 600, &bare);
    // random2(8) gives 0 to 7. The 600 runs are there to make the top roll all but certain to turn
    // up.
    EXPECT_EQ(7, bare); // random2(5 + 3)

    // The reference leads to the worn item itself, so the changes below take effect without
    // equipping it again.
    item_record& helmet = equip_item(2, EQ_HELMET, OBJ_ARMOUR, ARM_HELMET);
    set_helmet_desc(helmet, 5); // spiked
    int spiked = 0;
    attacks_made(false, 600, &spiked);
    // random2(13) gives 0 to 12: the helmet and its spikes raise the limit by 5.
    EXPECT_EQ(12, spiked); // random2(8 + 2 + 3)

    // Only the kind of headgear changes; a cap adds nothing, so the bare limit of 7 returns.
    helmet.sub_type = ARM_CAP;
    int capped = 0;
    attacks_made(false, 600, &capped);
    EXPECT_EQ(7, capped);
    you.mutations[MUT_HORNS] = 0;
}

TEST_F(AuxAttackTest, TheGreyDraconiansStingAndTheShiningOnesBan)
{
    you.species = SP_GREY_DRACONIAN;
    you.experience_level = 7;
    you.mutations[MUT_STINGER] = 1;
    int most = 0;
    EXPECT_EQ(std::set<std::string>{"tail-slap"}, attacks_made(false, 900, &most));
    EXPECT_EQ(11, most); // random2(12)

    you.religion = GOD_SHINING_ONE;
    // Mastery is switched on so that there is another attack to see: the punch shows that the god
    // forbids the sting and not the extra attacks as a whole.
    const std::set<std::string> made = attacks_made(true, 300);
    EXPECT_EQ(0u, made.count("tail-slap"));
    EXPECT_EQ(1u, made.count("punch"));
    you.species = SP_HUMAN;
    you.mutations[MUT_STINGER] = 0;
}

TEST_F(AuxAttackTest, AnUnseenDefenderTakesAKickWithoutComment)
{
    // Armour this heavy swallows the kick's damage, and the line must still be the bare "You kick
    // it."
    goblin->ac = 100000;
    you.mutations[MUT_HOOVES] = 1;
    add_enchantment(*goblin, monster_enchantment(ENCH_INV, 0, KC_OTHER, 1000));
    update_player_los();
    // Stops here if the goblin can be seen, since the texts would then name it.
    ASSERT_FALSE(you.can_see(goblin));
    std::set<std::string> texts;
    for (int i = 0; i < 50; ++i)
    {
        melee_context attk(&you, goblin, true);
        attk.player_aux_unarmed();
        for (const auto& message : take_messages())
            texts.insert(message.second);
    }
    EXPECT_EQ(1u, texts.count("You kick it."));
    you.mutations[MUT_HOOVES] = 0;
}

TEST_F(AuxAttackTest, TheExtraAttacksNameTheDefenderAsTheBlowSawIt)
{
    // The extra attacks name the defender as the attack saw it when it
    // began, like every other line of the same attack: a defender unseen
    // then stays "it" though it came into sight in between.
    you.mutations[MUT_HOOVES] = 1;
    std::set<std::string> hits, misses;
    for (int i = 0; i < 100 && (hits.empty() || misses.empty()); ++i)
    {
        // Even runs have evasion 0 and give hits, odd runs have 100000 and give misses; the loop
        // ends once it holds one of each.
        goblin->ev = i % 2 ? 100000 : 0;
        add_enchantment(*goblin, monster_enchantment(ENCH_INV, 0, KC_OTHER, 1000));
        update_player_los();
        // The order matters: the context notes the sight of the defender when it is built, so it
        // is made before the invisibility is lifted.
        melee_context attk(&you, goblin, true);
        ASSERT_FALSE(attk.defender_seen);
        delete_enchantment(*goblin, ENCH_INV, true);
        update_player_los();
        ASSERT_TRUE(you.can_see(goblin));
        attk.player_aux_unarmed();
        for (const auto& message : take_messages())
            if (message.second.find("kick") != std::string::npos)
                (message.second.find("miss") != std::string::npos ? misses : hits)
                    .insert(message.second);
        goblin->hp = 100000;
    }
    EXPECT_EQ(std::set<std::string>{"Your kick misses it."}, misses);
    // Without a hit the loop below would have nothing to check and would pass.
    ASSERT_FALSE(hits.empty());
    for (const std::string& text : hits)
        EXPECT_EQ(std::string::npos, text.find("goblin")) << text;
    you.mutations[MUT_HOOVES] = 0;
}

TEST_F(AuxAttackTest, TheGodsBlockLowersThePenance)
{
    goblin->ev = 0;
    you.religion = GOD_NO_GOD;
    you.penance[GOD_VEDIREDI] = 200;
    you.mutations[MUT_HOOVES] = 1;
    bool blocked = false;
    for (int i = 0; i < 400 && !blocked; ++i)
    {
        // Read anew before each attack, so the fall is measured over the blocked one alone.
        const int penance = you.penance[GOD_VEDIREDI];
        melee_context attk(&you, goblin, true);
        attk.player_aux_unarmed();
        const auto messages = take_messages();
        // Written as m + 1 < size because the body reads the next message; size() - 1 would wrap
        // round on an empty list.
        for (size_t m = 0; m + 1 < messages.size(); ++m)
        {
            if (messages[m].second.find(" blocks your attack.") == std::string::npos)
                continue;
            blocked = true;
            EXPECT_EQ(MSGCH_GOD, messages[m].first);
            EXPECT_EQ("Your kick misses the goblin.", messages[m + 1].second);
            EXPECT_LT(you.penance[GOD_VEDIREDI], penance);
        }
    }
    // The checks above run only when a block is found, so the test must also insist that one came.
    EXPECT_TRUE(blocked);
    you.mutations[MUT_HOOVES] = 0;
}

TEST_F(AuxAttackTest, AKillEndsTheExtraAttacksAndRestoresTheBrand)
{
    you.mutations[MUT_HOOVES] = 1;
    you.mutations[MUT_HORNS] = 3;
    you.skills[SK_UNARMED_COMBAT] = 27;
    bool killed_by_kick = false;
    for (int i = 0; i < 200 && !killed_by_kick; ++i)
    {
        monsters& victim = put_fighter(MONS_GOBLIN, coord_def(41, 35));
        // With 1 hit point any damage kills, and the hooves and horns give a second attack that
        // could follow the first.
        victim.hp = 1;
        victim.ev = victim.ac = 0;
        melee_context attk(&you, &victim, true);
        attk.brand = SPWPN_FLAMING;
        const bool killed = attk.player_aux_unarmed();
        // The brand must be back in place after the call whether or not the victim died.
        EXPECT_EQ(SPWPN_FLAMING, attk.brand);
        // A type of -1 marks an emptied monster slot, so the returned value has to agree with the
        // victim's real fate.
        EXPECT_EQ(killed, victim.type == -1);
        const std::string text = take_channel(MSGCH_PLAIN);
        // A kill by a later attack proves nothing about stopping, so the loop goes on until the
        // kick is the one that kills.
        if (killed && text.find("You kick the goblin") != std::string::npos)
        {
            killed_by_kick = true;
            EXPECT_EQ(std::string::npos, text.find("headbutt")) << text;
        }
        // A survivor is removed so that the next run can put its victim on a free cell.
        if (victim.type != -1)
            monster_cleanup(victim);
    }
    EXPECT_TRUE(killed_by_kick);
    you.mutations.init(0);
}
