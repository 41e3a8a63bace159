// The reactions both sides of a melee attack share: shield blocks, hydra
// heads, distortion, a chaos weapon's noises, acid on the player's hands and
// the conducts of the player's weapons.
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat/melee_reactions.h"
#include "combat_fixture.h"
#include "config/command_line.h"
#include "config/options.h"
#include "foundation/string_utils.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "textdb/database.h"
#include "world/los.h"

namespace
{
// Fixture for single steps of an attack. The tests build a melee_context with attacker and
// defender in either role, call one reaction on it and read the result from the return value, the
// record, the monster and the messages. Many reactions depend on chance, so they are repeated
// until seen, or counted over many blows.
class MeleeReactionsTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        take_messages();
    }

    void TearDown() override
    {
        // The conduct test leaves the player with a god and with penance; both are cleared before
        // the base fixture takes its state down.
        you.religion = GOD_NO_GOD;
        you.penance.init(0);
        CombatTest::TearDown();
    }

    static monsters& put_hydra(int type, int heads)
    {
        monsters& hydra = put_fighter(type, coord_def(41, 35));
        // The number field of a hydra is its count of heads. The 200 hit points are far more than
        // the 10 damage the tests pass in, so a hydra that dies does so from losing heads.
        hydra.number = heads;
        hydra.hp = hydra.max_hp = 200;
        update_player_los();
        return hydra;
    }
};
} // namespace

TEST_F(MeleeReactionsTest, OnlyAShieldBlocks)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    {
        // No shield: the player's shield bonus is -100, a monster's is
        // never rolled.
        melee_context at_player(&goblin, &you, false);
        melee_context at_goblin(&you, &goblin, false);
        for (int i = 0; i < 50; ++i)
        {
            EXPECT_FALSE(at_player.defender_shield_blocks(true));
            EXPECT_FALSE(at_goblin.defender_shield_blocks(true));
        }
    }

    item_record& shield = mitm[1];
    shield.clear();
    shield.base_type = OBJ_ARMOUR;
    shield.sub_type = ARM_SHIELD;
    shield.plus = 100;
    shield.quantity = 1;
    // The 1 is the index of the shield in mitm.
    goblin.inv[MSLOT_SHIELD] = 1;
    melee_context blow(&you, &goblin, false);
    // A to-hit of 0 against a shield of plus 100 leaves the attacker no chance to get past, so one
    // call is enough.
    blow.to_hit = 0;
    EXPECT_TRUE(blow.defender_shield_blocks(true));
    EXPECT_TRUE(blow.defender_alerted);
    EXPECT_EQ("The goblin blocks your attack.\n", take_channel(MSGCH_PLAIN));

    goblin.behaviour = BEH_SLEEP;
    // The record and the shield are the same as before; sleep alone keeps the goblin from
    // blocking.
    EXPECT_FALSE(blow.defender_shield_blocks(true));
}

TEST_F(MeleeReactionsTest, HydraHeadsFallAndGrowBackToTheirCap)
{
    // Each cut takes one head and may grow two. A hydra with 5 goes to 4 and then 6, and one with
    // 18 goes to 17 and then 19. From 19 it drops to 18 and stays there, which shows the cap. The
    // Lernaean hydra still grows from 24 to 26 but not from 26.
    struct row
    {
        int type;
        int heads;
        // Passed on as the second argument. Of the values used here only 0x1000 takes no head.
        int kind;
        int brand;
        // The expected return value. It is true when the flames seal the wound, and in the next
        // test when the last head falls.
        bool used_up;
        int heads_after;
        // A piece of the expected text. An empty string is stricter: then no message at all may
        // appear.
        const char* last_message;
    } const rows[] = {
        {MONS_HYDRA, 5, 0x2000, SPWPN_NORMAL, false, 6, "hydra grows two more!"},
        {MONS_HYDRA, 19, 0x4000, SPWPN_NORMAL, false, 18, "hydra's heads off!"},
        {MONS_HYDRA, 18, 0x7000, SPWPN_NORMAL, false, 19, "hydra grows two more!"},
        {MONS_LERNAEAN_HYDRA, 25, 0x2000, SPWPN_NORMAL, false, 26,
         "Lernaean hydra grows two more!"},
        {MONS_LERNAEAN_HYDRA, 27, 0x2000, SPWPN_NORMAL, false, 26, "heads off!"},
        {MONS_HYDRA, 5, 0x2000, SPWPN_FLAMING, true, 4, "The flame cauterises the wound!"},
        {MONS_HYDRA, 5, 0x1000, SPWPN_NORMAL, false, 5, ""},
    };
    for (const row& r : rows)
    {
        monsters& hydra = put_hydra(r.type, r.heads);
        melee_context blow(&you, &hydra, false);
        EXPECT_EQ(r.used_up, blow.decapitate_hydra(10, r.kind, r.brand)) << r.heads;
        EXPECT_EQ(r.heads_after, hydra.number) << r.heads;
        std::string text;
        for (const auto& message : take_messages())
            text += message.second + "\n";
        if (*r.last_message)
            EXPECT_NE(std::string::npos, text.find(r.last_message)) << "[" << text << "]";
        else
            EXPECT_EQ("", text);
        hydra.hp = 200;
        // Every row puts its hydra on the same cell, so the old one has to leave first.
        monster_cleanup(hydra);
    }
}

TEST_F(MeleeReactionsTest, TheLastHeadKillsTheHydra)
{
    monsters& hydra = put_hydra(MONS_HYDRA, 1);
    melee_context blow(&you, &hydra, false);
    EXPECT_TRUE(blow.decapitate_hydra(10, 0x2000, SPWPN_NORMAL));
    EXPECT_EQ(-1, hydra.type);
    // The verb is one of four and the hydra's name may carry describing words in front, so the
    // line is matched by pattern.
    const std::regex cut("You (slice|lop|chop|hack) the [a-z -]*hydra's last head off!\n");
    const std::string text = take_channel(MSGCH_PLAIN);
    EXPECT_TRUE(std::regex_search(text, cut)) << text;

    // A spectral thing of a hydra keeps its heads; a monster's cut comes
    // only one time in four.
    monsters& ghost = put_hydra(MONS_SPECTRAL_THING, 3);
    melee_context ghostly(&you, &ghost, false);
    EXPECT_FALSE(ghostly.check_decapitation(10, 0x2000));
    EXPECT_EQ(3, ghost.number);
}

TEST_F(MeleeReactionsTest, AFrogBasksInDistortionAndTheAbyssKeepsItsPrisoners)
{
    monsters& frog = put_fighter(MONS_BLINK_FROG, coord_def(41, 35));
    // Distortion picks its effect by chance. Over 300 blows none may move the frog, add damage or
    // end the attack.
    for (int i = 0; i < 300; ++i)
    {
        melee_context blow(&you, &frog, false);
        blow.damage_done = 5;
        EXPECT_FALSE(blow.distortion_affects_defender());
        EXPECT_EQ(coord_def(41, 35), frog.pos());
        EXPECT_EQ(0, blow.extra_damage);
        // Stops the test at once, since the remaining rounds need a living frog.
        ASSERT_TRUE(frog.alive());
    }

    you.level_type = LEVEL_ABYSS;
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(39, 35));
    // The goblin can be hurt by distortion, so it needs enough hit points to last through all 300
    // blows.
    goblin.hp = goblin.max_hp = 1000;
    for (int i = 0; i < 300; ++i)
    {
        melee_context blow(&you, &goblin, false);
        EXPECT_FALSE(blow.distortion_affects_defender());
        ASSERT_EQ(MONS_GOBLIN, goblin.type);
        EXPECT_FALSE(goblin.flags & MF_BANISHED);
    }
}

TEST_F(MeleeReactionsTest, AcidFindsTheGlovesBeforeTheHands)
{
    you.hp = you.hp_max = 100;
    player_weapon_acid(5);
    // One call is enough with bare hands: they burn at once and cost hit points.
    EXPECT_EQ("Your hands burn!\n", take_channel(MSGCH_PLAIN));
    EXPECT_GT(100, you.hp);

    you.hp = 100;
    equip_item(3, EQ_GLOVES, OBJ_ARMOUR, ARM_GLOVES);
    // With gloves on, 40 calls in a row must leave the hit points alone.
    for (int i = 0; i < 40; ++i)
        player_weapon_acid(5);
    EXPECT_EQ(100, you.hp);
    EXPECT_EQ(std::string::npos, take_channel(MSGCH_PLAIN).find("burn!"));
}

TEST_F(MeleeReactionsTest, WeaponConductsOfThePlayersBlow)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    item_record& whip = equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_DEMON_WHIP);
    melee_context blow(&you, &goblin, false);
    // Zin takes the level of each unholy deed as penance.
    you.religion = GOD_ZIN;
    you.piety = 100;
    you.penance.init(0);
    blow.weapon_attack_conducts();
    EXPECT_EQ(1, you.penance[GOD_ZIN]);

    whip.special = 192; // the Sword of Daveruv
    // A new record is built after the whip's special value has changed, so that the constructor
    // sees the artefact.
    melee_context fixed(&you, &goblin, false);
    fixed.weapon_attack_conducts();
    // Still a demonic whip (1), and now also the fixed artefact (3).
    EXPECT_EQ(1 + 1 + 3, you.penance[GOD_ZIN]);
    // The same record also lowers the defender's fire resistance by one, from 2 to 1.
    EXPECT_EQ(1, fixed.effective_fire_resistance(2));
}

TEST_F(MeleeReactionsTest, AChaosWeaponMakesTheShippedNoises)
{
    temp_directory saves("yorel-noise");
    options.save_dir = saves.path;
    system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    // The databases are opened only after both directories are set: the shipped texts come from
    // the data directory, and the saves go to a temporary one.
    open_text_databases();

    // This set and seen_lines repeat the shipped texts. A noise added to or changed in the data
    // has to be changed here as well, or the checks fail when it turns up.
    const std::set<std::string> heard_lines = {
        "You hear a distant humming.",
        "You hear a faint, metallic laugh.",
        "You hear a bell ringing somewhere.",
        "You hear something giggle.",
        "You hear a sound like tearing cloth.",
        "You hear a strange chiming.",
        "You hear a high, thin whine.",
    };

    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    item_record& sword = equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD);
    sword.special = SPWPN_CHAOS;
    sword.flags |= ISFLAG_TYPE_KNOWN;
    // The lines for a wielder in view start with the weapon's name, so the name is built once and
    // put in front of each expected text.
    const std::string name = item_name(sword, DESC_CAP_YOUR, false, false, true, false, 5);
    const std::set<std::string> seen_lines = {
        name + " hums a low, tuneless hum.",
        name + " whispers, \"Again.\"",
        name + " rings like a struck bell.",
        name + " giggles.",
        name + " makes a noise like tearing cloth.",
        name + " hisses like a cat.",
        name + " mutters something rude.",
        name + " chimes a cheerful little tune.",
    };
    std::set<std::string> noises;
    // Noises are rare, hence the limit of 6000 blows; two different lines are enough to stop.
    for (int i = 0; i < 6000 && noises.size() < 2; ++i)
    {
        melee_context blow(&you, &goblin, false);
        blow.chaos_weapon_side_effects();
        for (const auto& [channel, text] : take_messages())
            if (channel == MSGCH_SOUND)
                noises.insert(text);
    }
    // With an empty set the loop below would check nothing and still pass.
    ASSERT_FALSE(noises.empty());
    for (const std::string& noise : noises)
        EXPECT_EQ(1u, seen_lines.count(noise)) << noise;

    // A wielder out of sight is only heard.
    monsters& orc = put_fighter(MONS_ORC, coord_def(10, 10));
    grd(coord_def(20, 20)) = DNGN_ROCK_WALL;
    item_record& axe = mitm[2];
    axe.clear();
    axe.base_type = OBJ_WEAPONS;
    axe.sub_type = WPN_LONG_SWORD;
    axe.special = SPWPN_CHAOS;
    axe.quantity = 1;
    orc.inv[MSLOT_WEAPON] = 2;
    you.move_to_pos(coord_def(70, 60));
    for (int x = 60; x < 79; ++x)
        grd(coord_def(x, 50)) = DNGN_ROCK_WALL;
    update_player_los();
    // The second half depends on this: if the orc were in view, the lines would name its weapon
    // instead of only being heard.
    ASSERT_FALSE(you.can_see(&orc));
    noises.clear();
    for (int i = 0; i < 6000 && noises.empty(); ++i)
    {
        // The orc is the attacker here, so the noise comes from its axe and not from the player's
        // sword.
        melee_context blow(&orc, &goblin, false);
        blow.chaos_weapon_side_effects();
        for (const auto& [channel, text] : take_messages())
            if (channel == MSGCH_SOUND)
                noises.insert(text);
    }
    ASSERT_FALSE(noises.empty());
    for (const std::string& noise : noises)
        EXPECT_EQ(1u, heard_lines.count(noise)) << noise;
    close_text_databases();
}

TEST_F(MeleeReactionsTest, WithoutAWeaponChaosNeverMakesANoise)
{
    temp_directory saves("yorel-noise");
    options.save_dir = saves.path;
    system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    // The texts are loaded on purpose, so that the silence comes from the missing weapon and not
    // from an empty database.
    open_text_databases();
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    for (int i = 0; i < 3000; ++i)
    {
        melee_context blow(&you, &goblin, false);
        blow.chaos_weapon_side_effects();
    }
    EXPECT_EQ("", take_channel(MSGCH_SOUND));
    close_text_databases();
}

TEST_F(MeleeReactionsTest, DrainingAndTheBlowThatDoesNothing)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    goblin.hp = goblin.max_hp = 1000;
    update_player_los();
    int escaped = 0;
    for (int i = 0; i < 300; ++i)
    {
        melee_context blow(&you, &goblin, false);
        blow.damage_done = 10;
        blow.drain_defender();
        // A blow without extra damage counts as an escape.
        escaped += blow.extra_damage == 0 ? 1 : 0;
    }
    // One time in three the monster escapes.
    EXPECT_GT(escaped, 60);
    EXPECT_LT(escaped, 140);

    for (int i = 0; i < 30; ++i)
    {
        melee_context blow(&goblin, &you, false);
        blow.damage_done = 10;
        blow.drain_defender();
        // Unlike the monster, the player gets no escape: each of the 30 blows drains at least 1.
        EXPECT_GE(blow.extra_damage, 1);
        EXPECT_LE(blow.extra_damage, 6); // random2(10) / (0 + 2) + 1
    }
    take_messages();

    melee_context blow(&goblin, &you, false);
    monster_attack_def hit;
    hit.type = ATK_HIT;
    blow.no_damage_message(hit);
    EXPECT_EQ("The goblin hits you but doesn't do any damage.\n", take_channel(MSGCH_PLAIN));
}
