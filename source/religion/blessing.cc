/*
 * Lets a god bless one of the player's followers, or lets Beogh send orcs when no follower is
 * found. A roll decides whether the rarer blessings are tried first; each helper returns whether
 * it achieved something and sets the blessing's text on success, so a failure falls through to the
 * next, more common kind. The text that results goes into the god's message at the end. With
 * `force` set, the failed attempts are reported too.
 */
#include "religion/blessing.h"

#include <string>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/enchant.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_growth.h"
#include "monsters/mon_resists.h"
#include "monsters/monster.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "religion/followers.h"
#include "religion/god_monsters.h"
#include "religion/religion.h"
#include "world/env.h"

REVISION("$Rev: 10542 $");

// The look of a glowing item.
static constexpr uint32_t GLOWING_DESC = 0x10000;

void beogh_reinforcements()
{
    // One to four orcs are queued; they are not placed here, and the callback handed over with
    // each request deals with an orc once it is placed.
    const int number = 1 + random2(4);
    for (int i = 0; i < number; ++i)
    {
        static const int weak[] = {MONS_ORC, MONS_ORC, MONS_ORC_WIZARD, MONS_ORC_PRIEST};
        static const int strong[] = {MONS_ORC_PRIEST, MONS_ORC_WARRIOR, MONS_ORC_KNIGHT};
        // Up to level 9 the roll cannot pass 8, so all orcs are weak. At level 18 half the rolls
        // pass, and the coin makes half of those weak too, leaving one in four strong.
        const bool is_weak = random2(you.experience_level) <= 8 || !coinflip();
        placement_request request;
        request.type = is_weak ? weak[random2(4)] : strong[random2(3)];
        request.base_type = MONS_PROGRAM_BUG;
        request.behaviour = BEH_FRIENDLY;
        request.pos = you.pos();
        request.foe = MHITYOU;
        request.god = GOD_BEOGH;
        request.power = you.your_level;
        request.level_type = you.level_type;
        queue_delayed_monster(request, beogh_orc_placed);
    }
}

// One of the two inventory slots at random among those that hold an item;
// the item's index, or NON_ITEM when both are empty.
static int random_filled_slot(const monsters& mon, int first, int second)
{
    const int a = mon.inv[first];
    const int b = mon.inv[second];
    // The other slot may be empty as well, so callers must compare the result with NON_ITEM before
    // indexing `mitm`.
    if (a == NON_ITEM)
        return b;
    if (b == NON_ITEM)
        return a;
    return coinflip() ? a : b;
}

static void refuse(bool force, const char* text)
{
    if (force)
        mpr(text);
}

// A demonic weapon loses its demonic kind.
static void undemonise_weapon(item_record& item)
{
    switch (item.sub_type)
    {
    case WPN_DEMON_BLADE: item.sub_type = WPN_SCIMITAR; break;
    case WPN_DEMON_WHIP: item.sub_type = WPN_WHIP; break;
    case WPN_DEMON_TRIDENT: item.sub_type = WPN_TRIDENT; break;
    default: break;
    }
}

static bool bless_weapon_holy(monsters& mon, bool force, std::string& blessing)
{
    // One slot is picked and judged alone: if its weapon is unfit, the other weapon is not tried.
    const int index = random_filled_slot(mon, MSLOT_WEAPON, MSLOT_ALT_WEAPON);
    if (index != NON_ITEM)
    {
        item_record& weapon = mitm[index];
        const int brand = weapon_brand_of(weapon);
        // The holy brand replaces the old one, so only plain weapons and those with the listed
        // brands qualify; artefacts and ranged weapons are left as they are.
        if (!is_artefact(weapon) && !is_range_weapon(weapon)
            && (brand == SPWPN_NORMAL || brand == SPWPN_VENOM || brand == SPWPN_DRAINING
                || brand == SPWPN_VAMPIRICISM || brand == SPWPN_PAIN))
        {
            if (is_demonic_weapon(weapon))
                undemonise_weapon(weapon);
            set_equip_desc(weapon, GLOWING_DESC);
            set_item_ego_type(weapon, OBJ_WEAPONS, SPWPN_HOLY_WRATH);
            weapon.colour = YELLOW;
            blessing = "holy attack power";
            return true;
        }
    }
    refuse(force, "Couldn't bless monster's weapon.");
    return false;
}

static bool bless_armour_holy(monsters& mon, bool force, std::string& blessing)
{
    // A follower with resistance 3 or more has nothing to gain from this, so it is treated as
    // wearing nothing and the blessing is refused.
    const int index = monster_res_negative_energy(mon) >= 3
                          ? NON_ITEM
                          : random_filled_slot(mon, MSLOT_ARMOUR, MSLOT_SHIELD);
    if (index != NON_ITEM)
    {
        item_record& armour = mitm[index];
        // Unlike the weapon's brand, an existing armour ego is not replaced.
        if (!is_artefact(armour) && get_armour_ego_type(armour) == 0)
        {
            set_equip_desc(armour, GLOWING_DESC);
            set_item_ego_type(armour, OBJ_ARMOUR, SPARM_POSITIVE_ENERGY);
            armour.colour = WHITE;
            blessing = "life defence";
            return true;
        }
    }
    refuse(force, "Couldn't bless monster's armour.");
    return false;
}

static bool rare_blessing(monsters& mon, int god, bool force, std::string& blessing)
{
    // The coin chooses weapon or armour once, with no second try at the other; a failure goes back
    // to bless_follower, which moves on to the equipment.
    if (god == GOD_SHINING_ONE)
        return coinflip() ? bless_weapon_holy(mon, force, blessing)
                          : bless_armour_holy(mon, force, blessing);
    if (god == GOD_BEOGH)
    {
        // Only a plain orc can become a priest. Other orcs fail here and get a chance at better
        // equipment instead.
        if (mon.type != MONS_ORC)
        {
            refuse(force, "Couldn't promote monster to priesthood.");
            return false;
        }
        change_monster_species(mon, MONS_ORC_PRIEST, true, true);
        give_monster_random_name(mon, true);
        blessing = "priesthood";
        return true;
    }
    return false;
}

static bool improve_equipment(monsters& mon, bool force, std::string& blessing)
{
    const bool weapon = coinflip();
    const int index = weapon ? random_filled_slot(mon, MSLOT_WEAPON, MSLOT_ALT_WEAPON)
                             : random_filled_slot(mon, MSLOT_ARMOUR, MSLOT_SHIELD);
    bool done = false;
    if (index != NON_ITEM)
    {
        if (weapon)
            done = enchant_weapon_effect(coinflip() ? 0 : 1, true, mitm[index]);
        else
        {
            int ac_change = 0;
            done = enchant_armour_effect(ac_change, true, mitm[index]);
        }
    }
    // An empty slot leaves `done` false and returns here, so past this block `index` names a real
    // item.
    if (!done)
    {
        refuse(force, weapon ? "Couldn't enchant monster's weapon."
                             : "Couldn't enchant monster's armour.");
        return false;
    }
    // The enchanted item may now look it, as a newly made one would.
    set_random_appearance_flags(mitm[index]);
    give_monster_random_name(mon, true);
    blessing = weapon ? "extra attack power" : "extra defence";
    return true;
}

// More time in this world for a summoned follower and a longer charm.
static bool shining_one_common_blessing(monsters& mon, bool force, std::string& blessing)
{
    bool more_time = false;
    if (has_enchantment(mon, ENCH_ABJ))
    {
        // A holy follower gains 1100 to 2199, any other 500 to 999.
        const int base = monster_holiness(mon) == MH_HOLY ? 1100 : 500;
        more_time = extend_enchantment(mon, get_enchantment(mon, ENCH_ABJ), base + random2(base));
    }
    bool friendliness = false;
    // The charm is tried whenever no time was gained, but only on a coin flip when it was, so
    // getting both is the rarer outcome.
    if ((!more_time || coinflip()) && has_enchantment(mon, ENCH_CHARM))
        friendliness = extend_enchantment(mon, get_enchantment(mon, ENCH_CHARM), 700 + random2(700));
    if (!more_time && !friendliness)
    {
        refuse(force, "Couldn't increase monster's friendliness or time.");
        return false;
    }
    // With both gains this reads "friendliness and more time in this world"; the joining word
    // appears only then.
    blessing = std::string(friendliness ? "friendliness" : "") + (friendliness && more_time ? " and " : "")
               + (more_time ? "more time in this world" : "");
    return true;
}

// Balms for the follower's ailments, else healing.
static bool beogh_common_blessing(monsters& mon, bool force, std::string& blessing)
{
    if (coinflip())
    {
        bool balmed = false;
        // The loop does not stop at the first cure: every listed ailment the follower has is
        // treated.
        for (int ench : {ENCH_POIS, ENCH_SICK, ENCH_CONF, ENCH_ROT, ENCH_SLOW, ENCH_FATIGUE})
            if (has_enchantment(mon, ench))
                balmed |= delete_enchantment(mon, ench);
        if (balmed)
        {
            blessing = "divine balms";
            return true;
        }
        // There is no return here: a follower without a curable ailment goes on to the healing
        // below.
        refuse(force, "Couldn't apply balms.");
    }
    bool healed = heal_follower(mon);
    // A first healing that did nothing is repeated at once; after one that worked, a second
    // follows on a coin flip.
    if (!healed || coinflip())
        healed |= heal_follower(mon);
    if (healed)
    {
        blessing = "healing";
        return true;
    }
    refuse(force, "Couldn't heal monster.");
    return false;
}

// Beogh looks for a follower near the player, then anywhere on the level;
// with none he may send reinforcements (reported by `reinforced`).
static monsters* beogh_find_follower(bool (*follower_test)(const monsters&), bool& reinforced)
{
    // Each wider search is reached only by winning a coin flip, so with no follower to be found
    // the reinforcements come one time in four. A null result means that Beogh gave up, unless
    // `reinforced` is set.
    monsters* found = pick_weighted_nearby_monster(0, follower_test, true, true, true);
    if (found == nullptr)
    {
        if (coinflip())
            return nullptr;
        found = pick_weighted_nearby_monster(0, follower_test, false, true, true);
    }
    if (found == nullptr)
    {
        if (coinflip())
            return nullptr;
        found = pick_weighted_monster(0, follower_test, false, false, true, true);
    }
    if (found == nullptr)
    {
        beogh_reinforcements();
        if (coinflip())
            beogh_reinforcements();
        queue_delayed_monster_message("Beogh blesses you with reinforcements.", "");
        reinforced = true;
    }
    return found;
}

bool bless_follower(monsters* follower, int god, bool (*follower_test)(const monsters&), bool force)
{
    // Unforced, 0 and 1 out of 20 open the rare blessings, and 2 still lets Beogh look for a
    // follower. Forced, the roll is 0 or 1, so both are open.
    const int chance = force ? random2(2) : random2(20);
    // `force` skips the follower test but not the null check. Without a usable follower only Beogh
    // carries on, by searching for one himself.
    if (follower == nullptr || !(force || (follower_test != nullptr && follower_test(*follower))))
    {
        if (god != GOD_BEOGH || chance > 2)
            return false;
        bool reinforced = false;
        follower = beogh_find_follower(follower_test, reinforced);
        // Reinforcements count as a blessing given; their message is already queued, so the one at
        // the end is skipped.
        if (reinforced)
            return true;
        if (follower == nullptr)
            return false;
    }
    ASSERT(follower);
    monsters& mon = *follower;

    std::string blessing;
    bool blessed = false;
    // Equipment is improved only if the rare blessing failed, as the second call does not run
    // after a success.
    if (chance <= 1)
        blessed = rare_blessing(mon, god, force, blessing) || improve_equipment(mon, force, blessing);
    if (!blessed && god == GOD_SHINING_ONE)
        blessed = shining_one_common_blessing(mon, force, blessing);
    // This is the last resort for every god, including the Shining One when neither time nor charm
    // could be extended.
    if (!blessed)
        blessed = beogh_common_blessing(mon, force, blessing);
    if (!blessed)
        return false;

    // The name is read after the blessing, so a follower just promoted or named appears as it is
    // now. One out of sight is not identified: " blesses a follower with healing."
    const std::string whom = you.can_see(&mon) ? mon.name(DESC_NOCAP_THE, false) : "a follower";
    god_message(format_whole(" blesses %s with %s.", whom.c_str(), blessing.c_str()),
                static_cast<god_type>(god));
    return true;
}
