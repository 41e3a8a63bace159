// The texts that describe a monster: the condition sentence, the weapons,
// the name with attitude and equipment, and the status lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "foundation/string_utils.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/species_job.h"
#include "view/monster_description.h"
#include "view_fixture.h"
#include "world/terrain.h"

// Checks the strings built for a monster by placing it near the player, changing its record
// directly and comparing the whole text or a telling part of it. The tests work on shared game
// state: items lie in the global item array and a monster's inventory holds only their indices,
// while terrain and line of sight belong to the level. Expected equipment texts take their item
// names from the same naming function the game uses, so what is tested is the joining, order and
// hiding of the parts. Tests that loop over rows reset the monster after each row, because the
// next row uses the same cell.
class MonsterDescriptionTest : public ViewTest
{
protected:
    // An item in a level slot, given to the monster's inventory slot.
    static item_record& give(monsters& mon, int mslot, int index, item_class_type cls, int sub)
    {
        // The caller picks the array index, and reusing one within a test would overwrite an item
        // that an earlier reference still names.
        item_record& item = mitm[index];
        // Must come before the assignments below, which it would otherwise wipe.
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub);
        item.quantity = cls == OBJ_MISSILES ? 5 : 1;
        item.pos = mon.pos();
        // Only the index is stored. Changing the item record later therefore changes what the
        // monster holds, and setting the slot to NON_ITEM takes the item away while the record
        // stays readable.
        mon.inv[mslot] = static_cast<short>(index);
        return item;
    }
    static std::string a(const item_record& item) { return item_name(item, DESC_NOCAP_A); }
    static void enchant(monsters& mon, int type)
    {
        // Assigned under its own type, so enchanting twice with one type replaces the entry
        // instead of adding a second.
        mon.enchantments[type] = monster_enchantment(type, 1);
    }
    void SetUp() override
    {
        ViewTest::SetUp();
        // Needs the player's position, so the base fixture has to be set up first.
        near = you.pos() + coord_def(2, 1);
    }
    coord_def near; // a cell in view near the player
};

TEST_F(MonsterDescriptionTest, TheConditionSentence)
{
    struct row
    {
        std::vector<int> conditions;
        std::string sentence;
    };
    // The pairs show which condition silences another: berserk hides haste, slow and haste cancel
    // to an empty sentence, and paralysis hides slow and petrified. The wording order is the
    // function's own, not the row's: charm is listed before invisibility, yet "slightly
    // transparent" comes first. Two adjectives are joined by "and"; with three, a comma follows
    // the first and none stands before "and".
    const row rows[] = {
        {{}, ""},
        {{ENCH_POIS}, "It is poisoned."},
        {{ENCH_HASTE, ENCH_BERS}, "It is berserk."},
        {{ENCH_BLOOD_LUST, ENCH_BERS}, "It is berserk."},
        {{ENCH_SLOW, ENCH_HASTE}, ""},
        {{ENCH_SLOW, ENCH_PARALYSIS}, "It is paralysed."},
        {{ENCH_PETRIFYING, ENCH_PETRIFIED}, "It is slowly petrifying."},
        {{ENCH_PETRIFIED, ENCH_PARALYSIS}, "It is paralysed."},
        {{ENCH_BERS, ENCH_FIRE, ENCH_SICK}, "It is berserk, covered in liquid flames and sick."},
        {{ENCH_HELD, ENCH_PARALYSIS}, "It is entangled in a net and paralysed."},
        {{ENCH_CHARM, ENCH_INV, ENCH_MAGIC_VULNERABLE},
         "It is slightly transparent, in your thrall and susceptible to magic."},
        // Conditions without an adjective.
        {{ENCH_FEAR, ENCH_ABJ, ENCH_SLEEP, ENCH_NEUTRAL, ENCH_SOUL_RIPE}, ""},
    };
    for (const row& r : rows)
    {
        monsters& orc = put_filled(MONS_ORC, near);
        for (const int c : r.conditions)
            enchant(orc, c);
        EXPECT_EQ(monster_enchantments_sentence(orc), r.sentence) << r.sentence;
        // Drops this row's conditions and frees the cell before the next orc is put there.
        reset_monster(orc);
    }
}

TEST_F(MonsterDescriptionTest, WeaponsInOneAndTwoHands)
{
    // One weapon; the alternative of a one-weapon species is not wielded.
    monsters& orc = put_filled(MONS_ORC, near);
    const item_record& dagger = give(orc, MSLOT_WEAPON, 0, OBJ_WEAPONS, WPN_DAGGER);
    give(orc, MSLOT_ALT_WEAPON, 1, OBJ_WEAPONS, WPN_CLUB);
    EXPECT_EQ(monster_weapon_text(orc), " wielding " + a(dagger));
    // Only the weapon text at the name-less level.
    EXPECT_EQ(monster_equipment_text(orc, true, DESC_EMPTY, false), ", wielding " + a(dagger));
    // The second argument decides only the comma here; the leading space stays, so the text can
    // directly follow a name.
    EXPECT_EQ(monster_equipment_text(orc, false, DESC_EMPTY, false), " wielding " + a(dagger));

    // Two different weapons of an ettin, then two identical ones counted.
    monsters& ettin = put_filled(MONS_ETTIN, near + coord_def(1, 0));
    const item_record& club = give(ettin, MSLOT_WEAPON, 2, OBJ_WEAPONS, WPN_CLUB);
    item_record& second = give(ettin, MSLOT_ALT_WEAPON, 3, OBJ_WEAPONS, WPN_DAGGER);
    EXPECT_EQ(monster_weapon_text(ettin), " wielding " + a(club) + " and " + a(second));
    // Editing the record is enough, since the slot refers to it by index. Both weapons are now
    // clubs, so they are counted in the plural instead of being listed as two items.
    second.sub_type = WPN_CLUB;
    EXPECT_EQ(monster_weapon_text(ettin), " wielding two clubs");
    // A lone alternative weapon moves into first place.
    ettin.inv[MSLOT_WEAPON] = NON_ITEM;
    // The second weapon became a club above, so the expected name is a club's and no longer a
    // dagger's.
    EXPECT_EQ(monster_weapon_text(ettin), " wielding " + a(second));
    ettin.inv[MSLOT_ALT_WEAPON] = NON_ITEM;
    // With both hands empty the result is an empty string, without even the leading space.
    EXPECT_EQ(monster_weapon_text(ettin), "");
}

TEST_F(MonsterDescriptionTest, NamesWithAttitudeAndEquipment)
{
    monsters& orc = put_filled(MONS_ORC, near);
    const item_record& armour = give(orc, MSLOT_ARMOUR, 0, OBJ_ARMOUR, ARM_LEATHER_ARMOUR);
    // Nothing before the armour: no "and".
    EXPECT_EQ(monster_equipment_text(orc, true, DESC_CAP_A, true), "An orc, wearing " + a(armour));
    const item_record& dagger = give(orc, MSLOT_WEAPON, 1, OBJ_WEAPONS, WPN_DAGGER);
    const item_record& shield = give(orc, MSLOT_SHIELD, 2, OBJ_ARMOUR, ARM_SHIELD);
    const item_record& darts = give(orc, MSLOT_MISSILE, 3, OBJ_MISSILES, MI_DART);
    const item_record& club = give(orc, MSLOT_ALT_WEAPON, 4, OBJ_WEAPONS, WPN_CLUB);
    // A hostile one hides its quiver and pack.
    EXPECT_EQ(monster_equipment_text(orc, true, DESC_CAP_A, true),
              "An orc, wielding " + a(dagger) + ", wearing " + a(armour) + ", and wearing "
                  + a(shield));
    // With both flags false the armour and shield disappear along with the commas, although the
    // orc still wears them.
    EXPECT_EQ(monster_equipment_text(orc, false, DESC_CAP_THE, false),
              "The orc wielding " + a(dagger));

    // Nothing but the attitude changes, and that alone adds the note and reveals the darts and the
    // spare club.
    orc.attitude = ATT_FRIENDLY;
    EXPECT_EQ(monster_equipment_text(orc, true, DESC_CAP_A, true),
              "An orc (friendly), wielding " + a(dagger) + ", wearing " + a(armour) + ", wearing "
                  + a(shield) + ", quivering " + a(darts) + ", and carrying " + a(club));
    // With the shield and the club gone the darts come last, so the "and" has to move to them.
    orc.inv[MSLOT_SHIELD] = NON_ITEM;
    orc.inv[MSLOT_ALT_WEAPON] = NON_ITEM;
    EXPECT_EQ(monster_equipment_text(orc, true, DESC_CAP_A, true),
              "An orc (friendly), wielding " + a(dagger) + ", wearing " + a(armour)
                  + ", and quivering " + a(darts));

    struct row
    {
        monster_attitude attitude;
        std::vector<int> conditions;
        std::string note;
    };
    // The note follows the effective attitude: a charmed hostile monster counts as friendly, and
    // one with ENCH_NEUTRAL as neutral. Both neutral attitudes share one word. A hostile monster
    // has no word of its own, so "summoned" can stand alone in the brackets.
    const row rows[] = {
        {ATT_HOSTILE, {}, ""},
        {ATT_HOSTILE, {ENCH_CHARM}, " (friendly)"},
        {ATT_GOOD_NEUTRAL, {}, " (neutral)"},
        {ATT_HOSTILE, {ENCH_NEUTRAL}, " (neutral)"},
        {ATT_NEUTRAL, {ENCH_ABJ}, " (neutral, summoned)"},
        {ATT_HOSTILE, {ENCH_ABJ}, " (summoned)"},
    };
    for (const row& r : rows)
    {
        // Placed two cells away from the orc, which still stands at the first cell.
        monsters& goblin = put_filled(MONS_GOBLIN, near + coord_def(0, 2), r.attitude);
        for (const int c : r.conditions)
            enchant(goblin, c);
        EXPECT_EQ(monster_equipment_text(goblin, true, DESC_CAP_A, true), "A goblin" + r.note);
        // The last argument switches off the whole note, whatever the attitude or conditions.
        EXPECT_EQ(monster_equipment_text(goblin, true, DESC_CAP_A, false), "A goblin");
        reset_monster(goblin);
    }
}

TEST_F(MonsterDescriptionTest, RakshasasGhostsAndMimics)
{
    monsters& rakshasa = put_filled(MONS_RAKSHASA, near);
    const item_record& dagger = give(rakshasa, MSLOT_WEAPON, 0, OBJ_WEAPONS, WPN_DAGGER);
    const item_record& armour = give(rakshasa, MSLOT_ARMOUR, 1, OBJ_ARMOUR, ARM_LEATHER_ARMOUR);
    // A hostile rakshasa shows none of its equipment, though it holds a dagger and wears armour;
    // the friendly one below names both.
    EXPECT_EQ(monster_equipment_text(rakshasa, true, DESC_CAP_A, true), "A rakshasa");
    rakshasa.attitude = ATT_FRIENDLY;
    EXPECT_EQ(monster_equipment_text(rakshasa, true, DESC_CAP_A, true),
              "A rakshasa (friendly), wielding " + a(dagger) + ", and wearing " + a(armour));

    // The summoned copy gets no summoning line; the real one does.
    monsters& fake = put_filled(MONS_RAKSHASA_FAKE, near + coord_def(1, 0));
    enchant(fake, ENCH_ABJ);
    // Both get the same enchantment, so any difference in the lines comes from the monster type.
    enchant(rakshasa, ENCH_ABJ);
    EXPECT_EQ(monster_status_lines(fake).find("summoned"), std::string::npos);
    EXPECT_NE(monster_status_lines(rakshasa).find("It has been summoned.\n"), std::string::npos);

    // A ghost's line is its character's, with its note after its attitude.
    monsters& ghost = put_monster(MONS_PLAYER_GHOST, near + coord_def(-1, 0));
    ghost_record dead;
    dead.name = "Tamsin";
    dead.species = SP_HUMAN;
    dead.job = JOB_FIGHTER;
    dead.experience_level = 5;
    monster_set_ghost(ghost, dead);
    EXPECT_EQ(monster_equipment_text(ghost, true, DESC_CAP_A, false),
              monster_full_name(ghost, DESC_CAP_A));
    const std::string hostile = monster_equipment_text(ghost, true, DESC_CAP_A, true);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; the title after "the" is left open.
    EXPECT_EQ(hostile.rfind("Tamsin the ", 0), 0u) << hostile;
    EXPECT_NE(hostile.find(", an average Human Fighter (ghost)"), std::string::npos) << hostile;
    ghost.attitude = ATT_FRIENDLY;
    enchant(ghost, ENCH_ABJ);
    const std::string ally = monster_equipment_text(ghost, true, DESC_CAP_A, true);
    // The expected ending is 27 characters long, counting its leading space. "ghost" follows
    // "summoned" without a comma, unlike the attitude before it.
    EXPECT_EQ(ally.substr(ally.size() - 27), " (friendly, summoned ghost)") << ally;

    monsters& mimic = put_filled(MONS_POTION_MIMIC, near + coord_def(0, 2));
    EXPECT_EQ(monster_equipment_text(mimic, true, DESC_CAP_A, true).find("(mimic)"),
              std::string::npos);
    // The same hostile mimic gains its note from this flag alone; its other flags are kept.
    mimic.flags |= MF_MIMIC_REVEALED;
    const std::string known = monster_equipment_text(mimic, true, DESC_CAP_A, true);
    EXPECT_EQ(known.substr(known.size() - 8), " (mimic)") << known;
    // Mimics have no attention state: asleep, only their mindlessness.
    mimic.behaviour = BEH_SLEEP;
    EXPECT_EQ(monster_status_lines(mimic), "It is mindless.\n");
}

TEST_F(MonsterDescriptionTest, StatusLinesInOrder)
{
    struct row
    {
        int type;
        monster_attitude attitude;
        monster_behaviour behaviour;
        int foe;
        std::vector<int> conditions;
        std::string lines;
    };
    // The attention line comes first, then the summoning line, and the condition sentence last.
    // Each line ends in a newline except the condition sentence. Confusion counts twice: it turns
    // "resting" into "sleepwalking" and also appears as a condition. A hostile monster that seeks
    // the player gets no attention line at all.
    const row rows[] = {
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, MHITYOU, {}, ""},
        {MONS_ORC, ATT_HOSTILE, BEH_SLEEP, MHITNOT, {}, "It appears to be resting.\n"},
        {MONS_ORC,
         ATT_HOSTILE,
         BEH_SLEEP,
         MHITNOT,
         {ENCH_CONF},
         "It appears to be sleepwalking.\nIt is bewildered and confused."},
        {MONS_ORC, ATT_HOSTILE, BEH_FLEE, MHITYOU, {}, "It is retreating.\n"},
        {MONS_ORC,
         ATT_HOSTILE,
         BEH_WANDER,
         MHITNOT,
         {},
         "It doesn't appear to have noticed you.\n"},
        {MONS_ORC, ATT_FRIENDLY, BEH_SEEK, MHITNOT, {}, "It is friendly.\n"},
        {MONS_ORC, ATT_NEUTRAL, BEH_WANDER, MHITNOT, {}, "It is indifferent to you.\n"},
        // Charmed: friendly in the note, "in your thrall", no friendly line.
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, MHITNOT, {ENCH_CHARM}, "It is in your thrall."},
        {MONS_ORC,
         ATT_HOSTILE,
         BEH_FLEE,
         MHITYOU,
         {ENCH_ABJ, ENCH_POIS},
         "It is retreating.\nIt has been summoned.\nIt is poisoned."},
        {MONS_WANDERING_MUSHROOM, ATT_HOSTILE, BEH_SEEK, MHITYOU, {}, "It is mindless.\n"},
        {MONS_ORC,
         ATT_HOSTILE,
         BEH_SEEK,
         MHITYOU,
         {ENCH_SOUL_RIPE},
         "Its soul is ripe for the taking.\n"},
    };
    for (const row& r : rows)
    {
        monsters& mon = put_filled(r.type, near, r.attitude);
        mon.behaviour = r.behaviour;
        mon.foe = static_cast<uint16_t>(r.foe);
        for (const int c : r.conditions)
            enchant(mon, c);
        // Sight is worked out again once the monster stands in its cell, before its lines are
        // read.
        update_player_los();
        EXPECT_EQ(monster_status_lines(mon), r.lines) << r.lines;
        reset_monster(mon);
    }
}

TEST_F(MonsterDescriptionTest, ABlockedLineOfFire)
{
    // A statue on the straight line blocks fire but not sight.
    grd(you.pos() + coord_def(2, 0)) = DNGN_GRANITE_STATUE;
    // Player, statue and orc share one row at offsets 0, 2 and 4, so the straight line passes
    // through the statue's cell.
    monsters& orc = put_filled(MONS_ORC, you.pos() + coord_def(4, 0));
    update_player_los();
    EXPECT_EQ(monster_status_lines(orc),
              "Your line of fire to it is blocked by a granite statue.\n");
    grd(you.pos() + coord_def(2, 0)) = DNGN_FLOOR;
    // Sight is not updated again after the statue is removed, so the blocking is judged from the
    // terrain at the time of the call.
    EXPECT_EQ(monster_status_lines(orc), "");
}
