// A monster's melee attack sequence: one blow per attack slot or hydra
// head, with its energy, what stops the sequence, exploding attackers,
// warded defenders, sanctuary refusals and the reactions of the attacked.
#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "combat/melee.h"
#include "combat/ouch.h"
#include "combat_fixture.h"
#include "config/options.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"

namespace
{
class MeleeMonsterTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        you.hp = you.hp_max = 5000;
        target = &put_fighter(MONS_GOBLIN, coord_def(41, 35));
        make_sturdy(*target);
        update_player_los();
        take_messages();
    }

    void TearDown() override
    {
        you.pet_target = MHITNOT;
        CombatTest::TearDown();
    }

    // Easy to hit, hard to kill.
    static void make_sturdy(monsters& mon)
    {
        mon.hp = mon.max_hp = 10000;
        mon.ev = 0;
        mon.ac = 0;
    }

    // An item in the level array, given to the monster's slot.
    static item_record& give_item(monsters& mon, int slot, int item_index, item_class_type cls,
                                  int sub_type, int special = 0)
    {
        item_record& item = mitm[item_index];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.special = special;
        item.quantity = 1;
        mon.inv[slot] = static_cast<short>(item_index);
        return item;
    }

    // The plain messages since the last take, a repeated one written out
    // once for every time it was printed; the history is cleared.
    static std::string take_plain_lines()
    {
        flush_pending_message();
        std::string text;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            if (entry.channel == MSGCH_PLAIN)
                for (int n = 0; n < entry.repeats; ++n)
                    text += std::string(entry.text) + "\n";
        }
        clear_message_history();
        return text;
    }

    // The lines of the text that begin with the prefix.
    static int lines_starting(const std::string& text, const std::string& prefix)
    {
        int count = 0;
        size_t start = 0;
        while (start < text.size())
        {
            if (text.compare(start, prefix.size(), prefix) == 0)
                ++count;
            const size_t end = text.find('\n', start);
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return count;
    }

    monsters* target = nullptr;
};
} // namespace

TEST_F(MeleeMonsterTest, AHydraStrikesOncePerHead)
{
    monsters& hydra = put_fighter(MONS_HYDRA, coord_def(42, 35));
    hydra.number = 7;
    update_player_los();
    const int energy = hydra.energy;
    monsters_fight(hydra, *target, true);
    const std::string text = take_plain_lines();
    EXPECT_EQ(7, lines_starting(text, "The seven-headed hydra bites the goblin")
                     + lines_starting(text, "The seven-headed hydra misses the goblin"))
        << text;
    // The heads share one attack's energy.
    EXPECT_EQ(energy - mons_energy_cost(hydra, 2), hydra.energy);
}

TEST_F(MeleeMonsterTest, ACutHeadUsesUpTheRestOfItsBlow)
{
    // A flaming sword cauterises: the cut leaves no regrowth, so the hydra's
    // hit points tell whether the blow's damage and brand followed.
    monsters& hydra = put_fighter(MONS_HYDRA, coord_def(42, 35));
    make_sturdy(hydra);
    monsters& orc = put_fighter(MONS_ORC, coord_def(43, 35));
    give_item(orc, MSLOT_WEAPON, 1, OBJ_WEAPONS, WPN_LONG_SWORD, SPWPN_FLAMING);
    update_player_los();
    int cuts = 0;
    int hits = 0;
    for (int i = 0; i < 200 && cuts < 3; ++i)
    {
        hydra.number = 10;
        const int hp = hydra.hp;
        monsters_fight(orc, hydra, true);
        const std::string text = take_plain_lines();
        if (hydra.number < 10)
        {
            ++cuts;
            EXPECT_EQ(hp, hydra.hp) << text;
            EXPECT_EQ(std::string::npos, text.find("burn")) << text;
            EXPECT_NE(std::string::npos, text.find("The flame cauterises the wound!")) << text;
        }
        else if (text.find("The orc hits the ten-headed hydra with") != std::string::npos)
        {
            ++hits;
            EXPECT_LT(hydra.hp, hp) << text;
        }
    }
    EXPECT_EQ(3, cuts);
    EXPECT_GT(hits, 0);
}

TEST_F(MeleeMonsterTest, AConfusedMonsterHitsItselfOnceAndSurely)
{
    monsters& beast = put_fighter(MONS_TENTACLED_MONSTROSITY, coord_def(42, 35));
    beast.hp = beast.max_hp = 10000;
    beast.ev = 1000;
    // A shield never blocks one's own blow.
    item_record& shield = give_item(beast, MSLOT_SHIELD, 2, OBJ_ARMOUR, ARM_SHIELD);
    shield.plus = 100;
    add_enchantment(beast, monster_enchantment(ENCH_CONF, 1));
    update_player_los();
    for (int i = 0; i < 10; ++i)
    {
        const int hp = beast.hp;
        EXPECT_TRUE(monsters_fight(beast, beast, true));
        const std::string text = take_plain_lines();
        EXPECT_EQ(1, lines_starting(text, "The tentacled monstrosity hits itself")) << text;
        EXPECT_EQ(std::string::npos, text.find("block")) << text;
        EXPECT_LE(beast.hp, hp);
    }
}

TEST_F(MeleeMonsterTest, ASporeExplodesInsteadOfAttacking)
{
    monsters& spore = put_fighter(MONS_GIANT_SPORE, coord_def(39, 35));
    update_player_los();
    melee_context attk(&spore, &you, true);
    EXPECT_TRUE(attk.attack());
    EXPECT_TRUE(attk.blow_landed);
    EXPECT_TRUE(attk.defender_alerted);
    EXPECT_EQ(-1, spore.type);
    // Whatever hurts the player here is the blast, never a blow.
    const std::string said = take_plain_lines();
    EXPECT_NE(std::string::npos, said.find("The explosion of spores")) << said;
    EXPECT_EQ(std::string::npos, said.find("spore hits"));
}

TEST_F(MeleeMonsterTest, ADefenderThatBlinksAwayEndsTheSequence)
{
    monsters& ogre = put_fighter(MONS_TWO_HEADED_OGRE, coord_def(42, 35));
    give_item(ogre, MSLOT_WEAPON, 1, OBJ_WEAPONS, WPN_GREAT_MACE, SPWPN_DISTORTION);
    const coord_def home = target->pos();
    update_player_los();
    int moved_after_one = 0;
    for (int i = 0; i < 300 && moved_after_one < 3; ++i)
    {
        if (!target->alive())
        {
            target = &put_fighter(MONS_GOBLIN, home);
            make_sturdy(*target);
        }
        else if (target->pos() != home)
            target->move_to_pos(home);
        monsters_fight(ogre, *target, true);
        const std::string text = take_plain_lines();
        const int blows = lines_starting(text, "The two-headed ogre hits")
                          + lines_starting(text, "The two-headed ogre misses");
        // Moved by the first blow, it escapes the second; moved by the
        // second, it took both.
        if (target->alive() && target->pos() != home)
        {
            moved_after_one += blows == 1;
        }
        else if (target->alive())
        {
            EXPECT_EQ(2, blows) << text;
        }
    }
    EXPECT_EQ(3, moved_after_one);
}

TEST_F(MeleeMonsterTest, ABanishedPlayerEndsTheSequence)
{
    // Sent away before the blows land, the player takes none of them.
    monsters& ogre = put_fighter(MONS_TWO_HEADED_OGRE, coord_def(42, 35));
    update_player_los();
    you.banished = true;
    for (int i = 0; i < 20; ++i)
    {
        ogre.energy = 100;
        monster_attack(ogre, true);
    }
    EXPECT_TRUE(melee_context::was_banished(&you));
    you.banished = false;
    EXPECT_FALSE(melee_context::was_banished(&you));
    EXPECT_EQ(5000, you.hp);
    take_messages();
}

TEST_F(MeleeMonsterTest, AWeaponOfSpeedPaysTheBlendedCost)
{
    struct row
    {
        int brand;
        int least;
        int most;
    } const rows[] = {
        // A great mace (speed 18) in both slots: 10 for the attack, 4 more
        // for the first blow, 1 or 2 for the blended second.
        {SPWPN_NORMAL, 15, 16},
        // Of speed it swings at 10, which costs nothing beyond the attack.
        {SPWPN_SPEED, 10, 10},
    };
    monsters& ogre = put_fighter(MONS_TWO_HEADED_OGRE, coord_def(42, 35));
    update_player_los();
    for (const row& r : rows)
    {
        give_item(ogre, MSLOT_WEAPON, 1, OBJ_WEAPONS, WPN_GREAT_MACE, r.brand);
        for (int i = 0; i < 20; ++i)
        {
            ogre.energy = 80;
            monsters_fight(ogre, *target, true);
            EXPECT_GE(80 - ogre.energy, r.least) << r.brand;
            EXPECT_LE(80 - ogre.energy, r.most) << r.brand;
        }
    }
}

TEST_F(MeleeMonsterTest, AMonsterWithoutAttacksStillEndsItsTurn)
{
    monsters& eye = put_fighter(MONS_EYE_OF_DRAINING, coord_def(42, 35));
    eye.energy = 80;
    EXPECT_FALSE(monsters_fight(eye, *target, true));
    EXPECT_EQ(80 - mons_energy_cost(eye, 2), eye.energy);
    EXPECT_EQ(10000, target->hp);
}

TEST_F(MeleeMonsterTest, AWardedPlayerMakesASummonedAttackerFlinch)
{
    equip_item(3, EQ_AMULET, OBJ_JEWELLERY, AMU_WARDING);
    monsters& summoned = put_fighter(MONS_GOBLIN, coord_def(39, 35));
    add_enchantment(summoned, monster_enchantment(ENCH_ABJ, 0, KC_OTHER, 100));
    update_player_los();
    int flinches = 0;
    for (int i = 0; i < 20; ++i)
    {
        summoned.energy = 80;
        const int hp = you.hp;
        melee_context attk(&summoned, &you, true);
        const bool landed = attk.attack();
        const std::string text = take_plain_lines();
        if (text == "The goblin tries to attack you, but flinches away.\n")
        {
            ++flinches;
            EXPECT_FALSE(landed);
            EXPECT_TRUE(attk.defender_alerted);
            EXPECT_EQ(75, summoned.energy);
            EXPECT_EQ(hp, you.hp);
        }
    }
    EXPECT_GT(flinches, 0);
}

TEST_F(MeleeMonsterTest, ASanctuaryRefusesAnAllyOutOfItsMind)
{
    monsters& ally = put_fighter(MONS_ORC, coord_def(42, 35), ATT_FRIENDLY);
    ally.foe = monster_index(*target);
    env.sanctuary_time = 10;
    env.sanctuary_pos = target->pos();
    env.remembered_map(target->pos()).flags |= MAP_SANCTUARY_1;
    update_player_los();

    struct row
    {
        int enchantment;
        bool invisible;
        int pet_target;
        bool refused;
        const char* god_message;
    } const rows[] = {
        {ENCH_CONF, false, MHITNOT, true,
         "Zin prevents your ally from violating sanctuary in its confusion.\n"},
        {ENCH_BERS, false, MHITYOU, true,
         "Zin prevents your ally from violating sanctuary in its berserker rage.\n"},
        {ENCH_NONE, false, MHITNOT, true, ""},
        {ENCH_CONF, true, MHITNOT, true, ""},
        // Sent against a monster, an ally fights even there, and the god
        // takes the sanctuary back.
        {ENCH_NONE, false, -1, false, "Zin revokes the gift of sanctuary.\n"},
    };
    for (const row& r : rows)
    {
        ally.enchantments.clear();
        if (r.enchantment != ENCH_NONE)
            add_enchantment(ally, monster_enchantment(r.enchantment, 1, KC_OTHER, 100));
        if (r.invisible)
            add_enchantment(ally, monster_enchantment(ENCH_INV, 1, KC_OTHER, 100));
        you.pet_target = r.pet_target == -1 ? monster_index(*target) : r.pet_target;
        ally.energy = 80;
        const int hp = target->hp;
        melee_context attk(&ally, target, true);
        attk.attack();
        EXPECT_EQ(r.refused, attk.called_off) << r.enchantment;
        EXPECT_EQ(r.refused, hp == target->hp && ally.energy == 80) << r.enchantment;
        EXPECT_EQ(r.god_message, take_channel(MSGCH_GOD)) << r.enchantment;
    }

    // A hostile monster is refused without a word. (The ally's attack
    // ended the sanctuary.)
    env.sanctuary_time = 10;
    env.remembered_map(target->pos()).flags |= MAP_SANCTUARY_1;
    monsters& foe = put_fighter(MONS_ORC, coord_def(41, 36));
    melee_context hostile(&foe, target, true);
    EXPECT_FALSE(hostile.attack());
    EXPECT_TRUE(hostile.called_off);
    EXPECT_EQ("", take_channel(MSGCH_GOD));
}

TEST_F(MeleeMonsterTest, TheAttackedTurnOnTheirAttacker)
{
    // A monster struck by another turns against it, and the player's allies
    // take up a friend's quarrel.
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35));
    target->attitude = ATT_FRIENDLY;
    target->foe = MHITNOT;
    for (int i = 0; i < 10 && target->foe == MHITNOT; ++i)
        monsters_fight(orc, *target, true);
    EXPECT_EQ(monster_index(orc), target->foe);
    EXPECT_EQ(monster_index(orc), you.pet_target);

    // The player, attacked, sends the allies at the attacker, unless a
    // sanctuary stands on the level.
    you.pet_target = MHITNOT;
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(39, 35));
    update_player_los();
    monster_attack(goblin, true);
    EXPECT_EQ(monster_index(goblin), you.pet_target);
    you.pet_target = MHITNOT;
    env.sanctuary_pos = coord_def(10, 10);
    monster_attack(goblin, true);
    EXPECT_EQ(MHITNOT, you.pet_target);
}

TEST_F(MeleeMonsterTest, ACursedLauncherInHandShowsItsCurse)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(39, 35));
    item_record& crossbow = give_item(goblin, MSLOT_WEAPON, 3, OBJ_WEAPONS, WPN_CROSSBOW);
    crossbow.flags |= ISFLAG_CURSED;
    update_player_los();
    monster_attack(goblin, true);
    EXPECT_NE(0u, crossbow.flags & ISFLAG_CURSE_KNOWN);
    // Still in hand: a cursed launcher is not swapped away.
    EXPECT_EQ(3, goblin.inv[MSLOT_WEAPON]);
}

TEST_F(MeleeMonsterTest, AnUnseenAttackerOffersTheSwapBack)
{
    item_record& axe = you.inv[0];
    axe.clear();
    axe.base_type = OBJ_WEAPONS;
    axe.sub_type = WPN_LONG_SWORD;
    axe.quantity = 1;
    axe.link = 0;
    options.prompt_for_swap = true;
    // The interrupt of the queued action may offer a swap-back of its own;
    // held off, only the sequence's offer can take the answer.
    block_interrupts(true);
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(39, 35));
    update_player_los();

    struct row
    {
        bool invisible;
        bool offered;
    } const rows[] = {{false, false}, {true, true}};
    for (const row& r : rows)
    {
        if (r.invisible)
            add_enchantment(goblin, monster_enchantment(ENCH_INV, 1, KC_OTHER, 100));
        reset_key_buffer();
        add_key_to_buffer('n');
        // Only a blow that lands is felt from an unseen attacker.
        for (int i = 0; i < 30 && key_buffer_size() > 0; ++i)
        {
            you.delay_queue.clear();
            you.delay_queue.push_back({DELAY_BUTCHER, 3, 7, 200, true});
            you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
            monster_attack(goblin, true);
        }
        EXPECT_EQ(r.offered, key_buffer_size() == 0) << r.invisible;
    }
    block_interrupts(false);
    you.delay_queue.clear();
}
