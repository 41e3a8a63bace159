// The player's side of a melee attack: the verb table, the hit, miss and
// no-damage messages, stabs, staves and the vampire's bite.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat_fixture.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/conduct_turns.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/religion.h"
#include "world/los.h"
#include "world/map_knowledge.h"

namespace
{
// Fixture for blows by the player against one goblin that is easy to hit and slow to die. Most
// tests build a fresh melee_context, set the few fields the case needs, call one step of the
// attack directly or the whole of player_attack(), and then compare the drained message text and
// the changed fields. Tests that need a miss, an absorbed blow or a kill change the goblin's
// fields or put a monster of their own in place.
class PlayerMeleeTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        goblin = &put_fighter(MONS_GOBLIN, coord_def(41, 35));
        // With 1000 hit points the goblin outlasts the loops of repeated blows; evasion and armour
        // of 0 keep them from changing the result unless a test raises them.
        goblin->hp = goblin->max_hp = 1000;
        goblin->ev = 0;
        goblin->ac = 0;
        // Sight is worked out again once the goblin stands on the map, because the wording of the
        // messages depends on whether the defender is seen.
        update_player_los();
        // Empties the message log, so that a test can compare the whole text of a channel with
        // what its own blow printed.
        take_messages();
    }

    void TearDown() override
    {
        you.religion = GOD_NO_GOD;
        CombatTest::TearDown();
    }

    // A record for the player's blow on the goblin that always hits.
    melee_context blow(bool unarmed = false)
    {
        melee_context attk(&you, goblin, unarmed);
        // Set after construction, so it replaces whatever to-hit value the constructor left in the
        // record. A caller can still overwrite it.
        attk.to_hit = 1000;
        return attk;
    }

    // Not owned here: it points at the record put_fighter() returned. AKillingBlowEndsTheAttack
    // cleans this monster up and afterwards uses only its own victims.
    monsters* goblin = nullptr;
};

// Puts an item straight into inventory slot 0 and into the weapon slot, without going through a
// wield command. The returned reference lets a test change the brand, type or flags afterwards,
// but that has to happen before the melee_context is built if the constructor is to see it.
item_record& wield(int cls, int sub_type)
{
    item_record& item = you.inv[0];
    // Slot 0 is reused by each call, so the flags and special value of the previous weapon must go
    // first.
    item.clear();
    item.base_type = static_cast<item_class_type>(cls);
    item.sub_type = static_cast<uint8_t>(sub_type);
    item.quantity = 1;
    // The item counts as identified from the start; the test of the unknown staff has to take the
    // type flag off again.
    item.flags |= ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN;
    item.link = 0;
    you.equip[EQ_WEAPON] = 0;
    return item;
}
} // namespace

// Calls choose_attack_verb() alone, without an attack, and reads the verb and suffix it leaves in
// the record. The verb depends on the weapon or form and on the damage, so rows that share a
// weapon mark out its damage bands.
TEST_F(PlayerMeleeTest, VerbsByWeaponFormAndDamage)
{
    constexpr int NONE = -1;
    struct row
    {
        int cls; // NONE: bare hands
        int sub_type;
        int form;
        int species;
        // Level of the claws mutation. Bare hands at 20 damage pummel with 0 and mangle with 3.
        int claws;
        // Several values sit right at a change of verb: blade hands slash at 17 and slice at 18,
        // and a spear impales at 35 but spits at 36.
        int damage;
        const char* verb;
        // Starts with a blank because the message puts it directly behind the defender's name;
        // empty for a verb that stands alone.
        const char* suffix;
    } const rows[] = {
        {OBJ_WEAPONS, WPN_DAGGER, TRAN_NONE, SP_HUMAN, 0, 6, "hit", ""},
        {OBJ_MISSILES, MI_STONE, TRAN_NONE, SP_HUMAN, 0, 6, "clumsily bash", ""},
        {OBJ_MISSILES, MI_STONE, TRAN_NONE, SP_HUMAN, 0, 40, "hit", ""},
        {OBJ_STAVES, STAFF_FIRE, TRAN_NONE, SP_HUMAN, 0, 20, "hit", ""},
        {OBJ_WEAPONS, WPN_MACE, TRAN_NONE, SP_HUMAN, 0, 20, "bludgeon", ""},
        {OBJ_WEAPONS, WPN_MACE, TRAN_NONE, SP_HUMAN, 0, 40, "crush", " like a grape"},
        {OBJ_WEAPONS, WPN_SPEAR, TRAN_NONE, SP_HUMAN, 0, 17, "puncture", ""},
        {OBJ_WEAPONS, WPN_SPEAR, TRAN_NONE, SP_HUMAN, 0, 35, "impale", ""},
        {OBJ_WEAPONS, WPN_SPEAR, TRAN_NONE, SP_HUMAN, 0, 36, "spit", " like a pig"},
        {OBJ_WEAPONS, WPN_WHIP, TRAN_NONE, SP_HUMAN, 0, 7, "whack", ""},
        {OBJ_WEAPONS, WPN_WHIP, TRAN_NONE, SP_HUMAN, 0, 40, "thrash", ""},
        {NONE, 0, TRAN_NONE, SP_HUMAN, 0, 10, "punch", ""},
        {NONE, 0, TRAN_NONE, SP_HUMAN, 0, 20, "pummel", ""},
        {NONE, 0, TRAN_NONE, SP_HUMAN, 3, 20, "mangle", ""},
        {NONE, 0, TRAN_NONE, SP_HUMAN, 3, 36, "eviscerate", ""},
        {NONE, 0, TRAN_BAT, SP_VAMPIRE, 0, 3, "bite", ""},
        {NONE, 0, TRAN_BAT, SP_VAMPIRE, 0, 36, "maul", ""},
        {NONE, 0, TRAN_SPIDER, SP_HUMAN, 0, 5, "hit", ""},
        {NONE, 0, TRAN_SPIDER, SP_HUMAN, 0, 20, "bite", ""},
        {NONE, 0, TRAN_BLADE_HANDS, SP_HUMAN, 0, 17, "slash", ""},
        {NONE, 0, TRAN_BLADE_HANDS, SP_HUMAN, 0, 18, "slice", ""},
        {NONE, 0, TRAN_BLADE_HANDS, SP_HUMAN, 0, 36, "shred", ""},
        {NONE, 0, TRAN_STATUE, SP_HUMAN, 0, 20, "pummel", ""},
        {NONE, 0, TRAN_ICE_BEAST, SP_HUMAN, 0, 40, "pummel", ""},
        {NONE, 0, TRAN_DRAGON, SP_HUMAN, 0, 10, "claw", ""},
        {NONE, 0, TRAN_DRAGON, SP_HUMAN, 0, 20, "bite", ""},
    };
    for (const row& r : rows)
    {
        // Bare hands are the default for a row. A NONE row skips wield(), so without this it would
        // still hold the weapon of the row before.
        you.equip[EQ_WEAPON] = -1;
        if (r.cls != NONE)
            wield(r.cls, r.sub_type);
        you.attribute[ATTR_CURRENT_FORM] = r.form;
        you.species = static_cast<species_type>(r.species);
        you.mutations[MUT_CLAWS] = static_cast<uint8_t>(r.claws);
        // Built only after weapon, form, species and claws are set, so that what the record takes
        // from the player belongs to this row.
        melee_context attk = blow();
        // The return value is the damage to go on with, here the same number that went in; the
        // message test stores it in damage_done.
        EXPECT_EQ(r.damage, attk.choose_attack_verb(r.damage));
        EXPECT_EQ(r.verb, attk.attack_verb) << r.sub_type << " " << r.form << " " << r.damage;
        EXPECT_EQ(r.suffix, attk.verb_suffix) << r.sub_type << " " << r.damage;
    }
    // The last row leaves the player a dragon, which would change the verbs of the mace below.
    you.species = SP_HUMAN;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.mutations[MUT_CLAWS] = 0;

    // A small bludgeoning hit thumps or socks; a big dragon's blow mauls a
    // large foe and may trample a small one.
    you.equip[EQ_WEAPON] = -1;
    wield(OBJ_WEAPONS, WPN_MACE);
    // At 10 damage the mace has two possible verbs. Either is accepted on each of the 20 blows,
    // and the test does not ask to see both.
    for (int i = 0; i < 20; ++i)
    {
        melee_context attk = blow();
        attk.choose_attack_verb(10);
        EXPECT_TRUE(attk.attack_verb == "thump" || attk.attack_verb == "sock") << attk.attack_verb;
    }
    you.equip[EQ_WEAPON] = -1;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
    bool trampled = false;
    // The verb varies from blow to blow, so the loop gathers over 40 blows and the check behind it
    // needs a single trample.
    for (int i = 0; i < 40; ++i)
    {
        melee_context attk = blow();
        attk.choose_attack_verb(40);
        EXPECT_TRUE(attk.attack_verb == "maul" || attk.attack_verb == "trample on");
        trampled |= attk.attack_verb == "trample on";
    }
    EXPECT_TRUE(trampled);
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}

TEST_F(PlayerMeleeTest, HitMessagesWithTheirSuffixAndPunctuation)
{
    wield(OBJ_WEAPONS, WPN_MACE);
    melee_context attk = blow();
    // The verb has to be chosen before the hit is announced, since the announcement is put
    // together from attack_verb, verb_suffix and damage_done. Damage of 40 gives three exclamation
    // marks, while 6 gives a full stop further down.
    attk.damage_done = attk.choose_attack_verb(40);
    attk.player_announce_hit();
    EXPECT_EQ("You crush the goblin like a grape!!!\n", take_channel(MSGCH_PLAIN));

    monsters& hog = put_fighter(MONS_HOG, coord_def(39, 35));
    update_player_los();
    wield(OBJ_WEAPONS, WPN_SPEAR);
    // blow() is tied to the goblin, so the record against the hog is built by hand. With the hog
    // as defender the comparison reads "like the proverbial pig" instead of "like a pig".
    melee_context spear(&you, &hog, false);
    spear.damage_done = spear.choose_attack_verb(40);
    spear.player_announce_hit();
    EXPECT_EQ("You spit the hog like the proverbial pig!!!\n", take_channel(MSGCH_PLAIN));

    // A suffix without its leading blank gets one.
    spear.verb_suffix = "x";
    // The verb is not chosen again and stays "spit"; only the punctuation follows the new damage.
    spear.damage_done = 6;
    spear.player_announce_hit();
    EXPECT_EQ("You spit the hog x.\n", take_channel(MSGCH_PLAIN));
    // The missing blank is written back into the record, not just added to the printed line.
    EXPECT_EQ(" x", spear.verb_suffix);
}

TEST_F(PlayerMeleeTest, AHitWithoutDamageWaitsForTheStaff)
{
    // Armour this thick swallows the blow itself, so any loss of hit points in this test has to
    // come from the staff.
    goblin->ac = 100000;
    item_record& staff = wield(OBJ_STAVES, STAFF_WIZARDRY);
    {
        melee_context attk = blow();
        // The result tells whether the blow hit, not whether it hurt: it is true here although no
        // damage was done.
        EXPECT_TRUE(attk.player_attack());
        EXPECT_EQ("You hit the goblin, but do no damage.\n", take_channel(MSGCH_PLAIN));
    }

    staff.sub_type = STAFF_FIRE;
    // With the type already known, no line about learning the staff can mix with the text compared
    // below.
    set_type_id_state(OBJ_STAVES, STAFF_FIRE, IDSTATE_KNOWN);
    you.skills[SK_EVOCATIONS] = 20;
    you.skills[SK_FIRE_MAGIC] = 20;
    bool burnt = false;
    // The staff does not have to work on each blow, so up to 20 are tried and the first that burns
    // is checked.
    for (int i = 0; i < 20 && !burnt; ++i)
    {
        melee_context attk = blow();
        attk.player_attack();
        const std::string text = take_channel(MSGCH_PLAIN);
        burnt = text.find("burn") != std::string::npos;
        if (burnt)
        {
            // The words "but do no damage" are gone although the blow itself did none. The hit
            // line can only be worded once the staff has had its turn, yet it still has to come
            // before the burn.
            EXPECT_EQ("You hit the goblin.\nYou burn the goblin!\n", text);
        }
    }
    EXPECT_TRUE(burnt);
    EXPECT_LT(goblin->hp, 1000);
    // What is known about an item type is kept outside the item, so it is set back for whatever
    // runs next.
    set_type_id_state(OBJ_STAVES, STAFF_FIRE, IDSTATE_UNKNOWN, true);
}

TEST_F(PlayerMeleeTest, AnUnseenDefenderHearsTheHitAtOnce)
{
    goblin->ac = 100000;
    melee_context attk = blow();
    // Both flags are overwritten after construction, which makes the goblin unseen for this record
    // only. The armour is as thick as in the staff test, but the line is a plain "You hit it."
    // without the words about no damage.
    attk.defender_seen = false;
    attk.defender_unseen_in_view = true;
    attk.player_attack();
    EXPECT_EQ("You hit it.\n", take_channel(MSGCH_PLAIN));
}

TEST_F(PlayerMeleeTest, AnUnknownStaffIsLearntByItsDamage)
{
    item_record& staff = wield(OBJ_STAVES, STAFF_COLD);
    // wield() marked the item itself as known. That flag and the state of the type both have to be
    // cleared, or the loop below would end before its first blow.
    staff.flags &= ~ISFLAG_TYPE_KNOWN;
    set_type_id_state(OBJ_STAVES, STAFF_COLD, IDSTATE_UNKNOWN, true);
    you.skills[SK_EVOCATIONS] = 20;
    you.skills[SK_ICE_MAGIC] = 20;
    for (int i = 0; i < 20 && !type_is_identified(staff); ++i)
    {
        melee_context attk = blow();
        // staff_damage() is called without an attack before it, so the damage of the blow is
        // supplied by hand.
        attk.damage_done = 3;
        attk.staff_damage();
    }
    EXPECT_TRUE(type_is_identified(staff));
    EXPECT_NE(std::string::npos,
              take_channel(MSGCH_PLAIN).find("You are wielding a staff of cold."));
    // Learning the staff changed the state of the type as well, so it is put back before the next
    // part.
    set_type_id_state(OBJ_STAVES, STAFF_COLD, IDSTATE_UNKNOWN, true);

    // Poison never adds damage nor teaches the staff; earth that the armour
    // swallows does nothing at all.
    for (int sub : {STAFF_POISON, STAFF_EARTH})
    {
        staff.sub_type = static_cast<uint8_t>(sub);
        staff.flags &= ~ISFLAG_TYPE_KNOWN;
        // Poison is tried against no armour at all, so its 0 extra damage cannot be put down to
        // armour; earth gets the armour that absorbs it.
        goblin->ac = sub == STAFF_EARTH ? 100000 : 0;
        for (int i = 0; i < 50; ++i)
        {
            melee_context attk = blow();
            attk.damage_done = 30;
            attk.staff_damage();
            EXPECT_EQ(0, attk.extra_damage);
            EXPECT_EQ("", attk.effect_message);
        }
        EXPECT_FALSE(type_is_identified(staff)) << sub;
    }
    // The earlier take_channel() emptied the channel, so a wielding line found here could only
    // come from the poison or earth blows.
    EXPECT_EQ(std::string::npos, take_channel(MSGCH_PLAIN).find("You are wielding"));
}

TEST_F(PlayerMeleeTest, AMissedSleeperSleepsOn)
{
    goblin->ev = 100000;
    goblin->behaviour = BEH_SLEEP;
    bool missed = false;
    // A blow can still land despite the evasion of 100000 and the to-hit of -1, so the loop goes
    // on until one misses.
    for (int i = 0; i < 100 && !missed; ++i)
    {
        melee_context attk(&you, goblin, false);
        attk.to_hit = -1;
        // Building the record must not wake the defender.
        EXPECT_TRUE(goblin->asleep());
        const bool hit = attk.player_attack();
        missed = !hit;
        if (missed)
        {
            EXPECT_EQ("You miss the goblin.\n", take_channel(MSGCH_PLAIN));
        }
        goblin->behaviour = BEH_SLEEP;
        // Drops the text of a blow that landed, so that the exact comparison in a later round sees
        // only the miss.
        take_messages();
    }
    EXPECT_TRUE(missed);
    EXPECT_EQ(BEH_SLEEP, goblin->behaviour);
}

TEST_F(PlayerMeleeTest, StabsOfTheHelpless)
{
    you.stat_dex = 100;
    you.skills[SK_STABBING] = 27;
    {
        // The best stab on a sleeper, which may lose up to the player's
        // dexterity in energy.
        int losses = 0;
        for (int i = 0; i < 20; ++i)
        {
            melee_context attk = blow();
            goblin->behaviour = BEH_SLEEP;
            goblin->energy = 1000;
            // player_apply_stab() is called directly, so the fields that describe the stab are
            // filled in by hand. Quality 1 gives the line about the goblin failing to defend
            // itself, quality 2 one of the two lines in the next block.
            attk.stab_tried = true;
            attk.stab_quality = 1;
            EXPECT_GE(attk.player_apply_stab(0), 1);
            EXPECT_EQ("The goblin fails to defend itself.\n", take_channel(MSGCH_PLAIN));
            // The dexterity of 100 set above is the limit: from 1000 the energy may fall to 900
            // but no further. The loss can also be 0, which is why the loop counts the blows that
            // did cost energy.
            EXPECT_GE(goblin->energy, 1000 - 100);
            losses += goblin->energy < 1000 ? 1 : 0;
        }
        EXPECT_GT(losses, 0);
    }
    {
        // A stab of 0 rolled damage still does 1 before the bonus.
        you.skills[SK_STABBING] = 0;
        melee_context attk = blow();
        attk.stab_tried = true;
        attk.stab_quality = 2;
        // Without stabbing skill no bonus hides the minimum, so a roll of 0 comes out as exactly
        // 1.
        EXPECT_EQ(1, attk.player_apply_stab(0));
        const std::string text = take_channel(MSGCH_PLAIN);
        EXPECT_TRUE(text == "You strike the goblin from behind!\n"
                    || text == "You catch the goblin completely off-guard!\n")
            << text;
    }
    {
        melee_context attk = blow();
        attk.stab_tried = false;
        attk.stab_quality = 2;
        // When no stab was tried the damage passes through unchanged, without the minimum of 1,
        // and the leftover quality of 2 is cleared.
        EXPECT_EQ(0, attk.player_apply_stab(0));
        EXPECT_EQ(0, attk.stab_quality);
    }
}

TEST_F(PlayerMeleeTest, TheVampiresBiteHealsUpToItsLevel)
{
    you.species = SP_VAMPIRE;
    you.hunger_state = HUNGER_HUNGRY;
    you.experience_level = 3;
    for (int i = 0; i < 30; ++i)
    {
        // Set back before each bite, so the heal can be read as hp minus 10. At level 3 the first
        // roll is capped at 3, which gives 11 to 13.
        you.hp = 10;
        melee_context attk = blow();
        // A goblin's blood is contaminated: only the capped first roll.
        EXPECT_TRUE(attk.player_vampire_bite(*goblin, 100, true));
        EXPECT_GE(you.hp, 11);
        EXPECT_LE(you.hp, 13);
    }
    const std::string text = take_channel(MSGCH_PLAIN);
    // The channel holds the text of all 30 bites; a find() result of 0 means that it begins with
    // the two lines of the first.
    EXPECT_EQ(0u, text.find("You bite the goblin, and draw its blood!\nYou feel better.\n"))
        << text;

    // Zin holds the blood drunk against the biter: twice 5 to 8 in piety.
    you.religion = GOD_ZIN;
    you.piety = 100;
    you.piety_bank = 0;
    reset_conduct_message_turns();
    {
        you.hp = 10;
        melee_context attk = blow();
        attk.player_vampire_bite(*goblin, 100, true);
    }
    // The loss is read from piety and piety_bank together. Piety of 90 with 3 in the bank, for
    // example, counts as a loss of 13.
    EXPECT_GE(100 - (you.piety - you.piety_bank), 10);
    EXPECT_LE(100 - (you.piety - you.piety_bank), 16);
    EXPECT_NE(take_channel(MSGCH_PLAIN).find("guilty."), std::string::npos);
    you.religion = GOD_NO_GOD;

    // Clean blood adds its second roll after the cap.
    monsters& hog = put_fighter(MONS_HOG, coord_def(39, 35));
    int most = 0;
    for (int i = 0; i < 60; ++i)
    {
        you.hp = 10;
        melee_context attk(&you, &hog, false);
        // With false as the last argument the line is "You draw the hog's blood!" instead of the
        // one that also reports the bite.
        attk.player_vampire_bite(hog, 100, false);
        most = std::max(most, you.hp - 10);
    }
    // The capped roll gives at most 3 at this level, so a heal above 3 shows that the second roll
    // was added.
    EXPECT_GT(most, 3);
    EXPECT_NE(std::string::npos, take_channel(MSGCH_PLAIN).find("You draw the hog's blood!"));

    // Engorged, or a summoned victim: nothing to drink.
    you.hunger_state = HUNGER_ENGORGED;
    melee_context full = blow();
    EXPECT_FALSE(full.player_vampire_bite(*goblin, 100, true));
    you.species = SP_HUMAN;
}

TEST_F(PlayerMeleeTest, ABlockEndsTheBlowButNotTheExtraAttacks)
{
    item_record& shield = mitm[1];
    shield.clear();
    shield.base_type = OBJ_ARMOUR;
    shield.sub_type = ARM_SHIELD;
    // A bonus this large makes the goblin block even a blow with a to-hit of 1000.
    shield.plus = 1000;
    shield.quantity = 1;
    // A monster's inventory holds indices into mitm, so this 1 means the shield set up above.
    goblin->inv[MSLOT_SHIELD] = 1;
    {
        melee_context attk = blow();
        EXPECT_FALSE(attk.player_attack());
        EXPECT_FALSE(attk.blow_landed);
        EXPECT_EQ(0, attk.damage_done);
        EXPECT_EQ("", attk.pending_hit_message);
        EXPECT_EQ("The goblin blocks your attack.\n", take_channel(MSGCH_PLAIN));
        EXPECT_EQ(1000, goblin->hp);
    }

    // Hooves kick after the block, and the shield meets the kick too.
    you.mutations[MUT_HOOVES] = 1;
    bool kicked = false;
    for (int i = 0; i < 20 && !kicked; ++i)
    {
        // Clears the count of blocks already made, so that each round meets the shield as if for
        // the first time.
        goblin->shield_blocks = 0;
        melee_context attk = blow(true);
        attk.player_attack();
        const std::string text = take_channel(MSGCH_PLAIN);
        const size_t first = text.find("The goblin blocks your attack.");
        // One attack has to print the line twice, once for the punch and once for the kick.
        // Searching from first + 1 skips the first occurrence, so a single block leaves kicked
        // false.
        kicked = first != std::string::npos
                 && text.find("The goblin blocks your attack.", first + 1) != std::string::npos;
    }
    EXPECT_TRUE(kicked);
    you.mutations[MUT_HOOVES] = 0;
}

// A blow of 30 on a goblin of 5 hit points does 5, and what follows the
// blow reads those 5: the vampiric heal is 1 to 5, never more.
TEST_F(PlayerMeleeTest, AnOverkillCountsOnlyTheHitPointsLost)
{
    wield(OBJ_WEAPONS, WPN_DAGGER);
    you.hp_max = 100;
    int most = 0;
    for (int i = 0; i < 60; ++i)
    {
        monsters& victim = put_fighter(MONS_GOBLIN, coord_def(41, 36));
        victim.hp = 5;
        victim.max_hp = 10;
        melee_context attk(&you, &victim, false);
        // Set on the record, not on the dagger, since only the steps that read attk.brand are
        // called.
        attk.brand = SPWPN_VAMPIRICISM;
        attk.damage_done = 30;
        EXPECT_TRUE(attk.player_inflict_damage());
        EXPECT_EQ(5, attk.damage_done);
        // Starting at 1 of 100 leaves room for the whole heal, which is then hp minus 1; the
        // maximum cannot cut it short.
        you.hp = 1;
        attk.player_hits_monster_effects(true);
        EXPECT_LE(you.hp - 1, 5);
        most = std::max(most, you.hp - 1);
        // A type of -1 means that the victim is already gone. Otherwise it is removed, so that the
        // next round can use the same cell.
        if (victim.type != -1)
            monster_cleanup(victim);
    }
    EXPECT_GT(most, 0) << "the heal never came";
    take_messages();
}

TEST_F(PlayerMeleeTest, AKillingBlowEndsTheAttack)
{
    // The victims below stand on the goblin's cell, so it has to be freed first.
    monster_cleanup(*goblin);
    you.skills[SK_UNARMED_COMBAT] = 27;
    you.mutations[MUT_HOOVES] = 1;
    // Any damage of the main blow kills; no extra attack follows it.
    bool killed_by_punch = false;
    for (int i = 0; i < 30 && !killed_by_punch; ++i)
    {
        monsters& victim = put_fighter(MONS_GOBLIN, coord_def(41, 35));
        victim.hp = 1;
        victim.ev = victim.ac = 0;
        melee_context attk(&you, &victim, true);
        attk.to_hit = 1000;
        const bool result = attk.player_attack();
        const std::string text = take_channel(MSGCH_PLAIN);
        // Only a round whose text begins with a damaging main blow counts. A miss, or a hit
        // without damage, starts with other words, and the loop tries again with a new victim.
        if (text.find("You punch the goblin") == 0 || text.find("You pummel the goblin") == 0)
        {
            killed_by_punch = true;
            EXPECT_TRUE(result);
            EXPECT_EQ(-1, victim.type);
            EXPECT_EQ(std::string::npos, text.find("kick")) << text;
        }
        if (victim.type != -1)
            monster_cleanup(victim);
    }
    EXPECT_TRUE(killed_by_punch);
    you.mutations[MUT_HOOVES] = 0;
}

TEST_F(PlayerMeleeTest, TheWrathOfVezuSendsItsWielderBerserk)
{
    item_record& sword = wield(OBJ_WEAPONS, WPN_LONG_SWORD);
    sword.special = 182;
    bool berserk = false;
    for (int i = 0; i < 20 && !berserk; ++i)
    {
        melee_context attk = blow();
        // Already set by the constructor, which is why the sword's special value has to be in
        // place before the record is built.
        EXPECT_EQ(2, attk.wield_effect);
        attk.fixed_artefact_attack_effects();
        berserk = you.duration[DUR_BERSERKER] > 0;
    }
    EXPECT_TRUE(berserk);
}

TEST_F(PlayerMeleeTest, ASwordHitBloodiesTheDefendersCell)
{
    wield(OBJ_WEAPONS, WPN_LONG_SWORD);
    you.skills[SK_LONG_BLADES] = 27;
    you.stat_str = you.stat_str_max = 30;
    const coord_def where = goblin->pos();
    // If the cell were bloody beforehand, the loop would not run and the last check would prove
    // nothing.
    ASSERT_FALSE(cell_is_bloody(where));
    for (int i = 0; i < 40 && !cell_is_bloody(where); ++i)
    {
        melee_context attk = blow();
        attk.player_attack();
        // Heals the goblin after each blow, so that it survives up to 40 of them and keeps
        // standing on the watched cell.
        goblin->hp = 1000;
    }
    EXPECT_TRUE(cell_is_bloody(where));
    env.remembered_map(where).flags &= ~MAP_BLOODY_FLAG;
    take_messages();
}
