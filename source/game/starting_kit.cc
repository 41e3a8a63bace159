/*
 * Fills the global `you` record with a new character's items, equipment, skills and god, one job
 * at a time. give_starting_kit runs the job's block, which writes to numbered pack slots through
 * the small helpers at the top, and then a common tail adds the species extras, the weapon skill,
 * the skill order and the god's bookkeeping. A choice screen that goes back makes the block return
 * false, and the tail is skipped. Skill writes replace earlier ones, so the order of statements
 * inside a block matters. Food is a separate step that looks for its own slot and so belongs after
 * the kit.
 */
#include "game/starting_kit.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/character_setup.h"
#include "game/starting_choices.h"
#include "game/starting_gods.h"
#include "game/wanderer_kit.h"
#include "items/blood_potions.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "magic/abl-show.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player_rules/skills.h"

REVISION("$Rev: 10340 $");

// Shorthands for the kit tables: an item into a pack slot, wielded, worn in
// the slot of its armour kind, or only carried.
static void carried(int slot, int base_type, int sub_type, int quantity = 1, int plus = 0,
                    int plus2 = 0)
{
    // The first -1 names no equipment slot, so the item just lies in the pack; the second means
    // that there is no replacement kind.
    make_starting_item(slot, -1, base_type, sub_type, -1, quantity, plus, plus2);
}

static void wielded(int slot, int sub_type, int plus = 0, int plus2 = 0)
{
    make_starting_item(slot, EQ_WEAPON, OBJ_WEAPONS, sub_type, -1, 1, plus, plus2);
}

// Body armour, cloak, helmet or shield; a body that cannot wear the kind
// gets `replacement` instead (when not -1).
static void worn(int slot, int sub_type, int replacement = -1, int plus = 0)
{
    // A kind without a case below counts as body armour, which covers the robes, mails, leather
    // and animal skins of the kits. Armour for another body part needs its own case, or it would
    // go to the body armour slot.
    equipment_type equip = EQ_BODY_ARMOUR;
    switch (sub_type)
    {
    case ARM_CLOAK:
        equip = EQ_CLOAK;
        break;
    case ARM_WIZARD_HAT:
    case ARM_HELMET:
        equip = EQ_HELMET;
        break;
    case ARM_BUCKLER:
    case ARM_SHIELD:
        equip = EQ_SHIELD;
        break;
    default:
        break;
    }
    make_starting_item(slot, equip, OBJ_ARMOUR, sub_type, replacement, 1, plus, 0);
}

static void book(int slot, int sub_type) { carried(slot, OBJ_BOOKS, sub_type); }

// Replaces the level instead of adding to it, so the last call for a skill wins. raise_skill adds
// one to what is there and therefore has to come after the call that sets the level.
static void skill(int sk, int level) { you.skills[sk] = static_cast<unsigned char>(level); }

static void raise_skill(int sk) { ++you.skills[sk]; }

// Writes just these two fields. The worship count and the ability slots are filled in the tail of
// give_starting_kit, in one place for all jobs with a god.
static void set_god(god_type god, int piety)
{
    you.religion = god;
    you.piety = static_cast<uint8_t>(piety);
}

// After the weapon screen: a choice to fight unarmed left slot 0 empty.
static void unarmed_check()
{
    // Clearing also takes slot 0 out of `you.equip`. Otherwise the weapon slot could still point
    // at an empty record when the tail looks for the wielded weapon.
    if (you.inv[0].quantity <= 0)
        clear_starting_item(0);
}

// The Spriggan's small hands take a dagger in place of the short sword.
static void spriggan_dagger()
{
    // Changes the subtype in place, so the bonuses and the wielded state stay: the Enchanter's
    // +1,+1 sword becomes a +1,+1 dagger. Slot 0 must already hold the sword.
    if (you.species == SP_SPRIGGAN)
        you.inv[0].sub_type = WPN_DAGGER;
}

// One more level in Dodging, Stealth or Stabbing, drawn.
static void raise_dodging_stealth_or_stabbing()
{
    // The level is added to those already set, so callers set all three skills first. A Thief at
    // Dodging 2, Stealth 2 and Stabbing 1 ends at 3/2/1, 2/3/1 or 2/2/2.
    static const int skills[] = {SK_DODGING, SK_STEALTH, SK_STABBING};
    raise_skill(skills[random2(3)]);
}

// The light-armour rule of the fighting jobs.
static void dodging_or_armour(int level)
{
    // When the test succeeds the level goes to Dodging, otherwise to Armour, and the other skill
    // is left as it was. The Paladin calls this after the ring mail or its replacement robe has
    // been given.
    skill(body_armour_fits_skill(false) ? SK_DODGING : SK_ARMOUR, level);
}

// The magic jobs that start with one fixed book share their other skills.
static void mage_with_book(int book_type, int school, int level, int second_school = -1)
{
    // Slot 0 takes the robe and no weapon is given; the job block leaves its weapon skill level at
    // 0, so the tail adds no weapon skill either. A Fire Elementalist ends with Fire Magic 3,
    // Conjurations 1, Spellcasting 1, Dodging 2 and Stealth 2.
    worn(0, ARM_ROBE);
    book(1, book_type);
    if (second_school != -1)
        skill(second_school, 1);
    skill(school, level);
    skill(SK_SPELLCASTING, 1);
    skill(SK_DODGING, 2);
    skill(SK_STEALTH, 2);
}

// The Hunter: a dagger, then weapons and missiles by species.
static void give_hunter_kit()
{
    // The dagger is placed and wielded first. The species cases then change its subtype, clear it,
    // or leave it in the pack and wield a launcher from slot 1 instead.
    wielded(0, WPN_DAGGER);
    switch (you.species)
    {
    case SP_SLUDGE_ELF:
    case SP_MERFOLK:
    case SP_HILL_ORC:
        // Sludge elves and merfolk keep the dagger. This group gets no launcher, so slot 0 stays
        // wielded and slot 1 holds the missiles.
        if (you.species == SP_HILL_ORC)
            you.inv[0].sub_type = WPN_HAND_AXE;
        carried(1, OBJ_MISSILES, MI_JAVELIN, 6);
        carried(2, OBJ_MISSILES, MI_THROWING_NET, 2);
        break;
    case SP_OGRE:
    case SP_TROLL:
        // Clearing the slot leaves the Troll with nothing wielded, so the Hunter's weapon skill
        // level of 1 goes to Unarmed Combat in the common tail.
        if (you.species == SP_OGRE)
            you.inv[0].sub_type = WPN_HAND_AXE;
        else
            clear_starting_item(0);
        carried(1, OBJ_MISSILES, MI_LARGE_ROCK, 5);
        carried(2, OBJ_MISSILES, MI_THROWING_NET, 3);
        break;
    case SP_MOUNTAIN_DWARF:
    case SP_DEEP_DWARF:
        you.inv[0].sub_type = WPN_HAND_AXE;
        carried(1, OBJ_WEAPONS, WPN_CROSSBOW);
        carried(2, OBJ_MISSILES, MI_BOLT, random2avg(21, 5) + 15);
        // The launcher was only carried into the pack by the call above. Writing its slot number
        // here makes it the wielded item, while the axe stays in slot 0 as a spare.
        you.equip[EQ_WEAPON] = 1;
        break;
    case SP_HALFLING:
    case SP_KOBOLD:
    {
        carried(1, OBJ_WEAPONS, WPN_SLING);
        // Two draws, in this order.
        int bullets = random2avg(21, 5);
        // Kept as a second statement because C++ does not fix the order in which the two operands
        // of a sum are evaluated. In one expression the draws could swap, and the same random
        // sequence could give another count.
        bullets += random2avg(15, 2);
        carried(2, OBJ_MISSILES, MI_SLING_BULLET, bullets + 15);
        you.equip[EQ_WEAPON] = 1;
        break;
    }
    case SP_CENTAUR:
    case SP_GHOUL:
    // Species without a case of their own end up here, with a bow in hand and the dagger in the
    // pack. A Ghoul has slot 0 emptied, so the bow is its one weapon.
    default:
        if (you.species == SP_CENTAUR)
            you.inv[0].sub_type = WPN_HAND_AXE;
        else if (you.species == SP_GHOUL)
            clear_starting_item(0);
        carried(1, OBJ_WEAPONS, WPN_BOW);
        carried(2, OBJ_MISSILES, MI_ARROW, random2avg(21, 5) + 15);
        you.equip[EQ_WEAPON] = 1;
        break;
    }
    // The cases above all fill slots 1 and 2, which leaves 3 free for the armour whatever the
    // species.
    worn(3, ARM_LEATHER_ARMOUR, ARM_ANIMAL_SKIN);

    skill(SK_FIGHTING, 2);
    skill(SK_DODGING, 2);
    skill(SK_STEALTH, 1);
    // Slot 1 shows which kind of hunter was made, so the switch must have run. A launcher trains
    // its own ranged skill at 4; javelins and large rocks are not launchers and train Throwing
    // instead.
    if (is_range_weapon(you.inv[1]))
        skill(range_skill(you.inv[1]), 4);
    else
        skill(SK_THROWING, 4);
}

// Priests of Deroverided by species, else the god screen.
static bool give_priest_god()
{
    // The four species listed skip the god menu, so for them this step cannot go back. Piety is
    // not touched here; the Priest's block writes it afterwards.
    switch (you.species)
    {
    case SP_DEMONSPAWN:
    case SP_MUMMY:
    case SP_GHOUL:
    case SP_VAMPIRE:
        you.religion = GOD_DEROVERIDED;
        return true;
    default:
        return choose_priest_god();
    }
}

// The job's block: items, skills, god and piety. False when a choice
// screen went back. `weapon_skill_level` is the level that the common tail
// gives the wielded weapon's skill.
static bool give_job_block(int& weapon_skill_level)
{
    // Slot numbers are literal, so an added item needs a number that no other line of its block
    // uses. Blocks that set the weapon skill themselves, such as the Thief's, leave
    // `weapon_skill_level` at the caller's 0.
    switch (you.job)
    {
    case JOB_FIGHTER:
        // The sword goes in before the weapon screen because the answer is found in slot 0
        // afterwards: a weapon, or an empty slot for an unarmed fighter.
        wielded(0, WPN_SHORT_SWORD);
        if (!starting_weapon_menu())
            return false;
        unarmed_check();
        worn(1, ARM_SCALE_MAIL, ARM_ROBE);
        worn(2, ARM_SHIELD, ARM_BUCKLER);
        skill(SK_FIGHTING, 3);
        skill(SK_SHIELDS, 2);
        // Asked after the armour has been given, since a body that cannot wear scale mail has a
        // robe by now and may train Dodging 3 instead of Armour 3.
        skill(body_armour_fits_skill(false) ? SK_DODGING : SK_ARMOUR, 3);
        weapon_skill_level = 2;
        return true;

    case JOB_WIZARD:
        worn(0, ARM_ROBE);
        worn(1, ARM_WIZARD_HAT);
        if (!starting_book_menu(2, 0, 3))
            return false;
        skill(SK_DODGING, 2);
        skill(SK_STEALTH, 2);
        skill(SK_SPELLCASTING, 3);
        skill(SK_TRANSLOCATIONS, 1);
        // Two more skills follow from the book that the menu left in slot 2, so this cannot move
        // above the menu. Book 1, for instance, adds Conjurations 1 and Ice Magic 1 to the
        // Spellcasting 3 and Translocations 1 set above.
        switch (you.inv[2].sub_type)
        {
        case 0:
            skill(SK_CONJURATIONS, 1);
            skill(SK_FIRE_MAGIC, 1);
            break;
        case 1:
            skill(SK_CONJURATIONS, 1);
            skill(SK_ICE_MAGIC, 1);
            break;
        case 2:
            skill(SK_SUMMONINGS, 1);
            skill(SK_ENCHANTMENTS, 1);
            break;
        default:
            break;
        }
        return true;

    case JOB_PRIEST:
        // The god comes before the items because the weapon and the potions depend on it: Beogh
        // gives a hand axe instead of a quarterstaff, and Zin adds two potions. Going back here
        // also leaves no item behind.
        if (!give_priest_god())
            return false;
        wielded(0, you.religion == GOD_BEOGH ? WPN_HAND_AXE : WPN_QUARTERSTAFF);
        worn(1, ARM_ROBE);
        if (you.religion == GOD_ZIN)
            carried(2, OBJ_POTIONS, POT_HEALING, 2);
        skill(SK_FIGHTING, 2);
        skill(SK_INVOCATIONS, 5);
        skill(SK_DODGING, 1);
        you.piety = 45;
        weapon_skill_level = 3;
        return true;

    case JOB_THIEF:
        wielded(0, WPN_SHORT_SWORD);
        carried(1, OBJ_WEAPONS, WPN_HAND_CROSSBOW);
        worn(2, ARM_ROBE);
        worn(3, ARM_CLOAK);
        // Two ten-sided dice plus 10 make 12 to 30 darts.
        carried(4, OBJ_MISSILES, MI_DART, roll_dice(2, 10) + 10);
        spriggan_dagger();
        skill(SK_SHORT_BLADES, 2);
        skill(SK_FIGHTING, 1);
        skill(SK_DODGING, 2);
        skill(SK_STEALTH, 2);
        skill(SK_STABBING, 1);
        raise_dodging_stealth_or_stabbing();
        skill(SK_TRAPS_DOORS, 2);
        skill(SK_CROSSBOWS, 1);
        return true;

    case JOB_GLADIATOR:
    {
        wielded(0, WPN_SHORT_SWORD);
        if (!starting_weapon_menu())
            return false;
        worn(1, ARM_LEATHER_ARMOUR, ARM_ANIMAL_SKIN);
        worn(2, ARM_SHIELD, ARM_BUCKLER);
        // The next free slot. With a helmet in slot 3 the missiles go to 4; a head that cannot
        // wear one leaves them slot 3, so the pack has no gap.
        int next = 3;
        if (player_can_wear_armour_kind(EQ_HELMET, false))
            worn(next++, ARM_HELMET);
        // A body size above 2 gets four nets; smaller bodies get 12 to 30 stones.
        if (player_body_size(PSIZE_BODY, false) > 2)
            carried(next, OBJ_MISSILES, MI_THROWING_NET, 4);
        else
            carried(next, OBJ_MISSILES, MI_STONE, roll_dice(2, 10) + 10);
        skill(SK_FIGHTING, 2);
        skill(SK_THROWING, 2);
        skill(SK_DODGING, 2);
        skill(SK_SHIELDS, 2);
        // If nothing is wielded at the end, the tail replaces this 2 with the weapon skill level
        // of 3.
        skill(SK_UNARMED_COMBAT, 2);
        weapon_skill_level = 3;
        return true;
    }

    case JOB_NECROMANCER:
        worn(0, ARM_ROBE);
        book(1, 22);
        skill(SK_SPELLCASTING, 1);
        skill(SK_NECROMANCY, 4);
        skill(SK_DODGING, 2);
        skill(SK_STEALTH, 2);
        return true;

    case JOB_PALADIN:
        wielded(0, WPN_FALCHION);
        worn(1, ARM_RING_MAIL, ARM_ROBE);
        worn(2, ARM_SHIELD, ARM_BUCKLER);
        carried(3, OBJ_POTIONS, POT_HEALING);
        dodging_or_armour(2);
        skill(SK_FIGHTING, 2);
        skill(SK_SHIELDS, 2);
        // Set directly because the falchion is fixed and no screen can change it.
        // `weapon_skill_level` stays 0, so the tail leaves this 3 alone.
        skill(SK_LONG_BLADES, 3);
        skill(SK_INVOCATIONS, 2);
        set_god(GOD_SHINING_ONE, 28);
        return true;

    case JOB_ASSASSIN:
        wielded(0, WPN_DAGGER, 1, 3);
        carried(1, OBJ_WEAPONS, WPN_BLOWGUN);
        worn(2, ARM_ROBE);
        worn(3, ARM_CLOAK);
        carried(4, OBJ_MISSILES, MI_NEEDLE, roll_dice(2, 5) + 5);
        // The ego is set on the item already in the slot, so it has to follow the call that makes
        // the needles. The two kinds need separate slots: 7 to 15 needles of the first and 1 to 4
        // of the second.
        set_item_ego_type(you.inv[4], OBJ_MISSILES, 3);
        carried(5, OBJ_MISSILES, MI_NEEDLE, random2(4) + 1);
        set_item_ego_type(you.inv[5], OBJ_MISSILES, 4);
        skill(SK_SHORT_BLADES, 2);
        skill(SK_FIGHTING, 2);
        skill(SK_DODGING, 1);
        skill(SK_STEALTH, 3);
        skill(SK_STABBING, 2);
        skill(SK_DARTS, 2);
        return true;

    case JOB_BERSERKER:
        // A species with claws gets no axe. With nothing wielded, the level 3 set below goes to
        // Unarmed Combat instead of the axe's skill.
        if (player_claws_level(you, true) <= 0)
            wielded(0, WPN_HAND_AXE);
        worn(1, ARM_ANIMAL_SKIN);
        skill(SK_FIGHTING, 3);
        skill(SK_DODGING, 2);
        // Both outcomes spend four levels: Dodging 2 and Armour 2, or Dodging 3 and Armour 1 for a
        // body that cannot wear armour. The 3 replaces the 2 set just above.
        if (player_can_wear_armour_kind(EQ_BODY_ARMOUR, false))
            skill(SK_ARMOUR, 2);
        else
        {
            skill(SK_DODGING, 3);
            skill(SK_ARMOUR, 1);
        }
        set_god(GOD_VEZU, 35);
        weapon_skill_level = 3;
        return true;

    case JOB_HUNTER:
        give_hunter_kit();
        weapon_skill_level = 1;
        return true;

    case JOB_CONJURER:
        worn(0, ARM_ROBE);
        if (!starting_book_menu(1, 3, 2))
            return false;
        skill(SK_CONJURATIONS, 4);
        skill(SK_SPELLCASTING, 1);
        skill(SK_DODGING, 2);
        skill(SK_STEALTH, 2);
        return true;

    case JOB_ENCHANTER:
        wielded(0, WPN_SHORT_SWORD, 1, 1);
        worn(1, ARM_ROBE, -1, 1);
        book(2, 24);
        carried(3, OBJ_MISSILES, MI_DART, roll_dice(2, 8) + 8, 1, 0);
        // The sword made above becomes a dagger for a Spriggan and keeps its bonuses; Short Blades
        // below is set the same way for both.
        spriggan_dagger();
        skill(SK_SHORT_BLADES, 1);
        skill(SK_DARTS, 1);
        skill(SK_ENCHANTMENTS, 4);
        skill(SK_SPELLCASTING, 1);
        skill(SK_DODGING, 2);
        skill(SK_STEALTH, 2);
        return true;

    case JOB_FIRE_ELEMENTALIST:
        mage_with_book(5, SK_FIRE_MAGIC, 3, SK_CONJURATIONS);
        return true;
    case JOB_ICE_ELEMENTALIST:
        mage_with_book(6, SK_ICE_MAGIC, 3, SK_CONJURATIONS);
        return true;
    case JOB_SUMMONER:
        mage_with_book(23, SK_SUMMONINGS, 4);
        return true;
    case JOB_AIR_ELEMENTALIST:
        mage_with_book(25, SK_AIR_MAGIC, 3, SK_CONJURATIONS);
        return true;
    case JOB_VENOM_MAGE:
        mage_with_book(13, SK_POISON_MAGIC, 4);
        return true;

    // Does not share mage_with_book because the stones take a third item slot and the numbering
    // starts at 1, leaving slot 0 empty.
    case JOB_EARTH_ELEMENTALIST:
        worn(1, ARM_ROBE);
        book(2, 34);
        carried(3, OBJ_MISSILES, MI_STONE, 20);
        skill(SK_TRANSMUTATIONS, 1);
        skill(SK_EARTH_MAGIC, 3);
        skill(SK_SPELLCASTING, 1);
        skill(SK_DODGING, 2);
        skill(SK_STEALTH, 2);
        return true;

    case JOB_CRUSADER:
        wielded(0, WPN_SHORT_SWORD);
        if (!starting_weapon_menu())
            return false;
        unarmed_check();
        worn(1, ARM_LEATHER_ARMOUR, ARM_ROBE);
        book(2, 20);
        skill(SK_FIGHTING, 3);
        skill(SK_ARMOUR, 1);
        skill(SK_DODGING, 1);
        skill(SK_SPELLCASTING, 2);
        skill(SK_ENCHANTMENTS, 2);
        weapon_skill_level = 2;
        return true;

    case JOB_DEATH_KNIGHT:
    {
        wielded(0, WPN_SHORT_SWORD);
        if (!starting_weapon_menu())
            return false;
        // A Demigod is not shown the power menu and keeps this default, so it gets the book and
        // the Necromancy skill and no god.
        int power = DK_POWER_NECROMANCY;
        if (you.species != SP_DEMIGOD && !choose_death_knight_power(&power))
            return false;
        worn(1, ARM_LEATHER_ARMOUR, ARM_ROBE);
        const bool deroverided = power == DK_POWER_DEROVERIDED;
        const bool necromancy = power == DK_POWER_NECROMANCY;
        if (deroverided)
        {
            // The two bonuses add up to 3: a draw of 0 gives +1,+2 and a draw of 1 gives +2,+1.
            const int r = random2(2);
            you.inv[0].plus = static_cast<int16_t>(r + 1);
            you.inv[0].plus2 = static_cast<int16_t>(2 - r);
        }
        else if (necromancy)
            book(2, 22);
        // Runs after the bonuses are written. If the player chose to fight unarmed, the whole
        // record is reset here and the bonuses put into the empty slot vanish with it.
        unarmed_check();
        if (deroverided)
            skill(SK_INVOCATIONS, 3);
        else if (necromancy)
        {
            skill(SK_SPELLCASTING, 1);
            skill(SK_NECROMANCY, 2);
        }
        skill(SK_FIGHTING, 2);
        skill(SK_ARMOUR, 1);
        skill(SK_DODGING, 1);
        // The menu has already set the god; this call is what adds the piety of 28.
        if (deroverided)
            set_god(GOD_DEROVERIDED, 28);
        weapon_skill_level = 2;
        return true;
    }

    case JOB_CHAOS_KNIGHT:
    {
        // Gives a first bonus of +1 to +3. The second is held at 0 until the weapon and god
        // screens are done, then filled in so that the two add up to 4: a draw of 2 ends as +3,+1.
        const int r = random2(3);
        wielded(0, WPN_SHORT_SWORD, r + 1, 0);
        if (!starting_weapon_menu())
            return false;
        if (!choose_chaos_knight_god())
            return false;
        unarmed_check();
        // An unarmed choice has just emptied the slot, and the test keeps a bonus from being
        // written into the blank record.
        if (is_valid_item(you.inv[0]))
            you.inv[0].plus2 = static_cast<int16_t>(4 - you.inv[0].plus);
        // Needs the god to be chosen already: a follower of Xom wears armour of +1 to +3, the
        // others of +0.
        worn(1, ARM_LEATHER_ARMOUR, ARM_ROBE, you.religion == GOD_XOM ? random2(3) + 1 : 0);
        skill(SK_FIGHTING, 3);
        skill(SK_ARMOUR, 1);
        skill(SK_DODGING, 1);
        // One extra level on the two 1s set above, so the pair ends as 2 and 1 or as 1 and 2.
        raise_skill(coinflip() ? SK_ARMOUR : SK_DODGING);
        if (you.religion == GOD_XOM)
        {
            skill(SK_FIGHTING, 4);
            you.piety = 100;
            // Two draws, in this order.
            int timeout = random2(40);
            timeout += random2(40);
            // The two draws sum to between 0 and 78, which fits the byte; sums below 5 are raised
            // to 5.
            you.gift_timeout = static_cast<uint8_t>(std::max(5, timeout));
        }
        else
        {
            skill(SK_INVOCATIONS, 2);
            if (you.religion == GOD_MAKHLEB)
                you.piety = 25;
            else if (you.religion == GOD_LUGONU)
            {
                you.piety = 38;
                // Lugonu's knights begin in the Abyss.
                you.game_direction = 0;
            }
        }
        weapon_skill_level = 2;
        return true;
    }

    case JOB_TRANSMUTER:
        // Three four-sided dice plus 6 make 9 to 18 arrows. Slot 0 stays empty, which suits the
        // Unarmed Combat 3 set below.
        carried(1, OBJ_MISSILES, MI_ARROW, roll_dice(3, 4) + 6);
        worn(2, ARM_ROBE);
        book(3, 17);
        carried(4, OBJ_POTIONS, POT_CONFUSION, 2);
        carried(5, OBJ_POTIONS, POT_POISON);
        skill(SK_FIGHTING, 1);
        skill(SK_UNARMED_COMBAT, 3);
        skill(SK_DODGING, 2);
        skill(SK_SPELLCASTING, 2);
        skill(SK_TRANSMUTATIONS, 2);
        return true;

    case JOB_HEALER:
        wielded(0, WPN_QUARTERSTAFF);
        worn(1, ARM_ROBE);
        carried(2, OBJ_POTIONS, POT_HEALING);
        carried(3, OBJ_POTIONS, POT_HEAL_WOUNDS);
        skill(SK_FIGHTING, 2);
        skill(SK_STAVES, 3);
        skill(SK_DODGING, 1);
        skill(SK_INVOCATIONS, 4);
        set_god(GOD_VEDIREDI, 55);
        return true;

    case JOB_REAVER:
        wielded(0, WPN_SHORT_SWORD);
        if (!starting_weapon_menu())
            return false;
        unarmed_check();
        worn(1, ARM_LEATHER_ARMOUR, ARM_ROBE);
        // The second screen of this block. Going back from it also returns false, although the
        // weapon and armour are already in the pack.
        if (!starting_book_menu(2, 3, 2))
            return false;
        skill(SK_FIGHTING, 2);
        skill(SK_ARMOUR, 1);
        skill(SK_DODGING, 1);
        skill(SK_SPELLCASTING, 1);
        skill(SK_CONJURATIONS, 2);
        weapon_skill_level = 3;
        return true;

    case JOB_STALKER:
    {
        // The bonuses add up to 4: draws of 0, 1 and 2 give +1,+3, then +2,+2, then +3,+1. No
        // screen can change the dagger, so both are set at once, unlike the Chaos Knight's.
        const int r = random2(3);
        wielded(0, WPN_DAGGER, r + 1, 3 - r);
        worn(1, ARM_ROBE);
        worn(2, ARM_CLOAK);
        book(3, 41);
        skill(SK_FIGHTING, 1);
        skill(SK_SHORT_BLADES, 1);
        skill(SK_POISON_MAGIC, 1);
        skill(SK_DODGING, 1);
        skill(SK_STEALTH, 2);
        skill(SK_STABBING, 2);
        raise_dodging_stealth_or_stabbing();
        skill(SK_SPELLCASTING, 1);
        skill(SK_ENCHANTMENTS, 1);
        return true;
    }

    case JOB_MONK:
        worn(0, ARM_ROBE);
        skill(SK_FIGHTING, 3);
        skill(SK_UNARMED_COMBAT, 4);
        skill(SK_DODGING, 3);
        skill(SK_STEALTH, 2);
        return true;

    case JOB_WARPER:
        wielded(0, WPN_SHORT_SWORD);
        if (!starting_weapon_menu())
            return false;
        unarmed_check();
        worn(1, ARM_LEATHER_ARMOUR, ARM_ROBE);
        book(2, 11);
        carried(3, OBJ_SCROLLS, SCR_BLINKING);
        carried(4, OBJ_MISSILES, MI_DART, roll_dice(2, 10) + 10);
        skill(SK_FIGHTING, 1);
        skill(SK_ARMOUR, 1);
        skill(SK_DODGING, 2);
        skill(SK_SPELLCASTING, 2);
        skill(SK_TRANSLOCATIONS, 3);
        skill(SK_DARTS, 1);
        weapon_skill_level = 3;
        return true;

    case JOB_WANDERER:
        // `weapon_skill_level` stays 0, so the tail does not overwrite any skill level that this
        // call gives.
        give_wanderer_kit();
        return true;

    case JOB_ARTIFICER:
    {
        wielded(0, WPN_DAGGER);
        worn(1, ARM_LEATHER_ARMOUR, ARM_ROBE);
        if (!starting_tool_menu())
            return false;
        // Only the wands that do not hurt a foe leave the dagger.
        const item_record& tool = you.inv[3];
        // The chosen tool is read from slot 3, so the menu has to come first. An empty slot fails
        // the validity test and counts as a tool that costs the dagger.
        const bool keeps_dagger =
            is_valid_item(tool) && tool.base_type == OBJ_WANDS
            && (tool.sub_type == WAND_CONFUSION || tool.sub_type == WAND_ENSLAVEMENT);
        if (!keeps_dagger)
            clear_starting_item(0);
        skill(SK_EVOCATIONS, 4);
        skill(SK_TRAPS_DOORS, 3);
        skill(SK_DODGING, 2);
        skill(SK_FIGHTING, 1);
        skill(SK_STEALTH, 1);
        return true;
    }

    default:
        // No job of that number: no kit.
        return true;
    }
}

// Returns before the tail when the block reports that the player went back, so no species item,
// skill order or worship count is written for an abandoned choice.
bool give_starting_kit()
{
    int weapon_skill_level = 0;
    if (!give_job_block(weapon_skill_level))
        return false;

    if (you.species == SP_DEEP_DWARF)
    {
        // Slot -1 asks for no particular slot, because the numbers already taken differ from job
        // to job. For the same reason these items come after the job's block.
        make_starting_item(-1, -1, OBJ_POTIONS, POT_HEALING, -1, 2, 0, 0);
        make_starting_item(-1, -1, OBJ_POTIONS, POT_HEAL_WOUNDS, -1, 2, 0, 0);
        make_starting_item(-1, -1, OBJ_WANDS, WAND_HEALING, -1, 1, 3, 0);
    }

    // The job's weapon-skill level goes to what the character fights with,
    // over whatever the block gave that skill.
    if (weapon_skill_level > 0)
    {
        // With no weapon in hand the level goes to Unarmed Combat. A Berserker with an axe gets 3
        // in the axe's skill, and one with claws gets 3 in Unarmed Combat.
        const item_record* weapon = you.weapon(0);
        skill(weapon ? weapon_skill(*weapon) : SK_UNARMED_COMBAT, weapon_skill_level);
    }

    // Placed after the last change to a skill level, so that the order is worked out from the
    // final values.
    compute_skill_order();

    if (you.religion != GOD_NO_GOD)
    {
        // Records the starting god as joined once. The ability slots come after the block because
        // they need the god to be settled.
        you.times_worshipped[you.religion] = 1;
        set_god_ability_slots();
    }
    return true;
}

void give_starting_food()
{
    // These two species return before a record is made, so their pack is left as the kit made it.
    if (you.species == SP_MUMMY || you.species == SP_GHOUL)
        return;

    // Built as a local record and copied into the pack at the end, once its kind and quantity are
    // settled.
    item_record food;
    food.quantity = 1;
    if (you.species == SP_SPRIGGAN)
    {
        food.base_type = OBJ_POTIONS;
        food.sub_type = POT_PORRIDGE;
    }
    else if (species_lives_on_blood(you.species))
    {
        food.base_type = OBJ_POTIONS;
        food.sub_type = POT_BLOOD;
        init_blood_potion_timers(food, -1);
    }
    else if (you.species == SP_HILL_ORC || you.species == SP_KOBOLD
             || species_in_genus(GENPC_OGRE, you.species) || you.species == SP_TROLL)
    {
        food.base_type = OBJ_FOOD;
        food.sub_type = FOOD_MEAT_RATION;
    }
    else
    {
        food.base_type = OBJ_FOOD;
        food.sub_type = FOOD_BREAD_RATION;
    }

    // The blood timers above were set for one potion.
    if (player_mutation_degree(MUT_FAST_METABOLISM) > 0)
        food.quantity = 2;

    // Kit items go to fixed slot numbers and could overwrite food placed earlier, so this belongs
    // after the kit. The pack must still have room: -1 means that no slot was found and would be
    // an invalid index.
    const int slot = choose_inventory_slot(food);
    ASSERT(slot != -1);
    you.inv[slot] = food;
}

void clear_starting_item(int slot)
{
    you.inv[slot] = item_record();
    // `you.equip` holds pack slot numbers, with -1 for nothing. Without this loop an equipment
    // slot that held the item would go on pointing at the blank record.
    for (int e = 0; e < NUM_EQUIP; ++e)
        if (you.equip[e] == slot)
            you.equip[e] = -1;
}
