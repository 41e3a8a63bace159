/*
 * Carries out the punishments of several gods: hostile monsters sent after the player, miscast
 * magic, dulled weapons, deserting followers. Each wrath function rolls dice to choose a
 * punishment, often weighted by the player's experience level, and words its message by what
 * actually happened. Monsters come through one helper that reports whether the monster arrived,
 * and two gods share the routine that sends demons. Some punishments can fail to apply, and
 * control then falls through to the next one in the function, so the order of the tests matters.
 */
#include "religion/god_wrath.h"

#include <string>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_curses.h"
#include "item_rules/item_value.h"
#include "item_rules/makeitem.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/raise_dead.h"
#include "magic/spells3.h"
#include "magic/spl-miscast.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_pickup.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/species_type.h"
#include "player_rules/player_conditions.h"
#include "religion/god_gifts.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "religion/retribution.h"
#include "world/env.h"

REVISION("$Rev: 10541 $");

// Places the monster at once instead of queueing it for the end of the turn, because the callers
// need the index to choose their message. The monster is hostile, has the player as its foe and is
// placed around the player's position; the result is -1 when none could be made.
int create_wrath_monster(int type, god_type god, int flags)
{
    placement_request request;
    request.type = type;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = BEH_HOSTILE;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.flags = flags;
    request.god = god;
    request.power = you.your_level;
    request.level_type = you.level_type;
    return create_monster_near(request, true);
}

// One greater demon when the player is of high level (and four times in
// five then), else a handful of minions; Makhleb and Lugonu share it.
// `greater` lists the greater demons to choose from.
static void send_demons(god_type god, const int* greater, int greater_count,
                        const std::string& greater_sent, const std::string& greater_failed,
                        bool count_minion_texts)
{
    static const int minions[] = {MONS_NEQOXEC, MONS_ORANGE_DEMON, MONS_HELLWING,
                                  MONS_SMOKE_DEMON, MONS_YNOXINUL};
    // The roll runs from 0 to one below the level, so a greater demon needs level 9 at least. At
    // level 16 half the rolls pass, and with the four in five that makes 40 percent. If the
    // greater demon fails to arrive no minions take its place.
    if (random2(you.experience_level) > 7 && !one_chance_in(5))
    {
        const bool sent = create_wrath_monster(greater[random2(greater_count)], god) != -1;
        god_message(sent ? greater_sent : greater_failed, god);
        return;
    }
    int count = 0;
    // Level 6 brings one minion, level 7 two and level 27 four. Each attempt may fail by itself,
    // and only those that arrived are counted.
    const int number = you.experience_level / 7 + 1;
    for (int i = 0; i < number; ++i)
        count += create_wrath_monster(minions[random2(5)], god) != -1;
    if (count == 0)
        god_message("'s minions fail to arrive.", god);
    else if (count == 1 && count_minion_texts)
        god_message(" sends a minion to punish you.", god);
    else
        god_message(" sends minions to punish you.", god);
}

void makhleb_send_demons()
{
    static const int greater[] = {MONS_EXECUTIONER, MONS_GREEN_DEATH, MONS_BLUE_DEATH, MONS_BALRUG,
                                  MONS_CACODEMON};
    // The number must match the length of the list, as it bounds the random index into it. The
    // texts begin with a blank or an apostrophe because they continue the god's name.
    send_demons(GOD_MAKHLEB, greater, 5, " sends a greater servant after you!",
                "'s greater servant is unavoidably detained.", true);
}

bool dovezizezavir_wrath()
{
    if (random2(you.experience_level) > 7 && !one_chance_in(5))
    {
        int count = 0;
        // At level 20 this tries for five to seven reapers. One arrival is enough for the message
        // of success.
        const int number = you.experience_level / 5 + 1 + random2(3);
        for (int i = 0; i < number; ++i)
            count += create_wrath_monster(MONS_REAPER, GOD_DOVEZIZEZAVIR) != -1;
        if (count == 0)
            god_speaks(GOD_DOVEZIZEZAVIR, "Death has been delayed... for now.");
        else
            god_message(" unleashes Death upon you!", GOD_DOVEZIZEZAVIR);
        return true;
    }
    god_speaks(GOD_DOVEZIZEZAVIR, coinflip() ? "You hear Dovezizezavir cackling."
                                             : "Dovezizezavir's malice focuses upon you.");
    // The god's number is passed negated as the source of the miscast, here and in the other
    // wraths.
    spell_miscast(&you, -GOD_DOVEZIZEZAVIR, SPTYP_NECROMANCY, you.experience_level + 5,
                  random2avg(88, 3), "the malice of Dovezizezavir");
    return true;
}

bool deroverided_wrath()
{
    // Up to level 5 this is always true and nothing worse than the miscast can happen; at level 10
    // it takes half of the cases.
    if (random2(you.experience_level) < 5)
    {
        god_message("'s anger turns toward you for a moment.", GOD_DEROVERIDED);
        spell_miscast(&you, -GOD_DEROVERIDED, SPTYP_NECROMANCY, you.experience_level + 5,
                      random2avg(88, 3), "the anger of Deroverided");
        return true;
    }
    // The call is made twice. With false as its last argument it tells whether there is anything
    // to raise; the call with true comes after the message, so that the god is announced first.
    if (one_chance_in(4) && raise_corpses_around(&you, BEH_HOSTILE, MHITYOU, GOD_DEROVERIDED, false) > 0)
    {
        god_message(" animates the dead around you.", GOD_DEROVERIDED);
        raise_corpses_around(&you, BEH_HOSTILE, MHITYOU, GOD_DEROVERIDED, true);
        return true;
    }
    // Slaves are reclaimed only from a player who still follows the god. The call stands last
    // because it acts on the game, so the cheaper tests must pass first; if it reclaims nothing,
    // servants are sent instead.
    if (you.religion == GOD_DEROVERIDED && coinflip() && deroverided_reclaim_slaves())
        return true;

    int count = 0;
    // One to five calls at level 20. What the calls return is added up, and the sum decides
    // between the three messages.
    const int calls = random2(you.experience_level / 5 + 1) + 1;
    for (int i = 0; i < calls; ++i)
        count += deroverided_undead_servants(100, true);
    if (count >= 2)
        god_message(" sends servants to punish you.", GOD_DEROVERIDED);
    else if (count == 1)
        god_message(" sends a servant to punish you.", GOD_DEROVERIDED);
    else
        god_message("'s servants fail to arrive.", GOD_DEROVERIDED);
    return true;
}

// Dulls the enchantments of weapons and missiles in the pack, each with a
// chance of one in three; the number dulled, and their worth in `value`.
static int dull_pack_weapons(int& value)
{
    int count = 0;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        item_record& item = you.inv[slot];
        if (!is_valid_item(item))
            continue;
        const bool weapon = item.base_type == OBJ_WEAPONS && !is_artefact(item)
                            && (item.plus >= 0 || item.plus2 >= 0);
        const bool missile = item.base_type == OBJ_MISSILES && item.plus >= 0;
        // The die is rolled only for items that can still be dulled. A bonus of 0 drops to -1 and
        // is then left alone, so repeated wrath can't grind an item down any further.
        if (!(weapon || missile) || !one_chance_in(3))
            continue;
        if (item.plus >= 0)
            --item.plus;
        if (weapon && item.plus2 >= 0)
            --item.plus2;
        // The wielded weapon is shown on screen and the quiver follows its own item, so both must
        // hear of the change.
        if (slot == you.equip[EQ_WEAPON])
            you.redraw_weapon = true;
        if (you.quiver != nullptr)
        {
            const item_record* wanted = nullptr;
            int wanted_slot = -1;
            you.quiver->wanted_item(&wanted, &wanted_slot);
            if (wanted_slot == slot)
                you.quiver->on_item_fired(item);
        }
        // Added to what the caller put in. The price is taken after the dulling and divided in
        // whole numbers: 120 adds 2, 49 adds nothing.
        value += shop_price_of(item, false) / 50;
        ++count;
    }
    return count;
}

bool vediredi_wrath()
{
    god_message("'s displeasure finds you.", GOD_VEDIREDI);
    // Two cases in five confuse, one is a poison miscast and two dull the pack.
    switch (random2(5))
    {
    case 0:
    case 1:
        player_confuse(3 + random2(10), false);
        break;
    case 2:
        spell_miscast(&you, -GOD_VEDIREDI, SPTYP_POISON, one_chance_in(3) ? 1 : 0,
                      std::string("the displeasure of Vediredi"));
        break;
    default:
    {
        int value = 50;
        const int count = dull_pack_weapons(value);
        if (count >= 1)
        {
            // The more the dulled weapons were worth, the likelier the penance shrinks. From the
            // starting value of 50 the chance is at least 51 percent; with 10 added it is 61.
            // Nothing dulled means no relief and no second message.
            if (x_in_y_chance(value + 1, 100))
                reduce_penance(GOD_VEDIREDI, 1);
            god_message(std::string(" dulls ") + (count == 1 ? "one of " : "") + "your weapons.",
                        GOD_VEDIREDI);
        }
        break;
    }
    }
    return true;
}

bool lugonu_wrath()
{
    // Half the time a miscast, a quarter of the time a warp and otherwise neither. Demons are sent
    // in every case, after the player may have been moved, so they appear around the new position.
    if (coinflip())
    {
        god_message("'s wrath finds you!", GOD_LUGONU);
        spell_miscast(&you, -GOD_LUGONU, SPTYP_TRANSLOCATION, 9, 90, "Lugonu's touch");
    }
    else if (coinflip())
    {
        god_message("'s wrath finds you!", GOD_LUGONU);
        mpr("Space warps around you!");
        if (one_chance_in(3))
            blink_randomly(false, false);
        else
            teleport_immediately();
    }

    static const int greater[] = {MONS_GREEN_DEATH, MONS_BLUE_DEATH, MONS_BALRUG};
    send_demons(GOD_LUGONU, greater, 3, " sends a demon after you!",
                "'s demon is unavoidably detained.", false);
    return false;
}

// Beogh hurls one or two enchanted weapons that dance of themselves: each a
// new weapon (of orc slaying against an orc, else of electrocution) handed to
// a hostile dancing weapon of his made beside the player. The number thrown;
// a weapon whose dancer could not be made or would not take it vanishes.
static int beogh_throw_weapons()
{
    static const int kinds[] = {WPN_CLUB,     WPN_MACE,      WPN_FLAIL,       WPN_MORNINGSTAR,
                                WPN_DAGGER,   WPN_SHORT_SWORD, WPN_LONG_SWORD, WPN_SCIMITAR,
                                WPN_GREAT_SWORD, WPN_HAND_AXE, WPN_BATTLEAXE, WPN_SPEAR,
                                WPN_HALBERD};
    const bool orc = you.species == SP_HILL_ORC;
    const int number = coinflip() ? 1 : 2;
    int thrown = 0;
    for (int i = 0; i < number; ++i)
    {
        const int slot = create_item(0, OBJ_WEAPONS, kinds[random2(13)], true,
                                     you.experience_level,
                                     orc ? ITEM_RACE_NONE : ITEM_RACE_ORCISH, 0, 0, GOD_BEOGH);
        if (slot == NON_ITEM || slot < 0)
            continue;
        item_record& weapon = mitm[slot];
        // The brand and both bonuses, 0 to 2 each, are set after creation and replace what the new
        // item came with.
        set_item_ego_type(weapon, OBJ_WEAPONS, orc ? SPWPN_ORC_SLAYING : SPWPN_ELECTROCUTION);
        weapon.plus2 = random2(3);
        weapon.plus = random2(3);
        if (coinflip())
            do_curse_item(weapon, true);
        set_item_ident_flags(weapon, ISFLAG_TYPE_KNOWN);

        const int dancer = create_wrath_monster(MONS_DANCING_WEAPON, GOD_BEOGH);
        if (dancer == -1)
        {
            // The weapon already exists in the item list, so each failure from here on has to
            // destroy it, or it would stay there with no owner.
            destroy_item(slot, true);
            continue;
        }
        monsters& mon = menv[dancer];
        const int old_weapon = mon.inv[MSLOT_WEAPON];
        // The dancer may arrive with a weapon of its own; the slot is emptied to make room for the
        // new one.
        if (old_weapon != NON_ITEM)
        {
            destroy_item(old_weapon, true);
            mon.inv[MSLOT_WEAPON] = NON_ITEM;
        }
        // Energy is saved and put back so that taking the weapon does not cost the dancer part of
        // its move.
        const int energy = mon.energy;
        const bool picked = monster_pickup_item(mon, weapon, 0, true);
        mon.energy = energy;
        if (!picked)
        {
            // A dancer without the weapon is removed as well, so the count covers complete pairs
            // only.
            monster_death(mon, KILL_REMOVED, NON_MONSTER, true);
            destroy_item(slot, true);
            continue;
        }
        ++thrown;
        if (coinflip())
            mon.flags |= MF_HARD_RESET;
    }
    if (thrown > 0)
    {
        god_message(std::string(" throws ") + (thrown == 1 ? "an implement" : "implements")
                        + " of " + (orc ? "orc slaying" : "electrocution") + " at you.",
                    GOD_BEOGH);
    }
    return thrown;
}

// An orc leader by the player's level, with its band.
static void beogh_send_army()
{
    // At level 1 the roll is 4 to 6 and gives a plain orc. From level 8 it is at least 11, a
    // warrior or better, and from level 27 at least 30, always a warlord.
    const int r = you.experience_level + 3 + random2(3 * you.experience_level);
    const int leader = r >= 30   ? MONS_ORC_WARLORD
                       : r >= 24 ? MONS_ORC_HIGH_PRIEST
                       : r >= 18 ? MONS_ORC_KNIGHT
                       : r >= 11 ? MONS_ORC_WARRIOR
                                 : MONS_ORC;
    // The flag lets the leader bring its band. The index is that of the leader, which alone may
    // get a name below.
    const int index = create_wrath_monster(leader, GOD_BEOGH, PLACE_PERMIT_BANDS);
    if (index != -1)
    {
        if (one_chance_in(3))
            give_monster_random_name(menv[index], true);
        god_message(" sends forth an army of orcs.", GOD_BEOGH);
    }
    else
        god_message(" is still gathering forces against you.", GOD_BEOGH);
}

bool beogh_wrath()
{
    // Of eight rolls, 0 and 1 smite, 2 throws weapons, 4 and 5 make followers desert, and 3, 6 and
    // 7 send the army.
    const int roll = random2(8);
    if (roll <= 1)
    {
        god_smites_player(GOD_BEOGH, "", NUM_DEATH_CAUSES);
        return true;
    }
    if (roll == 2 && beogh_throw_weapons() > 0)
        return true;
    // A roll of 2 gets here only when no weapon could be thrown. Desertion needs a player who
    // still worships Beogh and followers who do leave; otherwise the army comes, so that no roll
    // passes without a punishment being tried.
    if (roll == 2 || roll == 4 || roll == 5)
    {
        if (you.religion == GOD_BEOGH && beogh_followers_desert())
            return true;
    }
    beogh_send_army();
    return true;
}
