// The starting kits: every job's pack slots, sub types, quantities, pluses,
// equipment, skills (on the Human scale, before the species' aptitudes),
// god and piety for several species, with the choice screens answered by
// queued keys; the random parts of the Thief, Stalker and Chaos Knight
// kits over many seeds; going back from a screen; the Deep Dwarf's
// extras; the starting food; and emptying a pack slot.
#include "game/starting_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/newgame_flow.h"
#include "game/starting_choices.h"
#include "items/itemprop.h"
#include "player/mutation.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "starting_kit_fixture.h"

namespace
{
using StartingKitDeathTest = StartingKitTest;

// A row uses this where the plus is drawn at random. Setting it on plus alone makes expect_kit
// skip both plus and plus2, as in the row of the Death Knight of Deroverided, whose sword is
// bounded by the random-parts test instead.
constexpr int ANY = -1000; // a plus that is not checked
// Equal to the value that you.equip holds for an empty equipment slot. An item listed with it that
// turns out to be worn is caught by the final equipment count in expect_kit, not by a check of its
// own.
constexpr int NONE = -1;   // not equipped

// An aggregate filled by position, both through one() and many() and by bare braces in the table.
// Reordering the fields, or inserting one in the middle, would shift the meaning of every such
// row.
struct item_expectation
{
    int slot;
    int base_type;
    int sub_type;
    // Both ends are inclusive. Equal ends demand an exact count, and unequal ones leave room for a
    // random draw.
    int min_quantity, max_quantity;
    int equip; // the equipment slot holding it, or NONE
    // Leaving these out of a row asserts that they are zero; it does not skip the check.
    int plus = 0, plus2 = 0;
};

// One row of the table, also filled by position. God and piety come last so that a row may stop
// after the skills, which then demands no god and zero piety.
struct kit_case
{
    const char* what;
    int species;
    int job;
    // One key for each screen, in the order the screens appear: "ab" for a Human Death Knight
    // takes the first weapon and then the second option of the next screen. An empty string means
    // that the kit must ask nothing.
    std::string keys;
    // This is the complete pack, since expect_kit fails on an occupied slot that is not listed
    // here.
    std::vector<item_expectation> items;
    std::map<int, int> skills; // every skill not listed is 0
    int god = GOD_NO_GOD;
    int piety = 0;
};

// A single item, so the quantity must be exactly 1. The last two arguments are plus and plus2: the
// Assassin's dagger, given 1 and 3, must have plus 1 and plus2 3.
item_expectation one(int slot, int base, int sub, int equip = NONE, int plus = 0, int plus2 = 0)
{
    return {slot, base, sub, 1, 1, equip, plus, plus2};
}
// A stack that is not equipped and has plus2 zero. With low 12 and high 30 a stack of 12, of 30 or
// of anything between passes.
item_expectation many(int slot, int base, int sub, int low, int high, int plus = 0)
{
    return {slot, base, sub, low, high, NONE, plus, 0};
}

// The whole pack, the whole equipment, every skill, the god and piety.
void expect_kit(const kit_case& c)
{
    // Many rows run inside one test body, so the trace is what ties a failure below to its row.
    SCOPED_TRACE(c.what);
    // Marks the slots the row accounts for, so that the rest can be required to be empty. A row's
    // slot indexes this vector directly and must therefore lie from 0 to ENDOFPACK - 1.
    std::vector<bool> listed(ENDOFPACK, false);
    int equipped = 0;
    for (const item_expectation& e : c.items)
    {
        SCOPED_TRACE("slot " + std::to_string(e.slot));
        listed[e.slot] = true;
        const item_record& item = you.inv[e.slot];
        // A missing item ends this function, because its fields would mean nothing. The calling
        // test carries on, since a fatal assertion returns only from the function that holds it.
        ASSERT_TRUE(is_valid_item(item));
        EXPECT_EQ(item.base_type, e.base_type);
        EXPECT_EQ(item.sub_type, e.sub_type);
        EXPECT_GE(item.quantity, e.min_quantity);
        EXPECT_LE(item.quantity, e.max_quantity);
        // A single test guards both pluses, so a row cannot leave one open while pinning the
        // other.
        if (e.plus != ANY)
        {
            EXPECT_EQ(item.plus, e.plus);
            EXPECT_EQ(item.plus2, e.plus2);
        }
        // The equipment table is checked from the item's side here: the named equipment slot must
        // point back at this pack slot. The tally feeds the comparison after the loops.
        if (e.equip != NONE)
        {
            EXPECT_EQ(you.equip[e.equip], e.slot);
            ++equipped;
        }
    }
    // The opposite direction: whatever the row does not mention must be absent, which catches
    // surplus items and ones left in the wrong slot.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (!listed[slot])
        {
            EXPECT_FALSE(is_valid_item(you.inv[slot])) << "slot " << slot;
        }
    // Adds 1 for each equipment slot that is not -1.
    int equipment_in_use = 0;
    for (int e = 0; e < NUM_EQUIP; ++e)
        equipment_in_use += you.equip[e] != -1;
    // Equal totals mean nothing is worn beyond what the row names. The Mountain Dwarf Hunter must
    // have two, the crossbow and the armour; if the hand axe, listed as NONE, were worn as well,
    // the count would be three.
    EXPECT_EQ(equipment_in_use, equipped);

    // Walks all skill numbers, not just the listed ones, so a stray skill level fails too.
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
        const auto it = c.skills.find(sk);
        // A skill whose label is null is still checked; the message then shows a plain word with
        // the number.
        EXPECT_EQ(you.skills[sk], it == c.skills.end() ? 0 : it->second)
            << (skill_label(sk) ? skill_label(sk) : "skill") << " " << sk;
    }
    EXPECT_EQ(you.religion, c.god);
    EXPECT_EQ(you.piety, c.piety);
    // Indexed by the row's god, so a row without one requires the entry for GOD_NO_GOD to stay 0.
    // For a real god exactly 1 is wanted: joining twice would fail, and so would a count carried
    // over from an earlier row.
    EXPECT_EQ(you.times_worshipped[c.god], c.god == GOD_NO_GOD ? 0 : 1);
}

// Values for the base_type column of the rows. They are plain int like the fields they fill. The
// one row with a rod spells out OBJ_STAVES, as there is no short name for it here.
const int W = OBJ_WEAPONS, M = OBJ_MISSILES, A = OBJ_ARMOUR, WAND = OBJ_WANDS, P = OBJ_POTIONS,
          B = OBJ_BOOKS, S = OBJ_SCROLLS;

// These serve both as keys of a row's skill map and as indexes into you.skills in the tests
// further down. Maces and polearms have no short form and are written out in their rows.
const int FI = SK_FIGHTING, SB = SK_SHORT_BLADES, LB = SK_LONG_BLADES, AX = SK_AXES, ST = SK_STAVES,
          SL = SK_SLINGS, BO = SK_BOWS, CB = SK_CROSSBOWS, DA = SK_DARTS, TH = SK_THROWING,
          AR = SK_ARMOUR, DO = SK_DODGING, SE = SK_STEALTH, STB = SK_STABBING, SH = SK_SHIELDS,
          TD = SK_TRAPS_DOORS, UC = SK_UNARMED_COMBAT, SC = SK_SPELLCASTING, CJ = SK_CONJURATIONS,
          EN = SK_ENCHANTMENTS, SU = SK_SUMMONINGS, NE = SK_NECROMANCY, TL = SK_TRANSLOCATIONS,
          TM = SK_TRANSMUTATIONS, FM = SK_FIRE_MAGIC, IM = SK_ICE_MAGIC, AM = SK_AIR_MAGIC,
          EM = SK_EARTH_MAGIC, PM = SK_POISON_MAGIC, IN = SK_INVOCATIONS, EV = SK_EVOCATIONS;

// clang-format off
const std::vector<kit_case>& fixed_kits()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Slot numbers may have gaps where a kit puts nothing: the Troll Fighter with
    // claws has no weapon, and its armour still sits in slot 1 and its shield in slot 2. Books are
    // given by sub type number, which is not the position on the screen: key "b" gives a Wizard
    // book 1 but a Conjurer book 4.
    static const std::vector<kit_case> cases = {
        {"Human Fighter with the short sword", SP_HUMAN, JOB_FIGHTER, "a",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_SCALE_MAIL, EQ_BODY_ARMOUR),
          one(2, A, ARM_SHIELD, EQ_SHIELD)},
         {{FI, 3}, {SH, 2}, {AR, 3}, {SB, 2}}},
        {"Spriggan Fighter in a robe", SP_SPRIGGAN, JOB_FIGHTER, "a",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR),
          one(2, A, ARM_BUCKLER, EQ_SHIELD)},
         {{FI, 3}, {SH, 2}, {DO, 3}, {SB, 2}}},
        {"Troll Fighter with claws", SP_TROLL, JOB_FIGHTER, "a",
         {one(1, A, ARM_ROBE, EQ_BODY_ARMOUR), one(2, A, ARM_SHIELD, EQ_SHIELD)},
         {{FI, 3}, {SH, 2}, {DO, 3}, {UC, 2}}},
        {"Human Fighter with a mace", SP_HUMAN, JOB_FIGHTER, "b",
         {one(0, W, WPN_MACE, EQ_WEAPON), one(1, A, ARM_SCALE_MAIL, EQ_BODY_ARMOUR),
          one(2, A, ARM_SHIELD, EQ_SHIELD)},
         {{FI, 3}, {SH, 2}, {AR, 3}, {SK_MACES_FLAILS, 2}}},
        {"Human Wizard with the cold book", SP_HUMAN, JOB_WIZARD, "b",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, A, ARM_WIZARD_HAT, EQ_HELMET),
          {2, B, 1, 1, 1, NONE, 0, 0}},
         {{DO, 2}, {SE, 2}, {SC, 3}, {TL, 1}, {CJ, 1}, {IM, 1}}},
        {"Deep Elf Wizard with the summoning book", SP_DEEP_ELF, JOB_WIZARD, "c",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, A, ARM_WIZARD_HAT, EQ_HELMET),
          {2, B, 2, 1, 1, NONE, 0, 0}},
         {{DO, 2}, {SE, 2}, {SC, 3}, {TL, 1}, {SU, 1}, {EN, 1}}},
        {"Human Priest of Zin", SP_HUMAN, JOB_PRIEST, "a",
         {one(0, W, WPN_QUARTERSTAFF, EQ_WEAPON), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR),
          many(2, P, POT_HEALING, 2, 2)},
         {{FI, 2}, {IN, 5}, {DO, 1}, {ST, 3}},
         GOD_ZIN,
         45},
        {"Hill Orc Priest of Beogh", SP_HILL_ORC, JOB_PRIEST, "c",
         {one(0, W, WPN_HAND_AXE, EQ_WEAPON), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR)},
         {{FI, 2}, {IN, 5}, {DO, 1}, {AX, 3}},
         GOD_BEOGH,
         45},
        {"Demonspawn Priest, no god screen", SP_DEMONSPAWN, JOB_PRIEST, "",
         {one(0, W, WPN_QUARTERSTAFF, EQ_WEAPON), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR)},
         {{FI, 2}, {IN, 5}, {DO, 1}, {ST, 3}},
         GOD_DEROVERIDED,
         45},
        {"Deep Dwarf Priest of Zin", SP_DEEP_DWARF, JOB_PRIEST, "a",
         {one(0, W, WPN_QUARTERSTAFF, EQ_WEAPON), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR),
          many(2, P, POT_HEALING, 4, 4), many(3, P, POT_HEAL_WOUNDS, 2, 2),
          {4, WAND, WAND_HEALING, 1, 1, NONE, 3, 0}},
         {{FI, 2}, {IN, 5}, {DO, 1}, {ST, 3}},
         GOD_ZIN,
         45},
        {"Human Gladiator with a helmet and nets", SP_HUMAN, JOB_GLADIATOR, "a",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          one(2, A, ARM_SHIELD, EQ_SHIELD), one(3, A, ARM_HELMET, EQ_HELMET),
          many(4, M, MI_THROWING_NET, 4, 4)},
         {{FI, 2}, {TH, 2}, {DO, 2}, {SH, 2}, {UC, 2}, {SB, 3}}},
        {"Kenku Gladiator, missiles in slot 3", SP_KENKU, JOB_GLADIATOR, "a",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          one(2, A, ARM_SHIELD, EQ_SHIELD), many(3, M, MI_THROWING_NET, 4, 4)},
         {{FI, 2}, {TH, 2}, {DO, 2}, {SH, 2}, {UC, 2}, {SB, 3}}},
        {"Halfling Gladiator with stones and a spear", SP_HALFLING, JOB_GLADIATOR, "d",
         {one(0, W, WPN_SPEAR, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          one(2, A, ARM_SHIELD, EQ_SHIELD), one(3, A, ARM_HELMET, EQ_HELMET),
          many(4, M, MI_STONE, 12, 30)},
         {{FI, 2}, {TH, 2}, {DO, 2}, {SH, 2}, {UC, 2}, {SK_POLEARMS, 3}}},
        {"Human Necromancer", SP_HUMAN, JOB_NECROMANCER, "",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, B, 22)},
         {{SC, 1}, {NE, 4}, {DO, 2}, {SE, 2}}},
        {"Human Paladin", SP_HUMAN, JOB_PALADIN, "",
         {one(0, W, WPN_FALCHION, EQ_WEAPON), one(1, A, ARM_RING_MAIL, EQ_BODY_ARMOUR),
          one(2, A, ARM_SHIELD, EQ_SHIELD), one(3, P, POT_HEALING)},
         {{AR, 2}, {FI, 2}, {SH, 2}, {LB, 3}, {IN, 2}},
         GOD_SHINING_ONE,
         28},
        {"Human Assassin", SP_HUMAN, JOB_ASSASSIN, "",
         {one(0, W, WPN_DAGGER, EQ_WEAPON, 1, 3), one(1, W, WPN_BLOWGUN),
          one(2, A, ARM_ROBE, EQ_BODY_ARMOUR), one(3, A, ARM_CLOAK, EQ_CLOAK),
          many(4, M, MI_NEEDLE, 7, 15), many(5, M, MI_NEEDLE, 1, 4)},
         {{SB, 2}, {FI, 2}, {DO, 1}, {SE, 3}, {STB, 2}, {DA, 2}}},
        {"Human Berserker", SP_HUMAN, JOB_BERSERKER, "",
         {one(0, W, WPN_HAND_AXE, EQ_WEAPON), one(1, A, ARM_ANIMAL_SKIN, EQ_BODY_ARMOUR)},
         {{FI, 3}, {DO, 2}, {AR, 2}, {AX, 3}},
         GOD_VEZU,
         35},
        {"Troll Berserker", SP_TROLL, JOB_BERSERKER, "",
         {one(1, A, ARM_ANIMAL_SKIN, EQ_BODY_ARMOUR)},
         {{FI, 3}, {DO, 3}, {AR, 1}, {UC, 3}},
         GOD_VEZU,
         35},
        {"Mountain Dwarf Hunter", SP_MOUNTAIN_DWARF, JOB_HUNTER, "",
         {one(0, W, WPN_HAND_AXE), one(1, W, WPN_CROSSBOW, EQ_WEAPON), many(2, M, MI_BOLT, 15, 35),
          one(3, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR)},
         {{FI, 1}, {DO, 2}, {SE, 1}, {CB, 4}}},
        {"Merfolk Hunter", SP_MERFOLK, JOB_HUNTER, "",
         {one(0, W, WPN_DAGGER, EQ_WEAPON), many(1, M, MI_JAVELIN, 6, 6),
          many(2, M, MI_THROWING_NET, 2, 2), one(3, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR)},
         {{FI, 2}, {DO, 2}, {SE, 1}, {TH, 4}, {SB, 1}}},
        {"Troll Hunter", SP_TROLL, JOB_HUNTER, "",
         {many(1, M, MI_LARGE_ROCK, 5, 5), many(2, M, MI_THROWING_NET, 3, 3),
          one(3, A, ARM_ANIMAL_SKIN, EQ_BODY_ARMOUR)},
         {{FI, 2}, {DO, 2}, {SE, 1}, {TH, 4}, {UC, 1}}},
        {"Halfling Hunter", SP_HALFLING, JOB_HUNTER, "",
         {one(0, W, WPN_DAGGER), one(1, W, WPN_SLING, EQ_WEAPON),
          many(2, M, MI_SLING_BULLET, 15, 49), one(3, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR)},
         {{FI, 1}, {DO, 2}, {SE, 1}, {SL, 4}}},
        {"Ghoul Hunter", SP_GHOUL, JOB_HUNTER, "",
         {one(1, W, WPN_BOW, EQ_WEAPON), many(2, M, MI_ARROW, 15, 35),
          one(3, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR)},
         {{FI, 1}, {DO, 2}, {SE, 1}, {BO, 4}}},
        {"Human Conjurer with the cold book", SP_HUMAN, JOB_CONJURER, "b",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), {1, B, 4, 1, 1, NONE, 0, 0}},
         {{CJ, 4}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Spriggan Enchanter", SP_SPRIGGAN, JOB_ENCHANTER, "",
         {one(0, W, WPN_DAGGER, EQ_WEAPON, 1, 1), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR, 1, 0),
          one(2, B, 24), many(3, M, MI_DART, 10, 24, 1)},
         {{SB, 1}, {DA, 1}, {EN, 4}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Human Fire Elementalist", SP_HUMAN, JOB_FIRE_ELEMENTALIST, "",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, B, 5)},
         {{CJ, 1}, {FM, 3}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Human Ice Elementalist", SP_HUMAN, JOB_ICE_ELEMENTALIST, "",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, B, 6)},
         {{CJ, 1}, {IM, 3}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Human Summoner", SP_HUMAN, JOB_SUMMONER, "",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, B, 23)},
         {{SU, 4}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Human Air Elementalist", SP_HUMAN, JOB_AIR_ELEMENTALIST, "",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, B, 25)},
         {{CJ, 1}, {AM, 3}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Human Venom Mage", SP_HUMAN, JOB_VENOM_MAGE, "",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR), one(1, B, 13)},
         {{PM, 4}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Human Earth Elementalist", SP_HUMAN, JOB_EARTH_ELEMENTALIST, "",
         {one(1, A, ARM_ROBE, EQ_BODY_ARMOUR), one(2, B, 34), many(3, M, MI_STONE, 20, 20)},
         {{TM, 1}, {EM, 3}, {SC, 1}, {DO, 2}, {SE, 2}}},
        {"Human Crusader", SP_HUMAN, JOB_CRUSADER, "a",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          one(2, B, 20)},
         {{FI, 3}, {AR, 1}, {DO, 1}, {SC, 2}, {EN, 2}, {SB, 2}}},
        {"Human Death Knight of necromancy", SP_HUMAN, JOB_DEATH_KNIGHT, "aa",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          one(2, B, 22)},
         {{SC, 1}, {NE, 2}, {FI, 2}, {AR, 1}, {DO, 1}, {SB, 2}}},
        {"Human Death Knight of Deroverided", SP_HUMAN, JOB_DEATH_KNIGHT, "ab",
         {{0, W, WPN_SHORT_SWORD, 1, 1, EQ_WEAPON, ANY},
          one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR)},
         {{IN, 3}, {FI, 2}, {AR, 1}, {DO, 1}, {SB, 2}},
         GOD_DEROVERIDED,
         28},
        {"Demigod Death Knight, necromancy without a screen", SP_DEMIGOD, JOB_DEATH_KNIGHT, "c",
         {one(0, W, WPN_HAND_AXE, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          one(2, B, 22)},
         {{SC, 1}, {NE, 2}, {FI, 2}, {AR, 1}, {DO, 1}, {AX, 2}}},
        {"Human Transmuter", SP_HUMAN, JOB_TRANSMUTER, "",
         {many(1, M, MI_ARROW, 9, 18), one(2, A, ARM_ROBE, EQ_BODY_ARMOUR), one(3, B, 17),
          many(4, P, POT_CONFUSION, 2, 2), one(5, P, POT_POISON)},
         {{FI, 1}, {UC, 3}, {DO, 2}, {SC, 2}, {TM, 2}}},
        {"Human Healer", SP_HUMAN, JOB_HEALER, "",
         {one(0, W, WPN_QUARTERSTAFF, EQ_WEAPON), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR),
          one(2, P, POT_HEALING), one(3, P, POT_HEAL_WOUNDS)},
         {{FI, 2}, {ST, 3}, {DO, 1}, {IN, 4}},
         GOD_VEDIREDI,
         55},
        {"Deep Dwarf Healer", SP_DEEP_DWARF, JOB_HEALER, "",
         {one(0, W, WPN_QUARTERSTAFF, EQ_WEAPON), one(1, A, ARM_ROBE, EQ_BODY_ARMOUR),
          many(2, P, POT_HEALING, 3, 3), many(3, P, POT_HEAL_WOUNDS, 3, 3),
          {4, WAND, WAND_HEALING, 1, 1, NONE, 3, 0}},
         {{FI, 2}, {ST, 3}, {DO, 1}, {IN, 4}},
         GOD_VEDIREDI,
         55},
        {"Human Reaver with the fire book", SP_HUMAN, JOB_REAVER, "aa",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          {2, B, 3, 1, 1, NONE, 0, 0}},
         {{FI, 2}, {AR, 1}, {DO, 1}, {SC, 1}, {CJ, 2}, {SB, 3}}},
        {"Human Monk", SP_HUMAN, JOB_MONK, "",
         {one(0, A, ARM_ROBE, EQ_BODY_ARMOUR)},
         {{FI, 3}, {UC, 4}, {DO, 3}, {SE, 2}}},
        {"Human Warper", SP_HUMAN, JOB_WARPER, "a",
         {one(0, W, WPN_SHORT_SWORD, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          one(2, B, 11), one(3, S, SCR_BLINKING), many(4, M, MI_DART, 12, 30)},
         {{FI, 1}, {AR, 1}, {DO, 2}, {SC, 2}, {TL, 3}, {DA, 1}, {SB, 3}}},
        {"Human Artificer with magic darts loses the dagger", SP_HUMAN, JOB_ARTIFICER, "c",
         {one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          {2, WAND, WAND_RANDOM_EFFECTS, 1, 1, NONE, 15, 0},
          {3, WAND, WAND_MAGIC_DARTS, 1, 1, NONE, 15, 0}},
         {{EV, 4}, {TD, 3}, {DO, 2}, {FI, 1}, {SE, 1}}},
        {"Human Artificer with confusion keeps the dagger", SP_HUMAN, JOB_ARTIFICER, "b",
         {one(0, W, WPN_DAGGER, EQ_WEAPON), one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          {2, WAND, WAND_RANDOM_EFFECTS, 1, 1, NONE, 15, 0},
          {3, WAND, WAND_CONFUSION, 1, 1, NONE, 15, 0}},
         {{EV, 4}, {TD, 3}, {DO, 2}, {FI, 1}, {SE, 1}}},
        {"Human Artificer with the rod", SP_HUMAN, JOB_ARTIFICER, "f",
         {one(1, A, ARM_LEATHER_ARMOUR, EQ_BODY_ARMOUR),
          {2, OBJ_STAVES, ROD_STRIKING, 1, 1, NONE, 800, 800}},
         {{EV, 4}, {TD, 3}, {DO, 2}, {FI, 1}, {SE, 1}}},
    };
    return cases;
}
// clang-format on

TEST_F(StartingKitTest, EveryFixedKitGivesItsItemsSkillsAndGod)
{
    // Each row is made from scratch by kit(), with the default seed of 1. Rows with random
    // quantities state the whole range, so they do not depend on what that seed happens to draw.
    for (const kit_case& c : fixed_kits())
    {
        // An unfinished kit stops the whole test, because the checks after it would be comparing a
        // half-made character.
        ASSERT_TRUE(kit(c.species, c.job, c.keys)) << c.what;
        // Keys left over mean that fewer screens read input than the row expects. This is what
        // shows that the Demigod Death Knight, given only "c", is asked for a weapon and nothing
        // more.
        EXPECT_EQ(keys_left(), 0u) << c.what;
        expect_kit(c);
        // A god's new follower has "Renounce Religion" on 'X'.
        EXPECT_EQ(you.ability_slots[letter_to_index('X')],
                  c.god == GOD_NO_GOD ? ABIL_NON_ABILITY : ABIL_RENOUNCE_RELIGION)
            << c.what;
        // Holds for all rows of the table. The Chaos Knight of Lugonu, tested separately, is
        // expected to have 0 here.
        EXPECT_EQ(you.game_direction, 1) << c.what;
    }
}

// Every job's kit is checked: a fixed case above, or the tests of the random
// kits (the Thief and Stalker below, the Chaos Knight's gods, the Wanderer in
// wanderer_kit_test.cc). A job whose block is missing starts with nothing
// and no other test notices.
TEST_F(StartingKitTest, EveryJobHasItsKitChecked)
{
    // These four are taken on trust: the set only records that another test covers them. A new job
    // needs a row in the table, or an entry here together with a test of its own.
    std::set<int> checked = {JOB_THIEF, JOB_STALKER, JOB_CHAOS_KNIGHT, JOB_WANDERER};
    for (const kit_case& c : fixed_kits())
        checked.insert(c.job);
    // A set counts a value as 0 or 1, so several rows for the same job, such as the four Fighters,
    // do no harm.
    for (int job = 0; job < NUM_JOBS; ++job)
        EXPECT_EQ(checked.count(job), 1u) << job_display_name(job) << " has no kit case";
    // The loop proves that each real job is present; the size proves that nothing else is. A row
    // with a job number outside 0 to NUM_JOBS - 1 would make the set too large.
    EXPECT_EQ(checked.size(), static_cast<size_t>(NUM_JOBS));
}

TEST_F(StartingKitTest, RandomPartsOfTheThiefStalkerAndDeathKnightStayInTheirBounds)
{
    // These collect, over all seeds, which of the three skills received the extra point.
    std::set<int> thief_extra, stalker_extra;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        ASSERT_TRUE(kit(SP_SPRIGGAN, JOB_THIEF, "", seed));
        EXPECT_EQ(you.inv[0].sub_type, WPN_DAGGER);
        EXPECT_EQ(you.equip[EQ_WEAPON], 0);
        EXPECT_EQ(you.inv[1].sub_type, WPN_HAND_CROSSBOW);
        EXPECT_EQ(you.equip[EQ_CLOAK], 3);
        EXPECT_GE(you.inv[4].quantity, 12);
        EXPECT_LE(you.inv[4].quantity, 30);
        // The Thief starts from 2 Dodging, 2 Stealth and 1 Stabbing, and one point is added at
        // random: 2 + 2 + 1 + 1 = 6.
        EXPECT_EQ(you.skills[DO] + you.skills[SE] + you.skills[STB], 6);
        // Finds the raised skill by its level: Stabbing shows the point at 2, the other two at 3.
        // Levels of 2, 3 and 1 in this order thus record Stealth.
        for (const int sk : {DO, SE, STB})
            if (you.skills[sk] == (sk == STB ? 2 : 3))
                thief_extra.insert(sk);
        EXPECT_EQ(you.skills[TD], 2);
        EXPECT_EQ(you.skills[CB], 1);

        ASSERT_TRUE(kit(SP_HUMAN, JOB_STALKER, "", seed));
        EXPECT_EQ(you.inv[0].sub_type, WPN_DAGGER);
        // The two pluses share a total of 4, so bounding the first to 1 to 3 bounds the second as
        // well: a plus of 1 goes with a plus2 of 3.
        EXPECT_EQ(you.inv[0].plus + you.inv[0].plus2, 4);
        EXPECT_GE(you.inv[0].plus, 1);
        EXPECT_LE(you.inv[0].plus, 3);
        EXPECT_EQ(you.inv[3].sub_type, 41);
        // The same sum as the Thief's from another base, 1 Dodging, 2 Stealth and 2 Stabbing. Here
        // it is Dodging that shows the extra point at 2, while the others show it at 3.
        EXPECT_EQ(you.skills[DO] + you.skills[SE] + you.skills[STB], 6);
        for (const int sk : {DO, SE, STB})
            if (you.skills[sk] == (sk == DO ? 2 : 3))
                stalker_extra.insert(sk);

        // Supplies the check that the fixed row leaves open with ANY: the sword's pluses are
        // either 1 and 2 or 2 and 1.
        ASSERT_TRUE(kit(SP_HUMAN, JOB_DEATH_KNIGHT, "ab", seed));
        EXPECT_EQ(you.inv[0].plus + you.inv[0].plus2, 3);
        EXPECT_GE(you.inv[0].plus, 1);
        EXPECT_LE(you.inv[0].plus, 2);
    }
    // All three outcomes must have come up within the 60 seeds. The sums alone would also pass if
    // the point went to the same skill each time.
    EXPECT_EQ(thief_extra.size(), 3u);
    EXPECT_EQ(stalker_extra.size(), 3u);
}

TEST_F(StartingKitTest, ChaosKnightsFollowTheirGod)
{
    std::set<int> gods;
    for (uint32_t seed = 1; seed <= 80; ++seed)
    {
        // The first key picks the short sword and the star asks for a random god.
        ASSERT_TRUE(kit(SP_HUMAN, JOB_CHAOS_KNIGHT, "a*", seed));
        // The stored choice stays "random" and does not become the god that was drawn; the god
        // itself is read from you.religion.
        EXPECT_EQ(new_game_choices.chaos_knight, GOD_RANDOM);
        gods.insert(you.religion);
        const item_record& sword = you.inv[0];
        EXPECT_EQ(sword.sub_type, WPN_SHORT_SWORD);
        EXPECT_EQ(sword.plus + sword.plus2, 4);
        EXPECT_GE(sword.plus, 1);
        EXPECT_LE(sword.plus, 3);
        const item_record& armour = you.inv[1];
        EXPECT_EQ(armour.sub_type, ARM_LEATHER_ARMOUR);
        // One of the two is at 2 and the other at 1, whichever way the draw falls.
        EXPECT_EQ(you.skills[AR] + you.skills[DO], 3);
        EXPECT_EQ(you.skills[SB], 2);
        EXPECT_EQ(you.times_worshipped[you.religion], 1);
        // The gods differ in how the skills are split: Xom's knight has Fighting 4 and no
        // Invocations, the other two have Fighting 3 and Invocations 2. Only Xom's knight gets a
        // plus on the armour and a gift timeout.
        switch (you.religion)
        {
        case GOD_XOM:
            EXPECT_EQ(you.piety, 100);
            EXPECT_EQ(you.skills[FI], 4);
            EXPECT_EQ(you.skills[IN], 0);
            // The timeout is the sum of two draws from 0 to 39, raised to 5 when lower, hence at
            // most 39 + 39 = 78.
            EXPECT_GE(you.gift_timeout, 5);
            EXPECT_LE(you.gift_timeout, 78);
            EXPECT_GE(armour.plus, 1);
            EXPECT_LE(armour.plus, 3);
            EXPECT_EQ(you.game_direction, 1);
            break;
        case GOD_MAKHLEB:
        case GOD_LUGONU:
            EXPECT_EQ(you.piety, you.religion == GOD_MAKHLEB ? 25 : 38);
            EXPECT_EQ(you.skills[FI], 3);
            EXPECT_EQ(you.skills[IN], 2);
            EXPECT_EQ(you.gift_timeout, 0);
            EXPECT_EQ(armour.plus, 0);
            EXPECT_EQ(you.game_direction, you.religion == GOD_LUGONU ? 0 : 1);
            break;
        default:
            // Reached when the random choice lands on a god other than these three. It records a
            // failure and lets the remaining seeds run.
            ADD_FAILURE() << "god " << you.religion;
        }
    }
    // Each of the three gods must turn up at least once in the 80 seeds.
    EXPECT_EQ(gods.size(), 3u);

    // A chaos knight who fights with claws has no sword to balance.
    ASSERT_TRUE(kit(SP_TROLL, JOB_CHAOS_KNIGHT, "aa"));
    // With slot 0 empty, the step that sets the sword's pluses has nothing to work on and must
    // leave the slot invalid.
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_EQ(you.skills[UC], 2);
}

// The chaos knight's draws come in a fixed order: the sword's plus, the
// god, the armour's plus, Armour or Dodging, then the gift timeout.
TEST_F(StartingKitTest, TheChaosKnightDrawsInItsOrder)
{
    // With weapon and god both set as options, no screen needs a key, and the god costs no draw.
    // That is why the armour's draw directly follows the sword's in the replay below.
    options.weapon = WPN_SHORT_SWORD;
    options.chaos_knight = GOD_XOM;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        ASSERT_TRUE(kit(SP_HUMAN, JOB_CHAOS_KNIGHT, "", seed));
        // The results are copied out before the player is reset by the next make().
        const int sword = you.inv[0].plus, armour = you.inv[1].plus;
        const bool more_armour = you.skills[AR] == 2;
        const int timeout = you.gift_timeout;

        // Brings the generator back to the point where give_starting_kit() began, since kit()
        // itself starts with this same call and seed. The draws below must then repeat those of
        // the kit one for one; an added, dropped or swapped draw in the kit breaks the match.
        make(SP_HUMAN, JOB_CHAOS_KNIGHT, seed);
        EXPECT_EQ(random2(3) + 1, sword);
        EXPECT_EQ(random2(3) + 1, armour);
        // A true flip stands for the point going to Armour, which makes it 2 and leaves Dodging at
        // 1.
        EXPECT_EQ(coinflip(), more_armour);
        // Two separate draws, with the floor applied to their sum: 1 and 2 give 3, which becomes
        // 5, while 10 and 20 stay at 30.
        int expected = random2(40);
        expected += random2(40);
        EXPECT_EQ(std::max(5, expected), timeout);
    }
}

TEST_F(StartingKitTest, GoingBackFromAChoiceScreenEndsTheKitAtOnce)
{
    struct
    {
        // Backspace, Escape and space each have to work as going back. The entries that begin with
        // "a" answer the first screen and back out of the second.
        int job;
        std::string keys;
    } const cases[] = {
        {JOB_FIGHTER, "\b"},   {JOB_WIZARD, "\x1b"},      {JOB_PRIEST, " "},
        {JOB_CONJURER, "\b"},  {JOB_DEATH_KNIGHT, "a\b"}, {JOB_CHAOS_KNIGHT, "a "},
        {JOB_REAVER, "a\x1b"}, {JOB_ARTIFICER, "\b"},     {JOB_GLADIATOR, " "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(job_display_name(c.job));
        // The Deep Dwarf is used because its extras include a healing wand, which makes it visible
        // whether the code after the job's part ran.
        EXPECT_FALSE(kit(SP_DEEP_DWARF, c.job, c.keys));
        EXPECT_EQ(keys_left(), 0u);
        // Neither the Deep Dwarf's extras nor the common tail ran.
        for (int slot = 0; slot < ENDOFPACK; ++slot)
        {
            const item_record& item = you.inv[slot];
            // Only the healing wand is ruled out. Items handed out before the screen may still be
            // in the pack, so the test does not demand an empty one.
            EXPECT_FALSE(is_valid_item(item) && item.base_type == OBJ_WANDS
                         && item.sub_type == WAND_HEALING);
        }
        // Also covers the Priest and the Chaos Knight, who must not have joined a god when their
        // god screen is left.
        EXPECT_EQ(you.religion, GOD_NO_GOD);
        EXPECT_EQ(you.ability_slots[letter_to_index('X')], ABIL_NON_ABILITY);
    }
}

TEST_F(StartingKitTest, AJobWithoutABlockGetsOnlyTheSpeciesExtras)
{
    make(SP_DEEP_DWARF, JOB_FIGHTER);
    // Real jobs run from 0 to NUM_JOBS - 1, so this value matches none. It is set after make(),
    // because the character has to be begun with a real job first.
    you.job = static_cast<job_type>(NUM_JOBS);
    // Called directly, since kit() would begin the character again and overwrite the job.
    ASSERT_TRUE(give_starting_kit());
    // These extras account for the larger stacks in the table. The Human Healer has 1 potion of
    // each kind and the Deep Dwarf Healer 1 + 2 = 3; the Priest of Zin goes from 2 healing potions
    // to 4 and gains 2 of heal wounds in a slot of their own.
    expect_kit({"no job",
                SP_DEEP_DWARF,
                NUM_JOBS,
                "",
                {many(0, P, POT_HEALING, 2, 2),
                 many(1, P, POT_HEAL_WOUNDS, 2, 2),
                 {2, WAND, WAND_HEALING, 1, 1, NONE, 3, 0}},
                {}});
}

TEST_F(StartingKitTest, TheSkillOrderIsRankedAfterTheKit)
{
    // A Monk has Unarmed Combat 4, Fighting 3, Dodging 3 and Stealth 2, which gives one tie and
    // two levels held by a single skill.
    ASSERT_TRUE(kit(SP_HUMAN, JOB_MONK));
    // Every skill of the same level ranks by number while none has points.
    EXPECT_EQ(you.skill_order[FI], 0);
    // Shares level 3 with Fighting, which has the lower number and so takes rank 0.
    EXPECT_EQ(you.skill_order[DO], 1);
    EXPECT_EQ(you.skill_order[SE], 0);
    EXPECT_EQ(you.skill_order[UC], 0);
    // Skills at level 0 are ranked among themselves too: Short Blades comes first and Long Blades
    // next.
    EXPECT_EQ(you.skill_order[SB], 0);
    EXPECT_EQ(you.skill_order[LB], 1);
}

TEST_F(StartingKitTest, StartingFoodFitsTheSpecies)
{
    struct
    {
        int species;
        int base_type, sub_type, quantity; // quantity 0: nothing
    } const cases[] = {
        {SP_MUMMY, 0, 0, 0},
        {SP_GHOUL, 0, 0, 0},
        {SP_HUMAN, OBJ_FOOD, FOOD_BREAD_RATION, 1},
        {SP_SPRIGGAN, OBJ_POTIONS, POT_PORRIDGE, 1},
        {SP_VAMPIRE, OBJ_POTIONS, POT_BLOOD, 1},
        {SP_HILL_ORC, OBJ_FOOD, FOOD_MEAT_RATION, 1},
        {SP_KOBOLD, OBJ_FOOD, FOOD_MEAT_RATION, 1},
        {SP_OGRE, OBJ_FOOD, FOOD_MEAT_RATION, 2},
        {SP_TROLL, OBJ_FOOD, FOOD_MEAT_RATION, 2},
        {SP_CENTAUR, OBJ_FOOD, FOOD_BREAD_RATION, 2},
        {SP_DEEP_ELF, OBJ_FOOD, FOOD_BREAD_RATION, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.species);
        // Begins the character without giving a kit, so the pack is empty and whatever turns up
        // below comes from give_starting_food() alone.
        make(c.species, JOB_FIGHTER);
        give_starting_food();
        int found = 0;
        for (int slot = 0; slot < ENDOFPACK; ++slot)
        {
            const item_record& item = you.inv[slot];
            if (!is_valid_item(item))
                continue;
            ++found;
            EXPECT_EQ(item.base_type, c.base_type);
            EXPECT_EQ(item.sub_type, c.sub_type);
            EXPECT_EQ(item.quantity, c.quantity);
            // Food must not be referred to by an equipment slot.
            for (int e = 0; e < NUM_EQUIP; ++e)
            {
                EXPECT_NE(you.equip[e], slot);
            }
        }
        // Counts stacks, not pieces: the Ogre's two rations are a single stack of quantity 2.
        EXPECT_EQ(found, c.quantity ? 1 : 0);
        if (c.species == SP_VAMPIRE)
        {
            // The blood is the only item, so it lies in the first slot. Unlike the other foods it
            // must carry a "timer" property.
            const item_record& blood = you.inv[0];
            ASSERT_TRUE(blood.props.exists("timer"));
            EXPECT_EQ(blood.special, 0);
        }
    }
}

TEST_F(StartingKitTest, ClearingASlotEmptiesItAndItsEquipment)
{
    ASSERT_TRUE(kit(SP_HUMAN, JOB_FIGHTER, "a"));
    // Gives the slot something to lose, so that the empty inscription checked below is the result
    // of the clearing.
    you.inv[1].inscription = "kept?";
    clear_starting_item(1);
    EXPECT_FALSE(is_valid_item(you.inv[1]));
    // The fields are checked one by one as well, so the slot has to be reset and not merely count
    // as invalid.
    EXPECT_EQ(you.inv[1].base_type, OBJ_UNASSIGNED);
    EXPECT_EQ(you.inv[1].sub_type, 0);
    EXPECT_EQ(you.inv[1].link, NON_ITEM);
    EXPECT_TRUE(you.inv[1].inscription.empty());
    // The armour in slot 1 was worn, so its equipment entry must go back to -1. The weapon and
    // shield keep slots 0 and 2: clearing does not move the other items.
    EXPECT_EQ(you.equip[EQ_BODY_ARMOUR], -1);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.equip[EQ_SHIELD], 2);
}

TEST_F(StartingKitDeathTest, ASlotPastThePackFailsItsAssertion)
{
    // The call runs in a child process, whose error output must match the text. The index is
    // written as a number, so it has to be raised if the pack grows, or it would name a valid
    // slot.
    EXPECT_DEATH(clear_starting_item(52), "index < SIZE");
}
} // namespace

namespace
{
// Backing out of a kit screen starts the pass over: the menus offer the
// species and job just chosen on Enter, the name is kept, and the kit is
// made afresh.
TEST_F(StartingKitTest, BackingOutOfAKitScreenStartsThePassOverWithTheChoicesOffered)
{
    // SetUp() has put in a name; emptying it lets the name be typed here.
    you.your_name[0] = 0;
    keys("Bob\r");
    keys("a");
    // The letter is looked up, so the test does not depend on where the job stands in the menu.
    keys(std::string(1, job_letter(JOB_REAVER)));
    keys("c\b");    // a hand axe, then back from the book screen
    keys("\r\r\r"); // the species, the job and the weapon just chosen
    keys("b");      // the cold book
    // Runs the whole flow, both passes, on the keys queued above; nothing can be typed once it has
    // started.
    ASSERT_TRUE(choose_new_or_saved_character());
    EXPECT_EQ(keys_left(), 0u);
    EXPECT_STREQ(you.your_name, "Bob");
    EXPECT_EQ(you.species, SP_HUMAN);
    EXPECT_EQ(you.job, JOB_REAVER);
    EXPECT_EQ(you.inv[0].sub_type, WPN_HAND_AXE);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.inv[2].base_type, OBJ_BOOKS);
    EXPECT_EQ(you.inv[2].sub_type, 4);
    // The weapon is remembered by its sub type, but the book by its place on the screen: key "b"
    // is stored as 2, though the book itself has sub type 4.
    EXPECT_EQ(new_game_choices.weapon, WPN_HAND_AXE);
    EXPECT_EQ(new_game_choices.book, 2);
    // Only one kit's worth: the food and nothing from the abandoned pass.
    int items = 0;
    // The Reaver's weapon, armour and book make three, and a Human's bread ration makes four.
    // Anything left from the first pass would push the count higher.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        items += is_valid_item(you.inv[slot]);
    EXPECT_EQ(items, 4);
}
} // namespace
