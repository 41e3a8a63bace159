/*
 * Sets fire to poison wherever it is found: on the wielded weapon, in the pack, in the player's
 * body, and in clouds, floor potions and monsters in view. The cast handles the player's own
 * things first, pooling the pack's fire into one cloud underfoot, then runs three square functions
 * over the visible area. Those functions share one signature so that the area helper can call
 * them, and return zero for a square where nothing burned. A general cloud-placing square function
 * lives here as well.
 */
#include "magic/spl-ignite.h"
#include "foundation/message_literal.h"

#include <algorithm>
#include <string>

#include "combat/beam.h"
#include "combat/beam_monster.h"
#include "combat/ouch.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_leaving.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/wield.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "magic/spl-shatter.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/burden.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "world/cloud.h"
#include "world/env.h"

REVISION("$Rev: 10612 $");

// A killer of zero means "work it out from whose cloud it is". The return is 1 for any square.
int area_cloud_square(const coord_def& where, int power, int spread_rate, int type, int whose,
                      int killer)
{
    const auto kc = static_cast<kill_category>(whose);
    if (killer == 0)
        killer = killer_type_for_whose(kc);
    const int quarter = power / 4;
    // Three draws cluster the strength around the middle: power 40 gives three draws of 0 to 9, so
    // 3 to 30 with the added 3. Separate statements keep the order of the draws fixed.
    const int a = random2(quarter);
    const int b = random2(quarter);
    const int c = random2(quarter);
    place_cloud(static_cast<cloud_type>(type), where, a + b + c + 3, kc, killer, spread_rate);
    return 1;
}

int ignite_cloud_square(const coord_def& where, int, int, actor*)
{
    const int slot = cgrid(where);
    if (slot == NO_CLOUD)
        return 0;
    cloud_record& cloud = env.cloud[slot];
    if (cloud.type == CLOUD_STINK)
    {
        cloud.type = CLOUD_FIRE;
        // Burning stench lasts half as long, but at least 1; a poison cloud below keeps its full
        // time. Both are changed in place, so no new cloud slot is needed.
        cloud.decay = std::max(1, cloud.decay / 2);
        return 1;
    }
    if (cloud.type == CLOUD_POISON)
    {
        cloud.type = CLOUD_FIRE;
        return 1;
    }
    return 0;
}

int ignite_potion_square(const coord_def& where, int, int, actor*)
{
    int strength = 0;
    for (int i = igrd(where); i != NON_ITEM;)
    {
        // Read before the item can be destroyed, since its link is not to be relied on afterwards.
        const int next = mitm[i].link;
        const item_record& item = mitm[i];
        if (item.base_type == OBJ_POTIONS)
        {
            const int fire = item.sub_type == POT_POISON          ? 10
                             : item.sub_type == POT_DEGENERATION  ? 20
                             : item.sub_type == POT_STRONG_POISON ? 40
                                                                  : 0;
            if (fire > 0)
            {
                strength += fire;
                destroy_item(i);
            }
        }
        i = next;
    }
    // The potions of a square feed one cloud. Poison alone gives 10 plus 3 dice of size 2; strong
    // poison alone gives 40 plus 3 dice of size 10.
    if (strength > 0)
        place_cloud_by_whose(CLOUD_FIRE, where, strength + roll_dice(3, strength / 4), KC_YOU, -1);
    return strength;
}

int ignite_creature_square(const coord_def& where, int power, int, actor*)
{
    monsters* mon = monster_at(where);
    if (!mon)
        return 0;
    // Natural poison and being poisoned add up: a poisonous monster poisoned to degree 2 burns for
    // 5 dice, each of size 12 at power 50. With neither there are no dice and the square counts as
    // untouched.
    int dice = monster_is_poisonous(*mon) ? 3 : 0;
    if (has_enchantment(*mon, ENCH_POIS))
        dice += get_enchantment(*mon, ENCH_POIS).degree;
    int damage = roll_dice(dice, power / 7 + 5);
    if (damage <= 0)
        return 0;

    // This beam is never fired; it only tells the damage calculation that the harm is fire and the
    // player's doing.
    beam fire;
    fire.flavour = BEAM_FIRE;
    fire.base_flavour = BEAM_FIRE;
    fire.name = "fire";
    fire.killer = KILL_PLAYER;
    fire.firer_index = MHITYOU;
    damage = monster_flavoured_damage(*mon, fire, damage, true);
    // Only a survivor needs its poison burned off and is alerted.
    if (!damage_monster_for_player(*mon, damage) && mon->alive())
    {
        delete_enchantment(*mon, ENCH_POIS);
        monster_event(*mon, MEV_ALERT, MHITNOT, coord_def(), true);
    }
    return 1;
}

// How much fire a pack item feeds the blaze at the player's feet, and what
// burns: poisoned ammunition by the piece, poison potions tenfold or more.
static int pack_item_fire(const item_record& item, int& ammo, int& potions)
{
    // Each poisoned missile feeds 1 point, so 12 of them add 12, while 2 potions of strong poison
    // add 40. The two counters serve the messages only.
    if (item.base_type == OBJ_MISSILES && item.special == SPMSL_POISONED)
    {
        ammo += item.quantity;
        return item.quantity;
    }
    if (item.base_type == OBJ_POTIONS)
    {
        if (item.sub_type == POT_POISON || item.sub_type == POT_DEGENERATION)
        {
            potions += item.quantity;
            return item.quantity * 10;
        }
        if (item.sub_type == POT_STRONG_POISON)
        {
            potions += item.quantity;
            return item.quantity * 20;
        }
    }
    return 0;
}

static void ignite_weapon()
{
    item_record* wpn = you.slot_item(EQ_WEAPON);
    // Only a temporary venom brand is turned to flame; a weapon with no brand duration running is
    // left as it is.
    if (!wpn || you.duration[DUR_WEAPON_BRAND] == 0 || weapon_brand_of(*wpn) != SPWPN_VENOM)
        return;
    // Taken before the brand changes, so the message names the weapon as it was.
    const std::string name = item_name(*wpn, DESC_CAP_YOUR);
    if (!set_item_ego_type(*wpn, OBJ_WEAPONS, SPWPN_FLAMING))
        return;
    mpr_literal(name + " bursts into flame!");
    you.redraw_weapon = true;
    const int d = you.duration[DUR_WEAPON_BRAND];
    // Half as long again plus 1, capped at 80: 20 becomes 31, and 60 would be 91 but stops at 80.
    you.duration[DUR_WEAPON_BRAND] = std::min(80, d + d / 2 + 1);
}

// The pack's poison burns; the total fire it feeds.
static int ignite_pack()
{
    int total = 0, ammo = 0, potions = 0;
    bool empty_handed = false;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        item_record& item = you.inv[slot];
        if (!is_valid_item(item))
            continue;
        // Zero means the item does not burn and stays in the pack.
        const int fire = pack_item_fire(item, ammo, potions);
        if (fire == 0)
            continue;
        if (you.equip[EQ_WEAPON] == slot)
        {
            // The wielded stack is taken out of the hand while it still exists; otherwise the
            // weapon slot would point at an item that is gone.
            unwield_effects(true);
            you.equip[EQ_WEAPON] = -1;
            you.redraw_weapon = true;
            empty_handed = true;
        }
        item_was_destroyed(item, -1);
        reduce_inventory_quantity(slot, item.quantity, true);
        total += fire;
    }
    // Reported after the loop, so several burnt stacks give one line for ammunition and one for
    // potions.
    if (ammo > 0)
        mpr("Some ammunition you are carrying burns!");
    if (potions > 0)
        mpr_printf("%s potion%s you are carrying explode%s!", potions > 1 ? "Some" : "A",
                   potions > 1 ? "s" : "", potions > 1 ? "" : "s");
    if (empty_handed)
        stock_message(STOCK_EMPTY_HANDED);
    if (ammo + potions > 0)
        update_burden_state();
    return total;
}

static bool player_is_poisonous()
{
    // These count in any form, whereas the poisonous species below count only while the form
    // leaves the body unchanged.
    if (you.mutations[MUT_SPIT_POISON] || you.mutations[MUT_STINGER]
        || you.attribute[ATTR_CURRENT_FORM] == TRAN_SPIDER)
        return true;
    return !form_changes_body()
           && (you.species == SP_GREEN_DRACONIAN || you.species == SP_KOBOLD
               || you.species == SP_NAGA);
}

static void ignite_player(int power)
{
    int damage = player_is_poisonous() ? roll_dice(3, power / 7 + 5) : 0;
    // One six-sided die for each point of poisoning, on top of the dice for a poisonous body. A
    // player with neither leaves unharmed just below.
    damage += roll_dice(you.duration[DUR_POISONING], 6);
    if (damage <= 0)
        return;
    const int res = player_res_fire(true, true, true);
    if (res > 0)
    {
        // Resistance cuts to a third and vulnerability triples, so a roll of 24 becomes 8 or 72.
        damage /= 3;
        mpr("You feel like your blood is boiling!");
    }
    else if (res < 0)
    {
        damage *= 3;
        mpr("The poison in your system burns terribly!");
    }
    else
        mpr("The poison in your system burns!");
    damage_player(damage, DEATH_SOURCE_NON_MONSTER, DEATH_TARGETING, "", true);
    if (you.duration[DUR_POISONING] > 0)
    {
        mpr("You feel that the poison has left your system.");
        // Cleared after the damage, which was rolled from it.
        you.duration[DUR_POISONING] = 0;
    }
}

void cast_ignite_poison(int power)
{
    ignite_weapon();

    const int total = ignite_pack();
    if (total > 0)
    {
        // The added 1 keeps the range of the draws above zero for small totals. A total of 20
        // gives four draws of 0 to 5, so a cloud of 1 to 21.
        const int k = total / 4 + 1;
        const int a = random2(k), b = random2(k), c = random2(k), d = random2(k);
        place_cloud_by_whose(CLOUD_FIRE, you.pos(), a + b + c + d + 1, KC_YOU, -1);
    }

    ignite_player(power);

    // Clouds go before potions, so this pass looks at the poison clouds already there, not at
    // squares where potions have since burned.
    apply_to_visible_squares(ignite_cloud_square, power, false, nullptr);
    apply_to_visible_squares(ignite_potion_square, power, false, nullptr);
    apply_to_visible_squares(ignite_creature_square, power, false, nullptr);
}
